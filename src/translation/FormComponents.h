#pragma once
// The components of a live form as a language file sees them: each by its
// objectName, its "tag" property (none counts as 0) and the class it stands
// for. Qt's own widgets stand for the classes the files were written for:
//
//   QLabel           label               QCheckBox       check box
//   QLineEdit        edit box            QRadioButton    radio button
//   QGroupBox        group box           QPushButton     button
//   QToolButton      tool button         QComboBox       combo box
//   QListWidget      list box            QTreeWidget     tree view
//   QTabBar          tab control         QTableWidget    string grid
//   a page of a QTabWidget               tab sheet
//   a QAction shown in a menu, a QMenu that is a submenu   menu item
//   any other QAction                    action
//
// Controls Qt lacks are stand-ins found by their class name (without its
// namespace) anywhere in their class chain: TPanel, TLabelEffect,
// TSpeedButton, TStaticText, TRadioGroup, TTabSheet, TStringGrid and
// TStringAlignGrid. They expose their texts through Qt's meta-object system: a
// writable QString property `caption` (unless they are a label, a button or a
// group box, whose own text serves), a radio group's QStringList property
// `items`, a grid's int properties `colCount` and `rowCount` and its invokable
// `setCell(int col, int row, QString)`.

#include <QList>
#include <QString>
#include <QStringList>

class QObject;
class QWidget;

namespace brov::translation {

enum class Kind {
    None,
    TabSheet,
    Label,
    Panel,
    Edit,
    LabelEffect,
    CheckBox,
    MenuItem,
    RadioButton,
    GroupBox,
    SpeedButton,
    ToolButton,
    StaticText,
    Button,
    Action,
    ComboBox,
    ListBox,
    RadioGroup,
    TreeView,
    TabControl,
    StringGrid,
};

// Every named object below form, depth first in the order of creation (actions
// and menu items included), leaving out Qt's own parts (named "qt_...") and
// the windows inside it other than menus, which are forms of their own.
QList<QObject*> formComponents(QWidget* form);

Kind kindOf(const QObject* component);
// Every widget except menus and menu bars gets a hint.
bool isControl(const QObject* component);
// A menu item or tool button that an action drives.
bool isLinkedToAction(const QObject* component);
int tagOf(const QObject* object);

// Whether the component of that kind exposes what its kind needs.
bool reachable(QObject* component, Kind kind);

// Captions (tab text, label, button, group box, menu item, action caption) and
// the text of an edit box.
void setCaption(QObject* component, Kind kind, const QString& text);
// The hint of a control or an action.
void setHint(QObject* component, const QString& hint);

// Items of combo boxes, list boxes, tab controls, tree views (every node,
// counted over the whole tree) and radio groups.
QStringList items(QObject* component, Kind kind);
void setItem(QObject* component, Kind kind, int index, const QString& text);
// The selection of combo boxes, list boxes and tab controls; -1 for none.
int selectedIndex(QObject* component, Kind kind);
void selectIndex(QObject* component, Kind kind, int index);

int gridColumns(QObject* grid);
int gridRows(QObject* grid);
void setGridCell(QObject* grid, int col, int row, const QString& text);

} // namespace brov::translation
