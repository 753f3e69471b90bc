/*
 * Reads the texts of live widgets and actions into strings, so that a test can compare a form
 * before and after a language file is applied. formTexts walks the components of a form, asks the
 * four readers about each one and stores the answers in a map keyed by component name; differences
 * then compares two such maps. The readers keep no state and change nothing. Each tries one kind
 * of object after another, so the order of its checks decides which text is taken.
 */
#pragma once
// Everything a language file can change on a form, read back as text: the
// form's caption and, per component name, its caption, items, cells and hint.

#include "platform/widgets/ActionLink.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QMenu>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "translation/FormComponents.h"

#include <ostream>

// Test failures show texts as text.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace brov::test {

// The first check that fits wins; an object that fits none gives a null string.
inline QString captionOf(QObject* o)
{
    if (auto* a = qobject_cast<QAction*>(o))
        return a->text();
    if (auto* m = qobject_cast<QMenu*>(o))
        return m->title();
    // Asked before the widget classes because a caption property may sit on a plain frame, as in
    // fixture::TPanel, which no later check would read.
    if (o->metaObject()->indexOfProperty("caption") >= 0)
        return o->property("caption").toString();
    // The text of a tab page belongs to its QTabWidget. The page's parent is the stack inside that
    // widget, hence the two steps up.
    if (auto* w = qobject_cast<QWidget*>(o)) {
        if (auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget()))
            if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
                if (tabs->indexOf(w) >= 0)
                    return tabs->tabText(tabs->indexOf(w));
    }
    if (auto* l = qobject_cast<QLabel*>(o))
        return l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(o))
        return b->text();
    if (auto* g = qobject_cast<QGroupBox*>(o))
        return g->title();
    if (auto* e = qobject_cast<QLineEdit*>(o))
        return e->text();
    return QString();
}

// Tree nodes come depth first with the text of column 0. An object without items gives an empty
// list.
inline QStringList itemsOf(QObject* o)
{
    QStringList out;
    if (auto* c = qobject_cast<QComboBox*>(o))
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
    else if (auto* l = qobject_cast<QListWidget*>(o))
        for (int i = 0; i < l->count(); ++i)
            out << l->item(i)->text();
    else if (auto* t = qobject_cast<QTabBar*>(o))
        for (int i = 0; i < t->count(); ++i)
            out << t->tabText(i);
    else if (auto* tree = qobject_cast<QTreeWidget*>(o))
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            out << (*it)->text(0);
    else if (o->metaObject()->indexOfProperty("items") >= 0)
        out = o->property("items").toStringList();
    return out;
}

// Cells column by column; a stand-in grid is read through its cell(col, row).
inline QStringList cellsOf(QObject* o)
{
    QStringList out;
    if (auto* t = qobject_cast<QTableWidget*>(o)) {
        for (int c = 0; c < t->columnCount(); ++c)
            for (int r = 0; r < t->rowCount(); ++r)
                out << (t->item(r, c) ? t->item(r, c)->text() : QString());
    } else if (o->metaObject()->indexOfMethod("cell(int,int)") >= 0) {
        // The grid is reached by property and method names, so this header needs no grid class.
        // With three rows, cell(1, 0) is entry 3.
        const int cols = o->property("colCount").toInt(), rows = o->property("rowCount").toInt();
        for (int c = 0; c < cols; ++c)
            for (int r = 0; r < rows; ++r) {
                QString text;
                QMetaObject::invokeMethod(o, "cell", Q_RETURN_ARG(QString, text), Q_ARG(int, c), Q_ARG(int, r));
                out << text;
            }
    }
    return out;
}

inline QString hintOf(QObject* o)
{
    // QAction::toolTip() falls back to the action's text when no tooltip is set, so an action's
    // hint is asked from actionHint.
    if (auto* a = qobject_cast<QAction*>(o))
        return widgets::actionHint(a);
    if (auto* w = qobject_cast<QWidget*>(o))
        return w->toolTip();
    return QString();
}

// One line per text: "name caption: ...", "name items: ...", and so on.
inline QMap<QString, QString> formTexts(QWidget* form)
{
    QMap<QString, QString> out;
    out[form->objectName() + " form caption"] = form->windowTitle();
    for (QObject* c : translation::formComponents(form)) {
        const QString name = c->objectName();
        out[name + " caption"] = captionOf(c);
        out[name + " items"] = itemsOf(c).join('|');
        out[name + " cells"] = cellsOf(c).join('|');
        out[name + " hint"] = hintOf(c);
    }
    return out;
}

// "key: before -> after" for every text that differs, one per line.
inline std::string differences(const QMap<QString, QString>& before, const QMap<QString, QString>& after)
{
    std::string out;
    // Keys of both maps are needed to catch a component found in only one of them. A missing key
    // reads as a null string, which equals an empty text and is no difference.
    QStringList keys = before.keys() + after.keys();
    keys.removeDuplicates();
    for (const QString& k : keys)
        if (before.value(k) != after.value(k))
            out += (k + ": \"" + before.value(k) + "\" -> \"" + after.value(k) + "\"\n").toStdString();
    return out;
}

} // namespace brov::test
