/*
 * Composes month pages on a real print form and checks the report items that come out: their
 * captions, fonts, frames, positions and pictures. Each test fills a theme, and where needed the
 * forenames and some picture files in a temporary folder, then calls compose and searches the
 * form's items for the generated ones. The labels carry no identifying names, so the helpers
 * recognise them by height, colour, transparency and position; a change of layout constants has to
 * be followed there. Months and days are counted from 0 in the tables and in compose, but from 1
 * in dayLabel. The form survives between calls within a test, which lets the tests check what a
 * second or failed composition leaves behind.
 */
#include "page/MonthPage.h"
#include "page/u_prints.h"
#include "platform/report/Image.h"
#include "platform/report/Label.h"
#include "platform/report/Shape.h"
#include "platform/text/Error.h"

#include "TempDir.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace brov;
using namespace brov::report;
using brov::calendar::hol;
using brov::calendar::ttheme;

namespace {

// Googletest builds a new fixture for each test, so theme, forenames and form start afresh there,
// while several compose calls within one test share them.
class MonthPageTest : public ::testing::Test {
protected:
    test::TempDir temp;
    Tf_Print print;
    ttheme theme, edit;
    calendar::ForenamesTable forenames{};

    // The month counts from 0, so compose(2025, 2) makes March 2025.
    void compose(int64_t year, int month)
    {
        // The tables are sized when they are empty or when February has another length than the
        // year needs. Going from 2025 to 2023 keeps them, as both have 28 days. A test that places
        // holidays sizes the tables itself first; this condition then leaves its entries alone.
        if (theme.day_table.empty() || theme.day_table[1].size() != size_t(calendar::days(2, year)))
            calendar::size_day_tables(theme, edit, year);
        page::MonthPageInput in;
        in.year = year;
        in.month = month;
        in.monthName = QStringLiteral("Miesiąc");
        in.theme = &theme;
        in.forenames = &forenames;
        in.tempFolder = temp.str();
        page::ComposeMonthPage(print, in);
    }

    // Picks the items made by the composition, told from the form's fixed ones by their tag. The
    // form owns them, so the tests ask again after each compose instead of keeping the pointers.
    std::vector<const Item*> generated() const
    {
        std::vector<const Item*> out;
        for (const auto& item : print.qr.items())
            if (item->tag() == page::generated_tag)
                out.push_back(item.get());
        return out;
    }
    // Generated labels standing in cells of the day-number height (day numbers
    // and neighbouring cells), in creation order.
    std::vector<const Label*> numberCells() const
    {
        std::vector<const Label*> out;
        for (const Item* i : generated())
            if (auto* l = dynamic_cast<const Label*>(i); l && l->height() == 48)
                out.push_back(l);
        return out;
    }
    // Grey labels are passed over because a neighbouring month can show the same number: March
    // 2025 has its own 1 to 6 and April's. Gives null when the day was not made, which the failure
    // test relies on.
    const Label* dayLabel(int d) const
    {
        for (const Label* l : numberCells())
            if (l->caption() == QString::number(d) && l->font().color != rgb(180, 180, 180))
                return l;
        return nullptr;
    }
    // Week numbers are recognised by their opaque background; the result is in creation order,
    // from the top row down.
    std::vector<const Label*> weekLabels() const
    {
        std::vector<const Label*> out;
        for (const Item* i : generated())
            if (auto* l = dynamic_cast<const Label*>(i); l && !l->isTransparent())
                out.push_back(l);
        return out;
    }
    // The second line that belongs to the day label.
    const Label* secondLine(const Label* day) const
    {
        // The line starts 31 below the top of its day and is 18 high, so it ends at 49, inside a
        // row of 50.
        for (const Item* i : generated())
            if (auto* l = dynamic_cast<const Label*>(i); l && l->height() == 18 && l->left() == day->left() &&
                                                        l->top() == day->top() + 31)
                return l;
        return nullptr;
    }
    // Writes a plain red bitmap under the given name in the folder that compose passes on. A
    // failed ASSERT_TRUE returns from this helper, not from the calling test.
    void writePicture(const std::string& name, int w, int h)
    {
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(Qt::red);
        ASSERT_TRUE(img.save(QString::fromStdString(temp.file(name)), "BMP"));
    }
};

QStringList captions(const std::vector<const Label*>& labels)
{
    QStringList out;
    for (const Label* l : labels)
        out << l->caption();
    return out;
}

} // namespace

