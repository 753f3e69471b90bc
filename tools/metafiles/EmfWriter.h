#pragma once
// An enhanced metafile (32-bit EMF) drawn through the Canvas interface.
// Logical and device units are hundredths of a millimetre: the reference
// device is declared with 100 pixels to the millimetre, so the header's
// bounds and frame both give the whole picture.

#include "metafiles/ByteWriter.h"
#include "metafiles/Canvas.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brov::metafiles {

class EmfWriter final : public Canvas {
public:
    // description: the picture's name, stored in the header after the
    // application's name.
    EmfWriter(double widthMm, double heightMm, std::string description);

    void setPen(Colour colour, double width) override;
    void noPen() override;
    void setBrush(Colour colour) override;
    void noBrush() override;
    void polygon(const Points& points) override;
    void polyline(const Points& points) override;
    void ellipse(Point topLeft, Point bottomRight) override;

    // A line of text drawn by glyph index, as office programs and print
    // drivers write it: the numbers are glyphs of the font, not characters,
    // and a reader must look the font up to know what they show. at is the
    // left end of the baseline; height is the font's character height, in
    // millimetres.
    void glyphText(Point at, const std::string& face, double height, Colour colour,
                   const std::vector<uint16_t>& glyphs);

    // The complete file; the writer is not used afterwards.
    std::vector<uint8_t> finish();

private:
    struct PenKey {
        bool null;
        Colour colour;
        int32_t width;
        bool operator==(const PenKey&) const = default;
    };
    struct BrushKey {
        bool null;
        Colour colour;
        bool operator==(const BrushKey&) const = default;
    };

    void record(uint32_t type, const ByteWriter& params);
    void select(uint32_t handle, std::optional<uint32_t>& current);
    uint32_t newHandle();
    void poly(uint32_t type, const Points& points, size_t minimum);
    static int32_t units(double mm);

    int32_t width_;
    int32_t height_;
    std::string description_;
    ByteWriter records_;
    uint32_t recordCount_ = 0;
    std::vector<bool> handles_; // index 0 stands for the metafile itself
    std::optional<uint32_t> pen_, brush_, font_; // our objects currently selected
    std::optional<PenKey> penKey_;
    std::optional<BrushKey> brushKey_;
};

} // namespace brov::metafiles
