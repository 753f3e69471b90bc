// Qt's translations follow the interface language: Qt's own texts (dialog
// buttons, file and print dialogs) and the texts of our windows that no
// language file sets (the preview's tool bar, the font dialog), switched by the
// Language menu, also while a preview is open.

#include "MainWindowFixture.h"

#include "app/InterfaceTranslators.h"
#include "page/u_prints.h"
#include "platform/report/Preview.h"
#include "platform/report/PreviewWindow.h"
#include "platform/widgets/FontColorDialog.h"
#include "platform/widgets/QtDialogTexts.h"
#include "translation/FormTexts.h"

#include <QAbstractButton>
#include <QAbstractFileIconProvider>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QtTest/QTest>

#include <filesystem>

using brov::test::MainWindowTest;
namespace app = brov::app;

namespace {

// What a user reads in each language, for one text of Qt's and a few of ours.
struct Expected {
    const char* cancel;    // Qt's "Cancel" of dialog buttons and message boxes
    const char* lookIn;    // Qt's file dialog
    const char* zoomToFit; // the preview's tool bar
    const char* close;
    const char* pageOf;    // the preview's page counter, page 1 of 1
    const char* bold;      // the font dialog
    const char* effects;
    const char* black;     // its first colour
    QLocale::Language locale; // Qt's default locale, which names file types
};

constexpr Expected kEnglish{"Cancel", "Look in:", "Zoom to fit", "Close", "Page 1 of 1",
                            "Bold",   "Effects",  "Black",       QLocale::English};
constexpr Expected kSpanish{"Cancelar", "Ver en:", "Página entera", "Cerrar", "Página 1 de 1",
                            "Negrita",  "Efectos", "Negro",         QLocale::Spanish};
constexpr Expected kPolish{"Anuluj",      "Szukaj w:", "Cała strona", "Zamknij", "Strona 1 z 1",
                           "Pogrubienie", "Efekty",    "Czarny",      QLocale::Polish};

QString cancelButtonText()
{
    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    return box.button(QDialogButtonBox::Cancel)->text();
}

void expectQtTexts(const Expected& e, const char* where)
{
    SCOPED_TRACE(where);
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString::fromUtf8(e.cancel));
    EXPECT_EQ(cancelButtonText(), QString::fromUtf8(e.cancel));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QString::fromUtf8(e.lookIn));
    EXPECT_EQ(QLocale().language(), e.locale);
}

void expectFontDialogTexts(const Expected& e, const char* where)
{
    SCOPED_TRACE(where);
    brov::widgets::FontColorDialog dialog;
    EXPECT_EQ(dialog.bold->text(), QString::fromUtf8(e.bold));
    EXPECT_EQ(dialog.color->itemText(0), QString::fromUtf8(e.black));
    QStringList boxes;
    for (QGroupBox* box : dialog.findChildren<QGroupBox*>())
        boxes << box->title();
    EXPECT_TRUE(boxes.contains(QString::fromUtf8(e.effects))) << boxes.join(u',').toStdString();
}

void expectPreviewTexts(brov::report::PreviewWindow& w, const Expected& e, const char* where)
{
    SCOPED_TRACE(where);
    EXPECT_EQ(w.action(QStringLiteral("ZoomFit"))->text(), QString::fromUtf8(e.zoomToFit));
    EXPECT_EQ(w.action(QStringLiteral("Close"))->text(), QString::fromUtf8(e.close));
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("PageLabel"))->text(), QString::fromUtf8(e.pageOf));
}

class InterfaceTranslationTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        f_Print = new Tf_Print();
    }
    void TearDown() override
    {
        brov::report::closePreview();
        delete f_Print;
        f_Print = nullptr;
        MainWindowTest::TearDown();
    }
};

} // namespace

