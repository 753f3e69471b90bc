#include "platform/widgets/DialogSeam.h"

#include <QFileDialog>
#include <QFontDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QStringList>

namespace brov::widgets {

namespace {

class QtDialogs final : public DialogSeam {
public:
    std::optional<QString> openFile(QWidget* parent, const FileDialogRequest& r) override
    {
        return run(parent, r, QFileDialog::AcceptOpen);
    }

    std::optional<QString> saveFile(QWidget* parent, const FileDialogRequest& r) override
    {
        return run(parent, r, QFileDialog::AcceptSave);
    }

    QMessageBox::StandardButton message(QWidget* parent, QMessageBox::Icon icon, const QString& caption,
                                        const QString& text, QMessageBox::StandardButtons buttons) override
    {
        QMessageBox box(icon, caption, text, buttons, parent);
        box.setWindowModality(Qt::ApplicationModal);
        return static_cast<QMessageBox::StandardButton>(box.exec());
    }

    std::optional<QFont> chooseFont(QWidget* parent, const QFont& initial, const QString& title) override
    {
        bool ok = false;
        QFont f = QFontDialog::getFont(&ok, initial, parent, title);
        if (!ok)
            return std::nullopt;
        return f;
    }

    bool printerSetup(QWidget* parent, QPrinter& printer) override
    {
        QPrintDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    }

private:
    static std::optional<QString> run(QWidget* parent, const FileDialogRequest& r, QFileDialog::AcceptMode mode)
    {
        QFileDialog dialog(parent, r.title, r.folder, qtFilter(r.filter));
        dialog.setAcceptMode(mode);
        dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        if (!r.defaultSuffix.isEmpty())
            dialog.setDefaultSuffix(r.defaultSuffix);
        if (!r.overwritePrompt)
            dialog.setOption(QFileDialog::DontConfirmOverwrite);
        if (!r.fileName.isEmpty())
            dialog.selectFile(r.fileName);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return dialog.selectedFiles().first();
    }
};

DialogSeam*& current()
{
    static DialogSeam* seam = nullptr;
    return seam;
}

} // namespace

DialogSeam& dialogs()
{
    static QtDialogs qtDialogs;
    return current() ? *current() : qtDialogs;
}

void setDialogs(DialogSeam* seam)
{
    current() = seam;
}

QString qtFilter(const QString& storedFilter)
{
    QStringList parts = storedFilter.split('|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        out << QStringLiteral("%1 (%2)").arg(parts[i], patterns);
    }
    if (out.isEmpty())
        return QString();
    return out.join(QStringLiteral(";;"));
}

} // namespace brov::widgets
