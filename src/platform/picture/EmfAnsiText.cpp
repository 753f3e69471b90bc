#include "platform/picture/EmfAnsiText.h"

#include "platform/picture/EmfRecordTypes.h"
#include "platform/picture/FontCharset.h"
#include "platform/picture/LittleEndian.h"
#include "platform/text/Error.h"

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace brov::picture {

namespace {

// Records other than the font's that put an object into the handle table.
constexpr uint32_t kCreatesObject[] = {
    EMR_CREATEPEN, EMR_CREATEBRUSHINDIRECT, EMR_CREATEPALETTE, EMR_CREATEMONOBRUSH,
    EMR_CREATEDIBPATTERNBRUSHPT, EMR_EXTCREATEPEN, EMR_CREATECOLORSPACE, EMR_CREATECOLORSPACEW,
};

constexpr uint32_t kStockObject = 0x80000000;
constexpr int kDefaultCharset = 1;
constexpr uint32_t kGlyphIndex = 0x10;

// The offsets of a text record's fields.
constexpr qsizetype kCharCount = 44, kStringOffset = 48, kOptions = 52, kFontCharset = 35;

bool createsObject(uint32_t type)
{
    for (uint32_t t : kCreatesObject)
        if (t == type)
            return true;
    return false;
}

// The font charsets of the handle table and of the font selected into the
// device context, through the context's saved states.
class FontState {
public:
    void record(const QByteArray& b, qsizetype at, uint32_t type, uint32_t size)
    {
        if (type == EMR_EXTCREATEFONTINDIRECTW && size > kFontCharset)
            fonts_[u32(b, at + 8)] = uint8_t(b[at + kFontCharset]);
        else if ((createsObject(type) || type == EMR_DELETEOBJECT) && size >= 12)
            fonts_.erase(u32(b, at + 8));
        else if (type == EMR_SELECTOBJECT && size >= 12)
            select(u32(b, at + 8));
        else if (type == EMR_SAVEDC)
            saved_.push_back(selected_);
        else if (type == EMR_RESTOREDC && size >= 12)
            restore(i32(b, at + 8));
    }

    int selectedCharset() const { return selected_; }

private:
    void select(uint32_t handle)
    {
        // The stock fonts (10 to 17, bar 15, a palette) are in the system's
        // or the ANSI character set.
        const uint32_t stock = handle & ~kStockObject;
        if (handle & kStockObject) {
            if (stock >= 10 && stock <= 17 && stock != 15)
                selected_ = kDefaultCharset;
            return;
        }
        const auto font = fonts_.find(handle);
        if (font != fonts_.end())
            selected_ = font->second;
    }

    // A saved state is named by how many states back it lies; restoring it
    // drops the states saved after it.
    void restore(int32_t relative)
    {
        if (relative >= 0 || uint64_t(-int64_t(relative)) > saved_.size())
            return;
        saved_.resize(saved_.size() - size_t(-int64_t(relative)) + 1);
        selected_ = saved_.back();
        saved_.pop_back();
    }

    std::unordered_map<uint32_t, int> fonts_;
    std::vector<int> saved_;
    int selected_ = kDefaultCharset;
};

// The characters of the text's bytes: those they stand for in a font of the
// character set, or, for a symbol font and for glyph indices, the byte values
// themselves, which the font maps to its own glyphs. Either way each byte is
// one character of the basic plane, so the record's advances still fall on
// their characters.
QString charactersOf(std::string_view bytes, int charset, bool glyphs)
{
    if (glyphs || charset == kSymbolCharset)
        return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
    return decodeInCharset(bytes, charset);
}

// The record in Unicode form: the same fields, advances and all, with the
// characters appended after the record's own bytes.
QByteArray unicodeRecord(const QByteArray& b, qsizetype at, uint32_t size, int charset)
{
    if (size < kOptions + 4)
        throw Error("Metafile is not valid");
    const uint32_t count = u32(b, at + kCharCount), offset = u32(b, at + kStringOffset);
    if (offset > size || count > size - offset)
        throw Error("Metafile is not valid");
    const QString chars =
        charactersOf(std::string_view(b.constData() + at + offset, count), charset, u32(b, at + kOptions) & kGlyphIndex);
    QByteArray r = b.mid(at, size);
    for (const QChar c : chars) {
        r.append(char(c.unicode() & 0xFF));
        r.append(char(c.unicode() >> 8));
    }
    while (r.size() % 4)
        r.append('\0');
    put32(r, 0, EMR_EXTTEXTOUTW);
    put32(r, 4, uint32_t(r.size()));
    put32(r, kStringOffset, size);
    return r;
}

} // namespace

QByteArray withUnicodeText(const QByteArray& emf)
{
    QByteArray out;
    FontState state;
    bool changed = false;
    qsizetype at = 0;
    for (;;) {
        const uint32_t type = u32(emf, at), size = u32(emf, at + 4);
        if (type == EMR_EXTTEXTOUTA) {
            if (!changed)
                out = emf.left(at);
            changed = true;
            out += unicodeRecord(emf, at, size, state.selectedCharset());
        } else if (changed) {
            out += emf.mid(at, size);
        }
        state.record(emf, at, type, size);
        at += qsizetype(size);
        if (type == EMR_EOF)
            break;
    }
    if (!changed)
        return emf;
    // The header's file size grows by what the records did.
    put32(out, 48, u32(emf, 48) + uint32_t(out.size() - at));
    return out + emf.mid(at);
}

} // namespace brov::picture
