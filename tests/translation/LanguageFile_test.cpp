// Language files applied to small live forms: the defaults of every class, the
// list, grid and radio-group values, hints, tags, character sets and code
// pages, action links, and the single-value access.

#include "translation/LanguageFile.h"

#include "FixtureControls.h"
#include "FormTexts.h"
#include "TempDir.h"

#include "platform/widgets/ActionLink.h"
#include "platform/widgets/LabelEffect.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace brov;
using brov::translation::ApplyLanguageFile;

namespace {

// A component created with its parent (passed last, as Qt's classes take it).
template <typename T, typename P, typename... Args>
T* named(P* parent, const char* name, Args&&... args)
{
    // The extra arguments go before the parent: named<QTableWidget>(&form, "sg_Table", 3, 3)
    // becomes new QTableWidget(3, 3, &form). The parent owns the result, so callers don't delete
    // it.
    T* o = new T(std::forward<Args>(args)..., parent);
    o->setObjectName(QLatin1String(name));
    return o;
}

// googletest builds a new fixture for each test, so each has its own directory. Within one test,
// apply uses the name test.lng every time.
class LanguageFileTest : public ::testing::Test {
protected:
    test::TempDir dir;

    // Writes a language file (bytes as given) and returns its path.
    std::string file(const std::string& bytes, const std::string& name = "test.lng")
    {
        dir.write(name, bytes);
        return dir.file(name);
    }
    // The forms must be built and named beforehand, because keys are matched to components by
    // object name.
    void apply(const std::string& bytes, const QList<QWidget*>& forms)
    {
        ApplyLanguageFile(file(bytes), forms);
    }
};

// A form with one component of each class that has a text of its own.
struct ClassesForm {
    // The pointers below belong to the Qt object tree under this window and are valid only as long
    // as it lives.
    QMainWindow form;
    QTabWidget* tabs;
    QWidget* ts_Page;
    QMenu* mi_Menu;
    QAction* mi_Item;
    QAction* a_Action;

    // Each component starts with a text of its own, so a kept text can be told from an emptied
    // one.
    ClassesForm()
    {
        form.setObjectName("f_Test");
        form.setWindowTitle("Form");
        auto* client = new QWidget(&form);
        form.setCentralWidget(client);
        tabs = named<QTabWidget>(client, "PageControl1");
        // Created without a parent because addTab hands the page to the tab widget's inner stack,
        // where captionOf finds the tab text.
        ts_Page = new QWidget;
        ts_Page->setObjectName("ts_Page");
        tabs->addTab(ts_Page, "Tab");
        named<QLabel>(client, "l_Label")->setText("Label");
        named<fixture::TPanel>(client, "p_Panel")->setCaption("Panel");
        named<QLineEdit>(client, "e_Edit")->setText("Edit");
        named<widgets::TLabelEffect>(client, "le_Effect")->setText("Effect");
        named<QCheckBox>(client, "ch_Check")->setText("Check");
        named<QRadioButton>(client, "rb_Radio")->setText("Radio");
        named<QGroupBox>(client, "gb_Group")->setTitle("Group");
        named<fixture::TSpeedButton>(client, "sb_Speed")->setText("Speed");
        named<QToolButton>(client, "tb_Tool")->setText("Tool");
        named<fixture::TStaticText>(client, "st_Static")->setText("Static");
        named<QPushButton>(client, "b_Button")->setText("Button");
        mi_Menu = form.menuBar()->addMenu("Menu");
        mi_Menu->setObjectName("mi_Menu");
        mi_Item = mi_Menu->addAction("Item");
        mi_Item->setObjectName("mi_Item");
        a_Action = named<QAction>(&form, "a_Action");
        a_Action->setText("Action");
    }

    // findChild searches all levels, so it also finds the tab page, the menu and the menu item. A
    // wrong name fails the test here and gives a null string instead of a null pointer access.
    QString text(const char* name)
    {
        QObject* o = form.findChild<QObject*>(QLatin1String(name));
        EXPECT_NE(o, nullptr) << name;
        return o ? test::captionOf(o) : QString();
    }
};

} // namespace

