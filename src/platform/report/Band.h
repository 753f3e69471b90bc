#pragma once
// A band: a strip of the page with a background colour that items can lie on.
// A page paints its bands, each with its items, before its own items, so the
// page's items cover them.

#include "platform/report/Item.h"

namespace brov::report {

enum class BandType { Title, PageHeader, ColumnHeader, Detail, PageFooter, Summary };

class Band : public Item {
public:
    Band() = default;
    const char* className() const override { return "TQRBand"; }
    std::unique_ptr<Item> clone() const override { return std::make_unique<Band>(*this); }
    void paint(PaintContext& context, QPointF origin) const override;
    bool isTransparent() const override { return transparent_; }

    BandType bandType() const { return type_; }
    void setBandType(BandType type) { type_ = type; }
    TColor color() const { return color_; }
    void setColor(TColor color) { color_ = color; }
    void setTransparent(bool on) { transparent_ = on; }

private:
    BandType type_ = BandType::Title;
    TColor color_ = clWhite;
    bool transparent_ = false;
};

} // namespace brov::report
