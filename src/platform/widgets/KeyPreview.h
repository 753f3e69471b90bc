#pragma once
// Key preview of a form: the form sees every key pressed while it is the
// active window, before its focused control. A form watches the application's
// events; a key press travels up from the focused control while nobody takes
// it, so only its first stop counts and each press reaches the form once.

#include <Qt>

#include <optional>

class QEvent;
class QObject;
class QWidget;

namespace brov::widgets {

struct PreviewKey {
    int code; // the form's key code (13 Enter, 27 Esc, ...), see VirtualKey.h
    Qt::KeyboardModifiers modifiers;
    QWidget* target; // the control that has the focus, or the form itself
};

// The key that form previews in event, delivered to watched; nothing for any
// other event.
std::optional<PreviewKey> previewKey(const QWidget* form, const QObject* watched, const QEvent* event);

} // namespace brov::widgets
