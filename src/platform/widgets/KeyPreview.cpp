/*
 * Filters watched events down to the key presses a form should preview, and translates the key
 * code.
 */
#include "platform/widgets/KeyPreview.h"

#include "platform/widgets/VirtualKey.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace brov::widgets {

std::optional<PreviewKey> previewKey(const QWidget* form, const QObject* watched, const QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType() || !form->isVisible() ||
        !form->isActiveWindow())
        return std::nullopt;
    // Without a focused control the form itself is the first stop. Later stops on the way up
    // differ from first and are refused.
    QWidget* first = QApplication::focusWidget() ? QApplication::focusWidget() : const_cast<QWidget*>(form);
    if (watched != first || first->window() != form)
        return std::nullopt;
    const auto* key = static_cast<const QKeyEvent*>(event);
    return PreviewKey{virtualKey(key->key()), key->modifiers(), first};
}

} // namespace brov::widgets
