#include "metafiles/EmfWriter.h"

#include "platform/picture/EmfRecordTypes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace brov::metafiles {

namespace {

using namespace brov::picture; // the record types

constexpr uint32_t MM_TEXT = 1;
constexpr uint32_t TRANSPARENT = 1;
constexpr uint32_t OPAQUE = 2;
constexpr uint32_t WINDING = 2;
// A geometric pen with round ends and joins: its width is in logical units,
// which readers honour, while many take the width of a plain pen as 1.
constexpr uint32_t PS_GEOMETRIC_SOLID_ROUND = 0x00010000;
constexpr uint32_t BS_SOLID = 0;
constexpr uint32_t STOCK_NULL_BRUSH = 0x80000005;
constexpr uint32_t STOCK_NULL_PEN = 0x80000008;
constexpr uint32_t STOCK_SYSTEM_FONT = 0x8000000D;
constexpr uint32_t TA_BASELINE = 24;
constexpr uint32_t GM_COMPATIBLE = 1;
constexpr uint32_t ETO_GLYPH_INDEX = 0x10;
constexpr int FW_BOLD = 700;
constexpr size_t kFaceNameLength = 32; // UTF-16 units, the terminator included

constexpr uint32_t kHeaderSize = 108; // with both header extensions
constexpr int32_t kUnitsPerMm = 100;
// The reference device: an A4 sheet at 100 pixels to the millimetre.
constexpr int32_t kDeviceMmX = 210, kDeviceMmY = 297;

uint32_t colourRef(Colour c) { return uint32_t(c.r) | uint32_t(c.g) << 8 | uint32_t(c.b) << 16; }

} // namespace

EmfWriter::EmfWriter(double widthMm, double heightMm, std::string description)
    : width_(units(widthMm)), height_(units(heightMm)), description_(std::move(description)), handles_{true}
{
    ByteWriter p;
    p.u32(MM_TEXT);
    record(EMR_SETMAPMODE, p);
    // As in our WMF files: the mode touches nothing the pictures draw.
    ByteWriter bk;
    bk.u32(OPAQUE);
    record(EMR_SETBKMODE, bk);
    // Outlines built from several pieces may touch themselves; winding fills
    // them whole.
    ByteWriter fill;
    fill.u32(WINDING);
    record(EMR_SETPOLYFILLMODE, fill);
}

int32_t EmfWriter::units(double mm)
{
    return int32_t(std::lround(mm * kUnitsPerMm));
}

void EmfWriter::record(uint32_t type, const ByteWriter& params)
{
    records_.u32(type);
    records_.u32(uint32_t(8 + params.size()));
    records_.append(params.bytes());
    ++recordCount_;
}

uint32_t EmfWriter::newHandle()
{
    size_t h = 1;
    while (h < handles_.size() && handles_[h])
        ++h;
    if (h == handles_.size())
        handles_.push_back(false);
    handles_[h] = true;
    return uint32_t(h);
}

// Selects `handle` in place of `current`, then deletes `current` when it was
// one of ours: an object is never deleted while it is selected.
void EmfWriter::select(uint32_t handle, std::optional<uint32_t>& current)
{
    ByteWriter p;
    p.u32(handle);
    record(EMR_SELECTOBJECT, p);
    if (current) {
        ByteWriter d;
        d.u32(*current);
        record(EMR_DELETEOBJECT, d);
        handles_[*current] = false;
    }
    if (handle & 0x80000000u)
        current.reset();
    else
        current = handle;
}

void EmfWriter::setPen(Colour colour, double width)
{
    const PenKey key{false, colour, std::max(1, units(width))};
    if (penKey_ == key)
        return;
    penKey_ = key;
    const uint32_t h = newHandle();
    ByteWriter p;
    p.u32(h);
    p.u32(0); // no brush bitmap: offset and size of its header and bits
    p.u32(0);
    p.u32(0);
    p.u32(0);
    p.u32(PS_GEOMETRIC_SOLID_ROUND);
    p.u32(uint32_t(key.width));
    p.u32(BS_SOLID);
    p.u32(colourRef(colour));
    p.u32(0); // hatch
    p.u32(0); // no dash entries
    record(EMR_EXTCREATEPEN, p);
    select(h, pen_);
}

void EmfWriter::noPen()
{
    const PenKey key{true, {}, 0};
    if (penKey_ == key)
        return;
    penKey_ = key;
    select(STOCK_NULL_PEN, pen_);
}

