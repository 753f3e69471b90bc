/*
 * Checks how a caption is split into lines for a box of a given width and height, and how tall a
 * line is. Box sizes are given as a ruler text and a count of lines, and both are measured in the
 * test font, so the expected lines do not hang on the pixel sizes of one installed font. One table
 * drives the wrapping cases, and a second test ties the line height to the point size and the
 * zoom.
 */
#include "platform/report/TextLayout.h"

#include "ReportTestSupport.h"
#include "platform/report/Units.h"

#include <QFontMetricsF>

namespace {

using namespace brov::report;

const double kUnitsPerPoint = unitsPerPoint(50);

Font arial(int size = 10)
{
    Font f;
    f.name = QStringLiteral("Arial");
    f.size = size;
    return f;
}

// The width of text in page units, measured independently of the layout.
double widthOf(const QString& text, const Font& f)
{
    // The advance is in the pixels of textFont: dividing by kTextPixelsPerPoint gives points, and
    // multiplying by kUnitsPerPoint gives page units.
    return QFontMetricsF(textFont(f)).horizontalAdvance(text) * kUnitsPerPoint / kTextPixelsPerPoint;
}

struct WrapCase {
    const char* what;
    QString caption;
    QString ruler;      // the box is as wide as this text, and a hair
    double hair;        // page units added to the ruler's width
    // Fractions test the cut at the bottom: 2.5 lines show two, 0.9 shows none, and exactly 2.0
    // must still show two.
    double heightLines; // the box's height in lines
    bool wordWrap;
    QStringList lines;
};

class TextLayoutTest : public brov::testing::ReportTest {};

TEST_F(TextLayoutTest, BreaksCutsAndDropsLinesAsTheLabelShowsThem)
{
    const WrapCase cases[] = {
        {"words wrap at the box's width", "one two three", "one two", 0.01, 5, true, {"one two", "three"}},
        {"a carriage return starts a line", "one\rtwo", "one two three", 0.01, 5, true, {"one", "two"}},
        {"line feeds are dropped", "one\r\ntwo\nthree", "one twothree", 0.01, 5, true, {"one", "twothree"}},
        {"two carriage returns leave an empty line", "one\r\rtwo", "one two", 0.01, 5, true, {"one", "", "two"}},
        {"a word wider than the box is cut by characters", "abcdefgh", "abc", 0.01, 5, true, {"abc", "def", "gh"}},
        {"a long word after a short one starts its own line", "xx abcdefgh", "abc", 0.01, 5, true,
         {"xx", "abc", "def", "gh"}},
        {"a line wrapped after a cut word goes on", "abcdef x", "abcd", 0.01, 5, true, {"abcd", "ef x"}},
        {"only whole lines that fit the height", "a b c d", "a", 0.01, 2.5, true, {"a", "b"}},
        {"nothing when one line does not fit", "a b", "a b", 0.01, 0.9, true, {}},
        {"exactly two lines fit two lines' height", "a\rb\rc", "a", 0.01, 2.0, true, {"a", "b"}},
        {"without word wrap a line runs on", "one two three", "one", 0.01, 5, false, {"one two three"}},
        {"without word wrap carriage returns still break", "one\rtwo", "o", 0.01, 5, false, {"one", "two"}},
        {"an empty caption is one empty line", "", "x", 0.01, 1, true, {""}},
        {"a text exactly as wide as the box fits", "one two", "one two", 0, 1, true, {"one two"}},
    };
    const Font f = arial(10);
    const double line = lineHeight(f, kUnitsPerPoint);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The hair of 0.01 lets the ruler's own text fit despite rounding; the one case with 0
        // demands that an exact fit counts as fitting.
        const double width = widthOf(c.ruler, f) + c.hair;
        const TextLayout layout = layoutText(c.caption, f, width, c.heightLines * line, c.wordWrap, kUnitsPerPoint);
        EXPECT_EQ(layout.lines, c.lines);
        // Stops the test on a mismatch, because the loop below uses the index of a line to read
        // widths.
        ASSERT_EQ(layout.widths.size(), layout.lines.size());
        for (qsizetype i = 0; i < layout.lines.size(); ++i)
            EXPECT_NEAR(layout.widths[i], widthOf(layout.lines[i], f), 1e-6);
    }
}

TEST_F(TextLayoutTest, LineHeightFollowsThePointSizeOnPaper)
{
    // 10 points are 10/72 inch = 6.66 page units; a line is a little taller.
    const double ten = lineHeight(arial(10), kUnitsPerPoint);
    EXPECT_GT(ten, 10 * kUnitsPerPoint);
    EXPECT_LT(ten, 1.4 * 10 * kUnitsPerPoint);
    // Font metrics need not grow exactly with the size, so 5 % of a line is allowed here; the zoom
    // is a plain factor and must match closely.
    EXPECT_NEAR(lineHeight(arial(20), kUnitsPerPoint), 2 * ten, 0.05 * ten);
    // The same text at twice the zoom takes twice the page units.
    EXPECT_NEAR(lineHeight(arial(10), unitsPerPoint(100)), 2 * ten, 1e-9);
}

} // namespace
