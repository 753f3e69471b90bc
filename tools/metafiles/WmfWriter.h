#pragma once
// A placeable Windows metafile (16-bit WMF with the Aldus header) drawn
// through the Canvas interface. Logical units are twips; the header's box is
// the whole picture, so readers keep its size and aspect ratio.

#include "metafiles/ByteWriter.h"
#include "metafiles/Canvas.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brov::metafiles {

class WmfWriter final : public Canvas {
public:
    WmfWriter(double widthMm, double heightMm);

    void setPen(Colour colour, double width) override;
    void noPen() override;
    void setBrush(Colour colour) override;
    void noBrush() override;
    void polygon(const Points& points) override;
    void polyline(const Points& points) override;
    void ellipse(Point topLeft, Point bottomRight) override;

    // The background mode of what follows; the writer starts opaque.
    void setTransparentBackground(bool transparent);
    // A line of text in one EXTTEXTOUT record, as a program on a desktop of
    // that character set writes it: bytes holds the text in the set's code
    // page. at is the left end of the baseline; height is the font's
    // character height, in millimetres.
    void text(Point at, const std::string& face, double height, Colour colour, uint8_t charset,
              const std::string& bytes);

    // The complete file; the writer is not used afterwards.
    std::vector<uint8_t> finish();

private:
    struct PenKey {
        bool null;
        Colour colour;
        int16_t width;
        bool operator==(const PenKey&) const = default;
    };
    struct BrushKey {
        bool null;
        Colour colour;
        bool operator==(const BrushKey&) const = default;
    };

    void record(uint16_t function, const std::vector<uint16_t>& params);
    int16_t unitsX(double mm) const;
    int16_t unitsY(double mm) const;
    std::vector<uint16_t> pointParams(const Points& points) const;
    // Creates an object in the lowest free slot of the object table, selects it
    // in place of `current` and deletes that one.
    void replaceObject(uint16_t createFunction, const std::vector<uint16_t>& params, std::optional<uint16_t>& current);

    int16_t width_;
    int16_t height_;
    ByteWriter records_;
    uint32_t maxRecordWords_ = 0;
    std::vector<bool> slots_;
    std::optional<uint16_t> pen_, brush_, font_;
    std::optional<PenKey> penKey_;
    std::optional<BrushKey> brushKey_;
};

} // namespace brov::metafiles
