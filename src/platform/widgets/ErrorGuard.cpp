#include "platform/widgets/ErrorGuard.h"

#include "platform/widgets/DialogSeam.h"

#include "platform/text/OwnError.h"

#include <QCoreApplication>

namespace brov::widgets {

QString errorText(const std::exception& error)
{
    // A text of ours speaks the interface language; the system's texts are
    // shown word for word.
    if (const auto* own = dynamic_cast<const OwnError*>(&error)) {
        const QString pattern = QCoreApplication::translate(own->text.context, own->text.pattern);
        return QString::fromStdString(fillArguments(pattern.toStdString(), own->arguments));
    }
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
