/*
 * Clears the previous month's generated items from the report page and builds one month on it.
 * ComposeMonthPage makes a Composer for a single run, which first reads the page scale, week
 * numbers and weekdays into fields, and only then frees old items and has the needed pictures
 * decoded. Each grid cell is placed by a position counted from the Monday of the first row, with
 * column position % 7 and row position / 7. Items made here carry generated_tag, while the title,
 * the year, the left picture and the background belong to the template and are overwritten in
 * place. ReplaceAll turns the slashes of filled texts into line breaks.
 */
#include "page/MonthPage.h"

#include "calendar/DateSerial.h"
#include "calendar/Placeholders.h"
#include "calendar/uzytki.h"
#include "page/u_prints.h"
#include "platform/picture/CaseLookup.h"
#include "platform/picture/PreloadedPictures.h"
#include "platform/report/Image.h"
#include "platform/report/Label.h"
#include "platform/report/Shape.h"

#include <cmath>
#include <set>

namespace brov::page {

using namespace brov::report;

namespace {

constexpr TColor kNeighbourGrey = rgb(180, 180, 180);
constexpr TColor kWeekFrameGrey = rgb(200, 200, 200);

// Rounding of the page measures: a half goes to the even neighbour.
int roundEven(double x)
{
    // nearbyint follows the rounding mode in force, so the even rule holds under the default mode:
    // 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(x));
}

Font toReportFont(const calendar::TFont& f)
{
    Font out;
    out.name = QString::fromStdString(f.name);
    out.size = f.size;
    out.color = f.color;
    out.bold = f.bold;
    out.italic = f.italic;
    out.underline = f.underline;
    out.strikeout = f.strikeout;
    return out;
}

QString qs(const std::string& s)
{
    // fromStdString reads the bytes as UTF-8.
    return QString::fromStdString(s);
}

// State of one page. The references to the print form and the input must outlive run, and the
// theme pointer must not be null because the constructor dereferences it. Use a new Composer for
// each page, since weekRows_ is not cleared.
class Composer {
public:
    Composer(Tf_Print& print, const MonthPageInput& in) : print_(print), in_(in), theme_(*in.theme) {}

    void run()
    {
        // These three steps only read the page and the input, so an error raised in them leaves
        // the previous page intact. They must stay ahead of freeTagged, and everything below
        // relies on the fields they fill.
        measures();
        weekData();
        weekdays();
        print_.qr.freeTagged(generated_tag);
        // After the clean-up, so that the last page's pictures are gone
        // before this page's are decoded.
        pictures_ = picture::PreloadedPictures(plannedPictures());
        title();
        // With draw_frames alone the neighbouring cells are empty boxes; with outside_numbers
        // alone they are numbers without lines.
        if (theme_.outside_numbers || theme_.draw_frames)
            neighbourCells();
        for (int d = 1; d <= dayCount_; ++d)
            day(d);
        loadInto(print_.qri_left, theme_.picture_left);
        loadInto(print_.bg_img, theme_.bg[static_cast<size_t>(in_.month)]);
    }

private:
    int R(double x) const { return roundEven(x * scale_); }

    void measures()
    {
        // Layout constants are written for a page 561 units wide. On a page 1122 wide the scale is
        // 2, so R(66) gives 132.
        scale_ = print_.qr.width() / 561.0;
        grid_top_ = R(78);
        cell_width_ = R(66);
        column_step_ = R(69);
    }

    void weekData()
    {
        first_week_ = calendar::IsoWeekOfYear(in_.year, in_.month + 1, 1);
        weeks_in_year_ = calendar::IsoWeeksInYear(in_.year);
    }

    void weekdays()
    {
        // The day count is the length of the month's table, so the table must already fit the year
        // (28 or 29 entries for February). at() checks the month here; later accesses to the table
        // index it unchecked.
        dayCount_ = static_cast<int>(theme_.day_table.at(static_cast<size_t>(in_.month)).size());
        first_wd_ = calendar::IsoWeekday(in_.year, in_.month + 1, 1);
        last_wd_ = calendar::IsoWeekday(in_.year, in_.month + 1, dayCount_);
    }

