#pragma once
// A text item: its caption laid out in its box (see TextLayout.h), each line
// placed left, centred or right. A new label sizes itself to its caption
// (AutoSize) until that is switched off.

#include "platform/report/Item.h"

namespace brov::report {

enum class Alignment { Left, Center, Right };
// "left", "center" or "right", as report files and page dumps write it.
const char* alignmentName(Alignment alignment);

class Label : public Item {
public:
    Label() = default;
    const char* className() const override { return "TQRLabel"; }
    std::unique_ptr<Item> clone() const override { return std::make_unique<Label>(*this); }
    void paint(PaintContext& context, QPointF origin) const override;
    bool isTransparent() const override { return transparent_; }

    const QString& caption() const { return caption_; }
    void setCaption(const QString& caption);
    void setFont(const Font& font) override;
    Alignment alignment() const { return alignment_; }
    void setAlignment(Alignment alignment) { alignment_ = alignment; }
    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool on);
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool on);
    void setTransparent(bool on) { transparent_ = on; }
    // The background of an opaque label.
    TColor color() const { return color_; }
    void setColor(TColor color) { color_ = color; }

    // The height of one line of the label's text, rounded up to whole page
    // units at the design zoom: a box that tall shows one line.
    int oneLineHeight() const;

private:
    void adjustSize();

    QString caption_;
    Alignment alignment_ = Alignment::Left;
    bool autoSize_ = true;
    bool wordWrap_ = true;
    bool transparent_ = false;
    TColor color_ = clWhite;
};

} // namespace brov::report
