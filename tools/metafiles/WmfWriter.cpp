#include "metafiles/WmfWriter.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string_view>

namespace brov::metafiles {

namespace {

constexpr double kTwipsPerMm = 1440.0 / 25.4;

// Record functions (the high byte is the parameter count of the GDI call).
constexpr uint16_t META_EOF = 0x0000;
constexpr uint16_t META_SETBKMODE = 0x0102;
constexpr uint16_t META_SETMAPMODE = 0x0103;
constexpr uint16_t META_SETPOLYFILLMODE = 0x0106;
constexpr uint16_t META_SETTEXTCOLOR = 0x0209;
constexpr uint16_t META_SETTEXTALIGN = 0x012E;
constexpr uint16_t META_SELECTOBJECT = 0x012D;
constexpr uint16_t META_DELETEOBJECT = 0x01F0;
constexpr uint16_t META_SETWINDOWORG = 0x020B;
constexpr uint16_t META_SETWINDOWEXT = 0x020C;
constexpr uint16_t META_CREATEPENINDIRECT = 0x02FA;
constexpr uint16_t META_CREATEBRUSHINDIRECT = 0x02FC;
constexpr uint16_t META_POLYGON = 0x0324;
constexpr uint16_t META_POLYLINE = 0x0325;
constexpr uint16_t META_ELLIPSE = 0x0418;
constexpr uint16_t META_EXTTEXTOUT = 0x0A32;
constexpr uint16_t META_CREATEFONTINDIRECT = 0x02FB;

constexpr uint16_t MM_ANISOTROPIC = 8;
constexpr uint16_t TRANSPARENT = 1;
constexpr uint16_t OPAQUE = 2;
constexpr uint16_t TA_BASELINE = 24;
constexpr uint16_t FW_NORMAL = 400;
constexpr size_t kFaceNameLength = 32;
constexpr uint16_t WINDING = 2;
constexpr uint16_t PS_SOLID = 0;
constexpr uint16_t PS_NULL = 5;
constexpr uint16_t BS_SOLID = 0;
constexpr uint16_t BS_NULL = 1;

int16_t toInt16(double v)
{
    const long r = std::lround(v);
    if (r < INT16_MIN || r > INT16_MAX)
        throw std::runtime_error("coordinate outside the 16-bit range of a metafile");
    return int16_t(r);
}

uint16_t lowColour(Colour c) { return uint16_t(c.r | (c.g << 8)); }
uint16_t highColour(Colour c) { return uint16_t(c.b); }

// The bytes as words, low byte first; an odd last byte is padded with a zero.
void appendWords(std::vector<uint16_t>& params, std::string_view bytes)
{
    for (size_t i = 0; i < bytes.size(); i += 2)
        params.push_back(uint16_t(uint8_t(bytes[i]) | (i + 1 < bytes.size() ? uint8_t(bytes[i + 1]) << 8 : 0)));
}

} // namespace

WmfWriter::WmfWriter(double widthMm, double heightMm)
    : width_(toInt16(widthMm * kTwipsPerMm)), height_(toInt16(heightMm * kTwipsPerMm))
{
    // Parameters of the window calls come in reverse order: y before x.
    record(META_SETMAPMODE, {MM_ANISOTROPIC});
    record(META_SETWINDOWORG, {0, 0});
    record(META_SETWINDOWEXT, {uint16_t(height_), uint16_t(width_)});
    // The background mode only matters for hatches, dashes and text, none of
    // which the shipped pictures use.
    record(META_SETBKMODE, {OPAQUE});
    // Outlines built from several pieces may touch themselves; winding fills
    // them whole.
    record(META_SETPOLYFILLMODE, {WINDING});
}

int16_t WmfWriter::unitsX(double mm) const { return toInt16(mm * kTwipsPerMm); }
int16_t WmfWriter::unitsY(double mm) const { return toInt16(mm * kTwipsPerMm); }

void WmfWriter::record(uint16_t function, const std::vector<uint16_t>& params)
{
    const uint32_t words = 3 + uint32_t(params.size());
    records_.u32(words);
    records_.u16(function);
    for (uint16_t p : params)
        records_.u16(p);
    if (words > maxRecordWords_)
        maxRecordWords_ = words;
}

void WmfWriter::replaceObject(uint16_t createFunction, const std::vector<uint16_t>& params,
                              std::optional<uint16_t>& current)
{
    size_t slot = 0;
    while (slot < slots_.size() && slots_[slot])
        ++slot;
    if (slot == slots_.size())
        slots_.push_back(false);
    slots_[slot] = true;
    record(createFunction, params);
    record(META_SELECTOBJECT, {uint16_t(slot)});
    if (current) {
        record(META_DELETEOBJECT, {*current});
        slots_[*current] = false;
    }
    current = uint16_t(slot);
}

void WmfWriter::setPen(Colour colour, double width)
{
    const int16_t units = std::max<int16_t>(1, unitsX(width));
    const PenKey key{false, colour, units};
    if (penKey_ == key)
        return;
    penKey_ = key;
    replaceObject(META_CREATEPENINDIRECT, {PS_SOLID, uint16_t(units), 0, lowColour(colour), highColour(colour)}, pen_);
}

void WmfWriter::noPen()
{
    const PenKey key{true, {}, 0};
    if (penKey_ == key)
        return;
    penKey_ = key;
    replaceObject(META_CREATEPENINDIRECT, {PS_NULL, 0, 0, 0, 0}, pen_);
}

void WmfWriter::setBrush(Colour colour)
{
    const BrushKey key{false, colour};
    if (brushKey_ == key)
        return;
    brushKey_ = key;
    replaceObject(META_CREATEBRUSHINDIRECT, {BS_SOLID, lowColour(colour), highColour(colour), 0}, brush_);
}

void WmfWriter::noBrush()
{
    const BrushKey key{true, {}};
    if (brushKey_ == key)
        return;
    brushKey_ = key;
    replaceObject(META_CREATEBRUSHINDIRECT, {BS_NULL, 0, 0, 0}, brush_);
}

std::vector<uint16_t> WmfWriter::pointParams(const Points& points) const
{
    std::vector<uint16_t> xy;
    for (const Point& p : points) {
        const uint16_t x = uint16_t(unitsX(p.x)), y = uint16_t(unitsY(p.y));
        // Points that round together add nothing but bytes.
        if (xy.size() >= 2 && xy[xy.size() - 2] == x && xy.back() == y)
            continue;
        xy.push_back(x);
        xy.push_back(y);
    }
    std::vector<uint16_t> params{uint16_t(xy.size() / 2)};
    params.insert(params.end(), xy.begin(), xy.end());
    return params;
}

void WmfWriter::polygon(const Points& points)
{
    const auto params = pointParams(points);
    if (params[0] >= 3)
        record(META_POLYGON, params);
}

void WmfWriter::polyline(const Points& points)
{
    const auto params = pointParams(points);
    if (params[0] >= 2)
        record(META_POLYLINE, params);
}

void WmfWriter::ellipse(Point topLeft, Point bottomRight)
{
    record(META_ELLIPSE, {uint16_t(unitsY(bottomRight.y)), uint16_t(unitsX(bottomRight.x)),
                          uint16_t(unitsY(topLeft.y)), uint16_t(unitsX(topLeft.x))});
}

void WmfWriter::setTransparentBackground(bool transparent)
{
    record(META_SETBKMODE, {transparent ? TRANSPARENT : OPAQUE});
}

void WmfWriter::text(Point at, const std::string& face, double height, Colour colour, uint8_t charset,
                     const std::string& bytes)
{
    if (face.size() >= kFaceNameLength)
        throw std::runtime_error("font name longer than a metafile holds");
    if (bytes.size() > 0x7FFF)
        throw std::runtime_error("text longer than a record holds");
    // Height (negative: the character height, without the leading above it),
    // width, escapement, orientation, weight; then italic, underline,
    // strike-out, character set, the precisions, quality and pitch, a byte
    // each; then the face name, ended by a zero and padded to whole words.
    std::vector<uint16_t> font{uint16_t(-unitsY(height)), 0, 0, 0, FW_NORMAL, 0, uint16_t(charset << 8), 0, 0};
    appendWords(font, face + '\0');
    replaceObject(META_CREATEFONTINDIRECT, font, font_);
    record(META_SETTEXTALIGN, {TA_BASELINE});
    record(META_SETTEXTCOLOR, {lowColour(colour), highColour(colour)});

    // y, x, the length, no options, then the bytes padded to whole words.
    std::vector<uint16_t> params{uint16_t(unitsY(at.y)), uint16_t(unitsX(at.x)), uint16_t(bytes.size()), 0};
    appendWords(params, bytes);
    record(META_EXTTEXTOUT, params);
}

std::vector<uint8_t> WmfWriter::finish()
{
    // The last pen and brush stay selected: a WMF has no stock objects to
    // select in their place, an object must not be deleted while selected,
    // and the player frees its object table when playback ends.
    record(META_EOF, {});

    ByteWriter file;
    // Aldus placeable header: key, handle, box, units per inch, reserved, and
    // the XOR of the ten words before the checksum.
    const uint16_t head[10] = {0xCDD7, 0x9AC6, 0, 0, 0, uint16_t(width_), uint16_t(height_), 1440, 0, 0};
    uint16_t checksum = 0;
    for (uint16_t w : head) {
        file.u16(w);
        checksum ^= w;
    }
    file.u16(checksum);

    const uint32_t headerWords = 9;
    file.u16(1); // memory metafile
    file.u16(headerWords);
    file.u16(0x0300);
    file.u32(headerWords + uint32_t(records_.size() / 2));
    file.u16(uint16_t(slots_.size()));
    file.u32(maxRecordWords_);
    file.u16(0);
    file.append(records_.bytes());
    return file.bytes();
}

} // namespace brov::metafiles
