/*
 * Gives one uniform way to list the named components of a form, sort them into kinds and read or
 * write their texts. formComponents() supplies the objects, kindOf() the kind, and reachable()
 * tells whether the setters have a route to that object. The other functions then choose the Qt
 * class or property to use, some by the object's type and some by the kind passed in, so the kind
 * should be the one kindOf() gave for the same object.
 */
#include "translation/FormComponents.h"

#include "platform/widgets/ActionLink.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>
#include <QMetaProperty>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <QTabBar>

#include <cstring>

namespace brov::translation {

namespace {

// Qt names inner parts of its compound widgets with this prefix, such as the page stack in a tab
// widget.
bool isQtPart(const QObject* o)
{
    return o->objectName().startsWith(QLatin1String("qt_"));
}

// Lists a parent before its children. Unnamed objects and Qt's own parts are left out but still
// searched, which is how the pages inside a tab widget's stack are found. Separate windows are
// skipped with all they contain; menus are windows too and are let through.
void collect(QObject* parent, QList<QObject*>& out)
{
    for (QObject* child : parent->children()) {
        if (child->isWidgetType()) {
            auto* w = static_cast<QWidget*>(child);
            if (w->isWindow() && !qobject_cast<QMenu*>(w))
                continue;
        }
        if (!child->objectName().isEmpty() && !isQtPart(child))
            out << child;
        // A tab bar's scroll buttons are Qt's own parts, not components.
        if (!qobject_cast<QTabBar*>(child))
            collect(child, out);
    }
}

// The class names of o's chain, without their namespaces.
bool hasClassName(const QObject* o, const char* name)
{
    // Walks up the base classes, so a derived class matches as well. For
    // "brov::widgets::TTabSheet" the last colon leaves "TTabSheet"; a name without a colon is
    // compared whole.
    for (const QMetaObject* m = o->metaObject(); m; m = m->superClass()) {
        const char* full = m->className();
        const char* bare = std::strrchr(full, ':');
        if (std::strcmp(bare ? bare + 1 : full, name) == 0)
            return true;
    }
    return false;
}

// The exception lets a menu ask about its own action without counting itself as the place where it
// is shown.
bool shownInMenu(const QAction* a, const QObject* except = nullptr)
{
    for (QObject* o : a->associatedObjects())
        if (o != except && (qobject_cast<QMenu*>(o) || qobject_cast<QMenuBar*>(o)))
            return true;
    return false;
}

// A tab widget keeps its pages in an inner stacked widget, so the page's grandparent is the one
// sought. The index check rules out a widget that sits in the stack without being a page.
QTabWidget* tabWidgetOf(const QWidget* page)
{
    QWidget* stack = page->parentWidget();
    if (!qobject_cast<QStackedWidget*>(stack))
        return nullptr;
    auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget());
    return tabs && tabs->indexOf(const_cast<QWidget*>(page)) >= 0 ? tabs : nullptr;
}

// Gives the property's index, or -1 if it is missing, read-only or of another type. Properties
// added at run time do not count, as they are not in the meta-object.
int writableProperty(const QObject* o, const char* name, int type)
{
    int index = o->metaObject()->indexOfProperty(name);
    if (index < 0)
        return -1;
    QMetaProperty p = o->metaObject()->property(index);
    return p.isWritable() && p.metaType().id() == type ? index : -1;
}

bool hasCaptionProperty(const QObject* o)
{
    return writableProperty(o, "caption", QMetaType::QString) >= 0;
}

bool canInvokeSetCell(const QObject* o)
{
    // This is the normalised form of the signature, so a method taking const QString& matches too.
    return o->metaObject()->indexOfMethod("setCell(int,int,QString)") >= 0;
}

// A stand-in grid shows its size through two properties.
int intProperty(const QObject* o, const char* name)
{
    // A missing property or one that is no number counts as 0, which makes the grid appear empty.
    QVariant v = o->property(name);
    bool ok = false;
    int n = v.toInt(&ok);
    return ok ? n : 0;
}

// Flattens the tree with each node before its children: A with child B, followed by C, gives 0, 1
// and 2. items() and setItem() both use this order, so their indexes agree.
QList<QTreeWidgetItem*> treeNodes(QTreeWidget* tree)
{
    QList<QTreeWidgetItem*> nodes;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        nodes << *it;
    return nodes;
}

} // namespace

// The form itself is not in the list; a null form gives an empty one.
QList<QObject*> formComponents(QWidget* form)
{
    QList<QObject*> out;
    if (form)
        collect(form, out);
    return out;
}