void EmfWriter::setBrush(Colour colour)
{
    const BrushKey key{false, colour};
    if (brushKey_ == key)
        return;
    brushKey_ = key;
    const uint32_t h = newHandle();
    ByteWriter p;
    p.u32(h);
    p.u32(BS_SOLID);
    p.u32(colourRef(colour));
    p.u32(0);
    record(EMR_CREATEBRUSHINDIRECT, p);
    select(h, brush_);
}

void EmfWriter::noBrush()
{
    const BrushKey key{true, {}};
    if (brushKey_ == key)
        return;
    brushKey_ = key;
    select(STOCK_NULL_BRUSH, brush_);
}

void EmfWriter::poly(uint32_t type, const Points& points, size_t minimum)
{
    std::vector<std::pair<int16_t, int16_t>> xy;
    for (const Point& p : points) {
        const int32_t x = units(p.x), y = units(p.y);
        if (x < INT16_MIN || x > INT16_MAX || y < INT16_MIN || y > INT16_MAX)
            throw std::runtime_error("coordinate outside the 16-bit range of a metafile");
        const std::pair<int16_t, int16_t> q{int16_t(x), int16_t(y)};
        if (xy.empty() || xy.back() != q)
            xy.push_back(q);
    }
    if (xy.size() < minimum)
        return;
    int32_t left = std::numeric_limits<int32_t>::max(), top = left;
    int32_t right = std::numeric_limits<int32_t>::min(), bottom = right;
    for (const auto& [x, y] : xy) {
        left = std::min<int32_t>(left, x);
        right = std::max<int32_t>(right, x);
        top = std::min<int32_t>(top, y);
        bottom = std::max<int32_t>(bottom, y);
    }
    ByteWriter p;
    p.i32(left);
    p.i32(top);
    p.i32(right);
    p.i32(bottom);
    p.u32(uint32_t(xy.size()));
    for (const auto& [x, y] : xy) {
        p.i16(x);
        p.i16(y);
    }
    record(type, p);
}

void EmfWriter::polygon(const Points& points) { poly(EMR_POLYGON16, points, 3); }

void EmfWriter::polyline(const Points& points) { poly(EMR_POLYLINE16, points, 2); }

void EmfWriter::ellipse(Point topLeft, Point bottomRight)
{
    ByteWriter p;
    p.i32(units(topLeft.x));
    p.i32(units(topLeft.y));
    p.i32(units(bottomRight.x));
    p.i32(units(bottomRight.y));
    record(EMR_ELLIPSE, p);
}

uint32_t EmfWriter::font(const std::string& face, double height, int weight, uint8_t charset)
{
    if (face.size() >= kFaceNameLength)
        throw std::runtime_error("font name longer than a metafile holds");
    const uint32_t h = newHandle();
    ByteWriter font;
    font.u32(h);
    font.i32(-units(height)); // negative: the character height, without the leading above it
    font.i32(0);              // width, escapement, orientation
    font.i32(0);
    font.i32(0);
    font.i32(weight);
    font.u32(uint32_t(charset) << 24); // italic, underline, strike-out, character set
    font.u32(0);                       // precisions, quality, pitch and family
    font.ascii16(face);
    for (size_t i = face.size(); i < kFaceNameLength; ++i)
        font.u16(0);
    record(EMR_EXTCREATEFONTINDIRECTW, font);
    fonts_[h] = units(height);
    return h;
}

void EmfWriter::selectFont(uint32_t font)
{
    ByteWriter p;
    p.u32(font);
    record(EMR_SELECTOBJECT, p);
    fontSelected_ = true;
    fontHeight_ = fonts_.at(font);
}

void EmfWriter::saveState()
{
    record(EMR_SAVEDC, ByteWriter());
    savedFontHeights_.push_back(fontHeight_);
}

void EmfWriter::restoreState()
{
    ByteWriter p;
    p.i32(-1);
    record(EMR_RESTOREDC, p);
    fontHeight_ = savedFontHeights_.at(savedFontHeights_.size() - 1);
    savedFontHeights_.pop_back();
}

