/*
 * Sizes a text label to its caption and paints it line by line. The setters store their value and
 * then call adjustSize, which measures at the design zoom, while paint lays the text out afresh at
 * the zoom of its context.
 */
#include "platform/report/Label.h"

#include "platform/report/TextLayout.h"
#include "platform/report/Units.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace brov::report {

const char* alignmentName(Alignment alignment)
{
    switch (alignment) {
    case Alignment::Center: return "center";
    case Alignment::Right: return "right";
    case Alignment::Left: break;
    }
    return "left";
}

void Label::setCaption(const QString& caption)
{
    caption_ = caption;
    adjustSize();
}

void Label::setFont(const Font& font)
{
    Item::setFont(font);
    adjustSize();
}

void Label::setAutoSize(bool on)
{
    autoSize_ = on;
    adjustSize();
}

void Label::setWordWrap(bool on)
{
    wordWrap_ = on;
    adjustSize();
}

int Label::oneLineHeight() const
{
    // Subtracting 1e-9 absorbs rounding noise: 15.0000000001 gives 15, not 16.
    return int(std::ceil(lineHeight(font(), unitsPerPoint(kDesignZoom)) - 1e-9));
}

// The edge that alignment names stays where it is.
void Label::adjustSize()
{
    if (!autoSize_)
        return;
    const QSizeF natural = naturalTextSize(caption_, font(), unitsPerPoint(kDesignZoom));
    const int w = int(std::ceil(natural.width() - 1e-9));
    const int h = int(std::ceil(natural.height() - 1e-9));
    int l = left();
    // Uses the old width, so it must run before setGeometry. With left 100 and width shrinking
    // from 50 to 30, Right moves left to 120 and Center to 110.
    if (alignment_ == Alignment::Right)
        l = left() + width() - w;
    else if (alignment_ == Alignment::Center)
        l = left() + (width() - w) / 2;
    setGeometry(l, top(), w, h);
}

void Label::paint(PaintContext& context, QPointF origin) const
{
    QPainter& p = context.painter;
    const QRectF box(origin + QPointF(left(), top()), QSizeF(width(), height()));
    if (!transparent_)
        p.fillRect(box, toQColor(color_));

    const TextLayout layout = layoutText(caption_, font(), width(), height(), wordWrap_, context.unitsPerPoint);
    if (!layout.lines.isEmpty()) {
        p.save();
        p.setClipRect(box, Qt::IntersectClip);
        // The painter is scaled so that one unit is a pixel of textFont; box and line widths,
        // which are in page units, are multiplied by this factor to match.
        const double pixelsPerUnit = kTextPixelsPerPoint / context.unitsPerPoint;
        p.translate(box.topLeft());
        p.scale(1.0 / pixelsPerUnit, 1.0 / pixelsPerUnit);
        const QFont f = textFont(font());
        const QFontMetricsF fm(f);
        p.setFont(f);
        p.setPen(toQColor(font().color));
        const double boxWidth = width() * pixelsPerUnit;
        for (qsizetype i = 0; i < layout.lines.size(); ++i) {
            const double w = layout.widths[i] * pixelsPerUnit;
            double x = 0;
            if (alignment_ == Alignment::Center)
                x = (boxWidth - w) / 2;
            else if (alignment_ == Alignment::Right)
                x = boxWidth - w;
            // drawText expects the baseline, hence the ascent added to the top of line i.
            p.drawText(QPointF(x, i * fm.height() + fm.ascent()), layout.lines[i]);
        }
        p.restore();
    }
    paintFrame(context, box);
}

} // namespace brov::report
