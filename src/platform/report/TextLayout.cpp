/*
 * Splits captions into lines and measures them in pixels of a large font, converting to and from
 * page units at the edges of each function. Layout goes from paragraphs to wrapped lines and then
 * keeps those that fit the box's height. The two size functions use the same font and line height,
 * so their results agree with the layout.
 */
#include "platform/report/TextLayout.h"

#include <QFontMetricsF>
#include <QSizeF>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace brov::report {

namespace {

// Absorbs the rounding of metrics: a line that is this close fits.
constexpr double kSlackPixels = 0.01;

// Dropping line feeds first makes a CR LF pair count as one break, while a lone line feed joins
// its neighbours: "a\nb" becomes "ab". An empty caption gives one empty paragraph.
QStringList paragraphs(const QString& caption)
{
    QString text = caption;
    text.remove(QLatin1Char('\n'));
    return text.split(QLatin1Char('\r'));
}

// Cuts word into pieces no wider than width, at least one character (a whole
// grapheme) each.
void cutByCharacters(const QString& word, const QFontMetricsF& fm, double width, QStringList& out, QString& rest)
{
    QString remaining = word;
    while (fm.horizontalAdvance(remaining) > width + kSlackPixels) {
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, remaining);
        qsizetype cut = finder.toNextBoundary(); // at least one character
        for (qsizetype next = finder.toNextBoundary(); next > 0 && next < remaining.size();
             next = finder.toNextBoundary()) {
            if (fm.horizontalAdvance(remaining.left(next)) > width + kSlackPixels)
                break;
            cut = next;
        }
        // A single character wider than the box cannot be cut further. It stays in rest, and
        // leaving here keeps the loop from running forever.
        if (cut <= 0 || cut >= remaining.size())
            break;
        out << remaining.left(cut);
        remaining = remaining.mid(cut);
    }
    rest = remaining;
}

// Fills each line with as many words as fit. Double spaces yield empty words that are joined again
// with their spaces, and started tells a line that begins with such an empty word from one not
// begun.
void wrapParagraph(const QString& paragraph, const QFontMetricsF& fm, double width, QStringList& out)
{
    const QStringList words = paragraph.split(QLatin1Char(' '));
    QString line;
    bool started = false;
    for (const QString& word : words) {
        const QString candidate = started ? line + QLatin1Char(' ') + word : word;
        if (fm.horizontalAdvance(candidate) <= width + kSlackPixels) {
            line = candidate;
            started = true;
            continue;
        }
        if (started && !line.isEmpty())
            out << line;
        // A word that fits on a line of its own comes back whole in line; otherwise its last piece
        // does, and the next words continue after it.
        cutByCharacters(word, fm, width, out, line);
        started = true;
    }
    // Added even when empty, so a blank paragraph keeps its line.
    out << line;
}

} // namespace

QFont textFont(const Font& font)
{
    QFont f(font.name);
    // Qt does not accept a pixel size of 0 or less, hence the minimum. Size 12 gives 240 pixels.
    f.setPixelSize(std::max(1, font.size) * kTextPixelsPerPoint);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setStrikeOut(font.strikeout);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(true);
    return f;
}

TextLayout layoutText(const QString& caption, const Font& font, double boxWidth, double boxHeight, bool wordWrap,
                      double unitsPerPoint)
{
    // With 0.5 units per point this is 40, so a box 100 units wide measures 4000 pixels.
    // unitsPerPoint must not be 0.
    const double pixelsPerUnit = kTextPixelsPerPoint / unitsPerPoint;
    const QFontMetricsF fm(textFont(font));
    const double width = boxWidth * pixelsPerUnit;

    QStringList all;
    for (const QString& p : paragraphs(caption)) {
        // A box without width leaves paragraphs whole instead of cutting them into single
        // characters.
        if (wordWrap && width > 0)
            wrapParagraph(p, fm, width, all);
        else
            all << p;
    }

    TextLayout layout;
    layout.lineHeight = fm.height() / pixelsPerUnit;
    const double height = boxHeight * pixelsPerUnit;
    for (qsizetype i = 0; i < all.size(); ++i) {
        if ((i + 1) * fm.height() > height + kSlackPixels)
            break;
        layout.lines << all[i];
        layout.widths << fm.horizontalAdvance(all[i]) / pixelsPerUnit;
    }
    return layout;
}

double lineHeight(const Font& font, double unitsPerPoint)
{
    const QFontMetricsF fm(textFont(font));
    return fm.height() * unitsPerPoint / kTextPixelsPerPoint;
}

QSizeF naturalTextSize(const QString& caption, const Font& font, double unitsPerPoint)
{
    const QFontMetricsF fm(textFont(font));
    const QStringList lines = paragraphs(caption);
    double widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, fm.horizontalAdvance(line));
    const double toUnits = unitsPerPoint / kTextPixelsPerPoint;
    // Empty paragraphs count towards the height, so an empty caption is one line high and 0 wide.
    return QSizeF(widest * toUnits, lines.size() * fm.height() * toUnits);
}

} // namespace brov::report