// With its key present each component takes the new text. Without it, the label, panel, edit,
// effect label and action keep what they show, while the other components and the form's caption
// become empty.
TEST_F(LanguageFileTest, EachClassTakesItsKeyAndFallsBackByItsOwnRule)
{
    struct Case {
        const char* name;
        const char* missing; // after a file without the key
    } cases[] = {
        {"ts_Page", ""},        {"l_Label", "Label"},   {"p_Panel", "Panel"},   {"e_Edit", "Edit"},
        {"le_Effect", "Effect"}, {"ch_Check", ""},      {"mi_Menu", ""},        {"mi_Item", ""},
        {"rb_Radio", ""},       {"gb_Group", ""},       {"sb_Speed", ""},       {"tb_Tool", ""},
        {"st_Static", ""},      {"b_Button", ""},       {"a_Action", "Action"},
    };
    {
        // Each block builds its own form, since applying a file changes the texts the fallback
        // rules start from.
        ClassesForm f;
        std::string body = "[f_Test]\r\nf_Test=Translated form\r\n";
        // Gives every component a line such as "l_Label=New l_Label", so a text that lands on the
        // wrong component shows in the comparison.
        for (const auto& c : cases)
            body += std::string(c.name) + "=New " + c.name + "\r\n";
        apply(body, {&f.form});
        EXPECT_EQ(f.form.windowTitle(), "Translated form");
        for (const auto& c : cases)
            EXPECT_EQ(f.text(c.name), QString("New ") + c.name) << c.name;
    }
    {
        // A file that does not exist lacks every key.
        ClassesForm f;
        ApplyLanguageFile(dir.file("missing.lng"), {&f.form});
        EXPECT_EQ(f.form.windowTitle(), "");
        for (const auto& c : cases)
            EXPECT_EQ(f.text(c.name), QString::fromUtf8(c.missing)) << c.name;
        // The character set is 1 when no charset can be read.
        EXPECT_EQ(f.form.property("charset").toInt(), 1);
    }
}

// An empty value is not a missing key. l_Label and a_Action would keep their texts without a key,
// but are emptied by "l_Label="; p_Panel has no line and stays.
TEST_F(LanguageFileTest, AKeyWithAnEmptyValueEmptiesEvenACurrentText)
{
    ClassesForm f;
    apply("[f_Test]\r\nl_Label=\r\na_Action=\r\n", {&f.form});
    EXPECT_EQ(f.text("l_Label"), "");
    EXPECT_EQ(f.text("a_Action"), "");
    EXPECT_EQ(f.text("p_Panel"), "Panel");
}

// Texts replace items index by index until either side runs out, and the number of items stays the
// same. Eleven texts on twelve months set items 0 to 10 and leave item 11 as "Grudzień"; a
// thirteenth text has no item and is dropped.
TEST_F(LanguageFileTest, ListsTakeTheirItemsByTheListRule)
{
    const char* months[] = {"Styczeń", "Luty", "Marzec", "Kwiecień", "Maj", "Czerwiec",
                            "Lipiec", "Sierpień", "Wrzesień", "Październik", "Listopad", "Grudzień"};
    // In a raw string \n stays a backslash and an n, which is the separator inside a value. A real
    // line break would end the key's line.
    const std::string twelve = R"(Jan\nFeb\nMar\nApr\nMay\nJun\nJul\nAug\nSep\nOct\nNov\nDec)";
    const std::string eleven = R"(Jan\nFeb\nMar\nApr\nMay\nJun\nJul\nAug\nSep\nOct\nNov)";
    struct Case {
        const char* what;
        std::string value; // empty: no key
        const char* december;
        const char* january;
    } cases[] = {
        {"twelve texts", twelve, "Dec", "Jan"},
        {"thirteen texts: the last is dropped", twelve + R"(\nExtra)", "Dec", "Jan"},
        {"eleven texts: December stays", eleven, "Grudzień", "Jan"},
        {"a trailing separator changes nothing after it", eleven + R"(\n)", "Grudzień", "Jan"},
        {"no key", "", "Grudzień", "Styczeń"},
    };
    for (const auto& c : cases) {
        QWidget form;
        form.setObjectName("f_Test");
        auto* list = named<QListWidget>(&form, "cb_month");
        auto* combo = named<QComboBox>(&form, "cb_Holidays");
        auto* bar = named<QTabBar>(&form, "tc_Tabs");
        for (const char* m : months) {
            list->addItem(QString::fromUtf8(m));
            combo->addItem(QString::fromUtf8(m));
            bar->addTab(QString::fromUtf8(m));
        }
        std::string body = "[f_Test]\r\n";
        // An empty value here leaves the three keys out, so the file holds only the section
        // header.
        if (!c.value.empty())
            body += "cb_month=" + c.value + "\r\ncb_Holidays=" + c.value + "\r\ntc_Tabs=" + c.value + "\r\n";
        apply(body, {&form});
        // The casts give the three pointers one common type, without which the braced list has no
        // element type to deduce.
        for (QObject* o : {static_cast<QObject*>(list), static_cast<QObject*>(combo), static_cast<QObject*>(bar)}) {
            QStringList items = test::itemsOf(o);
            // Stops the test on a wrong count, because items[11] below would read past a shorter
            // list.
            ASSERT_EQ(items.size(), 12) << c.what;
            EXPECT_EQ(items[0], QString::fromUtf8(c.january)) << c.what << " " << o->objectName().toStdString();
            EXPECT_EQ(items[11], QString::fromUtf8(c.december)) << c.what << " " << o->objectName().toStdString();
        }
    }
}

