// The interface language: chosen at start from the configuration file or the
// system, picked from the Language menu, its file missing, and the shipped
// language files against the live forms.

#include "MainWindowFixture.h"

#include "LanguageProbe.h"

#include "app/LanguageChoice.h"
#include "platform/settings/IniFile.h"
#include "platform/text/Text.h"
#include "translation/FormTexts.h"
#include "translation/LanguageFile.h"

#include <QAction>
#include <QComboBox>
#include <QFont>
#include <QFontMetrics>
#include <QMenu>
#include <QMenuBar>
#include <QHelpEvent>
#include <QPushButton>
#include <QToolTip>

#include <filesystem>
#include <optional>

using brov::test::MainWindowTest;
namespace app = brov::app;
namespace translation = brov::translation;

namespace {

// The walk goes on after the first ticked item, so a second one fails the test. The result is
// nullptr when nothing is ticked.
QAction* ticked()
{
    QAction* found = nullptr;
    for (QAction* a : f_Main->mi_Language->actions())
        if (a->isChecked()) {
            EXPECT_EQ(found, nullptr) << "two items ticked";
            found = a;
        }
    return found;
}

QString tickedName()
{
    QAction* a = ticked();
    return a ? a->objectName() : QStringLiteral("none");
}

// A name that is not found fails the test but gives an empty text, so the remaining checks still
// run.
QString text(QWidget* form, const char* name)
{
    QObject* o = form->findChild<QObject*>(QLatin1String(name));
    EXPECT_NE(o, nullptr) << name;
    return o ? brov::test::captionOf(o) : QString();
}

const char* const kShipped[] = {"english", "espanol", "polski"};

} // namespace

