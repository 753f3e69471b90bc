#pragma once
// Key codes as the event handlers of the forms expect them (13 Enter, 27 Esc,
// 46 Delete, ...), taken from Qt's key numbers. Letters and digits keep their
// upper-case character code, as Qt already gives them.

class QString;

namespace brov::widgets {

int virtualKey(int qtKey);
// True for the text of a key that types characters (no control characters).
bool isTypedText(const QString& text);

} // namespace brov::widgets
