/*
 * Composes calendar months onto the report page of a print form and checks which labels, frames,
 * fonts and pictures result. A test fills the theme, the day tables, the forenames and a temporary
 * picture folder, calls compose(), and then finds the items again by their tag, colour, height or
 * position. Months and days are zero-based in the tables but days are one-based on the labels, so
 * day_table[2][4] is 5 March. The form outlives each composition within a test, which lets the
 * tests compare successive compositions and see what a failed one leaves behind. The last part
 * renders the page and compares its pixels with a reference.
 */
#include "page/MonthPage.h"
#include "page/u_prints.h"
#include "platform/report/Image.h"
#include "platform/report/Label.h"
#include "platform/report/PagePainter.h"
#include "platform/report/Shape.h"
#include "platform/text/Error.h"

#include "TempDir.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

extern "C" {
#include <jpeglib.h>
#include <jerror.h>
}

#include <gtest/gtest.h>

using namespace brov;
using namespace brov::report;
using brov::calendar::hol;
using brov::calendar::ttheme;

namespace {

// State shared by compose() and the finders below. GoogleTest builds a new fixture for each test,
// so theme settings and page items don't leak between tests, but they do carry over between the
// cases looped through inside one test.
class MonthPageTest : public ::testing::Test {
protected:
    test::TempDir temp;
    Tf_Print print;
    ttheme theme, edit;
    calendar::ForenamesTable forenames{};

    void compose(int64_t year, int month)
    {
        // Sizes the tables only when they are missing or February has the wrong length, so entries
        // a test has written survive composing the same year again. Going from 2025 to a leap year
        // resizes them, 28 against 29 days. days() takes February as 2, while its row is
        // day_table[1].
        if (theme.day_table.empty() || theme.day_table[1].size() != size_t(calendar::days(2, year)))
            calendar::size_day_tables(theme, edit, year);
        page::MonthPageInput in;
        in.year = year;
        in.month = month;
        // The same name for every month, so a caption check shows that the given text was used and
        // not one derived from the month number.
        in.monthName = QStringLiteral("Miesiąc");
        in.theme = &theme;
        in.forenames = &forenames;
        in.tempFolder = temp.str();
        page::ComposeMonthPage(print, in);
    }

    // The tag separates what a composition made from the fixed items of the form. The pointers
    // belong to the page, so they have to be fetched again after each compose().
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
    // The colour test matters because a number can stand on the page twice: with neighbouring
    // cells shown, March 2025 also has February's grey 24 to 28 and April's grey 1 to 6. A null
    // result means the day was not made, which the failure tests rely on.
    const Label* dayLabel(int d) const
    {
        for (const Label* l : numberCells())
            if (l->caption() == QString::number(d) && l->font().color != rgb(180, 180, 180))
                return l;
        return nullptr;
    }
    // Week labels are recognised by being opaque; the other generated labels are transparent.
    // Giving day labels a background would therefore make them turn up here.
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
        // Nothing links the two labels, so the match is by geometry: same left edge, 31 below the
        // day label's top, 18 high. Day 1 of March 2025 stands at 78, so its second line is sought
        // at 109. Changing the cell layout means changing these numbers too.
        for (const Item* i : generated())
            if (auto* l = dynamic_cast<const Label*>(i); l && l->height() == 18 && l->left() == day->left() &&
                                                        l->top() == day->top() + 31)
                return l;
        return nullptr;
    }
    // A fatal assertion leaves only the function it stands in, so after a failed save the calling
    // test still runs on.
    void writePicture(const std::string& name, int w, int h)
    {
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(Qt::red);
        ASSERT_TRUE(img.save(QString::fromStdString(temp.file(name)), "BMP"));
    }
};

// Turns labels into text so that a whole row of cells is compared in one expectation and a
// mismatch prints the captions.
QStringList captions(const std::vector<const Label*>& labels)
{
    QStringList out;
    for (const Label* l : labels)
        out << l->caption();
    return out;
}

} // namespace