    void title()
    {
        // Files saved from the preview are named after the month: "2027-05".
        print_.qr.fileName = QStringLiteral("%1-%2")
                                 .arg(in_.year, 4, 10, QLatin1Char('0'))
                                 .arg(in_.month + 1, 2, 10, QLatin1Char('0'));
        print_.qr_miech->setCaption(in_.monthName);
        // Only the colour changes, so the template's typeface and size stay.
        Font f = print_.qr_miech->font();
        f.color = theme_.font_weekday.color;
        print_.qr_miech->setFont(f);
    }

    int rowTop(int row) const { return grid_top_ + row * R(50); }
    // The step is rounded once and then multiplied, which keeps the columns evenly spaced. At
    // scale 1.5 the step is 104 (103.5 rounded) and column 6 starts at 92 + 6 * 104 = 716.
    int cellLeft(int column) const { return R(61) + column * column_step_; }
    int numberHeight() const { return grid_top_ - R(30); }

    Label* newLabel(int left, int top, int width, int height)
    {
        Label* l = print_.qr.create<Label>();
        // The tag is what lets freeTagged remove the label on the next run; without it the label
        // would stay under the next month.
        l->setTag(generated_tag);
        l->setAutoSize(false);
        l->setAlignment(Alignment::Center);
        l->setTransparent(true);
        l->setGeometry(left, top, width, height);
        return l;
    }

    void gridFrame(Label* l, TColor color)
    {
        l->frame().drawRight = true;
        l->frame().drawBottom = true;
        l->frame().color = color;
    }

    void neighbourLabel(int position, int caption)
    {
        Label* l = newLabel(cellLeft(position % 7), rowTop(position / 7), cell_width_, numberHeight());
        if (theme_.draw_frames)
            gridFrame(l, kNeighbourGrey);
        Font f = toReportFont(theme_.font_holiday);
        f.color = kNeighbourGrey;
        l->setFont(f);
        if (theme_.outside_numbers)
            l->setCaption(QString::number(caption));
    }

    void neighbourCells()
    {
        const int previousLength =
            in_.month == 0 ? 31 : static_cast<int>(theme_.day_table[static_cast<size_t>(in_.month - 1)].size());
        // Position first_wd_ - 1 holds day 1, so the cells before it count up to the previous
        // month's last day. With a Wednesday start (3) after a month of 30 days, positions 0 and 1
        // show 29 and 30. A Monday start gives no pass.
        for (int p = 0; p <= first_wd_ - 2; ++p)
            neighbourLabel(p, in_.month == 0 ? 33 - first_wd_ + p : previousLength - first_wd_ + p + 2);
        // Row of the month's last day. With 31 days from a Wednesday its position is 31 + 3 - 2 =
        // 32, so row 4 and column 4, a Friday. The loop then puts 1 and 2 in columns 5 and 6, and
        // does nothing when the month ends on a Sunday.
        const int lastRow = (dayCount_ + first_wd_ - 2) / 7;
        for (int p = last_wd_; p <= 6; ++p)
            neighbourLabel(lastRow * 7 + p, p - last_wd_ + 1);
    }

    std::string filled(const std::string& text) const
    {
        // Placeholders are filled first, so a slash that comes from an inserted value also becomes
        // a line break.
        return ReplaceAll("/", "\r", calendar::wypelnij_linie(text, in_.year));
    }