void EmfWriter::text(uint32_t type, Point at, Colour colour, uint32_t options, const ByteWriter& codeUnits,
                     size_t count, int32_t advance)
{
    ByteWriter align;
    align.u32(TA_BASELINE);
    record(EMR_SETTEXTALIGN, align);
    ByteWriter ink;
    ink.u32(colourRef(colour));
    record(EMR_SETTEXTCOLOR, ink);
    ByteWriter bk;
    bk.u32(TRANSPARENT);
    record(EMR_SETBKMODE, bk);

    // The bounds hold the line: the font's height above the baseline, a
    // quarter of it below.
    const int32_t x = units(at.x), y = units(at.y);
    const int32_t right = x + advance * int32_t(count);
    const uint32_t textAt = 76, dxAt = textAt + uint32_t((codeUnits.size() + 3) / 4 * 4);
    ByteWriter p;
    for (int32_t v : {x, y - fontHeight_, right, y + fontHeight_ / 4}) // bounds
        p.i32(v);
    p.u32(GM_COMPATIBLE);
    p.u32(0x3F800000); // x and y scale: 1.0f
    p.u32(0x3F800000);
    p.i32(x); // reference point
    p.i32(y);
    p.u32(uint32_t(count));
    p.u32(textAt);
    p.u32(options);
    for (int32_t v : {x, y - fontHeight_, right, y + fontHeight_ / 4}) // clip box, unused without ETO_CLIPPED
        p.i32(v);
    p.u32(dxAt);
    p.append(codeUnits.bytes());
    while ((p.size() + 8) % 4)
        p.u8(0);
    for (size_t i = 0; i < count; ++i)
        p.i32(advance);
    record(type, p);
    ByteWriter back;
    back.u32(OPAQUE);
    record(EMR_SETBKMODE, back);
}

void EmfWriter::ansiText(Point at, Colour colour, const std::string& bytes)
{
    ByteWriter codeUnits;
    for (char c : bytes)
        codeUnits.u8(uint8_t(c));
    text(EMR_EXTTEXTOUTA, at, colour, 0, codeUnits, bytes.size(), fontHeight_ * 11 / 20);
}

void EmfWriter::unicodeText(Point at, Colour colour, const std::u16string& chars)
{
    ByteWriter codeUnits;
    for (char16_t c : chars)
        codeUnits.u16(c);
    text(EMR_EXTTEXTOUTW, at, colour, 0, codeUnits, chars.size(), fontHeight_ * 11 / 20);
}

void EmfWriter::glyphText(Point at, const std::string& face, double height, Colour colour,
                          const std::vector<uint16_t>& glyphs)
{
    selectFont(font(face, height, FW_BOLD, 0));
    ByteWriter codeUnits;
    for (uint16_t g : glyphs)
        codeUnits.u16(g);
    // Each glyph advances by half the height.
    text(EMR_EXTTEXTOUTW, at, colour, ETO_GLYPH_INDEX, codeUnits, glyphs.size(), std::max(1, units(height) / 2));
}

std::vector<uint8_t> EmfWriter::finish()
{
    // Put the stock objects back and delete ours, so nothing stays selected.
    noPen();
    noBrush();
    if (fontSelected_) {
        ByteWriter p;
        p.u32(STOCK_SYSTEM_FONT);
        record(EMR_SELECTOBJECT, p);
    }
    for (const auto& [font, height] : fonts_) {
        ByteWriter d;
        d.u32(font);
        record(EMR_DELETEOBJECT, d);
        handles_[font] = false;
    }

    ByteWriter eof;
    eof.u32(0);  // no palette entries
    eof.u32(16); // where they would start
    eof.u32(20); // this record's size, repeated at its end
    record(EMR_EOF, eof);

    const std::string text = "Brovantide" + std::string(1, '\0') + description_ + std::string(2, '\0');
    ByteWriter description;
    description.ascii16(text);
    while (description.size() % 4)
        description.u16(0);

    const uint32_t headerSize = kHeaderSize + uint32_t(description.size());
    ByteWriter file;
    file.u32(EMR_HEADER);
    file.u32(headerSize);
    // Bounds (device pixels) and frame (0.01 mm), both inclusive; one and the
    // same here, since a pixel of the reference device is 0.01 mm.
    for (int i = 0; i < 2; ++i) {
        file.i32(0);
        file.i32(0);
        file.i32(width_ - 1);
        file.i32(height_ - 1);
    }
    file.u32(0x464D4520); // " EMF"
    file.u32(0x00010000);
    file.u32(uint32_t(headerSize + records_.size()));
    file.u32(recordCount_ + 1);
    file.u16(uint16_t(handles_.size()));
    file.u16(0);
    file.u32(uint32_t(text.size()));
    file.u32(kHeaderSize);
    file.u32(0); // no palette
    file.i32(kDeviceMmX * kUnitsPerMm);
    file.i32(kDeviceMmY * kUnitsPerMm);
    file.i32(kDeviceMmX);
    file.i32(kDeviceMmY);
    file.u32(0); // no pixel format
    file.u32(0);
    file.u32(0); // no OpenGL records
    file.i32(kDeviceMmX * 1000);
    file.i32(kDeviceMmY * 1000);
    file.append(description.bytes());
    file.append(records_.bytes());
    return file.bytes();
}

} // namespace brov::metafiles