TEST(TranslationCode, OnlySpanishAndPolishHaveTranslations)
{
    struct Case {
        const char* name;
        const char* code;
    } cases[] = {{"espanol", "es"}, {"polski", "pl"}, {"english", ""}, {"deutsch", ""},
                 {"Espanol", ""},   {"", ""},         {"none", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(app::translationCode(QLatin1String(c.name)), QLatin1String(c.code)) << c.name;
}

TEST_F(MainWindowTest, QtsAndOurTextsFollowEveryPickOfTheLanguageMenu)
{
    // A Polish system without a recorded language starts in Polish.
    start();
    expectQtTexts(kPolish, "start");
    expectFontDialogTexts(kPolish, "start");

    struct Pick {
        QAction* item;
        const Expected& texts;
    } picks[] = {{f_Main->mi_espanol, kSpanish},
                 {f_Main->mi_english, kEnglish},
                 {f_Main->mi_polski, kPolish},
                 {f_Main->mi_espanol, kSpanish},
                 {f_Main->mi_espanol, kSpanish}};
    for (const auto& p : picks) {
        const std::string where = p.item->text().toStdString();
        p.item->trigger();
        expectQtTexts(p.texts, where.c_str());
        expectFontDialogTexts(p.texts, where.c_str());
        // The language change that Qt posts to every window leaves the texts
        // that the language file gave the forms as they are.
        const QString open = f_Main->a_Open->text();
        const QString cancel = f_Options->b_Cancel->text();
        QCoreApplication::processEvents();
        EXPECT_EQ(f_Main->a_Open->text(), open) << where;
        EXPECT_EQ(f_Options->b_Cancel->text(), cancel) << where;
    }
    EXPECT_TRUE(dialogs.messages.empty());
}

// Texts of Qt's dialogs that Qt's own catalogues leave English (the print
// dialog's duplex choice, renamed by Qt; a folder's type in the file list)
// come from our catalogues in the chosen language.
TEST_F(MainWindowTest, QtsDialogsLeaveNoEnglishOfTheirOwnCatalogues)
{
    start();
    struct Case {
        QAction* item;
        QStringList printing; // duplex group, its three choices, the page choice
        const char* folder;
    } const cases[] = {
        {f_Main->mi_espanol,
         {"Impresión a doble cara", "Desactivada", "Encuadernación por el lado largo",
          "Encuadernación por el lado corto", "Páginas"},
         "Carpeta"},
        {f_Main->mi_polski,
         {"Drukowanie dwustronne", "Wyłączone", "Zszycie wzdłuż dłuższej krawędzi", "Zszycie wzdłuż krótszej krawędzi",
          "Strony"},
         "Katalog"},
        {f_Main->mi_english,
         {"Double Sided Printing", "Off", "Long side binding", "Short side binding", "Pages"},
         "Folder"},
    };
    for (const auto& c : cases) {
        c.item->trigger();
        SCOPED_TRACE(c.item->text().toStdString());
        QPrinter printer;
        QPrintDialog dialog(&printer);
        QStringList printing;
        if (auto* duplex = dialog.findChild<QGroupBox*>(QStringLiteral("duplex")))
            printing << duplex->title();
        for (const char* name : {"noDuplex", "duplexLong", "duplexShort", "pagesRadioButton"})
            if (auto* button = dialog.findChild<QAbstractButton*>(QLatin1String(name)))
                printing << button->text();
        EXPECT_EQ(printing.join(" | ").toStdString(), c.printing.join(" | ").toStdString());
        EXPECT_EQ(QAbstractFileIconProvider().type(QFileInfo(QString::fromStdString(dir.str()))).toStdString(),
                  c.folder);
        // The rest of those texts, which only some dialogs show.
        if (c.item == f_Main->mi_english)
            continue;
        for (const auto& t : brov::widgets::qtDialogTexts())
            EXPECT_NE(QCoreApplication::translate(t.context, t.text.source, t.text.comment),
                      QString::fromUtf8(t.text.source))
                << t.context << ": " << t.text.source;
    }
}

TEST_F(MainWindowTest, TheRecordedLanguageGivesItsTranslationsAtStart)
{
    struct Case {
        const char* recorded;
        const Expected& texts;
    } cases[] = {{"english", kEnglish}, {"espanol", kSpanish}, {"polski", kPolish}};
    for (const auto& c : cases) {
        dir.write("config.ini", std::string("[main]\nlang=") + c.recorded + "\n");
        start();
        expectQtTexts(c.texts, c.recorded);
        delete f_Options;
        f_Options = nullptr;
        delete f_Main;
        f_Main = nullptr;
        // Closing the main window takes its translators away again.
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
        EXPECT_EQ(QLocale(), QLocale::system());
    }
}

TEST_F(MainWindowTest, AMissingLanguageFileKeepsTheTranslationsAsTheFormsKeepTheirTexts)
{
    start();
    f_Main->mi_espanol->trigger();
    std::filesystem::remove(dir.file("lang/english.lng"));
    f_Main->mi_english->trigger();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    expectQtTexts(kSpanish, "english.lng missing");
    EXPECT_EQ(f_Main->a_Open->text(), QStringLiteral("Abrir"));
}

TEST_F(MainWindowTest, WithoutOurTranslationFilesQtsOwnTextsStillFollow)
{
    std::filesystem::remove_all(dir.file("translations"));
    start();
    f_Main->mi_espanol->trigger();
    expectQtTexts(kSpanish, "espanol");
    expectFontDialogTexts({"", "", "", "", "", "Bold", "Effects", "Black", QLocale::Spanish}, "espanol");
}

namespace {

// A pick of the Language menu as the user makes it: the menu opened from the
// menu bar and the item clicked.
void pickFromLanguageMenu(QAction* item)
{
    QMenuBar* bar = f_Main->mm_Menu;
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(f_Main->mi_Language->menuAction()).center());
    QMenu* menu = f_Main->mi_Language;
    ASSERT_TRUE(menu->isVisible());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
}

// What the buttons of the preview's tool bar show for three of its commands.
QString toolBarButtons(brov::report::PreviewWindow& w)
{
    auto* bar = w.findChild<QToolBar*>(QStringLiteral("PreviewToolBar"));
    QStringList shown;
    for (const char* name : {"ZoomFit", "Print", "Close"}) {
        auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(w.action(QLatin1String(name))));
        shown << (button ? button->text() : QStringLiteral("(no button)"));
    }
    return shown.join(u'|');
}

// Printer set-up in Qt's own dialog, its options opened and the dialog cancelled.
void printerSetupWithOptionsCancelled(brov::report::PreviewWindow& w, brov::widgets::DialogSeam& scripted)
{
    brov::widgets::setDialogs(nullptr);
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        for (QPushButton* b : dialog->findChildren<QPushButton*>())
            if (b->text().contains(QLatin1String(">>")))
                b->click();
        dialog->reject();
    });
    w.action(QStringLiteral("PrinterSetup"))->trigger();
    brov::widgets::setDialogs(&scripted);
}

} // namespace