    void day(int d)
    {
        const calendar::hol& record = theme_.day_table[static_cast<size_t>(in_.month)][static_cast<size_t>(d - 1)];
        // Zero-based cell position: day 1 of a month starting on Wednesday (3) gets 2, which is
        // column 2 of row 0.
        const int p = first_wd_ - 2 + d;
        const int c = p % 7;
        const int k = p / 7;
        const int top = rowTop(k);

        // a. The holiday line.
        const bool holiday = !record.text.empty();
        bool starred = false;
        std::string line;
        if (holiday) {
            line = filled(record.text);
            // The star is looked for in the filled text, so it may also come from a placeholder.
            // One leading star is removed, and it only affects the choice of picture.
            if (!line.empty() && line.front() == '*') {
                line.erase(0, 1);
                starred = true;
            }
        }

        // b. The year title, set with every day.
        print_.QRL_rok->setCaption(QString::number(in_.year));
        Font yearFont = print_.QRL_rok->font();
        yearFont.color = theme_.font_weekday.color;
        print_.QRL_rok->setFont(yearFont);

        // c. The day number.
        Label* number = newLabel(cellLeft(c), top, cell_width_, numberHeight());
        if (theme_.draw_frames)
            gridFrame(number, clBlack);
        number->setCaption(QString::number(d));
        const calendar::TFont* font = &theme_.font_weekday;
        // Column 6 is Sunday. Kind "u" is checked only inside this branch, so an ordinary weekday
        // keeps the weekday font whatever its kind.
        if (holiday || (c == 6 && !theme_.sunday_like_weekday))
            font = record.kind == "u" ? &theme_.font_user_holiday : &theme_.font_holiday;
        number->setFont(toReportFont(*font));

        // d. The week number, with the first day placed in the row.
        if (theme_.weeks_numbers && weekRows_.insert(k).second)
            weekLabel(k, top);

        // e. Without a forenames file an ordinary day gets nothing more.
        if (!getsSecondLine(record))
            return;

        // f. The second line.
        Label* second = newLabel(cellLeft(c), top + R(31), cell_width_, R(18));
        Font secondFont = toReportFont(theme_.font_forenames);
        second->setFont(secondFont);
        if (holiday)
            second->setCaption(qs(line));
        else
            second->setCaption(qs(filled((*in_.forenames)[static_cast<size_t>(in_.month)][static_cast<size_t>(d - 1)])));

        // g. The day's picture beside its number.
        const std::string& pictureName = dayPictureName(record, starred);
        if (!pictureName.empty())
            dayPicture(pictureName, c, top);

        // h. The second line's style.
        if (holiday) {
            secondFont.bold = true;
            secondFont.italic = false;
            secondFont.underline = false;
            secondFont.strikeout = false;
            secondFont.size = theme_.font_forenames.size + 1;
        } else if (c <= 5 && record.picture.empty()) {
            // Ordinary days from Monday to Saturday without a picture of their own lose bold;
            // Sundays and days with a picture keep the theme's setting.
            secondFont.bold = false;
        }
        second->setFont(secondFont);
    }

    void weekLabel(int k, int top)
    {
        const int width = roundEven(cell_width_ / 5.0);
        // Centred on the left edge of QRShape1. The height of 1 is provisional, as the real one
        // depends on the font set below.
        Label* l = newLabel(print_.QRShape1->left() - roundEven(width / 2.0), top + R(3), width, 1);
        Font f = toReportFont(theme_.font_weekday);
        f.size = 12;
        f.color = kNeighbourGrey;
        l->setFont(f);
        l->setTransparent(false);
        l->frame().drawTop = l->frame().drawBottom = l->frame().drawLeft = l->frame().drawRight = true;
        l->frame().color = kWeekFrameGrey;
        l->frame().width = 1;
        // With first_week_ 53 the rows read 53, 1, 2 and so on, because row k is then week k of
        // the new year.
        if (in_.month == 0 && first_week_ > 50) {
            // 1 January still lies in the last week of the year before.
            l->setCaption(QString::number(k == 0 ? first_week_ : k));
        } else {
            // Only the last days of December can pass the year's last week, and they reach just
            // week 1. In December 2024, which starts in week 48 of 52, row 5 would be 53 and shows
            // 1.
            const int week = first_week_ + k;
            l->setCaption(week > weeks_in_year_ ? QStringLiteral("1") : QString::number(week));
        }
        l->setHeight(l->oneLineHeight());
    }