// The first match wins, so the order counts: actions and menus, then classes known by name, then
// tab pages, then plain Qt widgets. Whatever is left is Kind::None.
Kind kindOf(const QObject* c)
{
    if (auto* a = qobject_cast<const QAction*>(c)) {
        // A submenu's own action is the same menu item as the submenu.
        if (a->menu() && a->menu()->objectName() == a->objectName())
            return Kind::None;
        return a->menu() || shownInMenu(a) ? Kind::MenuItem : Kind::Action;
    }
    // A menu is an item only where another menu or a menu bar shows it; a free popup menu has no
    // caption on view.
    if (auto* m = qobject_cast<const QMenu*>(c))
        return shownInMenu(m->menuAction(), m) ? Kind::MenuItem : Kind::None;
    if (!c->isWidgetType())
        return Kind::None;

    // Matching by name works without the headers of these classes. It comes before the Qt tests
    // because such a class may derive from a Qt widget tested below and would get the more general
    // kind there.
    static const struct {
        const char* name;
        Kind kind;
    } standIns[] = {
        {"TLabelEffect", Kind::LabelEffect}, {"TPanel", Kind::Panel},
        {"TSpeedButton", Kind::SpeedButton}, {"TStaticText", Kind::StaticText},
        {"TRadioGroup", Kind::RadioGroup},   {"TStringGrid", Kind::StringGrid},
        {"TStringAlignGrid", Kind::StringGrid}, {"TTabSheet", Kind::TabSheet},
    };
    for (const auto& s : standIns)
        if (hasClassName(c, s.name))
            return s.kind;

    auto* w = static_cast<const QWidget*>(c);
    // Tested before the Qt classes, so a group box used as a tab page counts as a page.
    if (tabWidgetOf(w))
        return Kind::TabSheet;
    if (qobject_cast<const QRadioButton*>(c))
        return Kind::RadioButton;
    if (qobject_cast<const QCheckBox*>(c))
        return Kind::CheckBox;
    if (qobject_cast<const QPushButton*>(c))
        return Kind::Button;
    if (qobject_cast<const QToolButton*>(c))
        return Kind::ToolButton;
    if (qobject_cast<const QLabel*>(c))
        return Kind::Label;
    if (qobject_cast<const QLineEdit*>(c))
        return Kind::Edit;
    if (qobject_cast<const QGroupBox*>(c))
        return Kind::GroupBox;
    if (qobject_cast<const QComboBox*>(c))
        return Kind::ComboBox;
    if (qobject_cast<const QListWidget*>(c))
        return Kind::ListBox;
    if (qobject_cast<const QTreeWidget*>(c))
        return Kind::TreeView;
    if (qobject_cast<const QTabBar*>(c))
        return Kind::TabControl;
    if (qobject_cast<const QTableWidget*>(c))
        return Kind::StringGrid;
    return Kind::None;
}

bool isControl(const QObject* c)
{
    return c->isWidgetType() && !qobject_cast<const QMenu*>(c) && !qobject_cast<const QMenuBar*>(c);
}

bool isLinkedToAction(const QObject* c)
{
    return widgets::linkedAction(c) != nullptr;
}

int tagOf(const QObject* o)
{
    // An object without the property gives an invalid QVariant, which converts to 0.
    return o->property("tag").toInt();
}

// Checks beforehand that a write will find its target, since the setters do nothing and report
// nothing when no branch fits. Kind::None passes because there is nothing to write.
bool reachable(QObject* c, Kind kind)
{
    switch (kind) {
    case Kind::None:
        return true;
    case Kind::TabSheet:
        return hasCaptionProperty(c) || tabWidgetOf(static_cast<QWidget*>(c));
    case Kind::Label:
    case Kind::Panel:
    case Kind::LabelEffect:
    case Kind::StaticText:
    case Kind::CheckBox:
    case Kind::RadioButton:
    case Kind::GroupBox:
    case Kind::SpeedButton:
    case Kind::ToolButton:
    case Kind::Button:
        return hasCaptionProperty(c) || qobject_cast<QLabel*>(c) || qobject_cast<QAbstractButton*>(c) ||
               qobject_cast<QGroupBox*>(c);
    case Kind::Edit:
        return writableProperty(c, "text", QMetaType::QString) >= 0;
    case Kind::MenuItem:
    case Kind::Action:
        return true;
    case Kind::ComboBox:
    case Kind::ListBox:
    case Kind::TreeView:
    case Kind::TabControl:
        return true;
    case Kind::RadioGroup:
        // A radio group needs both routes, one for its choices and one for its title.
        return writableProperty(c, "items", QMetaType::QStringList) >= 0 &&
               (hasCaptionProperty(c) || qobject_cast<QGroupBox*>(c));
    case Kind::StringGrid:
        return qobject_cast<QTableWidget*>(c) ||
               (c->property("colCount").isValid() && c->property("rowCount").isValid() && canInvokeSetCell(c));
    }
    return false;
}

