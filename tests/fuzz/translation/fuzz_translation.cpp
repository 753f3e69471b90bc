// Any bytes as a language file, applied to a small offscreen form with a
// component of every class the files know: nothing may crash, lists keep their
// items and selections stay inside them, and the single-value reader agrees
// with the file.

#include "fuzz/FuzzInputFile.h"
#include "translation/LanguageFile.h"

#include "translation/FixtureControls.h"

#include "platform/widgets/ActionLink.h"
#include "platform/widgets/LabelEffect.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The parent goes last, after any other constructor arguments, as Qt's constructors expect:
// named<QTableWidget>(page, "sg_Table", 4, 3) calls QTableWidget(4, 3, page). The parent owns the
// result, so the returned pointer must not be deleted.
template <typename T, typename P, typename... Args>
T* named(P* parent, const char* name, Args&&... args)
{
    T* o = new T(std::forward<Args>(args)..., parent);
    o->setObjectName(QLatin1String(name));
    return o;
}

// The two windows with their children. The pointers are borrowed from the Qt parents and kept for
// the checks that run after a language file has been applied.
struct Forms {
    QMainWindow main;
    QWidget other;
    QComboBox* combo;
    QListWidget* list;
    QTabBar* bar;
    QTableWidget* table;
    fixture::TStringGrid* grid;
    fixture::TRadioGroup* radio;

    Forms()
    {
        main.setObjectName("f_Main");
        other.setObjectName("f_Options");
        other.setProperty("tag", 100);
        auto* client = new QWidget(&main);
        main.setCentralWidget(client);
        auto* action = named<QAction>(&main, "a_New");
        action->setText("Nowy");
        QMenu* file = main.menuBar()->addMenu("Plik");
        file->setObjectName("mi_File");
        // A menu and the action that shows it in the menu bar are separate objects, so each gets
        // the name.
        file->menuAction()->setObjectName("mi_File");
        auto* item = named<QAction>(file, "Nowy1");
        file->addAction(item);
        brov::widgets::linkAction(item, action);
        // Comes after a_New has been created, because widgets() looks that action up by name to
        // link a button to it.
        widgets(client);
        named<QLabel>(&other, "l_Year")->setText("2026");
        named<QPushButton>(&other, "b_OK");
        auto* kept = named<QLabel>(&other, "l_Kept");
        kept->setProperty("tag", 100);
    }

    void widgets(QWidget* client)
    {
        auto* tabs = named<QTabWidget>(client, "PageControl1");
        // Created without a parent; addTab hands it to the tab widget.
        auto* page = new QWidget;
        page->setObjectName("ts_Main");
        tabs->addTab(page, "Główne");
        named<QLabel>(page, "l_Label");
        named<QLineEdit>(page, "e_Edit");
        named<QCheckBox>(page, "ch_Check");
        named<QRadioButton>(page, "rb_Radio");
        named<QGroupBox>(page, "gb_Main");
        named<QToolButton>(page, "ToolButton9");
        named<fixture::TSpeedButton>(page, "sb_Speed");
        named<fixture::TStaticText>(page, "st_Static");
        named<fixture::TPanel>(page, "p_FontPreview");
        named<brov::widgets::TLabelEffect>(page, "le_Effect");
        auto* button = named<QPushButton>(page, "b_PrintPreview");
        brov::widgets::linkAction(button, main.findChild<QAction*>("a_New"));
        combo = named<QComboBox>(page, "cb_Holidays");
        list = named<QListWidget>(page, "cb_month");
        bar = named<QTabBar>(page, "tc_Tabs");
        // The checks after each input rely on these sizes: 12 entries in both lists, then 3 tabs,
        // 2 radio items and a table of 4 rows by 3 columns. Change them together.
        for (int i = 0; i < 12; ++i) {
            combo->addItem(QString::number(i));
            list->addItem(QString::number(i));
        }
        for (int i = 0; i < 3; ++i)
            bar->addTab(QString::number(i));
        auto* tree = named<QTreeWidget>(page, "tv_Tree");
        auto* root = new QTreeWidgetItem(tree, {"a"});
        new QTreeWidgetItem(root, {"a1"});
        new QTreeWidgetItem(tree, {"b"});
        radio = named<fixture::TRadioGroup>(page, "rg_Radio");
        radio->setItems({"x", "y"});
        table = named<QTableWidget>(page, "sg_Table", 4, 3);
        grid = named<fixture::TStringGrid>(page, "sag_Holidays", 3, 32);
    }
};

// Aborts, so the fuzzer records the input as a crash; unlike assert, it also works in builds with
// NDEBUG.
void check(bool ok)
{
    if (!ok)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // QApplication keeps references to argc and argv, so both must live as long as it does.
    static int argc = 1;
    static char name[] = "fuzz_translation";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        // Must be set before the constructor runs, which is when Qt chooses its platform plugin.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    (void)app;
    // Built once, after the application object that widgets require, and never deleted. The forms
    // therefore carry what earlier inputs did to them, and the checks below must hold after any
    // sequence of files, not just on fresh forms.
    static Forms* forms = new Forms;
    const std::string& path = brov::test::writeFuzzInput("fuzz-translation", data, size);

    brov::translation::ApplyLanguageFile(path, {&forms->main, &forms->other});

    check(forms->combo->count() == 12 && forms->list->count() == 12 && forms->bar->count() == 3);
    check(forms->combo->currentIndex() >= 0 && forms->combo->currentIndex() < 12);
    // A QListWidget has no current row after its items are added, so this also demands that
    // applying the file selects one, whatever the file holds.
    check(forms->list->currentRow() >= 0 && forms->list->currentRow() < 12);
    check(forms->table->rowCount() == 4 && forms->table->columnCount() == 3);
    check(forms->grid->outside == 0);
    check(forms->radio->items().size() == 2);
    // Painting must be enabled again once the file has been applied.
    check(forms->main.updatesEnabled() && forms->other.updatesEnabled());
    // A property that was never set reads as 0 and passes.
    const int charset = forms->main.property("charset").toInt();
    check(charset >= 0 && charset < 256);

    std::string www;
    // With 'r' the value, or the default "en", lands in www and must equal what the file reader
    // returns for the same key. With 'R' the variable must keep its content, hence the marker text
    // "same".
    brov::translation::IniValue(path, "main", "www", "en", 'r', www);
    check(www == brov::translation::openLanguageFile(path).readString("main", "www", "en"));
    std::string untouched = "same";
    brov::translation::IniValue(path, "main", "www", "en", 'R', untouched);
    check(untouched == "same");
    return 0;
}