// Replacing the texts must not move the selection. Where nothing is selected the first item
// becomes selected, even without a key, unless the list is empty and stays at -1.
TEST_F(LanguageFileTest, ListsKeepTheirSelectionAndOneWithoutSelectsItsFirstItem)
{
    // The case with row 256 of 300 guards the index width: cut to one byte, 256 would become 0 and
    // look like the first item rule.
    struct Case {
        const char* what;
        int items;
        int selected; // -1: none
        bool key;
        int after;
    } cases[] = {
        {"fifth item stays", 12, 4, true, 4},
        {"fifth item stays without a key", 12, 4, false, 4},
        {"no selection: first item", 12, -1, true, 0},
        {"no selection and no key: first item", 12, -1, false, 0},
        {"an empty list stays without selection", 0, -1, true, -1},
        {"a selection past 255 stays", 300, 256, true, 256},
        {"no selection in a long list: first item", 300, -1, true, 0},
    };
    for (const auto& c : cases) {
        QWidget form;
        form.setObjectName("f_Test");
        auto* list = named<QListWidget>(&form, "lb_List");
        auto* combo = named<QComboBox>(&form, "cb_Combo");
        auto* bar = named<QTabBar>(&form, "tc_Tabs");
        for (int i = 0; i < c.items; ++i) {
            list->addItem(QString::number(i));
            combo->addItem(QString::number(i));
            bar->addTab(QString::number(i));
        }
        list->setCurrentRow(c.selected);
        // A combo box selects its first entry by itself when it is filled, so the cases without a
        // selection have to clear it.
        combo->setCurrentIndex(c.selected);
        bar->setCurrentIndex(c.selected);
        // The handlers are connected after the setup, so they count only what happens while the
        // file is applied. The count must be 0 even where the selection goes from -1 to 0.
        int heard = 0;
        QObject::connect(combo, &QComboBox::currentIndexChanged, [&] { ++heard; });
        QObject::connect(list, &QListWidget::currentRowChanged, [&] { ++heard; });
        QObject::connect(bar, &QTabBar::currentChanged, [&] { ++heard; });
        // "\\n" puts a backslash and an n into the file, so each list gets the two texts a and b.
        // In the empty lists they find no item.
        apply(c.key ? "[f_Test]\r\nlb_List=a\\nb\r\ncb_Combo=a\\nb\r\ntc_Tabs=a\\nb\r\n" : "[f_Test]\r\n", {&form});
        EXPECT_EQ(list->currentRow(), c.after) << c.what;
        EXPECT_EQ(combo->currentIndex(), c.after) << c.what;
        EXPECT_EQ(bar->currentIndex(), c.after) << c.what;
        EXPECT_EQ(heard, 0) << c.what << ": a change handler ran";
    }
}

// Nodes are numbered depth first, whatever their level: a, a1, a2, b. They take A, A1, an empty
// text and B, and "surplus" has no fifth node to go to. The empty part between two separators
// counts, so it clears a2 and B still reaches b.
TEST_F(LanguageFileTest, TreeNodesAreCountedOverTheWholeTree)
{
    QWidget form;
    form.setObjectName("f_Test");
    auto* tree = named<QTreeWidget>(&form, "tv_Tree");
    // Giving the tree or another item as parent inserts the node there and hands over its
    // ownership.
    auto* a = new QTreeWidgetItem(tree, {"a"});
    new QTreeWidgetItem(a, {"a1"});
    new QTreeWidgetItem(a, {"a2"});
    new QTreeWidgetItem(tree, {"b"});
    apply("[f_Test]\r\ntv_Tree=A\\nA1\\n\\nB\\nsurplus\r\n", {&form});
    EXPECT_EQ(test::itemsOf(tree).join('|'), "A|A1||B");
}

// Text before \r goes to the title and the rest, split at \n, to the buttons. Without \r the whole
// value is items and the title stays. "\rSmall" has nothing before the separator, so the title is
// emptied; its single item changes the first button and leaves "Big".
TEST_F(LanguageFileTest, RadioGroupsTakeACaptionOnlyBeforeAColumnSeparator)
{
    struct Case {
        const char* what;
        const char* value;
        const char* caption;
        const char* items;
    } cases[] = {
        {"caption and items", R"(Size\rSmall\nLarge)", "Size", "Small|Large"},
        {"no separator keeps the caption", R"(Small\nLarge)", "Sizes", "Small|Large"},
        {"separator first empties the caption", R"(\rSmall)", "", "Small|Big"},
        {"no key changes nothing", nullptr, "Sizes", "Little|Big"},
    };
    for (const auto& c : cases) {
        QWidget form;
        form.setObjectName("f_Test");
        auto* group = named<fixture::TRadioGroup>(&form, "rg_Size");
        group->setTitle("Sizes");
        group->setItems({"Little", "Big"});
        // The null check comes first because a std::string can't be built from a null pointer.
        apply(c.value ? std::string("[f_Test]\r\nrg_Size=") + c.value + "\r\n" : "[f_Test]\r\n", {&form});
        EXPECT_EQ(group->title(), QString::fromUtf8(c.caption)) << c.what;
        EXPECT_EQ(group->items().join('|'), QString::fromUtf8(c.items)) << c.what;
    }
}