TEST_F(MonthPageTest, NeighbouringMonthCells)
{
    theme.outside_numbers = true;
    // March 2025 starts on a Saturday, so five cells of February precede it; its 31st is a Monday,
    // so six cells of April follow. February 2027 fills exactly four weeks from Monday to Sunday
    // and has no neighbouring cells at all.
    struct Case {
        const char* name;
        int64_t year;
        int month;
        QStringList grey; // captions of the neighbouring cells in creation order
    } cases[] = {
        {"March 2025", 2025, 2, {"24", "25", "26", "27", "28", "1", "2", "3", "4", "5", "6"}},
        {"January starting on Sunday", 2023, 0, {"26", "27", "28", "29", "30", "31", "1", "2", "3", "4", "5"}},
        {"February of a common year starting on Monday", 2027, 1, {}},
        {"September 2025 (Monday 1st, Tuesday 30th)", 2025, 8, {"1", "2", "3", "4", "5"}},
    };
    for (const auto& c : cases) {
        compose(c.year, c.month);
        std::vector<const Label*> grey;
        for (const Label* l : numberCells())
            if (l->font().color == rgb(180, 180, 180))
                grey.push_back(l);
        EXPECT_EQ(captions(grey), c.grey) << c.name;
    }
    // March 2025: 31 stands in the Monday column of the sixth row, 1 to 6 after it.
    compose(2025, 2);
    const Label* d31 = dayLabel(31);
    ASSERT_NE(d31, nullptr);
    EXPECT_EQ(d31->left(), 61);
    // The sixth row has index 5: the first row starts at 78 and rows are 50 apart, which gives
    // 328.
    EXPECT_EQ(d31->top(), 78 + 5 * 50);
}

TEST_F(MonthPageTest, FramesWithoutNumbersAndNoCellsWithoutEither)
{
    theme.draw_frames = true;
    compose(2025, 2);
    int empty = 0;
    for (const Label* l : numberCells())
        if (l->caption().isEmpty()) {
            ++empty;
            EXPECT_TRUE(l->frame().drawRight && l->frame().drawBottom && !l->frame().drawTop);
            EXPECT_EQ(l->frame().color, rgb(180, 180, 180));
        }
    // The same 11 cells as with numbers: five before Saturday the 1st and six after Monday the
    // 31st. Frames alone are enough to create them, with empty captions.
    EXPECT_EQ(empty, 11);
    EXPECT_EQ(dayLabel(1)->frame().color, clBlack);
    EXPECT_TRUE(dayLabel(1)->frame().drawRight);

    theme.draw_frames = false;
    compose(2025, 2);
    // With neither numbers nor frames, nothing is made for neighbouring days, leaving one cell for
    // each of the 31 days.
    EXPECT_EQ(numberCells().size(), 31u);
    EXPECT_FALSE(dayLabel(1)->frame().any());
}

TEST_F(MonthPageTest, WeekNumbers)
{
    theme.weeks_numbers = true;
    // Weeks follow ISO 8601: they start on Monday and belong to the year that holds their
    // Thursday. 1 January 2021 is a Friday, so its row is week 53 of 2020; 30 December 2024 is a
    // Monday whose week is already week 1 of 2025.
    struct Case {
        const char* name;
        int64_t year;
        int month;
        QStringList weeks;
    } cases[] = {
        {"January 2021", 2021, 0, {"53", "1", "2", "3", "4"}},
        {"January 2022", 2022, 0, {"52", "1", "2", "3", "4", "5"}},
        {"December 2024", 2024, 11, {"48", "49", "50", "51", "52", "1"}},
        {"December 2020", 2020, 11, {"49", "50", "51", "52", "53"}},
    };
    for (const auto& c : cases) {
        compose(c.year, c.month);
        EXPECT_EQ(captions(weekLabels()), c.weeks) << c.name;
    }
    // Taken from the last case, December 2020, so this is the label of week 49.
    const Label* week = weekLabels().front();
    EXPECT_EQ(week->width(), 13);
    EXPECT_EQ(week->left(), 55);
    EXPECT_EQ(week->font().size, 12);
    EXPECT_TRUE(week->frame().drawTop && week->frame().drawLeft);
    EXPECT_EQ(week->frame().color, rgb(200, 200, 200));
    EXPECT_GT(week->height(), 0);
}

