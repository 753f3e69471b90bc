#pragma once
// An enhanced metafile (32-bit EMF) drawn through the Canvas interface.
// Logical and device units are hundredths of a millimetre: the reference
// device is declared with 100 pixels to the millimetre, so the header's
// bounds and frame both give the whole picture.

#include "metafiles/ByteWriter.h"
#include "metafiles/Canvas.h"

#include <cstdint>
#include <map>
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

    // A font of the handle table, kept until the picture is finished: its
    // face, character height in millimetres, weight (400 regular, 700 bold)
    // and character set (0 ANSI, 2 symbol, 238 Central European, ...).
    uint32_t font(const std::string& face, double height, int weight, uint8_t charset);
    void selectFont(uint32_t font);
    // The device context's state (its selected objects among it) saved, and
    // given back by the matching restore.
    void saveState();
    void restoreState();

    // Lines of text in the selected font; at is the left end of the baseline.
    // The same line in 8-bit characters of the font's code page, as older
    // programs write it (bytes), and in UTF-16 (chars).
    void ansiText(Point at, Colour colour, const std::string& bytes);
    void unicodeText(Point at, Colour colour, const std::u16string& chars);
    // A line drawn by glyph index, as office programs and print drivers write
    // it: the numbers are glyphs of the font, not characters, and a reader
    // must look the font up to know what they show. height is the font's
    // character height, in millimetres.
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
    // A text record of count characters whose code units are units, each
    // advancing the pen by advance logical units.
    void text(uint32_t type, Point at, Colour colour, uint32_t options, const ByteWriter& units, size_t count,
              int32_t advance);
    static int32_t units(double mm);

    int32_t width_;
    int32_t height_;
    std::string description_;
    ByteWriter records_;
    uint32_t recordCount_ = 0;
    std::vector<bool> handles_; // index 0 stands for the metafile itself
    std::optional<uint32_t> pen_, brush_; // our objects currently selected
    std::map<uint32_t, int32_t> fonts_;    // our fonts and their heights, deleted at the end
    bool fontSelected_ = false;
    int32_t fontHeight_ = 0; // of the selected font
    std::vector<int32_t> savedFontHeights_;
    std::optional<PenKey> penKey_;
    std::optional<BrushKey> brushKey_;
};

} // namespace brov::metafiles