// A value is split at \r into columns and each column at \n into rows. In "\r\nDay one" column 0
// is empty and keeps "Lp."; column 1 has an empty text for row 0, which keeps "Święta", and "Day
// one" for row 1.
TEST_F(LanguageFileTest, GridsTakeTheirCellsColumnByColumn)
{
    struct Case {
        const char* what;
        const char* value;
        const char* row0;
        const char* row1;
    } cases[] = {
        {"three headers", R"(No.\rHolidays\rPicture)", "No.|Holidays|Picture", "1|x|y"},
        {"a column part starting with a cell separator sets row 1", R"(\r\nDay one)", "Lp.|Święta|Rysunek",
         "1|Day one|y"},
        {"a fourth column is not shown", R"(a\rb\rc\rd)", "a|b|c", "1|x|y"},
        {"no key", nullptr, "Lp.|Święta|Rysunek", "1|x|y"},
    };
    for (const auto& c : cases) {
        QWidget form;
        form.setObjectName("f_Test");
        // QTableWidget takes rows before columns and TStringGrid columns before rows. Both numbers
        // are 3, so the two grids match; other sizes would need the arguments swapped.
        auto* table = named<QTableWidget>(&form, "sg_Table", 3, 3);
        auto* grid = named<fixture::TStringGrid>(&form, "sag_Holidays", 3, 3);
        // Only two of the three rows are filled; the last one has no table items.
        const char* start[2][3] = {{"Lp.", "Święta", "Rysunek"}, {"1", "x", "y"}};
        for (int r = 0; r < 2; ++r)
            for (int col = 0; col < 3; ++col) {
                // setItem takes the row first and owns the new item, while setCell takes the
                // column first.
                table->setItem(r, col, new QTableWidgetItem(QString::fromUtf8(start[r][col])));
                grid->setCell(col, r, QString::fromUtf8(start[r][col]));
            }
        std::string body = "[f_Test]\r\n";
        if (c.value)
            body += std::string("sg_Table=") + c.value + "\r\nsag_Holidays=" + c.value + "\r\n";
        apply(body, {&form});
        // Joins the three cells of a row through either reader below. Both readers take the column
        // first, which hides the differing order of the two controls.
        auto row = [](auto cell, int r) { return QStringList{cell(0, r), cell(1, r), cell(2, r)}.join('|'); };
        // A table cell without an item gives a null pointer and is read as empty.
        auto tableCell = [&](int col, int r) { return table->item(r, col) ? table->item(r, col)->text() : QString(); };
        auto gridCell = [&](int col, int r) { return grid->cell(col, r); };
        EXPECT_EQ(row(tableCell, 0), QString::fromUtf8(c.row0)) << c.what;
        EXPECT_EQ(row(tableCell, 1), QString::fromUtf8(c.row1)) << c.what;
        EXPECT_EQ(row(gridCell, 0), QString::fromUtf8(c.row0)) << c.what;
        EXPECT_EQ(row(gridCell, 1), QString::fromUtf8(c.row1)) << c.what;
        // The grid counts each write beyond its edges. The fourth column in "a\rb\rc\rd" must
        // therefore be dropped before setCell is called, not left for the grid to ignore.
        EXPECT_EQ(grid->outside, 0) << c.what;
    }
}

// One line in [h] serves both controls named gb_Main, while captions come from each form's own
// section. With no section for f_Options, its group box has an empty title but still gets the
// hint.
TEST_F(LanguageFileTest, HintsComeFromOneSectionForEveryForm)
{
    QWidget main, options;
    main.setObjectName("f_Main");
    options.setObjectName("f_Options");
    auto* gbMain = named<QGroupBox>(&main, "gb_Main");
    auto* gbOptions = named<QGroupBox>(&options, "gb_Main");
    auto* grid = named<QWidget>(&options, "sag_Holidays");
    grid->setToolTip("Znak * na początku linii");
    auto* action = named<QAction>(&main, "a_New");
    // Set through the link functions, so that the hint is an explicit one and not Qt's fallback to
    // the action's text.
    widgets::setActionHint(action, "Nowy temat");
    auto* menu = named<QMenu>(&main, "mi_File");
    // A menu takes no hint: the file has a line for mi_File in [h], and this text must still be
    // there afterwards.
    menu->setToolTip("menu hint");

    apply("[h]\r\ngb_Main=The main group\r\na_New=New theme\r\nmi_File=not for menus\r\n"
          "[f_Main]\r\ngb_Main=Own caption\r\n",
          {&main, &options});
    EXPECT_EQ(gbMain->toolTip(), "The main group");
    EXPECT_EQ(gbOptions->toolTip(), "The main group");
    EXPECT_EQ(gbMain->title(), "Own caption");
    EXPECT_EQ(gbOptions->title(), "");
    EXPECT_EQ(grid->toolTip(), "Znak * na początku linii") << "a missing hint keeps the built-in one";
    EXPECT_EQ(widgets::actionHint(action), "New theme");
    // The hint must also arrive in the ordinary tooltip, which is what Qt shows for the action.
    EXPECT_EQ(action->toolTip(), "New theme");
    EXPECT_EQ(menu->toolTip(), "menu hint");
}

