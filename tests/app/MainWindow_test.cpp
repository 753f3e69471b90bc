/*
 * Drives the real main window through start-up, menus, year changes, holiday files, closing and
 * window activation, and compares its public state with fixed values. Tests call start()
 * themselves, because files that the start reads have to be in the temporary program folder first.
 * Setting the year's text runs the window's own handler, which resizes February and reloads the
 * national holidays. Error boxes arrive as entries in dialogs.messages, where their count and text
 * are checked. Month and day indexes count from 0.
 */
#include "MainWindowFixture.h"

#include "platform/widgets/ErrorGuard.h"
#include "platform/widgets/SpinEdit.h"

#include "UrlCatcher.h"

#include "calendar/default_forenames.h"

#include <QComboBox>
#include <QDate>
#include <QDesktopServices>
#include <QMessageBox>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include <functional>

using brov::test::MainWindowTest;

TEST_F(MainWindowTest, StartShowsNextYearJanuaryAndTheDefaultTheme)
{
    start();
    EXPECT_EQ(f_Main->windowTitle(), "Brovantide");
    EXPECT_EQ(f_Main->centralWidget()->size(), QSize(279, 425));
    EXPECT_EQ(f_Main->year(), QDate::currentDate().year() + 1);
    EXPECT_EQ(f_Main->cb_month->currentRow(), 0);
    EXPECT_EQ(f_Main->cb_month->count(), 12);
    EXPECT_EQ(f_Main->cb_month->item(9)->text(), "Październik");
    EXPECT_EQ(QApplication::focusWidget(), f_Main->cb_month);
    ASSERT_EQ(f_Main->theme.day_table.size(), 12u);
    EXPECT_EQ(f_Main->theme.picture_holiday, "bv_rose.emf");
    EXPECT_EQ(f_Options->cb_Holidays->count(), 12);
}

TEST_F(MainWindowTest, ComponentsCarryTheirNamesAndTags)
{
    start();
    for (const char* name : {"ToolBar1", "gb_Main", "se_year", "cb_month", "b_PrintPreview", "ToolButton1",
                             "ToolButton4", "ToolButton10", "mm_Menu", "pm_Calendar"})
        EXPECT_NE(f_Main->findChild<QObject*>(QLatin1String(name)), nullptr) << name;
    for (const char* name : {"N1", "N2", "N3", "mi_english", "mi_espanol", "mi_polski"}) {
        auto* o = f_Main->findChild<QObject*>(QLatin1String(name));
        ASSERT_NE(o, nullptr) << name;
        // A missing property reads as an invalid QVariant, whose toInt() is 0, so an object
        // without a tag fails here too.
        EXPECT_EQ(o->property("tag").toInt(), 100) << name;
    }
    // children() lists the buttons in the order they were added, which puts ToolButton7 ahead of
    // ToolButton6. The name filter drops the toolbar's other children, such as its layout.
    QStringList order;
    for (QObject* child : f_Main->ToolBar1->children())
        if (child->objectName().startsWith("ToolButton"))
            order << child->objectName();
    EXPECT_EQ(order.join(','), "ToolButton1,ToolButton2,ToolButton3,ToolButton4,ToolButton5,ToolButton7,"
                               "ToolButton6,ToolButton8,ToolButton9,ToolButton10");
}

TEST_F(MainWindowTest, YearChangesResizeFebruary)
{
    start();
    // 1900 divides by 100 but not by 400, so it has 28 days. $7E8 is hexadecimal: 7*256 + 14*16 +
    // 8 = 2024, a leap year. The empty text follows 2027, so its 29 shows that text which is no
    // number also resizes the month instead of keeping the last 28.
    struct Case {
        const char* text;
        size_t february;
    } cases[] = {{"2028", 29}, {"2027", 28}, {"", 29}, {"20x", 29}, {"1900", 28}, {"$7E8", 29}};
    for (const auto& c : cases) {
        f_Main->se_year->setText(QString::fromUtf8(c.text));
        EXPECT_EQ(f_Main->theme.day_table[1].size(), c.february) << c.text;
        EXPECT_EQ(f_Main->edit_theme.day_table[1].size(), c.february) << c.text;
    }
    f_Main->se_year->setText("2028");
    // Index 28 is 29 February. 2029 cuts the month to 28 entries and the text goes with the last
    // one; stepping back to 2028 adds a fresh, empty entry.
    f_Main->theme.day_table[1][28].text = "Leap";
    f_Main->se_year->stepBy(1);
    EXPECT_EQ(f_Main->se_year->text(), "2029");
    f_Main->se_year->stepBy(-1);
    EXPECT_EQ(f_Main->theme.day_table[1][28].text, "");
}

