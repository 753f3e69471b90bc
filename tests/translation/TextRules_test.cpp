// The cutting of one value into list items, radio-group parts and grid cells.
// The separators are the two characters backslash-n and backslash-r.

#include "translation/TextRules.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace brov::translation;

namespace {

// The items after the rule, "-" marking an item it did not touch.
QString listAfter(const QString& value, int count)
{
    // The dash tells an untouched item from an emptied one: an empty text leaves nothing between
    // the bars, so "|b|-" reads as emptied, b, untouched. With a count of 0 the join gives "".
    QStringList items(count, QStringLiteral("-"));
    forEachListText(value, count, [&](int i, const QString& t) {
        EXPECT_TRUE(i >= 0 && i < count) << i;
        items[i] = t;
    });
    return items.join('|');
}

QString gridAfter(const QString& value, int cols, int rows)
{
    // One flat list holds the grid row by row, so the cell in column c of row r sits at r * cols +
    // c: in a 3 by 3 grid, column 1 of row 2 is cell 7.
    QStringList cells(cols * rows, QStringLiteral("-"));
    forEachGridText(value, cols, rows, [&](int c, int r, const QString& t) {
        EXPECT_TRUE(c >= 0 && c < cols && r >= 0 && r < rows) << c << "," << r;
        cells[r * cols + c] = t;
    });
    // Commas part the cells of a row and slashes the rows. With no rows the loop does not run and
    // the result is "", whatever the number of columns.
    QStringList rowsOut;
    for (int r = 0; r < rows; ++r)
        rowsOut << cells.mid(r * cols, cols).join(',');
    return rowsOut.join('/');
}

} // namespace

// Text number i goes to item i. An empty text before a separator is passed on and empties its
// item, while an empty rest after the last separator is not: a\n\nc gives "a||c", but a\nb\n
// leaves the third item alone.
TEST(ListRule, ItemsAreReplacedNeverAddedOrRemoved)
{
    // The raw strings hold backslash and n as two characters. The one value written without R
    // holds a real line break, which must not cut.
    struct Case {
        const char* what;
        const char* value;
        int count;
        const char* items;
    } cases[] = {
        {"as many texts as items", R"(a\nb\nc)", 3, "a|b|c"},
        {"a surplus text is dropped", R"(a\nb\nc\nd)", 3, "a|b|c"},
        {"a surplus item keeps its text", R"(a\nb)", 3, "a|b|-"},
        {"a trailing separator empties nothing", R"(a\nb\n)", 3, "a|b|-"},
        {"an empty text between separators empties its item", R"(a\n\nc)", 3, "a||c"},
        {"a leading separator empties the first item", R"(\nb)", 3, "|b|-"},
        {"an empty value touches nothing", "", 3, "-|-|-"},
        {"a lone separator empties the first item only", R"(\n)", 3, "|-|-"},
        {"no items take nothing", R"(a\nb)", 0, ""},
        {"a real line break is part of a text", "a\nb", 2, "a\nb|-"},
        {"the other separator is part of a text", R"(a\rb\nc)", 2, R"(a\rb|c)"},
        {"an escaped backslash still separates", R"(a\\nb)", 2, R"(a\|b)"},
        {"a backslash at the end is text", R"(a\)", 2, R"(a\|-)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(listAfter(QString::fromUtf8(c.value), c.count), QString::fromUtf8(c.items)) << c.what;
}

TEST(ListRule, TwelveMonthNamesAgainstTwelveItems)
{
    const QString twelve = QStringLiteral(R"(Jan\nFeb\nMar\nApr\nMay\nJun\nJul\nAug\nSep\nOct\nNov\nDec)");
    EXPECT_EQ(listAfter(twelve, 12), "Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec");
    EXPECT_EQ(listAfter(twelve + R"(\nExtra)", 12), "Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec");
    // Cutting at the last separator leaves eleven texts, so the twelfth item must keep its dash.
    EXPECT_EQ(listAfter(twelve.left(twelve.lastIndexOf(R"(\n)")), 12),
              "Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|-");
}

// An empty caption and a missing one both read as "", so hasCaption is checked on its own: \rone
// has a caption, one\ntwo has none.
TEST(RadioGroupRule, CaptionOnlyBeforeTheFirstColumnSeparator)
{
    struct Case {
        const char* what;
        const char* value;
        bool hasCaption;
        const char* caption;
        const char* items;
    } cases[] = {
        {"caption and items", R"(Pick\rone\ntwo)", true, "Pick", R"(one\ntwo)"},
        {"no separator: all items", R"(one\ntwo)", false, "", R"(one\ntwo)"},
        {"separator first: empty caption", R"(\rone)", true, "", "one"},
        {"only the first separator counts", R"(a\rb\rc)", true, "a", R"(b\rc)"},
        {"empty value", "", false, "", ""},
    };
    for (const auto& c : cases) {
        RadioGroupValue v = splitRadioGroup(QString::fromUtf8(c.value));
        EXPECT_EQ(v.hasCaption, c.hasCaption) << c.what;
        EXPECT_EQ(v.caption, QString::fromUtf8(c.caption)) << c.what;
        EXPECT_EQ(v.items, QString::fromUtf8(c.items)) << c.what;
    }
}

// Backslash-r goes to the top of the next column, backslash-n one row down. In \r\nday\r the first
// two parts are empty and skipped, and "day" lands in column 1, row 1. Unlike in a list, an empty
// part never clears its cell.
TEST(GridRule, ColumnsThenCellsAndEmptyPartsSkipTheirCell)
{
    struct Case {
        const char* what;
        const char* value;
        const char* cells; // rows top to bottom, columns left to right
    } cases[] = {
        {"three header texts", R"(Lp.\rText\rPicture)", "Lp.,Text,Picture/-,-,-/-,-,-"},
        {"a leading cell separator skips row 0", R"(\r\nday\r)", "-,-,-/-,day,-/-,-,-"},
        {"a fourth column is not stored", R"(a\rb\rc\rd)", "a,b,c/-,-,-/-,-,-"},
        {"a fourth column before a separator is not stored", R"(a\rb\rc\rd\r)", "a,b,c/-,-,-/-,-,-"},
        {"cells down a column", R"(a\nb\nc)", "a,-,-/b,-,-/c,-,-"},
        {"an empty part leaves its cell", R"(a\n\nc)", "a,-,-/-,-,-/c,-,-"},
        {"rows beyond the grid are dropped", R"(a\nb\nc\nd)", "a,-,-/b,-,-/c,-,-"},
        {"empty columns leave theirs", R"(\r\rz)", "-,-,z/-,-,-/-,-,-"},
        {"an empty value touches nothing", "", "-,-,-/-,-,-/-,-,-"},
        {"a trailing column separator adds nothing", R"(a\r)", "a,-,-/-,-,-/-,-,-"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gridAfter(QString::fromUtf8(c.value), 3, 3), QString::fromUtf8(c.cells)) << c.what;
}

TEST(GridRule, NoCellIsPassedOutsideAGridWithoutColumnsOrRows)
{
    // The empty result proves little, as no rows are joined. The real check is the range test
    // inside gridAfter's callback, which fails for whatever cell is passed here.
    EXPECT_EQ(gridAfter(R"(a\nb\rc)", 0, 0), "");
    EXPECT_EQ(gridAfter(R"(a\nb\rc)", 2, 0), "");
}