// On a component, tag 100 holds back both caption and hint. On a form it protects only the form's
// own caption: the character set is still stored and untagged components such as l_Other are
// translated.
TEST_F(LanguageFileTest, TagOneHundredKeepsAComponentWholeAndAFormItsCaption)
{
    QMainWindow form;
    form.setObjectName("f_Main");
    form.setWindowTitle("Brovantide");
    // No class declares tag, so setProperty stores it as a dynamic property, which works on
    // widgets and actions alike.
    form.setProperty("tag", 100);
    QMenu* language = form.menuBar()->addMenu("Language");
    language->setObjectName("mi_Language");
    QAction* english = language->addAction("english");
    english->setObjectName("mi_english");
    english->setProperty("tag", 100);
    QAction* separator = language->addSeparator();
    separator->setObjectName("N1");
    // The file has a text for N1, so the tag is what keeps the separator from receiving it.
    separator->setProperty("tag", 100);
    auto* label = named<QLabel>(&form, "l_Kept");
    label->setText("kept");
    label->setToolTip("kept hint");
    label->setProperty("tag", 100);
    auto* other = named<QLabel>(&form, "l_Other");

    apply("[main]\r\ncharset=238\r\n[f_Main]\r\nf_Main=Other caption\r\nmi_english=English!\r\nN1=x\r\n"
          "l_Kept=changed\r\nl_Other=translated\r\n[h]\r\nl_Kept=changed hint\r\n",
          {&form});
    EXPECT_EQ(form.windowTitle(), "Brovantide");
    EXPECT_EQ(form.property("charset").toInt(), 238);
    EXPECT_EQ(english->text(), "english");
    EXPECT_EQ(language->title(), "") << "the Language menu itself has no key here";
    EXPECT_TRUE(separator->isSeparator());
    EXPECT_EQ(separator->text(), "");
    EXPECT_EQ(label->text(), "kept");
    EXPECT_EQ(label->toolTip(), "kept hint");
    EXPECT_EQ(other->text(), "translated");
}

// The number is reduced to 0 to 255: 494 - 256 and -18 + 256 both give 238, and $EE is hexadecimal
// for 14 * 16 + 14 = 238. A missing, empty or unreadable value gives 1, while an explicit 0 stays
// 0.
TEST_F(LanguageFileTest, CharsetSetsEveryFormsCharacterSetModulo256)
{
    struct Case {
        const char* line;
        int charset;
    } cases[] = {
        {"charset=238", 238}, {"charset=0", 0},    {"", 1},           {"charset=abc", 1},
        {"charset=494", 238}, {"charset=-18", 238}, {"charset=$EE", 238}, {"charset=", 1},
    };
    for (const auto& c : cases) {
        QWidget a, b;
        a.setObjectName("f_A");
        b.setObjectName("f_B");
        // Tag 100 on a form must not keep the character set from it.
        b.setProperty("tag", 100);
        apply(std::string("[main]\r\n") + c.line + "\r\n", {&a, &b});
        EXPECT_EQ(a.property("charset").toInt(), c.charset) << c.line;
        EXPECT_EQ(b.property("charset").toInt(), c.charset) << c.line;
    }
}

