#pragma once
// The one guard around every event handler. An exception ends the handler, its
// text is shown in the error box (titled with the program's name, as the
// platform's application object did), and the program goes on; whatever the
// handler did before the exception stays done. A text of ours (an OwnError)
// is shown in the interface language.

#include <QString>

#include <exception>
#include <functional>

class QWidget;

namespace brov::widgets {

// Runs handler; an exception is shown with showError and swallowed.
void guarded(QWidget* parent, const std::function<void()>& handler);
// The error box: the text, followed by "." unless it already ends in a
// punctuation mark.
void showError(QWidget* parent, const QString& text);
QString errorText(const std::exception& error);

} // namespace brov::widgets
