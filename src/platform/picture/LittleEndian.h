#pragma once
// The little-endian numbers of the picture formats' headers and records. The
// caller has checked that the bytes lie inside b.

#include <QByteArray>

#include <cstdint>

namespace brov::picture {

inline uint16_t u16(const QByteArray& b, qsizetype at)
{
    return uint16_t(uint8_t(b[at]) | (uint8_t(b[at + 1]) << 8));
}

inline uint32_t u32(const QByteArray& b, qsizetype at)
{
    return uint32_t(u16(b, at)) | (uint32_t(u16(b, at + 2)) << 16);
}

inline int32_t i32(const QByteArray& b, qsizetype at)
{
    return int32_t(u32(b, at));
}

} // namespace brov::picture