// The charset number decides how the bytes of the whole file become text, wherever the [main]
// section stands, so it has to be known before any text is decoded. A UTF-8 byte order mark
// overrides it. Without a number, or with an unknown one, the byte B3 reads as "ł".
TEST_F(LanguageFileTest, CharsetPicksTheCodePageOfTheTexts)
{
    // Some literals are split after an escape because a hex escape takes every hex digit that
    // follows: "\xB9d" would be one escape, not the byte B9 and a d.
    struct Case {
        const char* what;
        std::string bytes;
        const char* text;
    } cases[] = {
        {"Central European", "[main]\r\ncharset=238\r\n[f_T]\r\nl=Podgl\xB9" "d \x9C" "wi\xEAt\r\n", "Podgląd święt"},
        {"ANSI", "[main]\r\ncharset=0\r\n[f_T]\r\nl=A\xF1o \xBF" "s\xED?\r\n", "Año ¿sí?"},
        {"default set", "[f_T]\r\nl=\xB3\xF3\r\n", "łó"},
        {"Cyrillic", "[main]\r\ncharset=204\r\n[f_T]\r\nl=\xC4\xE0\r\n", "Да"},
        {"Greek", "[main]\r\ncharset=161\r\n[f_T]\r\nl=\xC1\xE8\r\n", "Αθ"},
        {"Turkish", "[main]\r\ncharset=162\r\n[f_T]\r\nl=\xFE\xF0\r\n", "şğ"},
        {"charset after the texts", "[f_T]\r\nl=A\xF1o\r\n[main]\r\ncharset=0\r\n", "Año"},
        {"UTF-8 whatever the charset", "\xEF\xBB\xBF[main]\r\ncharset=238\r\n[f_T]\r\nl=Año\r\n", "Año"},
        {"unknown set: Central European", "[main]\r\ncharset=77\r\n[f_T]\r\nl=\xB3\r\n", "ł"},
    };
    for (const auto& c : cases) {
        QWidget form;
        form.setObjectName("f_T");
        // The label starts empty, so any text compared below came from the file.
        auto* label = named<QLabel>(&form, "l");
        apply(c.bytes, {&form});
        EXPECT_EQ(label->text(), QString::fromUtf8(c.text)) << c.what;
    }
}

// A client follows its action as long as it shows the action's old text, and separately for the
// hint. The menu item and tool button follow; the renamed item has its own text and stays. Their
// own keys in the file are ignored, but the push button has a key that counts.
TEST_F(LanguageFileTest, AnActionsCaptionAndHintReachOnlyClientsThatStillShowItsOldOnes)
{
    // Qt keeps children in creation order, so both orders are tried. If the button's key is
    // applied first, the action's new caption must not overwrite "Preview"; if the action comes
    // first, the button's key must still replace "Print preview".
    for (bool buttonFirst : {true, false}) {
        QMainWindow form;
        form.setObjectName("f_Main");
        QPushButton* button = nullptr;
        // A lambda, so that the same button can be created before or after the action.
        auto makeButton = [&] { button = named<QPushButton>(&form, "b_PrintPreview"); };
        if (buttonFirst)
            makeButton();
        auto* action = named<QAction>(&form, "a_PrintPreview");
        action->setText("Podgląd");
        widgets::setActionHint(action, "Otwiera podgląd");
        if (!buttonFirst)
            makeButton();
        QMenu* menu = form.menuBar()->addMenu("Plik");
        menu->setObjectName("mi_File");
        auto* item = named<QAction>(menu, "Podgldwydruku1");
        menu->addAction(item);
        widgets::linkAction(item, action);
        auto* renamed = named<QAction>(menu, "Renamed1");
        menu->addAction(renamed);
        widgets::linkAction(renamed, action);
        // Set after linking, so that the item differs from its action while the link is in place.
        renamed->setText("Own text");
        auto* tool = named<QToolButton>(&form, "ToolButton5");
        tool->setDefaultAction(action);
        // Linking gives the button the action's current caption and hint at once, as the next two
        // checks show. The button therefore starts as a client that shows the old texts.
        widgets::linkAction(button, action);
        EXPECT_EQ(button->text(), "Podgląd");
        EXPECT_EQ(button->toolTip(), "Otwiera podgląd");

        apply("[f_Main]\r\na_PrintPreview=Print preview\r\nb_PrintPreview=Preview\r\nPodgldwydruku1=ignored\r\n"
              "Renamed1=ignored too\r\nToolButton5=ignored as well\r\n[h]\r\na_PrintPreview=Opens the preview\r\n",
              {&form});
        const char* order = buttonFirst ? "button first" : "action first";
        EXPECT_EQ(action->text(), "Print preview") << order;
        EXPECT_EQ(item->text(), "Print preview") << order;
        EXPECT_EQ(tool->text(), "Print preview") << order;
        EXPECT_EQ(renamed->text(), "Own text") << order;
        EXPECT_EQ(button->text(), "Preview") << order;
        EXPECT_EQ(widgets::actionHint(item), "Opens the preview") << order;
        // The button has no line in [h] and still shows the old hint, so it takes the action's new
        // hint although its caption is its own.
        EXPECT_EQ(button->toolTip(), "Opens the preview") << order;

        // The client keeps its own caption and follows the enabled state.
        action->setEnabled(false);
        // A change of the enabled state makes the action emit its changed signal, and that update
        // must not bring the action's caption back to the button.
        EXPECT_EQ(button->text(), "Preview") << order;
        EXPECT_FALSE(button->isEnabled()) << order;
        EXPECT_FALSE(item->isEnabled()) << order;
        int runs = 0;
        QObject::connect(action, &QAction::triggered, [&] { ++runs; });
        // Enabled again first, because click() does nothing on a disabled button. The button and
        // the menu item then each run the action once, which makes two.
        action->setEnabled(true);
        button->click();
        item->trigger();
        EXPECT_EQ(runs, 2) << order;
    }
}