TEST_F(MainWindowTest, ClosingRecordsOnlyATickedLanguage)
{
    // The test ticks no language before the first close, so this file must come back byte for
    // byte, capital letter and line ends included.
    dir.write("config.ini", "[main]\r\nlang=English\r\n");
    dir.write("lang/English.lng", shipped("data/lang/english.lng"));
    start();
    f_Main->close();
    EXPECT_EQ(dir.read("config.ini"), "[main]\r\nlang=English\r\n");

    // start() overwrites both pointers without deleting, so a second start in one test has to
    // remove the first pair of windows itself, in the order TearDown uses.
    delete f_Options;
    f_Options = nullptr;
    delete f_Main;
    f_Main = nullptr;
    start();
    f_Main->mi_espanol->setChecked(true);
    dir.write("temp/holidays.ini", "x");
    f_Main->close();
    EXPECT_EQ(dir.read("config.ini"), "[main]\r\nlang=espanol\r\n");
    EXPECT_FALSE(brov::files::fileExists(dir.file("temp/holidays.ini")));
    EXPECT_FALSE(brov::files::fileExists(dir.file("temp/bv_rose.emf")));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(MainWindowTest, NewResetsTheThemeAndCaption)
{
    start();
    f_Main->theme.day_table[0][0].text = "own";
    f_Main->od_Load.fileName = "/x/a.hol";
    f_Main->setThemeCaption(f_Main->od_Load.fileName);
    EXPECT_EQ(f_Main->windowTitle(), "Brovantide - a.hol");
    f_Main->a_New->trigger();
    EXPECT_EQ(f_Main->theme.day_table[0][0].text, "");
    EXPECT_EQ(f_Main->od_Load.fileName, "");
    EXPECT_EQ(f_Main->windowTitle(), "Brovantide");
}

TEST_F(MainWindowTest, ABadColourInTheConfigurationIsShownAndTheWindowGoesOn)
{
    // Has to be written before start(), which reads the colour. The failed conversion costs one
    // message but must not cut the set-up short, hence the check for twelve months.
    dir.write("config.ini", "[font_holiday]\r\ncolor=nocolour\r\n");
    start();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "'nocolour' is not a valid integer value.");
    EXPECT_EQ(dialogs.messages[0].caption, "Brovantide");
    EXPECT_EQ(f_Main->theme.day_table.size(), 12u);
}

TEST_F(MainWindowTest, AboutAndWebLinks)
{
    start();
    f_Main->mi_About->trigger();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].caption, "O Programie...");
    QStringList lines = dialogs.messages[0].text.split('\n');
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[0], "Wersja: 1.70");
    EXPECT_TRUE(lines[2].startsWith("Uwagi i sugestie: "));
    EXPECT_EQ(lines[3], "");
    EXPECT_EQ(lines[5], "  hiszpański - Ebrin Soltavo");

    EXPECT_EQ(f_Main->www_lang, "pl");
    // An empty language drops out of the address. Since base ends with a slash and the tutorial's
    // path brings its own, the first expected address has two in a row.
    f_Main->www_lang.clear();
    UrlCatcher catcher;
    // While this is set, https addresses go to the catcher's open slot and no browser starts. It
    // is unset before the ASSERTs below, because a failed ASSERT leaves the test at once and would
    // skip the call.
    QDesktopServices::setUrlHandler("https", &catcher, "open");
    f_Main->a_HelpOnline->trigger();
    f_Main->www_lang = "es";
    f_Main->mi_Www->trigger();
    f_Main->a_HelpOnline->trigger();
    QDesktopServices::unsetUrlHandler("https");
    const QString base = QLatin1String(Tf_Main::kSiteAddress);
    ASSERT_TRUE(base.endsWith('/'));
    ASSERT_EQ(catcher.urls.size(), 3);
    EXPECT_EQ(catcher.urls[0].toString(), base + "/tutorial.php");
    EXPECT_EQ(catcher.urls[1].toString(), base + "es");
    EXPECT_EQ(catcher.urls[2].toString(), base + "es/tutorial.php");
}

