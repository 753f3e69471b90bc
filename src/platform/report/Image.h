#pragma once
// A picture item. With Stretch on the picture fills the box; with it off the
// picture is drawn at its own size (96 of its pixels to the inch of paper) from
// the box's top left corner and cut at the box.

#include "platform/picture/Picture.h"
#include "platform/report/Item.h"

#include <QRectF>

namespace brov::report {

class Image : public Item {
public:
    Image() = default;
    const char* className() const override { return "TQRImage"; }
    std::unique_ptr<Item> clone() const override { return std::make_unique<Image>(*this); }
    void paint(PaintContext& context, QPointF origin) const override;

    const picture::Picture& picture() const { return picture_; }
    void setPicture(const picture::Picture& picture) { picture_ = picture; }
    void clearPicture() { picture_ = picture::Picture(); }
    bool stretch() const { return stretch_; }
    void setStretch(bool on) { stretch_ = on; }

    // The box (page units, moved by origin) and the rectangle that the
    // picture is drawn into, which runs past the box when an unstretched
    // picture is larger.
    QRectF box(QPointF origin) const;
    QRectF pictureRect(QPointF origin, double unitsPerPoint) const;

private:
    picture::Picture picture_;
    bool stretch_ = false;
};

} // namespace brov::report
