#pragma once
// How a label's caption becomes lines: line feeds are dropped, every carriage
// return starts a line, words wrap within the box's width (a single word wider
// than the box is cut by characters), and only whole lines that fit in the box's
// height are kept. Measuring is done on an unhinted font at twenty pixels per
// point, so screen, printer and PDF break the lines in the same places.

#include "platform/report/Font.h"

#include <QFont>
#include <QStringList>
#include <QVector>

namespace brov::report {

// Pixels per point of the font used for measuring and drawing text.
inline constexpr int kTextPixelsPerPoint = 20;

// The QFont of font, sized kTextPixelsPerPoint pixels per point.
QFont textFont(const Font& font);

struct TextLayout {
    QStringList lines;      // the lines that are printed
    QVector<double> widths; // their widths, in page units
    double lineHeight = 0;  // page units
};

// boxWidth and boxHeight in page units; unitsPerPoint from the page's zoom.
TextLayout layoutText(const QString& caption, const Font& font, double boxWidth, double boxHeight,
                      bool wordWrap, double unitsPerPoint);

// The height of one line of text in font, in page units.
double lineHeight(const Font& font, double unitsPerPoint);
// The widest paragraph of caption unwrapped, and the height of all its
// paragraphs, in page units (what AutoSize gives a label).
QSizeF naturalTextSize(const QString& caption, const Font& font, double unitsPerPoint);

} // namespace brov::report
