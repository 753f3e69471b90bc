/*
 * Ties a menu item or button to an action through a small child object attached to the client.
 * That object remembers the caption and hint the action last had; when the action changes, the
 * client's texts are compared with these to decide whether it still follows. Triggering runs the
 * other way, from the client's signal to the action's trigger slot.
 */
#include "platform/widgets/ActionLink.h"

#include <QAbstractButton>
#include <QAction>
#include <QPointer>
#include <QToolButton>

namespace brov::widgets {

namespace {

// Lives as a child of its client, so it goes when the client goes.
class ActionLinkObject : public QObject {
    Q_OBJECT
public:
    ActionLinkObject(QObject* client, QAction* action)
        : QObject(client), text_(action->text()), hint_(actionHint(action)), action_(action)
    {
    }

    QAction* action() const { return action_; }

    // The caption and hint the action had before its last change.
    QString text_;
    QString hint_;

private:
    // Becomes null when the action is destroyed, so linkedAction then reports no action instead of
    // a dangling pointer.
    QPointer<QAction> action_;
};

// Searches direct children alone, so a link belonging to a nested object is not mistaken for the
// client's own.
ActionLinkObject* linkOf(const QObject* client)
{
    return client ? client->findChild<ActionLinkObject*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

// Reads and writes the linked properties of the two kinds of client.
QString clientText(QObject* c)
{
    if (auto* a = qobject_cast<QAction*>(c))
        return a->text();
    return static_cast<QAbstractButton*>(c)->text();
}

void setClientText(QObject* c, const QString& text)
{
    if (auto* a = qobject_cast<QAction*>(c))
        a->setText(text);
    else
        static_cast<QAbstractButton*>(c)->setText(text);
}

QString clientHint(QObject* c)
{
    if (auto* a = qobject_cast<QAction*>(c))
        return actionHint(a);
    return static_cast<QWidget*>(c)->toolTip();
}

void setClientHint(QObject* c, const QString& hint)
{
    if (auto* a = qobject_cast<QAction*>(c))
        setActionHint(a, hint);
    else
        static_cast<QWidget*>(c)->setToolTip(hint);
}

void setClientEnabled(QObject* c, bool on)
{
    if (auto* a = qobject_cast<QAction*>(c))
        a->setEnabled(on);
    else
        static_cast<QWidget*>(c)->setEnabled(on);
}

} // namespace

QString actionHint(const QAction* action)
{
    return action->statusTip();
}

void setActionHint(QAction* action, const QString& hint)
{
    action->setToolTip(hint);
    // The status tip is the one actionHint reads, so linked clients pick up the new hint on the
    // change signal this line causes.
    action->setStatusTip(hint);
}

void linkAction(QObject* client, QAction* action)
{
    if (!client || !action || (!qobject_cast<QAction*>(client) && !qobject_cast<QAbstractButton*>(client)))
        return;
    // The old link must go before the new one is made, or linkOf could find either. Its change
    // connection ends with it, because the link is that connection's context object.
    delete linkOf(client);
    auto* link = new ActionLinkObject(client, action);
    setClientText(client, action->text());
    setClientHint(client, link->hint_);
    setClientEnabled(client, action->isEnabled());

    QObject::connect(action, &QAction::changed, link, [client, link] {
        QAction* a = link->action();
        if (!a)
            return;
        if (a->text() != link->text_) {
            if (clientText(client) == link->text_)
                setClientText(client, a->text());
            // The remembered text advances even when the client kept its own. If the action goes
            // from "Open" to "Load" while the client says "Mine", "Load" becomes the text for the
            // next comparison.
            link->text_ = a->text();
        }
        QString hint = actionHint(a);
        if (hint != link->hint_) {
            if (clientHint(client) == link->hint_)
                setClientHint(client, hint);
            link->hint_ = hint;
        }
        // Enabled state has no such test: a client enabled or disabled separately is set back at
        // the action's next change.
        setClientEnabled(client, a->isEnabled());
    });
    if (auto* a = qobject_cast<QAction*>(client))
        QObject::connect(a, &QAction::triggered, action, &QAction::trigger);
    else
        QObject::connect(static_cast<QAbstractButton*>(client), &QAbstractButton::clicked, action,
                         &QAction::trigger);
}

QAction* linkedAction(const QObject* client)
{
    if (ActionLinkObject* link = linkOf(client))
        return link->action();
    // Reached when no link object exists, to cover tool buttons tied through Qt's default action.
    if (auto* b = qobject_cast<const QToolButton*>(client))
        return b->defaultAction();
    return nullptr;
}

} // namespace brov::widgets

#include "ActionLink.moc"