TEST_F(MainWindowTest, StartReadsTheForenamesFileOverTheBuiltInTable)
{
    // B3 is ł in Windows-1250, and the text is expected back as UTF-8. The literal is split there
    // because the following a is a hex digit and would join the escape. Sections and keys count
    // from 1: 31= in [12] is forenames[11][30], and its empty value replaces the built-in one.
    dir.write("holidays/default.hlf", "[1]\r\n1=Mieczys\xB3" "awa\r\n[12]\r\n31=\r\n");
    start();
    EXPECT_EQ(f_Main->forenames[0][0], "Mieczysława");
    EXPECT_EQ(f_Main->forenames[11][30], "");
    // 10 June is not in the file and keeps its built-in entry. The next check makes sure that this
    // did not just compare two empty strings.
    EXPECT_EQ(f_Main->forenames[5][9], std::string(brov::calendar::default_forenames[5][9]));
    EXPECT_FALSE(f_Main->forenames[5][9].empty());
}

TEST_F(MainWindowTest, TypingAYearRecomputesTheNationalHolidays)
{
    dir.write("holidays/t.hln", "[1]\r\nexpr=@_eastersunday+1\r\nname=Poniedzia\xB3" "ek\r\n");
    start();
    f_Main->theme.holiday_file = dir.file("holidays/t.hln");
    f_Main->theme.day_table[0][0] = {"", "Own", "u"};
    // Each keystroke is a year of its own: "2", "20", "202", "2025".
    for (const char* text : {"2", "20", "202", "2025"})
        f_Main->se_year->setText(text);
    // Easter Sunday 2025 is 20 April, so +1 gives the 21st, index [3][20]. In 2026 Easter is 5
    // April: the holiday moves to [3][5] and the old day must be cleared.
    EXPECT_EQ(f_Main->theme.day_table[3][20].kind, "n");
    EXPECT_EQ(f_Main->theme.day_table[3][20].text, "Poniedziałek");
    f_Main->se_year->setText("2026");
    EXPECT_EQ(f_Main->theme.day_table[3][20].kind, "");
    EXPECT_EQ(f_Main->theme.day_table[3][5].text, "Poniedziałek");
    EXPECT_EQ(f_Main->theme.day_table[0][0].text, "Own");
    EXPECT_TRUE(dialogs.messages.empty());

    // A year without an Easter ends the handler with the error box.
    f_Main->se_year->setText("10000");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "Invalid argument to date encode.");

    // A named file that does not exist clears them all.
    f_Main->se_year->setText("2026");
    // The return to 2026 has just loaded the holiday again from t.hln, so there is something to
    // clear. The new path takes effect with the next year change.
    f_Main->theme.holiday_file = dir.file("holidays/gone.hln");
    f_Main->se_year->setText("2027");
    for (const auto& month : f_Main->theme.day_table)
        for (const auto& day : month)
            EXPECT_NE(day.kind, "n");
    // The editor's copy is never touched by a year change.
    for (const auto& month : f_Main->edit_theme.day_table)
        for (const auto& day : month)
            EXPECT_TRUE(day.kind.empty());
}