TEST_F(MonthPageTest, FontsOfTheDayKinds)
{
    // The three fonts differ in name, so the name found on a label tells which kind the day was
    // taken for. The last number is the colour; the weekday font's 1 is expected again on the
    // month name and the year below.
    theme.font_weekday = {"Weekday", 46, 1};
    theme.font_holiday = {"Holiday", 46, 2};
    theme.font_user_holiday = {"Own", 46, 3};
    calendar::size_day_tables(theme, edit, 2025);
    // March 2025: the 2nd is a Sunday, the 3rd a Monday.
    theme.day_table[2][2] = hol{"", "Own holiday", "u"};
    // A kind without a text does not make a holiday: the 4th must get the weekday font although it
    // is marked "u".
    theme.day_table[2][3] = hol{"", "", "u"};
    theme.day_table[2][4] = hol{"", "National", "n"};
    // The kind must be exactly "u" to count as the user's own. With the leading blank, the 6th
    // gets the ordinary holiday font.
    theme.day_table[2][5] = hol{"", "Other kind", " u"};
    struct Case {
        bool sundayLikeWeekday;
        int day;
        const char* font;
    } cases[] = {
        {false, 2, "Holiday"}, {true, 2, "Weekday"}, {false, 3, "Own"},     {false, 4, "Weekday"},
        {false, 5, "Holiday"}, {false, 6, "Holiday"}, {false, 7, "Weekday"}, {true, 3, "Own"},
    };
    for (const auto& c : cases) {
        // The switch affects a Sunday that has no holiday entry: the 2nd changes from Holiday to
        // Weekday, while the 3rd keeps its own font either way.
        theme.sunday_like_weekday = c.sundayLikeWeekday;
        compose(2025, 2);
        EXPECT_EQ(dayLabel(c.day)->font().name, c.font) << c.day << " " << c.sundayLikeWeekday;
    }
    EXPECT_EQ(print.qr_miech->caption(), "Miesiąc");
    EXPECT_EQ(print.qr_miech->font().color, 1u);
    EXPECT_EQ(print.QRL_rok->caption(), "2025");
    EXPECT_EQ(print.QRL_rok->font().color, 1u);
}