// Weeks start on Monday and the grey cells fill the first and last rows. March 2025 starts on a
// Saturday: 5 cells before it plus 31 days make 36, so 6 more complete six rows of 7. February
// 2027 has 28 days from a Monday, exactly four rows, and so gets no grey cell.
TEST_F(MonthPageTest, NeighbouringMonthCells)
{
    theme.outside_numbers = true;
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
    // Five leading cells plus 30 earlier days put the 31st at index 35, which is row 5, column 0.
    // Rows are 50 apart, starting at 78.
    const Label* d31 = dayLabel(31);
    ASSERT_NE(d31, nullptr);
    EXPECT_EQ(d31->left(), 61);
    EXPECT_EQ(d31->top(), 78 + 5 * 50);
}

// Either option, numbers or frames, is enough to create the neighbouring cells; frames alone leave
// their captions empty.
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
    // 5 cells before 1 March and 6 after the 31st.
    EXPECT_EQ(empty, 11);
    EXPECT_EQ(dayLabel(1)->frame().color, clBlack);
    EXPECT_TRUE(dayLabel(1)->frame().drawRight);

    theme.draw_frames = false;
    compose(2025, 2);
    // With both options off, only the 31 days of the month itself remain.
    EXPECT_EQ(numberCells().size(), 31u);
    EXPECT_FALSE(dayLabel(1)->frame().any());
}

// Expects ISO 8601 numbering, where a week belongs to the year that holds its Thursday. 1 January
// 2021 is a Friday, so its row is still week 53 of 2020, and 30 December 2024 is a Monday that
// already opens week 1.
TEST_F(MonthPageTest, WeekNumbers)
{
    theme.weeks_numbers = true;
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
    // Taken from the last case composed, December 2020.
    const Label* week = weekLabels().front();
    EXPECT_EQ(week->width(), 13);
    EXPECT_EQ(week->left(), 55);
    EXPECT_EQ(week->font().size, 12);
    EXPECT_TRUE(week->frame().drawTop && week->frame().drawLeft);
    EXPECT_EQ(week->frame().color, rgb(200, 200, 200));
    // The height is left open; it only has to be positive.
    EXPECT_GT(week->height(), 0);
}

TEST_F(MonthPageTest, FontsOfTheDayKinds)
{
    // Invented font names serve as markers: the test reads back the name to learn which of the
    // three fonts a day was given. The colours 1, 2 and 3 do the same for the headings.
    theme.font_weekday = {"Weekday", 46, 1};
    theme.font_holiday = {"Holiday", 46, 2};
    theme.font_user_holiday = {"Own", 46, 3};
    calendar::size_day_tables(theme, edit, 2025);
    // March 2025: the 2nd is a Sunday, the 3rd a Monday.
    theme.day_table[2][2] = hol{"", "Own holiday", "u"};
    // The mark "u" without a text doesn't make a holiday: the 4th is expected in the weekday font,
    // while the 3rd, with both, gets the user's font.
    theme.day_table[2][3] = hol{"", "", "u"};
    theme.day_table[2][4] = hol{"", "National", "n"};
    // The leading blank counts. " u" is not taken for "u", so the 6th falls to the ordinary
    // holiday font.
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
        // Affects a Sunday without a holiday; the 3rd keeps its own font with the setting on or
        // off.
        theme.sunday_like_weekday = c.sundayLikeWeekday;
        compose(2025, 2);
        EXPECT_EQ(dayLabel(c.day)->font().name, c.font) << c.day << " " << c.sundayLikeWeekday;
    }
    EXPECT_EQ(print.qr_miech->caption(), "Miesiąc");
    // The month name and the year take their colour from the weekday font, which is 1 here.
    EXPECT_EQ(print.qr_miech->font().color, 1u);
    EXPECT_EQ(print.QRL_rok->caption(), "2025");
    EXPECT_EQ(print.QRL_rok->font().color, 1u);
}

