/*
 * Turns exceptions into message boxes: guarded runs a handler and sends the text of a caught
 * std::exception through showError to the dialog seam. Exceptions of other types pass on to the
 * caller.
 */
#include "platform/widgets/ErrorGuard.h"

#include "platform/widgets/DialogSeam.h"

#include <QCoreApplication>

namespace brov::widgets {

QString errorText(const std::exception& error)
{
    return QString::fromUtf8(error.what());
}

void showError(QWidget* parent, const QString& text)
{
    QString shown = text;
    // Compares character codes: "Disk full" gains a full stop, while text ending in '.' or '!'
    // stays. The empty test comes first because back() needs a character.
    if (!shown.isEmpty() && shown.back() > QChar('.'))
        shown += '.';
    QString title = QCoreApplication::applicationName();
    if (title.isEmpty())
        title = QStringLiteral("Brovantide");
    dialogs().message(parent, QMessageBox::Critical, title, shown, QMessageBox::Ok);
}

void guarded(QWidget* parent, const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& e) {
        showError(parent, errorText(e));
    }
}

} // namespace brov::widgets