TEST_F(MonthPageTest, StarredHolidayAndSecondLineStyles)
{
    writePicture("rose.bmp", 20, 40);
    theme.picture_holiday = "rose.bmp";
    theme.font_forenames = {"Arial", 10, 0, true, true, true};
    // A name that is not empty turns the second lines on. The file is not needed here, since the
    // forenames come from the table passed in.
    theme.forename_file = "/any/file.hlf";
    calendar::size_day_tables(theme, edit, 2025);
    // Index 9 is the 10th, a Monday; index 8 is Sunday the 9th and index 10 is Tuesday the 11th.
    forenames[2][9] = "Aleksandra/Cypriana";
    forenames[2][8] = "Franciszki";
    forenames[2][10] = "Konstantego";
    theme.day_table[2][0] = hol{"", "*Wielki/Dzień", ""};
    theme.day_table[2][1] = hol{"", "Nie*gwiazdka", ""};
    // A picture that does not exist raises no error and draws nothing, yet naming it still keeps
    // the forenames of the 11th bold.
    theme.day_table[2][10].picture = "missing.bmp";
    compose(2025, 2);

    const Label* starred = secondLine(dayLabel(1));
    ASSERT_NE(starred, nullptr);
    // The leading star is removed and the slash becomes a line break. A star further inside, as on
    // the 2nd, stays in the text and brings no picture.
    EXPECT_EQ(starred->caption(), "Wielki\rDzień");
    // Holiday text has its own style: bold, size 11, neither italic nor underlined, although the
    // forenames font is set to size 10 with all three.
    EXPECT_TRUE(starred->font().bold);
    EXPECT_FALSE(starred->font().italic || starred->font().underline);
    EXPECT_EQ(starred->font().size, 11);
    EXPECT_EQ(secondLine(dayLabel(2))->caption(), "Nie*gwiazdka");

    // Forenames: bold dropped on Monday to Saturday without a picture name,
    // kept on Sunday (the 9th) and on a day naming a picture (the 11th).
    EXPECT_EQ(secondLine(dayLabel(10))->caption(), "Aleksandra\rCypriana");
    EXPECT_FALSE(secondLine(dayLabel(10))->font().bold);
    EXPECT_TRUE(secondLine(dayLabel(10))->font().italic);
    EXPECT_TRUE(secondLine(dayLabel(9))->font().bold);
    EXPECT_TRUE(secondLine(dayLabel(11))->font().bold);
    // A day without forenames still gets its second line, with an empty caption.
    EXPECT_EQ(secondLine(dayLabel(12))->caption(), "");

    // Only the starred day gets the holiday picture; the missing one gives none.
    std::vector<const Image*> pictures;
    for (const Item* i : generated())
        if (auto* im = dynamic_cast<const Image*>(i))
            pictures.push_back(im);
    ASSERT_EQ(pictures.size(), 1u);
    // Saturday is column 5 at a width of 69, so the picture stands at 72 + 345 = 417, in the first
    // row.
    EXPECT_EQ(pictures[0]->left(), 72 + 5 * 69);
    EXPECT_EQ(pictures[0]->top(), 78);
    // The 20 by 40 bitmap is reduced by 0.8 to 16 by 32, which keeps its proportions.
    EXPECT_EQ(pictures[0]->width(), 16);
    EXPECT_EQ(pictures[0]->height(), 32);
    EXPECT_TRUE(pictures[0]->stretch());
    // Brought to the front: painted after the second line of its own day.
    EXPECT_GT(print.qr.indexOf(pictures[0]), print.qr.indexOf(starred));
}

TEST_F(MonthPageTest, WithoutForenamesFileAnOrdinaryDayGetsOnlyItsNumber)
{
    writePicture("own.bmp", 16, 16);
    calendar::size_day_tables(theme, edit, 2025);
    theme.day_table[2][3].picture = "own.bmp";
    compose(2025, 2);
    // Without a forenames file, the 4th has neither a second line nor its own picture, although
    // that picture exists.
    EXPECT_EQ(secondLine(dayLabel(4)), nullptr);
    for (const Item* i : generated())
        EXPECT_EQ(dynamic_cast<const Image*>(i), nullptr);

    // Naming a file, even one that does not exist, brings both: an empty second line and the day's
    // picture.
    theme.forename_file = "/does/not/exist.hlf";
    compose(2025, 2);
    ASSERT_NE(secondLine(dayLabel(4)), nullptr);
    EXPECT_EQ(secondLine(dayLabel(4))->caption(), "");
    int images = 0;
    for (const Item* i : generated())
        images += dynamic_cast<const Image*>(i) != nullptr;
    EXPECT_EQ(images, 1);
}

TEST_F(MonthPageTest, ComposingTwiceLeavesOneSet)
{
    theme.outside_numbers = theme.weeks_numbers = theme.draw_frames = true;
    compose(2025, 2);
    size_t once = generated().size();
    // Counted besides the generated items, so that leftovers without the tag, or lost fixed items,
    // would show as well.
    size_t total = print.qr.items().size();
    compose(2025, 2);
    EXPECT_EQ(generated().size(), once);
    EXPECT_EQ(print.qr.items().size(), total);
}