TEST_F(MonthPageTest, StarredHolidayAndSecondLineStyles)
{
    writePicture("rose.bmp", 20, 40);
    theme.picture_holiday = "rose.bmp";
    // All three styles are on, so a starred line that is bold but neither italic nor underlined
    // shows that it doesn't take its styles from this font.
    theme.font_forenames = {"Arial", 10, 0, true, true, true};
    // Only has to be non-empty: the names come from the table filled below.
    theme.forename_file = "/any/file.hlf";
    calendar::size_day_tables(theme, edit, 2025);
    forenames[2][9] = "Aleksandra/Cypriana";
    forenames[2][8] = "Franciszki";
    forenames[2][10] = "Konstantego";
    // A star counts only at the start of the text, where it is removed and brings the holiday
    // picture; inside a text, as on the next day, it is an ordinary character. A slash becomes a
    // line break.
    theme.day_table[2][0] = hol{"", "*Wielki/Dzień", ""};
    theme.day_table[2][1] = hol{"", "Nie*gwiazdka", ""};
    // Naming a picture is enough to keep the forenames bold on a weekday, even though this file
    // doesn't exist and no image is made.
    theme.day_table[2][10].picture = "missing.bmp";
    compose(2025, 2);

    const Label* starred = secondLine(dayLabel(1));
    ASSERT_NE(starred, nullptr);
    EXPECT_EQ(starred->caption(), "Wielki\rDzień");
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
    // No forenames are set for the 12th, yet it has a second line, an empty one, since a forenames
    // file is named.
    EXPECT_EQ(secondLine(dayLabel(12))->caption(), "");

    // Only the starred day gets the holiday picture; the missing one gives none.
    std::vector<const Image*> pictures;
    for (const Item* i : generated())
        if (auto* im = dynamic_cast<const Image*>(i))
            pictures.push_back(im);
    ASSERT_EQ(pictures.size(), 1u);
    // Saturday is column 5 and columns are 69 wide; the picture starts 11 to the right of its
    // cell, as 72 is to 61.
    EXPECT_EQ(pictures[0]->left(), 72 + 5 * 69);
    EXPECT_EQ(pictures[0]->top(), 78);
    // The 20 by 40 bitmap keeps its 1:2 shape when it is fitted to 16 by 32.
    EXPECT_EQ(pictures[0]->width(), 16);
    EXPECT_EQ(pictures[0]->height(), 32);
    EXPECT_TRUE(pictures[0]->stretch());
    // Brought to the front: painted after the second line of its own day.
    EXPECT_GT(print.qr.indexOf(pictures[0]), print.qr.indexOf(starred));
}

// A day without a holiday text shows its picture only when a forenames file is named. The name
// alone decides: a path that doesn't exist raises nothing and gives an empty second line plus the
// picture.
TEST_F(MonthPageTest, WithoutForenamesFileAnOrdinaryDayGetsOnlyItsNumber)
{
    writePicture("own.bmp", 16, 16);
    calendar::size_day_tables(theme, edit, 2025);
    theme.day_table[2][3].picture = "own.bmp";
    compose(2025, 2);
    EXPECT_EQ(secondLine(dayLabel(4)), nullptr);
    for (const Item* i : generated())
        EXPECT_EQ(dynamic_cast<const Image*>(i), nullptr);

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
    // Everything optional is switched on so that neighbouring cells, week labels and frames are
    // all part of the repeat.
    theme.outside_numbers = theme.weeks_numbers = theme.draw_frames = true;
    compose(2025, 2);
    size_t once = generated().size();
    // The total also counts untagged items, so a leftover that generated() would miss still shows.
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
    // Indexed by zero-based month, so this is March's background; April's entry stays empty.
    theme.bg[2] = "bg.bmp";
    compose(2025, 2);
    EXPECT_FALSE(print.qri_left->picture().isEmpty());
    EXPECT_FALSE(print.bg_img->picture().isEmpty());
    // These two images are fixed parts of the form and stay between compositions, so a month or
    // theme without a picture has to clear them or the previous one would still be printed.
    compose(2025, 3); // April has no background
    EXPECT_TRUE(print.bg_img->picture().isEmpty());
    theme.picture_left.clear();
    compose(2025, 3);
    EXPECT_TRUE(print.qri_left->picture().isEmpty());
}