TEST_F(MainWindowTest, ABrokenFormulaIsToldOnceWhileAYearIsTyped)
{
    dir.write("holidays/t.hln", "[1]\r\nexpr=@_eastersunday+\r\nname=Bad\r\n"
                                "[2]\r\nexpr=@_eastersunday+1\r\nname=Monday\r\n");
    const std::string path = dir.file("holidays/t.hln");
    start();
    f_Main->theme.holiday_file = path;
    for (const char* text : {"2", "20", "202", "2025"})
        f_Main->se_year->setText(text);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    // The fixture's system is Polish.
    EXPECT_EQ(dialogs.messages[0].text.toStdString(),
              "Nieprawidłowa formuła święta w pliku " + path + ", sekcja [1]: @_eastersunday+");
    EXPECT_EQ(f_Main->theme.day_table[3][20].text, "Monday") << "what can be loaded is";
    // The editor loads through the same loader: the file has been told of.
    brov::widgets::guarded(f_Main, [] { f_Main->LoadNationalHolidays(f_Main->theme.holiday_file, f_Main->edit_theme); });
    EXPECT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(f_Main->edit_theme.day_table[3][20].text, "Monday");
}

TEST_F(MainWindowTest, TheBrokenFormulaReportSpeaksTheInterfaceLanguage)
{
    start();
    struct Case {
        QAction* item;
        const char* file;
        const char* text; // before the file's path and after it
        const char* rest;
    } const cases[] = {
        {f_Main->mi_english, "holidays/en.hln", "Invalid holiday formula in ", ", section [2]: 1+"},
        {f_Main->mi_espanol, "holidays/es.hln", "Fórmula de festivo no válida en ", ", sección [2]: 1+"},
        {f_Main->mi_polski, "holidays/pl.hln", "Nieprawidłowa formuła święta w pliku ", ", sekcja [2]: 1+"},
    };
    // Each language has a file of its own because a faulty file is reported only once: with one
    // shared path the later rounds would show no message.
    for (const auto& c : cases) {
        dir.write(c.file, "[1]\r\nm=1\r\nd=1\r\nname=New Year\r\n[2]\r\nexpr=1+\r\nname=Bad\r\n");
        c.item->trigger();
        dialogs.messages.clear();
        brov::widgets::guarded(f_Main, [&] { f_Main->LoadNationalHolidays(dir.file(c.file), f_Main->edit_theme); });
        ASSERT_EQ(dialogs.messages.size(), 1u) << c.file;
        EXPECT_EQ(dialogs.messages[0].text.toStdString(), c.text + dir.file(c.file) + c.rest);
    }
}

namespace {

// The program's active window becomes w (none: another application is active),
// after what the platform had still to say about showing windows.
void activate(QWidget* w)
{
    QApplication::processEvents();
    QApplication::setActiveWindow(w);
}

} // namespace

TEST_F(MainWindowTest, ComingBackFromAnotherWindowOfTheProgramFocusesTheMonthList)
{
    start();
    ASSERT_EQ(QApplication::focusWidget(), f_Main->cb_month) << "at start";
    // The year field keeps the focus only if no other window of the program was active in between.
    // The last case repeats the first after the editor and the box, so a record of them that
    // outlived the return would show up as focus on the month list.
    struct Case {
        const char* name;
        std::function<void()> away; // what is active meanwhile
        QWidget* focused;           // the focus once the main window is active again
    } cases[] = {
        {"another application", [] { activate(nullptr); }, f_Main->se_year},
        {"the editor",
         [] {
             f_Options->show();
             activate(f_Options);
             f_Options->hide();
         },
         f_Main->cb_month},
        {"the editor, then another application",
         [] {
             f_Options->show();
             activate(f_Options);
             activate(nullptr);
             f_Options->hide();
         },
         f_Main->cb_month},
        {"a message box that is gone",
         [] {
             // On the heap and opened with show(), not exec(), so that it can be deleted before
             // the main window is active again. The box must count even though it no longer exists
             // by then.
             auto* box = new QMessageBox(QMessageBox::Information, "Brovantide", "text");
             box->show();
             activate(box);
             delete box;
         },
         f_Main->cb_month},
        {"another application after the editor had been", [] { activate(nullptr); }, f_Main->se_year},
    };
    for (const auto& c : cases) {
        f_Main->se_year->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), f_Main->se_year) << c.name;
        c.away();
        activate(f_Main);
        EXPECT_EQ(QApplication::focusWidget(), c.focused) << c.name;
    }
}