// Linking first gives the button "Podgląd". The action gets a new caption, but the button's
// missing key empties it as for any push button, so the class rule wins over the link.
TEST_F(LanguageFileTest, ALinkedButtonWithoutAKeyOfItsOwnEndsEmpty)
{
    QWidget form;
    form.setObjectName("f_Main");
    auto* action = named<QAction>(&form, "a_PrintPreview");
    action->setText("Podgląd");
    auto* button = named<QPushButton>(&form, "b_PrintPreview");
    widgets::linkAction(button, action);
    apply("[f_Main]\r\na_PrintPreview=Print preview\r\n", {&form});
    EXPECT_EQ(button->text(), "");
}

// The probes record the state at the moment their caption is set. Each must see its own window
// held off and the other form free to redraw, so the hold can't cover all forms at once. The
// one-element lists also show that each caption is set exactly once.
TEST_F(LanguageFileTest, RedrawingIsHeldOffOneFormAtATime)
{
    QWidget a, b, frozen;
    a.setObjectName("f_A");
    b.setObjectName("f_B");
    frozen.setObjectName("f_Frozen");
    // Both probes have the same name; only the sections [f_A] and [f_B] tell their keys apart.
    auto* probeA = named<fixture::TPanelProbe>(&a, "p_Probe");
    auto* probeB = named<fixture::TPanelProbe>(&b, "p_Probe");
    named<fixture::TPanelProbe>(&frozen, "p_Probe");
    // Must be filled before the file is applied, since the probe looks at these widgets only while
    // its caption is being set.
    probeA->watched = {&b};
    probeB->watched = {&a};
    frozen.setUpdatesEnabled(false);
    apply("[f_A]\r\np_Probe=a\r\n[f_B]\r\np_Probe=b\r\n", {&a, &b, &frozen});
    EXPECT_EQ(probeA->windowRedrawing, QList<bool>{false});
    EXPECT_EQ(probeB->windowRedrawing, QList<bool>{false});
    EXPECT_EQ(probeA->othersRedrawing, QList<bool>{true});
    EXPECT_EQ(probeB->othersRedrawing, QList<bool>{true});
    // Updates must be on again after the call. The frozen form shows that the earlier state is
    // restored and not simply switched on.
    EXPECT_TRUE(a.updatesEnabled());
    EXPECT_TRUE(b.updatesEnabled());
    EXPECT_FALSE(frozen.updatesEnabled()) << "a form that was held off already stays so";
}

// A dialog is a child object of the form but a window of its own, so its label is left alone even
// though l_Inner has a line in the form's section.
TEST_F(LanguageFileTest, WindowsInsideAFormAreNotItsComponents)
{
    QWidget form;
    form.setObjectName("f_Test");
    auto* dialog = new QDialog(&form);
    auto* inner = named<QLabel>(dialog, "l_Inner");
    inner->setText("inner");
    auto* outer = named<QLabel>(&form, "l_Outer");
    apply("[f_Test]\r\nl_Inner=changed\r\nl_Outer=outer\r\n", {&form});
    EXPECT_EQ(inner->text(), "inner");
    EXPECT_EQ(outer->text(), "outer");
}

// A window counts as a form by its name, and a dialog owned by another form counts too. f_Print is
// created first, yet the expected list has the names in alphabetical order.
TEST_F(LanguageFileTest, TheApplicationsFormsAreItsWindowsNamedLikeForms)
{
    auto print = std::make_unique<QWidget>();
    print->setObjectName("f_Print");
    print->setWindowTitle("Print");
    auto main = std::make_unique<QWidget>();
    main->setObjectName("f_Main");
    auto preview = std::make_unique<QWidget>();
    preview->setObjectName("PreviewWindow");
    preview->setWindowTitle(" b");
    // The dialog has both a parent and a unique_ptr. Declared after main, it is destroyed first
    // and leaves its parent's child list, so it isn't deleted twice. Keep this order.
    auto options = std::make_unique<QDialog>(main.get());
    options->setObjectName("f_Options");

    QStringList names;
    for (QWidget* w : translation::applicationForms())
        names << w->objectName();
    EXPECT_EQ(names.join(','), "f_Main,f_Options,f_Print");

    // Without a list of forms the file is applied to the application's forms, so the windows
    // created above are reached without being passed.
    ApplyLanguageFile(file("[f_Main]\r\nf_Main=Main\r\n[f_Options]\r\nf_Options=Editor\r\n"));
    EXPECT_EQ(main->windowTitle(), "Main");
    EXPECT_EQ(options->windowTitle(), "Editor");
    EXPECT_EQ(print->windowTitle(), "") << "a form without its key loses its caption";
    EXPECT_EQ(preview->windowTitle(), " b") << "the report engine's window is no form of ours";
}