TEST_F(MonthPageTest, FailuresStopTheComposition)
{
    // Needed for the cases below: without a named forenames file, a day with no text would not
    // load its picture or fill its forenames, and no error would arise.
    theme.forename_file = "x";
    compose(2025, 2);
    const size_t before = print.qr.items().size();
    for (int64_t year : {0, 10000, -5}) {
        try {
            compose(year, 2);
            ADD_FAILURE() << "year " << year << " composed";
        } catch (const Error& e) {
            EXPECT_STREQ(e.what(), "Invalid argument to date encode");
        }
        // A year outside 1 to 9999 has to be refused before the page is touched, so the items and
        // the year caption of the March page remain.
        EXPECT_EQ(print.qr.items().size(), before) << year;
        EXPECT_EQ(print.QRL_rok->caption(), "2025");
    }

    temp.write("broken.bmp", "BM not really a bitmap");
    temp.write("picture.xyz", "data");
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
        // Set in every round, also to an empty text, so the previous case's bad placeholder
        // doesn't stop the next one.
        forenames[2][4] = c.forename;
        try {
            compose(2025, 2);
            ADD_FAILURE() << c.name << ": composed";
        } catch (const Error& e) {
            EXPECT_STREQ(e.what(), c.error) << c.name;
        }
        // What was made up to the failing day stays; nothing after it.
        EXPECT_NE(dayLabel(c.lastDayMade), nullptr) << c.name;
        // A null label for the following day also shows that day labels from the previous
        // composition are gone.
        EXPECT_EQ(dayLabel(c.lastDayMade + 1), nullptr) << c.name;
    }
}

// The pictures of a page are decoded together before it is composed; what
// the composition shows of them is still what loading them one by one in
// page order shows: the first damaged file in that order stops it, and a
// file that is looked at beforehand but not drawn stops nothing.
TEST_F(MonthPageTest, PicturesDecodedTogetherFailInPageOrder)
{
    // Lets days without a text draw their pictures; otherwise the damaged files would not be
    // needed and the cases would compose.
    theme.forename_file = "x";
    writePicture("good.bmp", 8, 6);
    temp.write("broken.bmp", "BM not really a bitmap");
    temp.write("broken.jpg", "not really a JPEG");
    struct Case {
        const char* name;
        hol day5, day9;
        std::string holidayPicture, background;
        std::string error; // "" composes
        int lastDayMade;
    };
    // The number comes from libjpeg's own header because its position in the error list can differ
    // between library versions. The damaged JPEG and the damaged bitmap give different messages,
    // which is how a case tells which file stopped the page.
    const std::string jpeg = "JPEG error #" + std::to_string(JERR_NO_SOI);
    const Case cases[] = {
        {"two damaged days: the earlier day's error", {"broken.jpg", "", ""}, {"broken.bmp", "", ""}, "", "",
         jpeg, 5},
        {"the later day's error when the earlier is whole", {"good.bmp", "", ""}, {"broken.bmp", "", ""}, "", "",
         "Bitmap image is not valid", 9},
        {"a damaged day before a damaged background", {"good.bmp", "", ""}, {"broken.jpg", "", ""}, "", "broken.bmp",
         jpeg, 9},
        {"a damaged background after every day", {}, {}, "", "broken.bmp", "Bitmap image is not valid", 31},
        {"a damaged holiday picture on a starred day", {"", "*Święto", ""}, {}, "broken.jpg", "", jpeg,
         5},
        {"a damaged holiday picture on no starred day", {"", "Święto", ""}, {}, "broken.jpg", "", "", 31},
    };
    for (const auto& c : cases) {
        calendar::size_day_tables(theme, edit, 2025);
        theme.day_table[2][4] = c.day5;
        theme.day_table[2][8] = c.day9;
        theme.picture_holiday = c.holidayPicture;
        // Holiday picture and background are assigned in every round, so a damaged file from one
        // case doesn't reach the next.
        theme.bg[2] = c.background;
        std::string error;
        try {
            compose(2025, 2);
        } catch (const Error& e) {
            error = e.what();
        }
        EXPECT_EQ(error, c.error) << c.name;
        EXPECT_NE(dayLabel(c.lastDayMade), nullptr) << c.name;
        // For the cases ending at 31 this asks for day 32, which no month has; there the check on
        // the 31st is the one that counts.
        EXPECT_EQ(dayLabel(c.lastDayMade + 1), nullptr) << c.name;
    }
}

