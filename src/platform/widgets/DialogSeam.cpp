#include "platform/widgets/DialogSeam.h"

#include "platform/widgets/FontColorDialog.h"
#include "platform/widgets/QtFileDialog.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QStringList>
#include <QTimer>

#include <algorithm>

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
        // A question that can be answered No defaults to it, as Qt's own
        // questions before a file is replaced do.
        if (buttons.testFlag(QMessageBox::No))
            box.setDefaultButton(QMessageBox::No);
        return static_cast<QMessageBox::StandardButton>(box.exec());
    }

    std::optional<FontChoice> chooseFontAndColor(QWidget* parent, const FontChoice& initial,
                                                 const QString& title) override
    {
        FontColorDialog dialog(parent);
        if (!title.isEmpty())
            dialog.setWindowTitle(title);
        // The initial choice is set before exec so that the dialog opens on it; cancelling returns
        // nothing rather than this choice.
        dialog.setChoice(initial);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.choice();
    }

    bool choosePrinter(QWidget* parent, QPrinter& printer, PrinterDialog purpose, const QString& title) override
    {
        QPrintDialog dialog(&printer, parent);
        // Every page is printed whole on the page's own paper, so neither a
        // page range nor a paper size is offered.
        dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintCollateCopies);
        if (!title.isEmpty())
            dialog.setWindowTitle(title);
        if (purpose == PrinterDialog::Setup)
            confirmWithOk(dialog);
        QTimer::singleShot(0, &dialog, [&dialog] { fitOutputFile(dialog); });
        return dialog.exec() == QDialog::Accepted;
    }

private:
    // The print dialog confirms with "Print"; a set-up that prints nothing
    // confirms with the standard OK, in the words of the interface's language.
    static void confirmWithOk(QDialog& dialog)
    {
        const QDialogButtonBox standard(QDialogButtonBox::Ok);
        for (auto* box : dialog.findChildren<QDialogButtonBox*>()) {
            if (QPushButton* ok = box->button(QDialogButtonBox::Ok))
                ok->setText(standard.button(QDialogButtonBox::Ok)->text());
        }
    }

    // Qt's collapsed print dialog leaves the field of the output file too
    // narrow for a path ("3/home/2029-01.pdf"): once shown, the field grows to
    // the path, within the screen, and a path longer still shows its end, the
    // file name.
    static void fitOutputFile(QDialog& dialog)
    {
        auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
        const QScreen* screen = dialog.screen();
        if (!field || !screen)
            return;
        const QFontMetrics metrics = field->fontMetrics();
        // What the field adds to its text: frame, margins and the cursor.
        const int chrome = field->sizeHint().width() - 17 * metrics.horizontalAdvance(u'x') + 2;
        const int room = screen->availableGeometry().width() - (dialog.frameGeometry().width() - field->width());
        const int wanted = std::min(metrics.horizontalAdvance(field->text()) + chrome, room);
        if (wanted > field->width()) {
            field->setMinimumWidth(wanted);
            dialog.adjustSize();
            QRect frame = dialog.frameGeometry();
            const QRect area = screen->availableGeometry();
            frame.moveLeft(std::clamp(frame.left(), area.left(), std::max(area.left(), area.right() + 1 - frame.width())));
            dialog.move(frame.topLeft());
        }
        field->end(false);
    }

    static std::optional<QString> run(QWidget* parent, const FileDialogRequest& r, QFileDialog::AcceptMode mode)
    {
        QtFileDialog dialog(parent, r, mode);
        if (dialog.exec() != QDialog::Accepted || dialog.chosenFile().isEmpty())
            return std::nullopt;
        return dialog.chosenFile();
    }
};

DialogSeam*& current()
{
    static DialogSeam* seam = nullptr;
    return seam;
}

} // namespace

// Looks up the replacement on each call, so a change takes effect at the next dialog.
DialogSeam& dialogs()
{
    static QtDialogs qtDialogs;
    return current() ? *current() : qtDialogs;
}

// The seam is not owned: the caller must keep it alive while it is installed. Passing nullptr
// brings the Qt dialogs back.
void setDialogs(DialogSeam* seam)
{
    current() = seam;
}

// Turns label and pattern pairs into Qt's form: "Pictures|*.bmp;*.jpg|All|*.*" becomes "Pictures
// (*.bmp *.jpg);;All (*.*)". A last label without a pattern is dropped, and an empty filter gives
// an empty string.
QString qtFilter(const QString& storedFilter)
{
    QStringList parts = storedFilter.split('|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        // Both texts go in with one arg call, so a "%2" inside a label is not taken for a
        // placeholder.
        out << QStringLiteral("%1 (%2)").arg(parts[i], patterns);
    }
    if (out.isEmpty())
        return QString();
    return out.join(QStringLiteral(";;"));
}

} // namespace brov::widgets