// The language decides and the country does not: Spanish in Mexico gives espanol, while Catalan in
// Spain gives english.
TEST(SystemLanguage, SpanishAndPolishHaveTheirFilesAndEveryOtherLanguageIsEnglish)
{
    struct Case {
        QLocale locale;
        const char* name;
    } cases[] = {
        {QLocale(QLocale::Spanish, QLocale::Spain), "espanol"},
        {QLocale(QLocale::Spanish, QLocale::Mexico), "espanol"},
        {QLocale(QStringLiteral("es_AR")), "espanol"},
        {QLocale(QLocale::Polish, QLocale::Poland), "polski"},
        {QLocale(QLocale::English, QLocale::UnitedStates), "english"},
        {QLocale(QLocale::German, QLocale::Germany), "english"},
        {QLocale(QLocale::Catalan, QLocale::Spain), "english"},
        {QLocale::c(), "english"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(app::systemLanguageName(c.locale), c.name) << c.locale.name().toStdString();
}

TEST(SystemLanguage, ATestLocaleStandsInUntilItIsTakenBack)
{
    app::setSystemLocale(QLocale(QLocale::Polish, QLocale::Poland));
    EXPECT_EQ(app::systemLocale().language(), QLocale::Polish);
    app::setSystemLocale(std::nullopt);
    EXPECT_EQ(app::systemLocale(), QLocale::system());
}

// The pattern is read once from left to right. In "%%s%s" the first two characters become "%", the
// "s" after them is plain text, and only the last "%s" takes "<1>". With two arguments a third
// "%s" stays as it is, and so does a lone "%" at the end.
TEST(MessagePattern, OnlyPercentSAndPercentPercentAreFilledIn)
{
    struct Case {
        const char* pattern;
        const char* filled;
    } cases[] = {
        {"Brak pliku: %s%s", "Brak pliku: <1><2>"},
        {"%s then %s then %s", "<1> then <2> then %s"},
        {"100%% %s", "100% <1>"},
        {"%d %n %x %", "%d %n %x %"},
        {"%%s%s", "%s<1>"},
        {"no arguments used", "no arguments used"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(app::fillPattern(QString::fromUtf8(c.pattern), {"<1>", "<2>"}), QString::fromUtf8(c.filled))
            << c.pattern;
}

// Each row is a whole run, from start to close, in the same folder. A recorded "none" follows the
// system just as no configuration does, while any other name is looked for as a file, even if no
// menu item carries it. When that file is missing the built-in Polish texts stay, www_lang is
// empty and one message appears. The rows with "English" need a file system that tells upper from
// lower case.
TEST_F(MainWindowTest, TheStartChoosesTheRecordedLanguageOrElseTheSystems)
{
    struct Case {
        const char* what;
        const char* recorded;  // nullptr: no configuration file
        const char* extraFile; // a language file to add under lang/
        QLocale::Language system;
        const char* tick;     // the ticked item, or "none"
        const char* january;  // the first month name afterwards
        const char* www;      // www_lang afterwards
        bool message;         // the missing-file message shown
        const char* recordedAfterClose;
    } cases[] = {
        {"no configuration on a Polish system", nullptr, nullptr, QLocale::Polish, "none", "Styczeń", "pl", false,
         nullptr},
        {"no configuration on a Spanish system", nullptr, nullptr, QLocale::Spanish, "none", "Enero", "es", false,
         nullptr},
        {"no configuration on a German system", nullptr, nullptr, QLocale::German, "none", "January", "en", false,
         nullptr},
        {"recorded none", "none", nullptr, QLocale::Spanish, "none", "Enero", "es", false, "none"},
        {"recorded espanol", "espanol", nullptr, QLocale::Polish, "mi_espanol", "Enero", "es", false, "espanol"},
        {"recorded english", "english", nullptr, QLocale::Polish, "mi_english", "January", "en", false, "english"},
        {"recorded in another case, its file there", "English", "English", QLocale::Polish, "none", "January", "en",
         false, "English"},
        {"recorded in another case, no such file", "English", nullptr, QLocale::Polish, "none", "Styczeń", "",
         true, "English"},
        {"a recorded name no item carries", "klingon", "klingon", QLocale::Polish, "none", "January", "en", false,
         "klingon"},
        {"recorded empty", "", nullptr, QLocale::Polish, "none", "Styczeń", "", true, ""},
    };
    for (const auto& c : cases) {
        // The configuration of the row before would otherwise decide the language of a row that is
        // meant to have none.
        std::filesystem::remove(dir.file("config.ini"));
        // An empty name still writes the key, which is a different case from nullptr: the last row
        // expects the missing-file message, not the system's language.
        if (c.recorded)
            dir.write("config.ini", std::string("[main]\r\nlang=") + c.recorded + "\r\n");
        // The added file is a copy of the English one, so "January" on a Polish system shows that
        // it was applied.
        if (c.extraFile)
            dir.write(std::string("lang/") + c.extraFile + ".lng", shipped("data/lang/english.lng"));
        app::setSystemLocale(QLocale(c.system));
        dialogs.messages.clear();

        // The configuration, the language files and the locale have to be in place before this
        // call, because the start makes its choice from them.
        start();
        EXPECT_EQ(tickedName(), c.tick) << c.what;
        EXPECT_EQ(f_Main->cb_month->item(0)->text(), QString::fromUtf8(c.january)) << c.what;
        EXPECT_EQ(f_Main->www_lang, c.www) << c.what;
        EXPECT_EQ(dialogs.messages.size(), c.message ? 1u : 0u) << c.what;
        // Dropping the three characters of "mi_" leaves the expected text, "polski" for mi_polski,
        // so the language names read the same whichever file was applied.
        for (const char* item : {"mi_english", "mi_espanol", "mi_polski"})
            EXPECT_EQ(text(f_Main, item), QString(item).mid(3)) << c.what;

        f_Main->close();
        // An empty optional means that there is no configuration file, while "<no key>" means that
        // there is one without the key.
        std::optional<std::string> after;
        if (brov::files::fileExists(dir.file("config.ini")))
            after = brov::settings::IniFile(dir.file("config.ini")).readString("main", "lang", "<no key>");
        if (c.recordedAfterClose)
            EXPECT_EQ(after, std::optional<std::string>(c.recordedAfterClose)) << c.what;
        else
            EXPECT_EQ(after, std::nullopt) << c.what;

        // The next row's start sets both forms up afresh, so the old ones go first and their
        // global pointers are cleared rather than left dangling.
        delete f_Options;
        f_Options = nullptr;
        delete f_Main;
        f_Main = nullptr;
        // The row that records "English" without a file comes right after one that adds
        // English.lng, and it would find that file if it stayed.
        if (c.extraFile)
            std::filesystem::remove(dir.file(std::string("lang/") + c.extraFile + ".lng"));
    }
}

// The menu is used four times on the same live forms. English comes round again after Spanish to
// show that no Spanish text is left behind, and Polish comes last so that the result can be
// compared with the texts the forms started with.
TEST_F(MainWindowTest, TheLanguageMenuSwitchesEveryFormAndBackToTheBuiltInTexts)
{
    start();
    // This has to be taken before the first item is triggered, as it is the reference for the
    // comparison after the loop.
    const auto builtIn = brov::test::formTexts(f_Main);
    for (QAction* a : {f_Main->mi_english, f_Main->mi_espanol, f_Main->mi_polski})
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();

    struct Case {
        // A pointer to member lets a row name its menu item, which the loop then looks up in the
        // live f_Main.
        QAction* Tf_Main::*item;
        const char* www;
        const char* file;
        const char* newAction;
        const char* preview;
        const char* language;
        const char* december;
    } cases[] = {
        {&Tf_Main::mi_english, "en", "File", "New", "Print preview", "Language", "December"},
        {&Tf_Main::mi_espanol, "es", "Archivo", "Nuevo", "Vista previa de impresión", "Idioma", "Diciembre"},
        {&Tf_Main::mi_english, "en", "File", "New", "Print preview", "Language", "December"},
        {&Tf_Main::mi_polski, "pl", "Plik", "Nowy", "Podgląd wydruku", "Language", "Grudzień"},
    };
    for (const auto& c : cases) {
        QAction* item = f_Main->*c.item;
        item->trigger();
        const std::string what = item->text().toStdString();
        EXPECT_EQ(ticked(), item) << what;
        EXPECT_EQ(f_Main->www_lang, c.www) << what;
        EXPECT_EQ(f_Main->windowTitle(), "Brovantide") << what;
        EXPECT_EQ(f_Main->mi_File->title(), QString::fromUtf8(c.file)) << what;
        EXPECT_EQ(f_Main->a_New->text(), QString::fromUtf8(c.newAction)) << what;
        EXPECT_EQ(text(f_Main, "Nowy1"), QString::fromUtf8(c.newAction)) << what;
        EXPECT_EQ(f_Main->b_PrintPreview->text(), QString::fromUtf8(c.preview)) << what;
        // The Polish row expects "Language" here as well, the same title as in English.
        EXPECT_EQ(f_Main->mi_Language->title(), QString::fromUtf8(c.language)) << what;
        EXPECT_EQ(f_Main->cb_month->item(11)->text(), QString::fromUtf8(c.december)) << what;
        // The menu belongs to f_Main, so this checks that the options form is reached too. Items
        // count from 0, which makes December number 11.
        EXPECT_EQ(f_Options->cb_Holidays->itemText(11), QString::fromUtf8(c.december)) << what;
        // Rewriting the items must not move the selection: applyKeepingSelection puts the saved
        // row back, or selects row 0 if there was none.
        EXPECT_EQ(f_Main->cb_month->currentRow(), 0) << what;
        EXPECT_EQ(text(f_Main, "mi_english"), "english") << what;
        EXPECT_EQ(text(f_Main, "mi_espanol"), "espanol") << what;
        EXPECT_EQ(text(f_Main, "mi_polski"), "polski") << what;
    }
    EXPECT_EQ(brov::test::differences(builtIn, brov::test::formTexts(f_Main)), "");
    EXPECT_TRUE(dialogs.messages.empty());

    f_Main->close();
    // The language recorded is the last one picked.
    EXPECT_EQ(brov::settings::IniFile(dir.file("config.ini")).readString("main", "lang", ""), "polski");
}

// The failed choice still moves the tick, lang_file and the language recorded at closing. The
// texts of the form and www_lang stay those of the language in use before.
TEST_F(MainWindowTest, PickingALanguageWhoseFileIsMissingSaysSoAndChangesNothingElse)
{
    start();
    // The file goes only after the start, so the menu item is already there and can still be
    // picked.
    std::filesystem::remove(dir.file("lang/english.lng"));
    const auto before = brov::test::formTexts(f_Main);
    f_Main->mi_english->trigger();

    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].icon, QMessageBox::NoIcon);
    EXPECT_EQ(dialogs.messages[0].caption, "Brovantide");
    // The message is in Polish although English was picked, since no English text was ever loaded.
    // The break before the path is "\n\r", in that order.
    EXPECT_EQ(dialogs.messages[0].text, QString::fromUtf8("Brak pliku z wybraną wersją językową: \n\r") +
                                            QString::fromStdString(dir.file("lang/english.lng")));
    EXPECT_EQ(f_Main->lang_file, QString::fromStdString(dir.file("lang/english.lng")));
    EXPECT_EQ(brov::test::differences(before, brov::test::formTexts(f_Main)), "");
    EXPECT_EQ(f_Main->www_lang, "pl");
    EXPECT_EQ(ticked(), f_Main->mi_english);
    // The wait cursor must not stay behind when there is no file to apply.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // A folder of that name is no language file either.
    std::filesystem::create_directories(dir.file("lang/english.lng"));
    // The item is already ticked, yet picking it again makes a new attempt, so a second message
    // joins the first.
    f_Main->mi_english->trigger();
    EXPECT_EQ(dialogs.messages.size(), 2u);

    f_Main->close();
    EXPECT_EQ(brov::settings::IniFile(dir.file("config.ini")).readString("main", "lang", ""), "english");
}

// The probe notes the cursor and the redrawing state it meets when its text is set, which cannot
// be seen once the menu action has returned.
TEST_F(MainWindowTest, TheFileIsAppliedUnderTheWaitCursorWithEachFormHeldOff)
{
    start();
    // A widget without a parent is a top-level window, and the name beginning with "f_" makes
    // applicationForms pick it up beside the real forms.
    QWidget form;
    form.setObjectName("f_Probe");
    // kindOf goes by the class name without its namespace, so this class counts as a static text.
    // The form owns it and deletes it.
    auto* probe = new probe::TStaticText(&form);
    probe->setObjectName("st_Probe");

    f_Main->mi_espanol->trigger();
    // One entry means that the text was set exactly once, with the wait cursor on; the next check
    // adds that the form's redrawing was off at that moment.
    EXPECT_EQ(probe->cursors, QList<Qt::CursorShape>{Qt::WaitCursor});
    EXPECT_EQ(probe->redrawing, QList<bool>{false});
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // RedrawLock turns redrawing on again only where it was on before, as it was for both forms.
    EXPECT_TRUE(form.updatesEnabled());
    EXPECT_TRUE(f_Main->updatesEnabled());

    std::filesystem::remove(dir.file("lang/polski.lng"));
    f_Main->mi_polski->trigger();
    EXPECT_EQ(probe->cursors.size(), 1) << "a missing file is not applied";
}

// Each file is checked for its code page and a few sample values, then for every key that
// languageKeys lists. As that list is built by the same steps that apply a file, a control added
// to a form is covered without a change here.
TEST_F(MainWindowTest, ShippedFilesHoldEveryKeyTheFormsReadInTheirCodePages)
{
    f_Main = new Tf_Main();
    f_Options = new Tf_Options();
    struct Case {
        const char* file;
        int charset;
        const char* www;
        const char* sampleKey;
        const char* sample;
    } cases[] = {
        {"english", 0, "en", "a_PrintPreview", "Print preview"},
        {"espanol", 0, "es", "b_PrintPreview", "Vista previa de impresión"},
        {"polski", 238, "pl", "a_PrintPreview", "Podgląd wydruku"},
    };
    for (const auto& c : cases) {
        const std::string path = std::string(BROV_SOURCE_DIR) + "/data/lang/" + c.file + ".lng";
        const std::string bytes = shipped(std::string("data/lang/") + c.file + ".lng");
        // This can fail only for polski, the one file whose charset is not 0. Plain ASCII is valid
        // UTF-8 too, so the same demand would reject an English file without accents.
        EXPECT_FALSE(brov::text::isValidUtf8(bytes) && c.charset != 0) << c.file << " is not in its code page";
        EXPECT_NE(bytes.find("\r\n"), std::string::npos) << c.file;
        const brov::settings::IniFile lng = translation::openLanguageFile(path);
        // The default of -1 keeps a missing key from passing as charset 0.
        EXPECT_EQ(lng.readInteger("main", "charset", -1), c.charset) << c.file;
        EXPECT_EQ(lng.readString("main", "www", ""), c.www) << c.file;
        EXPECT_EQ(lng.readString("f_Main", c.sampleKey, ""), c.sample) << c.file;
        EXPECT_NE(lng.readString("messages", "msg_LangFileMissing", "").find("%s%s"), std::string::npos) << c.file;

        for (QWidget* form : translation::applicationForms())
            for (const auto& k : translation::languageKeys(form)) {
                const std::string where = std::string(c.file) + ": " + k.section.toStdString() + "/" +
                                          k.key.toStdString();
                EXPECT_TRUE(k.reachable) << where << " cannot be set on its control";
                if (k.section == "h") {
                    // A hint the form has built in needs its translation; a
                    // control driven by an action shows the action's.
                    if (!brov::test::hintOf(k.component).isEmpty() && !translation::isLinkedToAction(k.component)) {
                        EXPECT_TRUE(lng.valueExists("h", k.key.toStdString())) << where;
                    }
                } else if (translation::kindOf(k.component) != translation::Kind::Edit) {
                    // Edit boxes are let off, since a missing key leaves their text as it is.
                    // Labels fall back in the same way but must still have their key, and so must
                    // lists.
                    EXPECT_TRUE(lng.valueExists(k.section.toStdString(), k.key.toStdString())) << where;
                }
            }
    }
}

// The forms are built directly, without the start, so their first texts are those built into them.
// Applying the Polish file has to give the same texts again.
TEST_F(MainWindowTest, PolskiGivesTheFormsTheirBuiltInTextsAgain)
{
    f_Main = new Tf_Main();
    f_Options = new Tf_Options();
    f_Main->setThemeCaption(QString()); // as the start leaves it
    const QList<QWidget*> forms = translation::applicationForms();
    // Without at least these two forms the loops below could pass while comparing little or
    // nothing.
    ASSERT_GE(forms.size(), 2);
    QList<QMap<QString, QString>> before;
    for (QWidget* f : forms)
        before << brov::test::formTexts(f);
    // The same list is passed on, so before[i] and forms[i] stay the same form.
    translation::ApplyLanguageFile(std::string(BROV_SOURCE_DIR) + "/data/lang/polski.lng", forms);
    for (int i = 0; i < forms.size(); ++i) {
        const auto after = brov::test::formTexts(forms[i]);
        for (auto it = before[i].begin(); it != before[i].end(); ++it) {
            // Hints the forms leave empty may be given by the file.
            if (it.key().endsWith(" hint") && it.value().isEmpty())
                continue;
            // A text that has vanished reads as empty here, so it fails unless it was empty
            // before. Texts that exist only afterwards are not looked at.
            EXPECT_EQ(after.value(it.key()), it.value()) << it.key().toStdString();
        }
    }
}

TEST_F(MainWindowTest, TheMainWindowsTextsFitItInEveryLanguage)
{
    // The widths below depend on the font, so the substitute is named before the start builds the
    // forms.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    start();
    for (const char* lang : kShipped) {
        // This overload takes its forms from applicationForms and bypasses the menu, so neither
        // the tick nor the recorded language plays a part.
        translation::ApplyLanguageFile(dir.file(std::string("lang/") + lang + ".lng"));
        QPushButton* b = f_Main->b_PrintPreview;
        // The text needs more than 8 pixels to spare: on a button 100 wide it may take up to 91,
        // as 91 + 8 is 99.
        EXPECT_LT(b->fontMetrics().horizontalAdvance(b->text()) + 8, b->width()) << lang;
        EXPECT_LE(f_Main->mm_Menu->sizeHint().width(), f_Main->width()) << lang;
        // Each entry of the menu bar has to carry a menu, since its menu() is used unchecked.
        for (QAction* menu : f_Main->mm_Menu->actions())
            EXPECT_LE(menu->menu()->sizeHint().width(), 300) << lang << " " << menu->text().toStdString();
    }
}

TEST_F(MainWindowTest, TheMainWindowsControlsKeepTheirHintsButShowNone)
{
    start();
    f_Main->mi_english->trigger();
    QPushButton* b = f_Main->b_PrintPreview;
    EXPECT_EQ(b->toolTip(), "Opens the print preview") << "a linked button takes its action's hint";
    // The event is sent straight to the button, so the test needs neither a mouse pointer nor the
    // tooltip delay. It takes the position twice, within the button and on the screen.
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), b->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(b, &help);
    EXPECT_FALSE(QToolTip::isVisible());
}
