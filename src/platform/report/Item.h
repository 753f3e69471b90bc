#pragma once
// One item of a report page: a box in page units measured from the paper's top
// left corner (from its band's corner when a band is its parent), a name, a
// tag, a frame and a font. The page owns every item; painting and the item
// list's order are the page's business.

#include "platform/report/Font.h"
#include "platform/report/Frame.h"

#include <QRect>
#include <QString>

#include <memory>

class QPainter;

namespace brov::report {

class Band;

// What an item needs to paint itself: the painter already maps page units to
// the device.
struct PaintContext {
    QPainter& painter;
    double unitsPerPoint;      // from the page's zoom
    double devicePixelsPerUnit; // so that hairlines stay visible
};

class Item {
public:
    virtual ~Item() = default;
    // The name the page dump and report files give the item's kind ("TQRLabel").
    virtual const char* className() const = 0;
    virtual std::unique_ptr<Item> clone() const = 0;
    // Paints the item with its box moved by origin (its band's corner).
    virtual void paint(PaintContext& context, QPointF origin) const = 0;
    // Whether the item leaves what lies under its box visible.
    virtual bool isTransparent() const { return true; }

    const QString& name() const { return name_; }
    void setName(const QString& name) { name_ = name; }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    int left() const { return box_.x(); }
    int top() const { return box_.y(); }
    int width() const { return box_.width(); }
    int height() const { return box_.height(); }
    QRect geometry() const { return box_; }
    virtual void setGeometry(int left, int top, int width, int height);
    void setLeft(int left) { setGeometry(left, top(), width(), height()); }
    void setTop(int top) { setGeometry(left(), top, width(), height()); }
    void setWidth(int width) { setGeometry(left(), top(), width, height()); }
    void setHeight(int height) { setGeometry(left(), top(), width(), height); }

    Frame& frame() { return frame_; }
    const Frame& frame() const { return frame_; }
    void setFrame(const Frame& frame) { frame_ = frame; }

    const Font& font() const { return font_; }
    virtual void setFont(const Font& font) { font_ = font; }

    // The band the item lies on, or nullptr for the page itself.
    Band* parentBand() const { return parent_; }
    void setParentBand(Band* band) { parent_ = band; }

protected:
    Item() = default;
    Item(const Item&) = default;
    Item& operator=(const Item&) = default;
    void paintFrame(PaintContext& context, const QRectF& box) const;

private:
    QString name_;
    int tag_ = 0;
    QRect box_{0, 0, 0, 0};
    Frame frame_;
    Font font_;
    Band* parent_ = nullptr;
};

} // namespace brov::report
