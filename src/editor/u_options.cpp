/*
 * Builds and runs a four-page dialog that edits a copy of the main window's theme. FormShow
 * refills that copy from the current theme at each opening. The pages change the copy, while the
 * check boxes and the two file labels keep their own state until b_OKClick reads them and writes
 * everything back; Cancel leaves the current theme as it was. The holiday grid shows one month of
 * the copy: shown_month names the month its rows belong to, and cb_HolidaysChange stores those
 * rows before it shows another month.
 */
#include "editor/u_options.h"

#include "app/u_glowne.h"
#include "editor/EditorPicture.h"
#include "editor/FontMapping.h"
#include "platform/report/Color.h"
#include "editor/ShortenPath.h"
#include "platform/files/Files.h"
#include "platform/files/Folders.h"
#include "platform/text/Error.h"
#include "platform/text/Format.h"
#include "platform/widgets/ErrorGuard.h"
#include "platform/widgets/KeyPreview.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/PlainTextOpener.h"
#include "platform/widgets/SpeedButton.h"
#include "platform/widgets/StringAlignGrid.h"
#include "platform/widgets/TabSheet.h"
#include "platform/widgets/VirtualKey.h"

#include "calendar/DateSerial.h"
#include "calendar/Placeholders.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QShowEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>

// Cleared by the destructor, but only while it still points to the dialog being destroyed.
Tf_Options* f_Options = nullptr;
// Zero-based month whose days the grid holds, or 255 for none. cb_HolidaysChange writes grid rows
// into the copy only while this names a month, so setting it to 255 discards the rows.
uint8_t shown_month = 255;

using brov::calendar::hol;
using brov::calendar::TFont;
using brov::calendar::ttheme;
namespace files = brov::files;
namespace widgets = brov::widgets;

namespace {

constexpr uint8_t kNoMonth = 255;

QString qs(const std::string& s)
{
    return QString::fromStdString(s);
}

// Returns the widget it was given, with its own type, so that creating, naming and storing it fit
// into one expression.
template <typename W>
W* named(W* w, const char* name, int tag = 0)
{
    w->setObjectName(QLatin1String(name));
    w->setProperty("tag", tag);
    return w;
}

QFont sansSerif()
{
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSize(8);
    return f;
}

// Needs f_Main to be set, as does edit_theme below; FormShow tests this before it calls either.
ttheme& theme()
{
    return f_Main->theme;
}

ttheme& edit_theme()
{
    return f_Main->edit_theme;
}

// The Sunday test of the day grid: a year outside 1 to 9999 raises the
// platform's error for an invalid date, as every date of the program does.
bool isSunday(int64_t year, int month, int day)
{
    return brov::calendar::IsoWeekday(year, month, day) == 7;
}

// The main window reads the forenames of the current theme's file.
void reloadForenames()
{
    f_Main->load_forenames();
}

// The national-holiday loader belongs to the main window.
void clearNationalHolidays(ttheme& t)
{
    f_Main->ClearNationalHolidays(t);
}

void loadNationalHolidays(const std::string& file, ttheme& t)
{
    f_Main->LoadNationalHolidays(file, t);
}

// Copies a chosen picture into temp/ under its bare name, replacing a file of
// that name; the result is ignored, the name is used all the same.
std::string copyPictureToTemp(const QString& chosen)
{
    const std::string path = chosen.toStdString();
    const std::string bare = files::bareFileName(path);
    // Without a file name there is nothing to copy, and the caller receives an empty name, which
    // stands for no picture.
    if (!bare.empty())
        files::copyFile(path, files::tempFolder() + bare, false);
    return bare;
}

// A settings file opened in the desktop's text editor; nothing when there is
// no such file.
void openInTextEditor(const QString& path)
{
    if (path.isEmpty() || !files::fileExists(path.toStdString()))
        return;
    widgets::openAsPlainText(path);
}

const char* const kPictureFilter =
    "All (*.jpg;*.jpeg;*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf)|*.jpg;*.jpeg;*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf|"
    "JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg|JPEG Image File (*.jpg)|*.jpg|"
    "JPEG Image File (*.jpeg)|*.jpeg|Bitmaps (*.bmp)|*.bmp|Icons (*.ico)|*.ico|"
    "Enhanced Metafiles (*.emf)|*.emf|Metafiles (*.wmf)|*.wmf";

// Both picture dialogs share this set-up. The relative start folder holds until
// b_PictureChangeClick or sag_HolidaysDblClick sets the images folder below the program folder.
void preparePictureDialog(widgets::FileDialog& d)
{
    d.filter = QLatin1String(kPictureFilter);
    d.initialDir = QStringLiteral("images");
    d.mustExist = false;
    // The preview must be the variant that does not raise: a damaged file highlighted in the
    // dialog then gives an empty image instead of an exception inside the dialog's callback.
    d.preview = [](const QString& path) { return brov::editor::previewPicture(path); };
}

// The dialog for a national-holidays or forenames file.
widgets::FileDialog settingsFileDialog(const char* ext, const char* filter)
{
    widgets::FileDialog d;
    d.defaultExt = QLatin1String(ext);
    d.filter = QLatin1String(filter);
    d.initialDir = qs(files::programFolder() + "holidays");
    d.mustExist = false;
    return d;
}

} // namespace