// The keys are listed without applying a file. The form and the menu have a caption key only;
// label, panels and action have a second key in h for the hint. The popup menu and its unnamed
// entry don't appear.
TEST_F(LanguageFileTest, KeysReadForAFormWithTheirFallbacks)
{
    QMainWindow form;
    form.setObjectName("f_Main");
    QMenu* file = form.menuBar()->addMenu("Plik");
    file->setObjectName("mi_File");
    // The menu and the action that stands for it share one name, and the expected list has that
    // key once.
    file->menuAction()->setObjectName("mi_File");
    auto* popup = named<QMenu>(&form, "pm_Calendar");
    popup->addAction("x");
    auto* label = named<QLabel>(&form, "l_Label");
    auto* panel = named<fixture::TPanel>(&form, "p_Good");
    // This class has the name TPanel but no caption property, so its caption key is listed as
    // unreachable. Its hint key is reachable because every widget has a tooltip.
    auto* barePanel = named<bare::TPanel>(&form, "p_Bare");
    auto* action = named<QAction>(&form, "a_New");
    (void)label, (void)panel, (void)barePanel, (void)action;

    QStringList seen;
    for (const auto& k : translation::languageKeys(&form)) {
        const char* fallback = k.fallback == translation::Fallback::Current ? "current"
                               : k.fallback == translation::Fallback::Empty ? "empty"
                                                                              : "none";
        // Builds one entry such as "f_Main/p_Bare current unreachable"; a reachable key gets no
        // suffix.
        seen << QString("%1/%2 %3%4").arg(k.section, k.key, fallback, k.reachable ? "" : " unreachable");
    }
    // Joined into one string, so the order counts as well: components follow one another and each
    // caption key stands before its hint key.
    EXPECT_EQ(seen.join(", "), "f_Main/f_Main empty, f_Main/mi_File empty, "
                               "f_Main/l_Label current, h/l_Label current, f_Main/p_Good current, h/p_Good current, "
                               "f_Main/p_Bare current unreachable, h/p_Bare current, f_Main/a_New current, "
                               "h/a_New current");
}

// Mode r puts the value, or the given default, into result. Mode w stores the given value in the
// file and leaves result alone. Any other letter, capitals included, changes neither.
TEST_F(LanguageFileTest, IniValueReadsOrWritesOneValueOnlyForLowerCaseModes)
{
    // charset=0 makes the byte F1 an ñ, so the message tells whether reading and writing use the
    // file's own code page.
    const std::string original = "[main]\r\ncharset=0\r\nwww=es\r\n[messages]\r\nmsg=A\xF1o\r\n";
    struct Case {
        const char* what;
        const char* section;
        const char* key;
        char mode;
        const char* result;  // Result afterwards ("untouched" when left alone)
        const char* written; // the key's value afterwards, nullptr when the file must be unchanged
    } cases[] = {
        {"read a key", "main", "www", 'r', "es", nullptr},
        {"read in the file's code page", "messages", "msg", 'r', "Año", nullptr},
        {"read a missing key gives Value", "main", "none", 'r', "fallback", nullptr},
        {"read a missing section gives Value", "nowhere", "www", 'r', "fallback", nullptr},
        {"sections and keys ignore case", "MAIN", "WWW", 'r', "es", nullptr},
        {"capital R does nothing", "main", "www", 'R', "untouched", nullptr},
        {"write a key", "main", "www", 'w', "untouched", "fallback"},
        {"capital W does nothing", "main", "www", 'W', "untouched", nullptr},
        {"any other mode does nothing", "main", "www", 'x', "untouched", nullptr},
    };
    for (const auto& c : cases) {
        // The file is written anew for every case, so a value stored by one case can't reach the
        // next.
        const std::string path = file(original);
        std::string result = "untouched";
        // "fallback" has two roles: the default when reading and the text to store when writing.
        translation::IniValue(path, c.section, c.key, "fallback", c.mode, result);
        EXPECT_EQ(result, c.result) << c.what;
        // For a write, the key is read back with an empty default, so a lost value can't pass for
        // "fallback". In the other cases the file is compared byte for byte, which also catches a
        // rewrite that keeps the values.
        if (c.written) {
            EXPECT_EQ(translation::openLanguageFile(path).readString(c.section, c.key, ""), c.written) << c.what;
            EXPECT_EQ(translation::openLanguageFile(path).readString("messages", "msg", ""), "Año")
                << c.what << ": the other texts survive the write";
        } else
            EXPECT_EQ(dir.read("test.lng"), original) << c.what;
    }
    // Reading from a file that doesn't exist gives the default as it is, with both %s placeholders
    // still unfilled.
    std::string result = "untouched";
    translation::IniValue(dir.file("missing.lng"), "messages", "msg_LangFileMissing", "Brak pliku: %s%s", 'r',
                          result);
    EXPECT_EQ(result, "Brak pliku: %s%s");
}
