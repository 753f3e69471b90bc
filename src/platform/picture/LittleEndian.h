#pragma once
// The little-endian numbers of the picture formats' headers and records, read
// and rewritten in place. The caller has checked that the bytes lie inside b.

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

inline void put32(QByteArray& b, qsizetype at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char(v >> (8 * i) & 0xFF);
}

} // namespace brov::picture