// The order matters: the pages create the widgets that connectHandlers and the key filter
// dereference, so both come after them. FormCreate runs last because it fills a combo box of the
// holidays page.
Tf_Options::Tf_Options(QWidget* parent) : QDialog(parent)
{
    named(this, "f_Options");
    setWindowTitle(QStringLiteral("Edycja tematu"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFont(sansSerif());
    setFixedSize(348, 725);

    PageControl1 = named(new QTabWidget(this), "PageControl1");
    PageControl1->setGeometry(3, 3, 342, 692);
    ts_Main = named(new widgets::TTabSheet(PageControl1, QStringLiteral("Główne")), "ts_Main");
    ts_Holidays = named(new widgets::TTabSheet(PageControl1, QStringLiteral("Święta")), "ts_Holidays");
    ts_Fonts = named(new widgets::TTabSheet(PageControl1, QStringLiteral("Czcionki")), "ts_Fonts");
    ts_Pictures = named(new widgets::TTabSheet(PageControl1, QStringLiteral("Rysunki")), "ts_Pictures");
    buildMain(ts_Main);
    buildHolidays(ts_Holidays);
    buildFonts(ts_Fonts);
    buildPictures(ts_Pictures);
    PageControl1->setCurrentWidget(ts_Holidays);

    // Created after the pages, so the focus goes tab control, OK, Cancel, Save.
    QFont bold = font();
    bold.setBold(true);
    b_OK = named(new QPushButton(QStringLiteral("OK"), this), "b_OK");
    b_OK->setGeometry(269, 698, 76, 25);
    b_OK->setFont(bold);
    b_Cancel = named(new QPushButton(QStringLiteral("Anuluj"), this), "b_Cancel");
    b_Cancel->setGeometry(189, 698, 76, 25);
    b_Cancel->setFont(bold);
    b_Save = named(new QPushButton(QStringLiteral("&Zapisz"), this), "b_Save");
    b_Save->setGeometry(3, 698, 75, 25);
    // No button is the dialog's default: Enter and Esc are the form's own keys.
    for (QPushButton* b : {b_OK, b_Cancel, b_Save})
        b->setAutoDefault(false);

    l_ThemeName = named(new QLabel(this), "l_ThemeName");
    l_ThemeName->hide();
    e_ThemeNamef = named(new QLineEdit(this), "e_ThemeNamef");
    e_ThemeNamef->hide();

    preparePictureDialog(opd_OpenPicture);
    preparePictureDialog(opd_OpenPictureBG);

    // Sets callbacks on the grid and connects the buttons, so each page must have been built by
    // now.
    connectHandlers();
    sag_Holidays->setFocus();
    // A filter on the application sees the events of all widgets, which eventFilter needs to
    // receive keys before the focused control does.
    qApp->installEventFilter(this);
    run(&Tf_Options::FormCreate, this);
}

Tf_Options::~Tf_Options()
{
    // The application object may already be gone when the dialog is destroyed late.
    if (qApp)
        qApp->removeEventFilter(this);
    // The dialog's base hides the grid after this object's members are gone,
    // which would end an open edit into them.
    sag_Holidays->OnAfterEdit = nullptr;
    sag_Holidays->OnCancelEdit = nullptr;
    sag_Holidays->OnKeyDown = nullptr;
    sag_Holidays->OnDblClick = nullptr;
    if (f_Options == this)
        f_Options = nullptr;
}

namespace {

// The layout without margins makes the group box follow the page's size, so a resized page reaches
// the box as a resize event.
QGroupBox* fillPage(QWidget* page, const char* name)
{
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* box = named(new QGroupBox(page), name);
    layout->addWidget(box);
    return box;
}

// Where the inside of a group box with a caption begins; the style decides.
int contentTop(QGroupBox* box)
{
    // Measured with a placeholder caption when there is none, since a style may reserve no room
    // for an empty title. The font and picture groups get their titles later, and their contents
    // are thus already placed below them. The old title is put back before returning.
    const QString title = box->title();
    if (title.isEmpty())
        box->setTitle(QStringLiteral("X"));
    box->ensurePolished();
    const int top = box->contentsRect().top();
    box->setTitle(title);
    return top;
}

// A titled group of one row: a path or name label and its buttons.
QGroupBox* rowGroup(QWidget* parent, const char* name, const QString& caption, int top, int& rowTop)
{
    // rowTop returns the y position for the row's children. With a content top of 18 and a bottom
    // margin of 3 the box becomes 18 + 22 + 3 = 43 pixels high, and its buttons, 22 high, start at
    // 18.
    auto* box = named(new QGroupBox(caption, parent), name);
    const int inner = contentTop(box);
    box->setGeometry(8, top, 318, inner + 22 + box->contentsMargins().bottom());
    rowTop = inner;
    return box;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, const QRect& r)
{
    auto* b = named(new QPushButton(caption, parent), name);
    b->setGeometry(r);
    b->setAutoDefault(false);
    return b;
}

QLabel* fixedLabel(QWidget* parent, const char* name, const QString& caption, const QRect& r)
{
    auto* l = named(new QLabel(caption, parent), name);
    l->setGeometry(r);
    // Pins the size, so a longer path or name set later is cut off instead of growing over the
    // buttons beside it.
    l->setFixedSize(r.size());
    return l;
}

widgets::TSpeedButton* speedButton(QWidget* parent, const char* name, const QRect& r)
{
    auto* b = named(new widgets::TSpeedButton(parent), name);
    b->setText(QStringLiteral("abc"));
    b->setGeometry(r);
    b->setProperty("showHint", true);
    return b;
}

QComboBox* dropDownList(QWidget* parent, const char* name, const QRect& r)
{
    auto* c = named(new QComboBox(parent), name);
    c->setEditable(false);
    c->setGeometry(r);
    return c;
}

} // namespace

void Tf_Options::buildMain(QWidget* page)
{
    gb_Main = fillPage(page, "gb_Main");
    auto check = [this](const char* name, const QString& caption, int top) {
        auto* c = named(new QCheckBox(caption, gb_Main), name);
        c->setGeometry(12, top, 300, 17);
        return c;
    };
    ch_SundayLikeWeekday = check("ch_SundayLikeWeekday", QStringLiteral("Niedziela jak dzień powszedni"), 16);
    ch_DrawFrames = check("ch_DrawFrames", QStringLiteral("Rysuj ramki"), 38);
    ch_WeeksNumbers = check("ch_WeeksNumbers", QStringLiteral("Numeruj tygodnie"), 60);
    ch_OutsideNumbers = check("ch_OutsideNumbers", QStringLiteral("Wstaw numery dni spoza miesiąca"), 82);

    // Set by rowGroup to the top of the row inside the new group. The label sits 4 pixels lower,
    // which roughly centres its 15 pixels in the row's 22.
    int y = 0;
    gb_Forenames = rowGroup(gb_Main, "gb_Forenames", QStringLiteral("Imieniny"), 110, y);
    l_ChooseForenamesFile = fixedLabel(gb_Forenames, "l_ChooseForenamesFile",
                                       QStringLiteral("Wybierz plik z imieninami"), QRect(8, y + 4, 160, 15));
    sb_EditForenameFile = speedButton(gb_Forenames, "sb_EditForenameFile", QRect(171, y, 27, 22));
    b_ChooseForenameFile =
        button(gb_Forenames, "b_ChooseForenameFile", QStringLiteral("Wybierz..."), QRect(201, y, 64, 22));
    b_ClearForenameFile = button(gb_Forenames, "b_ClearForenameFile", QStringLiteral("Czyść"), QRect(268, y, 44, 22));
}

void Tf_Options::buildHolidays(QWidget* page)
{
    gb_Holidays = fillPage(page, "gb_Holidays");

    // The y positions given here and to the two groups below are provisional; layoutHolidays sets
    // the final ones.
    cb_Holidays = dropDownList(gb_Holidays, "cb_Holidays", QRect(8, 0, 196, 21));
    cb_Holidays->setMaxVisibleItems(12);
    l_Year = fixedLabel(gb_Holidays, "l_Year", QString(), QRect(214, 0, 104, 19));
    QFont yearFont = font();
    yearFont.setBold(true);
    yearFont.setPixelSize(16);
    l_Year->setFont(yearFont);

    int y = 0;
    gb_BGPicture = rowGroup(gb_Holidays, "gb_BGPicture", QStringLiteral("Rysunek w tle"), 0, y);
    l_BGPicutreName = fixedLabel(gb_BGPicture, "l_BGPicutreName", QString(), QRect(8, y + 4, 185, 15));
    b_SetBackgroundPicture =
        button(gb_BGPicture, "b_SetBackgroundPicture", QStringLiteral("Wybierz..."), QRect(201, y, 64, 22));
    b_ClearBGPicture = button(gb_BGPicture, "b_ClearBGPicture", QStringLiteral("Czyść"), QRect(268, y, 44, 22));

    gb_NationalHolidays = rowGroup(gb_Holidays, "gb_NationalHolidays", QStringLiteral("Święta narodowe"), 0, y);
    l_NationalHolidaysFile = fixedLabel(gb_NationalHolidays, "l_NationalHolidaysFile", QString(), QRect(8, y + 4, 160, 15));
    sb_EditNationalHolidaysFile = speedButton(gb_NationalHolidays, "sb_EditNationalHolidaysFile", QRect(171, y, 27, 22));
    b_LoadNationalHolidays =
        button(gb_NationalHolidays, "b_LoadNationalHolidays", QStringLiteral("Wybierz..."), QRect(201, y, 64, 22));
    b_ClearNationalHolidays =
        button(gb_NationalHolidays, "b_ClearNationalHolidays", QStringLiteral("Czyść"), QRect(268, y, 44, 22));

    // Row 0 is the header, so day d stands in row d and at index d - 1 of the month's table.
    // Column 1 holds the day's text and column 2 its picture name; the write-back in
    // cb_HolidaysChange relies on these positions.
    sag_Holidays = named(new widgets::TStringAlignGrid(gb_Holidays), "sag_Holidays");
    sag_Holidays->resize(318, 546);
    sag_Holidays->setColCount(3);
    sag_Holidays->setRowCount(2);
    sag_Holidays->setFixedCols(1);
    sag_Holidays->setFixedRows(1);
    sag_Holidays->setColWidth(0, 20);
    sag_Holidays->setColWidth(1, 166);
    sag_Holidays->setColWidth(2, 108);
    sag_Holidays->setDefaultRowHeight(16);
    sag_Holidays->setEditingAllowed(true);
    sag_Holidays->setRangeSelect(true);
    // Picture names are not typed: a double click chooses one and Delete removes it.
    sag_Holidays->setColumnEditable(2, false);
    sag_Holidays->setColumnAlignment(0, Qt::AlignHCenter);
    sag_Holidays->setCell(0, 0, QStringLiteral("Lp."));
    sag_Holidays->setCell(1, 0, QStringLiteral("Święta"));
    sag_Holidays->setCell(2, 0, QStringLiteral("Rysunek"));
    sag_Holidays->setToolTip(
        QStringLiteral("Znak * na początku linii powoduje dodanie dodatkowej ikonki przy liczbie dnia na kalendarzu"));
    sag_Holidays->setProperty("showHint", true);

    // Installed once the box's children exist, because a resize event leads straight to
    // layoutHolidays, which moves them all.
    gb_Holidays->installEventFilter(this);
    layoutHolidays();
}

void Tf_Options::layoutHolidays()
{
    // The page's height depends on the style's tab bar: the grid keeps its
    // size at the bottom of the page, the rows above it close up over it.
    const QRect inside = gb_Holidays->contentsRect();
    const int top = inside.top() + 1;
    cb_Holidays->move(8, top);
    l_Year->move(214, top + 1);
    gb_BGPicture->move(8, top + 22);
    // QRect::bottom() is the last row inside the rectangle, hence the + 1: a group at 43 with a
    // height of 43 ends at 85, and the next one starts at 86.
    gb_NationalHolidays->move(8, gb_BGPicture->geometry().bottom() + 1);
    const int below = gb_NationalHolidays->geometry().bottom() + 2;
    // The grid rests on the bottom edge unless it would cover the rows above. With a bottom of 660
    // and a height of 546 it would start at 661 - 546 = 115; if the rows end so that below is 131,
    // it starts at 131 and runs past the edge instead.
    sag_Holidays->move(8, std::max(below, inside.bottom() + 1 - sag_Holidays->height()));
}

void Tf_Options::buildFonts(QWidget* page)
{
    gb_Fonts = fillPage(page, "gb_Fonts");
    cb_Fonts = dropDownList(gb_Fonts, "cb_Fonts", QRect(8, 12, 226, 21));
    // The order is bound to the switch in selectedFont: weekday, holiday, own holiday, forenames.
    // A new or moved entry needs the same change there.
    cb_Fonts->addItems({QStringLiteral("Dzień zwykły"), QStringLiteral("Święto"), QStringLiteral("Święto własne"),
                        QStringLiteral("Imieniny")});
    b_FontChange = button(gb_Fonts, "b_FontChange", QStringLiteral("Zmień..."), QRect(240, 11, 78, 23));

    gb_FontDescription = named(new QGroupBox(gb_Fonts), "gb_FontDescription");
    const int fontTop = contentTop(gb_FontDescription);
    gb_FontDescription->setGeometry(8, 42, 318, fontTop + 190);
    p_FontPreview = named(new widgets::TPanel(gb_FontDescription), "p_FontPreview");
    p_FontPreview->setGeometry(8, fontTop + 2, 301, 183);
    p_FontPreview->setColor(Qt::white);
    p_FontPreview->setBevels(widgets::TPanel::Bevel::Lowered, widgets::TPanel::Bevel::Raised);
    p_FontPreview->setCaption(QStringLiteral("12"));
}

void Tf_Options::buildPictures(QWidget* page)
{
    gb_Pictures = fillPage(page, "gb_Pictures");
    cb_Pictures = dropDownList(gb_Pictures, "cb_Pictures", QRect(8, 12, 166, 21));
    // selectedPicture relies on this order: index 1 is the holiday picture, anything else the left
    // margin.
    cb_Pictures->addItems({QStringLiteral("Lewy margines"), QStringLiteral("Święto")});
    b_PictureChange = button(gb_Pictures, "b_PictureChange", QStringLiteral("Zmień..."), QRect(180, 11, 70, 23));
    b_PictureClear = button(gb_Pictures, "b_PictureClear", QStringLiteral("Czyść"), QRect(254, 11, 64, 23));

    gb_PictureDescription = named(new QGroupBox(gb_Pictures), "gb_PictureDescription");
    const int pictureTop = contentTop(gb_PictureDescription);
    gb_PictureDescription->setGeometry(8, 42, 318, pictureTop + 596);
    i_PicturePreview = named(new widgets::TImage(gb_PictureDescription), "i_PicturePreview");
    i_PicturePreview->setGeometry(3, pictureTop + 2, 311, 590);
}

// Calls a handler inside widgets::guarded, so an exception from it is dealt with there and does
// not pass through Qt's signal and event code. Calls between handlers skip this wrapper, so an
// error in an inner one also ends the outer one.
void Tf_Options::run(void (Tf_Options::*handler)(QObject*), QObject* sender)
{
    widgets::guarded(this, [&] { (this->*handler)(sender); });
}

void Tf_Options::connectHandlers()
{
    auto click = [this](QPushButton* b, void (Tf_Options::*handler)(QObject*)) {
        // With the dialog as context object, Qt drops the connection when the dialog is destroyed,
        // so the captured pointer is not used after that.
        connect(b, &QPushButton::clicked, this, [this, b, handler] { run(handler, b); });
    };
    click(b_OK, &Tf_Options::b_OKClick);
    click(b_Save, &Tf_Options::b_SaveClick);
    // Nothing has to be undone on Cancel: the edits are in the copy, which FormShow overwrites at
    // the next opening.
    connect(b_Cancel, &QPushButton::clicked, this, &QDialog::reject);

    // QComboBox::activated is sent for a choice by the user, not for setCurrentIndex. Code that
    // selects an entry itself therefore calls the change handler as well, as FormShow does.
    connect(cb_Holidays, &QComboBox::activated, this, [this] { run(&Tf_Options::cb_HolidaysChange, cb_Holidays); });
    sag_Holidays->OnDblClick = [this] { run(&Tf_Options::sag_HolidaysDblClick, sag_Holidays); };
    sag_Holidays->OnKeyDown = [this](int& key, Qt::KeyboardModifiers shift) {
        widgets::guarded(this, [&] { sag_HolidaysKeyDown(sag_Holidays, key, shift); });
    };
    sag_Holidays->OnAfterEdit = [this](int col, int row) {
        widgets::guarded(this, [&] { sag_HolidaysAfterEdit(sag_Holidays, col, row); });
    };

    connect(cb_Fonts, &QComboBox::activated, this, [this] { run(&Tf_Options::cb_FontsChange, cb_Fonts); });
    click(b_FontChange, &Tf_Options::b_FontChangeClick);
    connect(cb_Pictures, &QComboBox::activated, this, [this] { run(&Tf_Options::cb_PicturesChange, cb_Pictures); });
    click(b_PictureChange, &Tf_Options::b_PictureChangeClick);
    click(b_PictureClear, &Tf_Options::b_PictureClearClick);
    click(b_SetBackgroundPicture, &Tf_Options::b_SetBackgroundPictureClick);
    click(b_ClearBGPicture, &Tf_Options::b_ClearBGPictureClick);

    click(b_LoadNationalHolidays, &Tf_Options::b_LoadNationalHolidaysClick);
    click(b_ClearNationalHolidays, &Tf_Options::b_ClearNationalHolidaysClick);
    click(b_ChooseForenameFile, &Tf_Options::sb_ChooseForenameFileClick);
    click(b_ClearForenameFile, &Tf_Options::b_ClearForenameFileClick);
    connect(sb_EditNationalHolidaysFile, &QToolButton::clicked, this,
            [this] { run(&Tf_Options::sb_EditNationalHolidaysFileClick, sb_EditNationalHolidaysFile); });
    connect(sb_EditForenameFile, &QToolButton::clicked, this,
            [this] { run(&Tf_Options::sb_EditForenameFileClick, sb_EditForenameFile); });
}

void Tf_Options::FormCreate(QObject*)
{
    // The month names follow the main window's list, which must exist by now.
    if (f_Main)
        for (int i = 0; i < f_Main->cb_month->count(); ++i)
            cb_Holidays->addItem(f_Main->cb_month->item(i)->text());
    // Adding the first item to an empty combo box selects it. Resetting to -1 lets FormShow
    // recognise the first opening and choose the first month then.
    cb_Holidays->setCurrentIndex(-1);
}

namespace {

// The month backgrounds, the day entries one by one (neither table is resized:
// both are always sized together) and the four fonts.
void copyDaysAndFonts(const ttheme& from, ttheme& to)
{
    // Used in both directions: from the current theme to the copy on opening, and back on OK. Days
    // beyond the shorter of two tables are left as they are.
    to.bg = from.bg;
    const size_t months = std::min(from.day_table.size(), to.day_table.size());
    for (size_t m = 0; m < months; ++m) {
        const size_t n = std::min(from.day_table[m].size(), to.day_table[m].size());
        for (size_t d = 0; d < n; ++d)
            to.day_table[m][d] = from.day_table[m][d];
    }
    to.font_holiday = from.font_holiday;
    to.font_weekday = from.font_weekday;
    to.font_user_holiday = from.font_user_holiday;
    to.font_forenames = from.font_forenames;
}

} // namespace

// Runs at each opening and starts again from the current theme, so edits cancelled the last time
// disappear.
void Tf_Options::FormShow(QObject*)
{
    if (!f_Main)
        return;
    ttheme& from = theme();
    ttheme& copy = edit_theme();
    // The grid still holds the rows of the last opening; should a step below
    // fail before the grid is refilled, those rows must not reach the fresh copy.
    shown_month = kNoMonth;

    l_Year->setText(QString::number(f_Main->year()));

    copyDaysAndFonts(from, copy);

    copy.spare = from.spare;
    copy.name = from.name;
    copy.picture_holiday = from.picture_holiday;
    copy.picture_left = from.picture_left;
    copy.forename_file = from.forename_file;
    copy.holiday_file = from.holiday_file;
    copy.sunday_like_weekday = from.sunday_like_weekday;
    copy.draw_frames = from.draw_frames;
    copy.weeks_numbers = from.weeks_numbers;
    copy.outside_numbers = from.outside_numbers;

    cb_Fonts->setCurrentIndex(0);
    // Called directly because the index change above does not trigger the handler, and the font in
    // the copy may differ even when the index does not.
    cb_FontsChange(this);
    cb_Pictures->setCurrentIndex(0);
    cb_PicturesChange(this);

    // Only the first opening selects the first month; later ones return to the month chosen last.
    if (cb_Holidays->currentIndex() < 0)
        cb_Holidays->setCurrentIndex(0);
    // Rows left in the grid by the previous opening must not reach the fresh copy.
    showCopiedMonth();

    // Puts the full path into the label's tooltip. b_OKClick reads it back from there, so the
    // tooltip is the place where the file choice is kept, not just a hint.
    brov::editor::ShortenPath(qs(copy.forename_file), l_ChooseForenamesFile);
    brov::editor::ShortenPath(qs(copy.holiday_file), l_NationalHolidaysFile);

    // The four switches live in the check boxes while the dialog is open; the copy's own flags do
    // not follow them, and b_OKClick reads the boxes.
    ch_SundayLikeWeekday->setChecked(from.sunday_like_weekday);
    ch_DrawFrames->setChecked(from.draw_frames);
    ch_WeeksNumbers->setChecked(from.weeks_numbers);
    ch_OutsideNumbers->setChecked(from.outside_numbers);
}

// The three refreshes come before the first write to the theme. If one raises, for example because
// the selected picture cannot be read, the current theme is unchanged and the dialog stays open.
void Tf_Options::b_OKClick(QObject*)
{
    cb_FontsChange(this);
    cb_PicturesChange(this);
    // Stores the rows still in the grid into the copy. Without it, a picture name removed with
    // Delete could be missing from what is copied back.
    cb_HolidaysChange(this);

    ttheme& to = theme();
    ttheme& copy = edit_theme();
    // Takes over days, backgrounds and fonts. The theme's name is not written back by this or the
    // lines below.
    copyDaysAndFonts(copy, to);

    to.spare = copy.spare;
    to.picture_holiday = copy.picture_holiday;
    to.picture_left = copy.picture_left;

    to.forename_file = l_ChooseForenamesFile->toolTip().toStdString();
    to.holiday_file = l_NationalHolidaysFile->toolTip().toStdString();

    // Must follow the assignment of forename_file, since the main window reads the file named in
    // the current theme.
    reloadForenames();

    to.sunday_like_weekday = ch_SundayLikeWeekday->isChecked();
    to.draw_frames = ch_DrawFrames->isChecked();
    to.weeks_numbers = ch_WeeksNumbers->isChecked();
    to.outside_numbers = ch_OutsideNumbers->isChecked();

    accept();
}

void Tf_Options::b_SaveClick(QObject*)
{
    // The confirmation first; when it fails, nothing is saved.
    b_OKClick(b_OK);
    // The theme is already in use and the dialog accepted at this point, so an error while saving
    // does not take the changes back.
    f_Main->save_theme(files::writableConfigFile(), "opcje");
}

void Tf_Options::FormKeyDown(QObject*, int& Key, Qt::KeyboardModifiers)
{
    // During an edit in the grid Enter and Esc belong to the cell editor; acting on them here
    // would close the dialog in the middle of typing.
    if (sag_Holidays->isEditing())
        return;
    if (Key == 27)
        b_Cancel->click();
    else if (Key == 13)
        b_OK->click();
}

// Works in two halves: first the grid's rows go back into the month named by shown_month, then the
// month selected in the combo box is shown. Called with the same month still selected, it stores
// the rows, completes missing kinds and renews the colours, which is what b_OKClick and
// sag_HolidaysAfterEdit use it for.
void Tf_Options::cb_HolidaysChange(QObject*)
{
    ttheme& copy = edit_theme();
    if (shown_month != kNoMonth && shown_month < copy.day_table.size()) {
        auto& month = copy.day_table[shown_month];
        // Rows the grid does not hold are left alone.
        const size_t n = std::min(month.size(), static_cast<size_t>(std::max(0, sag_Holidays->rowCount() - 1)));
        // The header row is not a day: a grid of 32 rows gives days 1 to 31, stored at indices 0
        // to 30. The lower limit of 0 above keeps a grid without rows from becoming a huge
        // unsigned count.
        for (size_t i = 1; i <= n; ++i) {
            hol& day = month[i - 1];
            const int row = static_cast<int>(i);
            day.text = sag_Holidays->cell(1, row).toStdString();
            day.picture = sag_Holidays->cell(2, row).toStdString();
            // An emptied day loses its kind, or it would keep its holiday colour. A text that is
            // changed but not empty keeps it, so an edited day of kind "n" remains "n".
            if (sag_Holidays->cell(1, row).isEmpty())
                day.kind.clear();
        }
    }

    const int m = cb_Holidays->currentIndex();
    if (m < 0 || static_cast<size_t>(m) >= copy.day_table.size())
        return;
    auto& month = copy.day_table[static_cast<size_t>(m)];
    const int n = static_cast<int>(month.size());
    // The grid's rows are the copy's from here on, even when the Sunday test
    // below fails for a year without dates; until the month is shown whole,
    // none is named, so nothing goes back into the copy.
    shown_month = kNoMonth;
    sag_Holidays->clearCellProperties();
    sag_Holidays->setRowCount(n + 1);
    for (int d = 1; d <= n; ++d) {
        // A reference, so the kind filled in below is stored in the copy and later reaches the
        // theme; it is not only for display.
        hol& day = month[static_cast<size_t>(d - 1)];
        // A text without a kind is an own holiday. (Built from a char: assigning
        // the literal trips a false -Wrestrict warning of GCC 12.)
        if (!day.text.empty() && day.kind.empty())
            day.kind = std::string(1, 'u');
        sag_Holidays->setCell(0, d, QString::number(d));
        sag_Holidays->setCell(1, d, qs(day.text));
        sag_Holidays->setCell(2, d, qs(day.picture));
    }
    // The colours take a second pass, so all texts are in the grid before isSunday can raise.
    const int year = f_Main->year();
    for (int d = 1; d <= n; ++d) {
        const hol& day = month[static_cast<size_t>(d - 1)];
        // The kind wins over the weekday: a Sunday of kind "n" turns orange and one of kind "u"
        // lime; red is left for Sundays of neither kind. The month index is zero-based, so index 0
        // is passed on as month 1.
        brov::calendar::TColor color = isSunday(year, m + 1, d) ? brov::report::clRed : brov::report::clBtnFace;
        if (day.kind == "n")
            color = brov::editor::clOrange;
        else if (day.kind == "u")
            color = brov::editor::clLime;
        sag_Holidays->setCellColor(0, d, brov::report::toQColor(color));
    }
    // Named only now that the rows are complete; from here on the next call writes them back to
    // this month.
    shown_month = static_cast<uint8_t>(m);
    BGPictureRefresh(static_cast<uint8_t>(m));
}

void Tf_Options::sag_HolidaysDblClick(QObject*)
{
    // Set before the column test, and the background button uses the same dialog, so a double
    // click in any column also changes that button's start folder.
    opd_OpenPictureBG.initialDir = qs(files::programFolder() + "images/");
    if (sag_Holidays->col() != 2)
        return;
    if (!opd_OpenPictureBG.executeOpen(this))
        return;
    const std::string bare = copyPictureToTemp(opd_OpenPictureBG.fileName);
    const int row = sag_Holidays->row();
    ttheme& copy = edit_theme();
    // When no month is shown, shown_month is 255 and the size test keeps the name out of the copy.
    // The row test excludes the header.
    if (shown_month < copy.day_table.size() && row >= 1 &&
        static_cast<size_t>(row) <= copy.day_table[shown_month].size())
        copy.day_table[shown_month][static_cast<size_t>(row - 1)].picture = bare;
    // The cell has to match the copy, because the next write-back takes the picture name from
    // column 2 and would restore the old one.
    sag_Holidays->setCell(2, row, qs(bare));
}

void Tf_Options::sag_HolidaysKeyDown(QObject*, int& Key, Qt::KeyboardModifiers)
{
    // Key 46 is Delete. Only the cell is emptied here; the copy follows at the next write-back,
    // and the day's text and kind stay.
    if (sag_Holidays->col() == 2 && Key == 46)
        sag_Holidays->setCell(2, sag_Holidays->row(), QString());
}

void Tf_Options::sag_HolidaysAfterEdit(QObject*, int ACol, int ARow)
{
    ttheme& copy = edit_theme();
    if (sag_Holidays->cell(ACol, ARow).isEmpty() && shown_month < copy.day_table.size() && ARow >= 1 &&
        static_cast<size_t>(ARow) <= copy.day_table[shown_month].size())
        copy.day_table[shown_month][static_cast<size_t>(ARow - 1)].kind.clear();
    // Stores the finished edit and recolours the month at once. A text typed into empty row 5 goes
    // to index 4, gets the kind "u" and turns its day number lime.
    cb_HolidaysChange(nullptr);
}

// Returns a reference into the copy, so b_FontChangeClick can assign through it. The default case
// serves index 0 and also -1, when nothing is selected.
TFont& Tf_Options::selectedFont()
{
    ttheme& copy = edit_theme();
    switch (cb_Fonts->currentIndex()) {
    case 1: return copy.font_holiday;
    case 2: return copy.font_user_holiday;
    case 3: return copy.font_forenames;
    default: return copy.font_weekday;
    }
}

// Also a reference into the copy: the change and clear handlers write the picture name through it.
std::string& Tf_Options::selectedPicture()
{
    ttheme& copy = edit_theme();
    return cb_Pictures->currentIndex() == 1 ? copy.picture_holiday : copy.picture_left;
}

void Tf_Options::showFontPreview(const TFont& font)
{
    p_FontPreview->setFont(brov::editor::toQFont(font));
    p_FontPreview->setFontColor(brov::report::toQColor(font.color));
    // The title gives the stored size, while toQFont drops a minus sign: a size of -12 is drawn at
    // 12 points but titled with -12.
    gb_FontDescription->setTitle(qs(brov::format("%s, %d", font.name.c_str(), font.size)));
}

void Tf_Options::cb_FontsChange(QObject*)
{
    showFontPreview(selectedFont());
}

void Tf_Options::b_FontChangeClick(QObject*)
{
    TFont& font = selectedFont();
    fd_Fonts.font = brov::editor::toQFont(font);
    fd_Fonts.color = brov::report::toQColor(font.color);
    if (!fd_Fonts.execute(this))
        return;
    // The colour comes back as a plain RGB value, so a system colour in the theme is replaced by a
    // fixed one once the dialog is confirmed, even if only the face was changed.
    const TFont chosen = brov::editor::toTFont(fd_Fonts.font, fd_Fonts.color);
    showFontPreview(chosen);
    font = chosen;
}

void Tf_Options::cb_PicturesChange(QObject*)
{
    const std::string& name = selectedPicture();
    const QString path = brov::editor::findTempPicture(qs(name));
    // A name without a file in temp/ is no error: the preview and its title are just emptied. This
    // is also how a cleared picture disappears from view.
    if (path.isEmpty()) {
        i_PicturePreview->clear();
        gb_PictureDescription->setTitle(QString());
        return;
    }
    // A picture that cannot be read leaves the preview and its caption as they were.
    const QImage picture = brov::editor::loadEditorPicture(path);
    i_PicturePreview->setPicture(picture);
    gb_PictureDescription->setTitle(qs(brov::format("%s", files::extractFileName(name).c_str())));
}

void Tf_Options::b_PictureChangeClick(QObject*)
{
    opd_OpenPicture.initialDir = qs(files::programFolder() + "images/");
    if (!opd_OpenPicture.executeOpen(this))
        return;
    // The theme keeps the bare name only. The refresh below looks that name up in temp/, so the
    // preview shows the copied file and not the one chosen.
    selectedPicture() = copyPictureToTemp(opd_OpenPicture.fileName);
    cb_PicturesChange(nullptr);
}

void Tf_Options::b_PictureClearClick(QObject*)
{
    // Removes the name from the copy; a file already placed in temp/ stays there.
    selectedPicture().clear();
    cb_PicturesChange(nullptr);
}

void Tf_Options::BGPictureRefresh(uint8_t Month)
{
    // Month is zero-based. The test keeps 255 and other values past December from indexing the
    // backgrounds.
    if (Month < 12)
        l_BGPicutreName->setText(qs(edit_theme().bg[Month]));
}

void Tf_Options::b_SetBackgroundPictureClick(QObject*)
{
    // Taken from the combo box, not from shown_month, so a background can still be set when the
    // grid could not be completed for the year.
    const int m = cb_Holidays->currentIndex();
    if (m < 0 || m > 11)
        return;
    if (!opd_OpenPictureBG.executeOpen(this))
        return;
    // Goes straight into the copy, as backgrounds are not part of the grid and no write-back
    // touches them.
    edit_theme().bg[static_cast<size_t>(m)] = copyPictureToTemp(opd_OpenPictureBG.fileName);
    BGPictureRefresh(static_cast<uint8_t>(m));
}

void Tf_Options::b_ClearBGPictureClick(QObject*)
{
    const int m = cb_Holidays->currentIndex();
    if (m < 0 || m > 11)
        return;
    edit_theme().bg[static_cast<size_t>(m)].clear();
    BGPictureRefresh(static_cast<uint8_t>(m));
}

void Tf_Options::b_LoadNationalHolidaysClick(QObject*)
{
    widgets::FileDialog dialog = settingsFileDialog("hln", "National holidays (.hln)|*.hln");
    if (!dialog.executeOpen(this))
        return;
    const QString chosen = dialog.fileName;
    ttheme& copy = edit_theme();
    // Removes the national holidays already in the copy first, so those of the former file do not
    // remain beside the new ones.
    clearNationalHolidays(copy);
    brov::editor::ShortenPath(chosen, l_NationalHolidaysFile);
    // The load may end in an error after it has placed holidays (a formula
    // that does not parse is told once the rest is in): the grid shows the
    // copy all the same, or its old rows would go back into the copy.
    try {
        loadNationalHolidays(chosen.toStdString(), copy);
    } catch (...) {
        showCopiedMonth();
        // Passed on so that the guard around the handler still gets the error after the grid has
        // been renewed.
        throw;
    }
    showCopiedMonth();
}

void Tf_Options::b_ClearNationalHolidaysClick(QObject*)
{
    clearNationalHolidays(edit_theme());
    l_NationalHolidaysFile->setText(QString());
    // The tooltip must go too: b_OKClick takes the file name from it, and an empty one leaves the
    // theme without a holidays file.
    l_NationalHolidaysFile->setToolTip(QString());
    showCopiedMonth();
}

// Shows the selected month from the copy without storing the grid first. Needed after the copy has
// been changed directly: a plain cb_HolidaysChange would write the old rows over it and bring
// removed holidays back.
void Tf_Options::showCopiedMonth()
{
    shown_month = kNoMonth;
    cb_HolidaysChange(this);
}

void Tf_Options::sb_EditNationalHolidaysFileClick(QObject*)
{
    // Uses the path in the label, so a file that has been chosen but not yet confirmed can be
    // opened as well.
    openInTextEditor(l_NationalHolidaysFile->toolTip());
}

void Tf_Options::sb_ChooseForenameFileClick(QObject*)
{
    widgets::FileDialog dialog = settingsFileDialog("hlf", "Forenames (.hlf)|*.hlf");
    if (!dialog.executeOpen(this))
        return;
    // Only the label changes here; the forenames are read when b_OKClick has put the path into the
    // theme.
    brov::editor::ShortenPath(dialog.fileName, l_ChooseForenamesFile);
}

void Tf_Options::b_ClearForenameFileClick(QObject*)
{
    l_ChooseForenamesFile->setText(QString());
    l_ChooseForenamesFile->setToolTip(QString());
}

void Tf_Options::sb_EditForenameFileClick(QObject*)
{
    openInTextEditor(l_ChooseForenamesFile->toolTip());
}

std::string Tf_Options::zamien(std::string_view Word) const
{
    // Without a main window the year is 0, for which no date can be encoded, so only words that
    // need no date can then be expected to work.
    return brov::calendar::zamien(Word, f_Main ? f_Main->year() : 0);
}

std::string Tf_Options::wypelnij_linie(std::string_view Line) const
{
    return brov::calendar::wypelnij_linie(Line, f_Main ? f_Main->year() : 0);
}

void Tf_Options::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A spontaneous event comes from the window system, for instance when a minimised window is
    // restored. Running FormShow for it would overwrite the edits made so far.
    if (event->spontaneous())
        return;
    if (QScreen* screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        // frameGeometry includes the title bar and borders. On a free area of 1920 by 1040 at the
        // origin the centre is (959, 519), and a frame of 354 by 754 is moved to (782, 142).
        move(area.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
    }
    // The focus goes to the grid at the first opening only; later ones leave it where Qt puts it.
    if (!shownOnce_) {
        shownOnce_ = true;
        sag_Holidays->setFocus();
    }
    run(&Tf_Options::FormShow, this);
}

bool Tf_Options::eventFilter(QObject* watched, QEvent* event)
{
    // The box's resize can arrive through its own filter and the application's. The positions
    // depend only on the box's present size, so laying out twice gives the same result.
    if (watched == gb_Holidays && event->type() == QEvent::Resize)
        layoutHolidays();
    // Key preview: the form sees every key before the focused control, once
    // (at its first stop). Enter on a focused push button belongs to that
    // button. A key the form acted on goes no further, so Qt's own dialog keys
    // do not act a second time.
    if (auto key = widgets::previewKey(this, watched, event)) {
        if (auto* button = qobject_cast<QPushButton*>(key->target); button && key->code == 13) {
            button->click();
            return true;
        }
        // Read before the handler runs, so the decision below rests on the state in which the key
        // arrived. During an edit Enter and Esc are passed on, since the cell editor needs them to
        // finish or cancel.
        const bool editing = sag_Holidays->isEditing();
        widgets::guarded(this, [&] { FormKeyDown(this, key->code, key->modifiers); });
        if ((key->code == 13 || key->code == 27) && !editing)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}
