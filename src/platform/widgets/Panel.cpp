/*
 * Paints the panel from the outside in: fill, outer bevel, inner bevel, then the caption in the
 * space left. The setters store a value and schedule a repaint.
 */
#include "platform/widgets/Panel.h"

#include <QPainter>

namespace brov::widgets {

TPanel::TPanel(QWidget* parent) : QFrame(parent)
{
    // The palette is read once here for the fill and font colours, whereas the bevel colours are
    // read at each paint.
    color_ = palette().color(QPalette::Button);
    fontColor_ = palette().color(QPalette::ButtonText);
}

void TPanel::setCaption(const QString& caption)
{
    caption_ = caption;
    update();
}

void TPanel::setColor(const QColor& color)
{
    color_ = color;
    update();
}

void TPanel::setFontColor(const QColor& color)
{
    fontColor_ = color;
    update();
}

void TPanel::setBevels(Bevel outer, Bevel inner)
{
    outer_ = outer;
    inner_ = inner;
    update();
}

void TPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QRect r = rect();
    p.fillRect(r, color_);
    const QColor light = palette().color(QPalette::Light);
    const QColor shadow = palette().color(QPalette::Dark);
    // Draws a one-pixel frame and shrinks r by it, so the order of calls matters. With two bevels,
    // a 100 by 40 panel leaves 96 by 36 for the caption.
    auto bevel = [&](Bevel b) {
        if (b == Bevel::None)
            return;
        const QColor topLeft = b == Bevel::Raised ? light : shadow;
        const QColor bottomRight = b == Bevel::Raised ? shadow : light;
        p.setPen(topLeft);
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(bottomRight);
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
        r.adjust(1, 1, -1, -1);
    };
    bevel(outer_);
    bevel(inner_);
    // Keeps a long caption from running over the bevels.
    p.setClipRect(r);
    p.setFont(font());
    p.setPen(fontColor_);
    p.drawText(r, Qt::AlignCenter, caption_);
}

} // namespace brov::widgets