// The tag leaves out the margin and background images, which belong to the form.
std::vector<const Image*> dayPictures(const Page& page)
{
    std::vector<const Image*> out;
    for (const auto& item : page.items())
        if (auto* i = dynamic_cast<const Image*>(item.get()); i && i->tag() == page::generated_tag)
            out.push_back(i);
    return out;
}

// A file drawn on several days, as the holiday picture is, is read and
// decoded once for the page: every day shares the one picture.
TEST_F(MonthPageTest, AFileOnSeveralDaysIsOnePicture)
{
    writePicture("star.bmp", 8, 6);
    calendar::size_day_tables(theme, edit, 2025);
    theme.picture_holiday = "star.bmp";
    for (size_t d : {2, 9, 16})
        theme.day_table[2][d] = {"", "*Święto", ""};
    // The same file named in capitals and as the day's own picture: it has to end up in the same
    // shared data as the three starred days.
    theme.day_table[2][20] = {"STAR.BMP", "Dzień", ""};
    compose(2025, 2);
    const std::vector<const Image*> pictures = dayPictures(print.qr);
    ASSERT_EQ(pictures.size(), 4u);
    // Compares addresses, not contents: two separate reads of the file would hold equal bytes in
    // different buffers and fail here.
    for (const Image* p : pictures)
        EXPECT_EQ(p->picture().data().constData(), pictures[0]->picture().data().constData());
}

// Every picture on the page, but drawn from the whole file by the painter, as
// pages were drawn before pictures were decoded for the size they are drawn
// at.
class WholePicture : public Item {
public:
    // Reads the file again through Qt, so it must still exist at this point. The copied Image is
    // kept for its placement arithmetic, and sharing it keeps clones cheap.
    explicit WholePicture(const Image& image)
        : image_(std::make_shared<Image>(image)), whole_(image.picture().fileName())
    {
        setGeometry(image.left(), image.top(), image.width(), image.height());
        setFrame(image.frame());
    }
    const char* className() const override { return "TQRImage"; }
    std::unique_ptr<Item> clone() const override { return std::make_unique<WholePicture>(*this); }
    void paint(PaintContext& context, QPointF origin) const override
    {
        QPainter& p = context.painter;
        p.save();
        // Intersecting keeps whatever clip the caller had set.
        p.setClipRect(image_->box(origin), Qt::IntersectClip);
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        // The target rectangle is computed by the Image itself, so the reference differs from the
        // tested drawing in its source pixels and not in its position.
        p.drawImage(image_->pictureRect(origin, context.unitsPerPoint), whole_);
        p.restore();
        // Painted after restore() so that the picture's clip doesn't cut the frame.
        paintFrame(context, image_->box(origin));
    }
    bool decoded() const { return !whole_.isNull(); }

private:
    std::shared_ptr<const Image> image_;
    QImage whole_;
};