TEST_F(MonthPageTest, MarginAndBackgroundPictures)
{
    writePicture("band.bmp", 10, 100);
    writePicture("bg.bmp", 30, 20);
    theme.picture_left = "BAND.bmp"; // found without regard to case
    calendar::size_day_tables(theme, edit, 2025);
    theme.bg[2] = "bg.bmp";
    compose(2025, 2);
    EXPECT_FALSE(print.qri_left->picture().isEmpty());
    EXPECT_FALSE(print.bg_img->picture().isEmpty());
    // The form still holds March's background at this point, so composing a month without one has
    // to clear it. The left margin picture is checked the same way below, once its name is
    // emptied.
    compose(2025, 3); // April has no background
    EXPECT_TRUE(print.bg_img->picture().isEmpty());
    theme.picture_left.clear();
    compose(2025, 3);
    EXPECT_TRUE(print.qri_left->picture().isEmpty());
}

TEST_F(MonthPageTest, FailuresStopTheComposition)
{
    // Turns the second lines on, so that the forenames of the last case below are filled in at
    // all.
    theme.forename_file = "x";
    compose(2025, 2);
    const size_t before = print.qr.items().size();
    // Years outside 1 to 9999 must fail before the existing page is touched: the item count and
    // the year caption stay those of March 2025.
    for (int64_t year : {0, 10000, -5}) {
        try {
            compose(year, 2);
            ADD_FAILURE() << "year " << year << " composed";
        } catch (const Error& e) {
            EXPECT_STREQ(e.what(), "Invalid argument to date encode");
        }
        EXPECT_EQ(print.qr.items().size(), before) << year;
        EXPECT_EQ(print.QRL_rok->caption(), "2025");
    }

    temp.write("broken.bmp", "BM not really a bitmap");
    temp.write("picture.xyz", "data");
    // A damaged picture, an unknown extension and bad forenames fail after the number of the 5th
    // is placed, so day 5 is the last one made. A bad holiday text fails earlier and leaves day 4
    // as the last. In "@_age|19x" the part after the bar must be an integer, and an empty part is
    // refused too.
    struct Case {
        const char* name;
        hol day5;
        std::string forename;
        const char* error;
        int lastDayMade; // a holiday text is filled before its day's number is placed
    } cases[] = {
        {"damaged picture", {"broken.bmp", "", ""}, "", "Bitmap image is not valid", 5},
        {"unknown extension", {"picture.xyz", "", ""}, "", "Unknown picture file extension (.xyz)", 5},
        {"bad placeholder in a holiday", {"", "Age @_age|19x", ""}, "", "'19x' is not a valid integer value", 4},
        {"bad placeholder in forenames", {}, "@_age|", "'' is not a valid integer value", 5},
    };
    for (const auto& c : cases) {
        calendar::size_day_tables(theme, edit, 2025);
        theme.day_table[2][4] = c.day5;
        // Assigned in each round, even when empty, so that one case's fault does not reach the
        // next.
        forenames[2][4] = c.forename;
        try {
            compose(2025, 2);
            ADD_FAILURE() << c.name << ": composed";
        } catch (const Error& e) {
            EXPECT_STREQ(e.what(), c.error) << c.name;
        }
        // What was made up to the failing day stays; nothing after it.
        EXPECT_NE(dayLabel(c.lastDayMade), nullptr) << c.name;
        EXPECT_EQ(dayLabel(c.lastDayMade + 1), nullptr) << c.name;
    }
}

// The arguments are old text, replacement, then the text to search. Replaced text is not scanned
// again: "aabb" with ab to b gives "abb", though that holds a new ab, and doubling each a in "aaa"
// ends at six. An empty old text leaves the input as it is.
TEST(ReplaceAll, Cases)
{
    struct Case {
        const char* old;
        const char* replacement;
        const char* text;
        const char* expected;
    } cases[] = {
        {"/", "\r", "a/b", "a\rb"},     {"/", "\r", "a//b", "a\r\rb"}, {"/", "\r", "", ""},
        {"", "x", "abc", "abc"},        {"a", "aa", "aaa", "aaaaaa"},  {"ab", "b", "aabb", "abb"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(page::ReplaceAll(c.old, c.replacement, c.text), c.expected) << c.text;
}
