#pragma once
// Action links: a menu item (a QAction shown in a menu) or a button that stands
// for an action. The client takes the action's caption, hint and enabled state
// when it is linked, runs the action when it is triggered, and keeps following
// the action's enabled state. A new caption or hint of the action reaches the
// client only while the client's own still equals the action's old one, so a
// client that was given a text of its own keeps it.
//
// A tool button linked through QToolButton::setDefaultAction counts as linked
// too; Qt itself keeps such a button in step with its action.

#include <QString>

class QAction;
class QObject;

namespace brov::widgets {

// The hint of an action: its status tip, which (unlike its tool tip) is empty
// while none was given. setActionHint sets both.
QString actionHint(const QAction* action);
void setActionHint(QAction* action, const QString& hint);

// client is a QAction or a QAbstractButton; anything else is left alone.
void linkAction(QObject* client, QAction* action);

// The action client is linked to, or nullptr.
QAction* linkedAction(const QObject* client);

} // namespace brov::widgets