// An object's own caption property goes before its Qt type, so a class that manages its caption
// itself is not bypassed. Actions and menus are settled earlier, and an edit field has its text
// replaced.
void setCaption(QObject* c, Kind kind, const QString& text)
{
    if (kind == Kind::Edit) {
        c->setProperty("text", text);
        return;
    }
    if (auto* a = qobject_cast<QAction*>(c)) {
        a->setText(text);
        return;
    }
    if (auto* m = qobject_cast<QMenu*>(c)) {
        m->setTitle(text);
        return;
    }
    if (hasCaptionProperty(c)) {
        c->setProperty("caption", text);
        return;
    }
    if (kind == Kind::TabSheet) {
        if (QTabWidget* tabs = tabWidgetOf(static_cast<QWidget*>(c)))
            tabs->setTabText(tabs->indexOf(static_cast<QWidget*>(c)), text);
        // Returning here keeps a page that is also a group box or label from having its own text
        // changed in place of the tab's.
        return;
    }
    if (auto* l = qobject_cast<QLabel*>(c))
        l->setText(text);
    else if (auto* b = qobject_cast<QAbstractButton*>(c))
        b->setText(text);
    else if (auto* g = qobject_cast<QGroupBox*>(c))
        g->setTitle(text);
}

void setHint(QObject* c, const QString& hint)
{
    if (auto* a = qobject_cast<QAction*>(c))
        widgets::setActionHint(a, hint);
    else if (c->isWidgetType())
        static_cast<QWidget*>(c)->setToolTip(hint);
}

// The position in the list is the index that setItem() takes. Types with no list give an empty
// result.
QStringList items(QObject* c, Kind kind)
{
    QStringList out;
    if (auto* combo = qobject_cast<QComboBox*>(c)) {
        for (int i = 0; i < combo->count(); ++i)
            out << combo->itemText(i);
    } else if (auto* list = qobject_cast<QListWidget*>(c)) {
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
    } else if (auto* bar = qobject_cast<QTabBar*>(c)) {
        for (int i = 0; i < bar->count(); ++i)
            out << bar->tabText(i);
    } else if (auto* tree = qobject_cast<QTreeWidget*>(c)) {
        for (QTreeWidgetItem* node : treeNodes(tree))
            out << node->text(0);
    } else if (kind == Kind::RadioGroup) {
        out = c->property("items").toStringList();
    }
    return out;
}

void setItem(QObject* c, Kind kind, int index, const QString& text)
{
    if (auto* combo = qobject_cast<QComboBox*>(c)) {
        combo->setItemText(index, text);
    } else if (auto* list = qobject_cast<QListWidget*>(c)) {
        if (QListWidgetItem* item = list->item(index))
            item->setText(text);
    } else if (auto* bar = qobject_cast<QTabBar*>(c)) {
        bar->setTabText(index, text);
    } else if (auto* tree = qobject_cast<QTreeWidget*>(c)) {
        QList<QTreeWidgetItem*> nodes = treeNodes(tree);
        if (index >= 0 && index < nodes.size())
            nodes[index]->setText(0, text);
    } else if (kind == Kind::RadioGroup) {
        // The property hands out a copy, so the changed list has to be written back whole. An
        // index outside it changes nothing.
        QStringList list = c->property("items").toStringList();
        if (index >= 0 && index < list.size()) {
            list[index] = text;
            c->setProperty("items", list);
        }
    }
}

// -1 stands both for no selection and for a type that has none here, such as a tree.
int selectedIndex(QObject* c, Kind)
{
    if (auto* combo = qobject_cast<QComboBox*>(c))
        return combo->currentIndex();
    if (auto* list = qobject_cast<QListWidget*>(c))
        return list->currentRow();
    if (auto* bar = qobject_cast<QTabBar*>(c))
        return bar->currentIndex();
    return -1;
}

// If the index really changes, the widget emits its usual signals, so connected handlers run.
void selectIndex(QObject* c, Kind, int index)
{
    if (auto* combo = qobject_cast<QComboBox*>(c))
        combo->setCurrentIndex(index);
    else if (auto* list = qobject_cast<QListWidget*>(c))
        list->setCurrentRow(index);
    else if (auto* bar = qobject_cast<QTabBar*>(c))
        bar->setCurrentIndex(index);
}

int gridColumns(QObject* grid)
{
    if (auto* table = qobject_cast<QTableWidget*>(grid))
        return table->columnCount();
    return intProperty(grid, "colCount");
}

int gridRows(QObject* grid)
{
    if (auto* table = qobject_cast<QTableWidget*>(grid))
        return table->rowCount();
    return intProperty(grid, "rowCount");
}

// Columns come first here, while QTableWidget wants the row first. A table cell that was never
// filled has no item, so one is created and the table takes ownership of it. Other grids are
// called by method name, which needs the setCell that reachable() looks for.
void setGridCell(QObject* grid, int col, int row, const QString& text)
{
    if (auto* table = qobject_cast<QTableWidget*>(grid)) {
        if (QTableWidgetItem* item = table->item(row, col))
            item->setText(text);
        else
            table->setItem(row, col, new QTableWidgetItem(text));
        return;
    }
    QMetaObject::invokeMethod(grid, "setCell", Q_ARG(int, col), Q_ARG(int, row), Q_ARG(QString, text));
}

} // namespace brov::translation