    bool getsSecondLine(const calendar::hol& record) const
    {
        // Drawing and planning both ask this, so they agree on which days can have a picture. A
        // day without text reads the forenames table only when forename_file is set, and
        // in_.forenames must then be valid.
        return !theme_.forename_file.empty() || !record.text.empty();
    }

    const std::string& dayPictureName(const calendar::hol& record, bool starred) const
    {
        // The record's own picture wins; the theme's holiday picture only stands in for a missing
        // one on a starred day.
        if (record.picture.empty() && starred && !theme_.picture_holiday.empty())
            return theme_.picture_holiday;
        return record.picture;
    }

    // The files the page will load, in its order, so that they are decoded
    // together beforehand. Whether a holiday is starred shows only once its
    // text is filled, so every holiday counts as possibly starred; a file
    // planned and not drawn costs time, never a different page.
    QStringList plannedPictures() const
    {
        QStringList files;
        const auto plan = [&](const std::string& name) {
            if (const QString file = pictureFile(name); !file.isEmpty())
                files.append(file);
        };
        for (const calendar::hol& record : theme_.day_table[static_cast<size_t>(in_.month)]) {
            if (getsSecondLine(record))
                plan(dayPictureName(record, !record.text.empty()));
        }
        plan(theme_.picture_left);
        plan(theme_.bg[static_cast<size_t>(in_.month)]);
        return files;
    }

    // The file of a picture name in temp/, or empty when there is none.
    QString pictureFile(const std::string& name) const
    {
        if (name.empty())
            return QString();
        return picture::resolveCaseInsensitive(qs(in_.tempFolder), qs(name));
    }

    void dayPicture(const std::string& name, int column, int top)
    {
        const QString file = pictureFile(name);
        if (file.isEmpty())
            return;
        Image* image = print_.qr.create<Image>();
        image->setTag(generated_tag);
        image->setPicture(pictures_.load(file));
        // The width is fixed at 16 units and the height follows the proportions: a 32 by 48
        // picture at scale 1 becomes 16 by 24.
        const int width = R(16);
        const picture::Picture& pic = image->picture();
        // A picture without a width keeps a square box instead of dividing by 0.
        const int height = pic.width() > 0 ? roundEven(pic.height() * 16 * scale_ / pic.width()) : width;
        image->setGeometry(R(72) + column * column_step_, top, width, height);
        image->setStretch(true);
        print_.qr.bringToFront(image);
    }

    void loadInto(Image* item, const std::string& name)
    {
        // These items outlive the page, so a missing file must clear them or the previous month's
        // picture would remain.
        const QString file = pictureFile(name);
        if (file.isEmpty())
            item->clearPicture();
        else
            item->setPicture(pictures_.load(file));
    }

    Tf_Print& print_;
    const MonthPageInput& in_;
    const calendar::ttheme& theme_;
    double scale_ = 1;
    int grid_top_ = 0, cell_width_ = 0, column_step_ = 0;
    int first_week_ = 0, weeks_in_year_ = 0;
    int first_wd_ = 1, last_wd_ = 1, dayCount_ = 0;
    // Grid rows that already have a week number; insert reports true only for the first day placed
    // in a row.
    std::set<int> weekRows_;
    picture::PreloadedPictures pictures_;
};

} // namespace

void ComposeMonthPage(Tf_Print& print, const MonthPageInput& input)
{
    Composer(print, input).run();
}

std::string ReplaceAll(std::string_view Old, std::string_view New, std::string_view Text)
{
    // find would match an empty Old at pos again and again without advancing, and the loop would
    // never end.
    if (Old.empty())
        return std::string(Text);
    std::string out;
    size_t pos = 0;
    while (true) {
        size_t at = Text.find(Old, pos);
        if (at == std::string_view::npos)
            break;
        out.append(Text.substr(pos, at - pos));
        out.append(New);
        // Continuing behind the match keeps matches from overlapping: "aa" replaced by "b" in
        // "aaa" gives "ba".
        pos = at + Old.size();
    }
    out.append(Text.substr(pos));
    return out;
}

} // namespace brov::page