// The page with each of its pictures drawn whole, in the same place of the
// painting order.
Page drawnWhole(const Page& page)
{
    Page out = page;
    // A snapshot of the order, since adding items and bringing them to the front rearranges the
    // page's own list during the loop. Moving each item to the end in turn rebuilds the order:
    // label, image, label2 ends as image, label, whole, label2, and removing the old image leaves
    // the replacement in its place.
    std::vector<Item*> order, pictures;
    for (const auto& item : out.items())
        order.push_back(item.get());
    for (Item* item : order) {
        if (auto* image = dynamic_cast<Image*>(item); image && !image->picture().isEmpty()) {
            auto whole = std::make_unique<WholePicture>(*image);
            // Without this, a file Qt could not read would leave a blank spot in the reference and
            // show up only as a puzzling pixel difference.
            EXPECT_TRUE(whole->decoded()) << image->picture().fileName().toStdString();
            out.add(std::move(whole));
            pictures.push_back(image);
        } else {
            out.bringToFront(item);
        }
    }
    for (Item* image : pictures)
        out.remove(image);
    return out;
}

// A photograph-like JPEG: broad gradients that run the other way in each
// direction, and a soft spot whose place and colour differ from file to file.
void writePhoto(const test::TempDir& temp, const std::string& name, int index)
{
    const int w = 800, h = 600;
    QImage image(w, h, QImage::Format_RGB32);
    // The spot takes one of five columns and three rows. Index 3 gives cx = 800 * 0.65 = 520 and
    // cy = 600 * 0.25 = 150.
    const double cx = w * (0.2 + 0.6 * (index % 5) / 4.0), cy = h * (0.25 + 0.5 * (index % 3) / 2.0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double spot = std::exp(-((x - cx) * (x - cx) + (y - cy) * (y - cy)) / (2.0 * 100 * 100));
            // Each channel stays below 256: red and green end at 229, and blue reaches at most 40
            // + 119 + 90 = 249.
            image.setPixel(x, y, qRgb(230 * x / w, 230 * y / h, int(40 + (index * 37) % 120 + 90 * spot)));
        }
    ASSERT_TRUE(image.save(QString::fromStdString(temp.file(name)), "JPG", 90));
}

// The largest difference of one colour channel between two images of one size.
int largestDifference(const QImage& a, const QImage& b)
{
    // Takes its bounds from the first image, so the caller must make sure that both have the same
    // size. Alpha is not compared.
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q))});
        }
    return largest;
}

// A month of photographs drawn from pixels decoded for their size looks as it
// does drawn from the whole files, within the rounding of the scaling.
TEST_F(MonthPageTest, PhotoMonthLooksAsWithPicturesDecodedWhole)
{
    calendar::size_day_tables(theme, edit, 2025);
    theme.draw_frames = theme.weeks_numbers = theme.outside_numbers = true;
    auto& march = theme.day_table[2];
    for (size_t d = 0; d < march.size(); ++d) {
        // The text is what makes the picture appear, since no forenames file is named in this
        // test.
        march[d] = {"photo" + std::to_string(d) + ".jpg", "Dzień", ""};
        writePhoto(temp, march[d].picture, int(d));
    }
    writePhoto(temp, "margin.jpg", 40);
    theme.picture_left = "margin.jpg";
    compose(2025, 2);
    ASSERT_EQ(dayPictures(print.qr).size(), 31u);

    const QImage drawn = renderImage(print.qr, 150);
    const QImage reference = renderImage(drawnWhole(print.qr), 150);
    ASSERT_EQ(drawn.size(), reference.size());
    // Allows 8 of 255 steps per channel at the worst pixel, so one misplaced or wrong picture is
    // enough to fail.
    EXPECT_LE(largestDifference(drawn, reference), 8);
}

// Replaced text is not scanned again: "a" to "aa" ends after three replacements, and "aabb"
// becomes "abb" although that contains a new "ab". An empty search text matches nothing and
// returns the input as it was.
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