// The buttons of an open preview's tool bar speak the language picked as soon
// as the pick is made, in each preview of a run, also after Qt's printer
// dialog has been used.
TEST_F(InterfaceTranslationTest, AnOpenPreviewsToolBarButtonsFollowEachPickOfTheLanguageMenu)
{
    start();
    struct Pick {
        QAction* item;
        const char* buttons;
    } const picks[] = {
        {f_Main->mi_espanol, "Página entera|Imprimir|Cerrar"},
        {f_Main->mi_english, "Zoom to fit|Print|Close"},
        {f_Main->mi_polski, "Cała strona|Drukuj|Zamknij"},
        {f_Main->mi_english, "Zoom to fit|Print|Close"},
        {f_Main->mi_espanol, "Página entera|Imprimir|Cerrar"},
    };
    for (int preview = 1; preview <= 3; ++preview) {
        SCOPED_TRACE("preview " + std::to_string(preview));
        withPreview([&](brov::report::PreviewWindow& w) {
            if (preview == 2)
                printerSetupWithOptionsCancelled(w, dialogs);
            for (const auto& p : picks) {
                pickFromLanguageMenu(p.item);
                EXPECT_EQ(toolBarButtons(w).toStdString(), p.buttons) << "at once after " << p.item->text().toStdString();
                QCoreApplication::processEvents();
                EXPECT_EQ(toolBarButtons(w).toStdString(), p.buttons) << "later, after " << p.item->text().toStdString();
            }
            EXPECT_EQ(w.findChild<QToolBar*>(QStringLiteral("PreviewToolBar"))->windowTitle(),
                      QStringLiteral("Vista previa"));
            EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("PageLabel"))->text(), QStringLiteral("Página 1 de 1"));
            // The caption is the report's title whatever the language.
            EXPECT_EQ(w.windowTitle(), QStringLiteral(" b"));
        });
    }
}

// Each pick tells an open window of the change once: it retranslates at once,
// and not again when the event loop runs.
TEST_F(InterfaceTranslationTest, EachPickOfTheLanguageMenuReachesAnOpenWindowOnce)
{
    struct Window : QWidget {
        int changes = 0;
        void changeEvent(QEvent* event) override
        {
            if (event->type() == QEvent::LanguageChange)
                ++changes;
            QWidget::changeEvent(event);
        }
    };
    start();
    Window window;
    window.show();
    QCoreApplication::processEvents();
    for (QAction* item : {f_Main->mi_espanol, f_Main->mi_english, f_Main->mi_polski}) {
        SCOPED_TRACE(item->text().toStdString());
        window.changes = 0;
        pickFromLanguageMenu(item);
        EXPECT_EQ(window.changes, 1) << "at once";
        QCoreApplication::processEvents();
        EXPECT_EQ(window.changes, 1) << "once the event loop has run";
    }
}

TEST_F(InterfaceTranslationTest, APreviewOpenedAfterAPickSpeaksThatLanguage)
{
    start();
    f_Main->mi_espanol->trigger();
    withPreview([](brov::report::PreviewWindow& w) { expectPreviewTexts(w, kSpanish, "espanol"); });
    f_Main->mi_english->trigger();
    withPreview([](brov::report::PreviewWindow& w) { expectPreviewTexts(w, kEnglish, "english"); });
}
