#include "platform/widgets/DialogSeam.h"

#include "platform/widgets/FontColorDialog.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPrintDialog>
#include <QScreen>
#include <QPrinter>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <QTreeView>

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

    // Qt's own dialog has no preview pane: one is laid beside its file list.
    static void addPreview(QFileDialog& dialog, const std::function<QImage(const QString&)>& preview)
    {
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
        if (!grid)
            return;
        auto* pane = new QLabel(&dialog);
        pane->setObjectName(QStringLiteral("picturePreview"));
        pane->setFixedSize(160, 160);
        pane->setAlignment(Qt::AlignCenter);
        pane->setFrameShape(QFrame::StyledPanel);
        grid->addWidget(pane, 1, grid->columnCount(), 1, 1, Qt::AlignTop);
        QObject::connect(&dialog, &QFileDialog::currentChanged, pane, [pane, preview](const QString& path) {
            QImage image = preview(path);
            if (image.isNull()) {
                pane->clear();
                return;
            }
            if (image.width() > pane->width() || image.height() > pane->height())
                image = image.scaled(pane->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
            pane->setPixmap(QPixmap::fromImage(image));
        });
    }

    // Qt sizes its file dialog to its controls, which with short filter texts
    // leaves the size and date columns past the list's edge: once shown, the
    // dialog grows by what the columns lack, within the screen.
    static void widenToItsColumns(QFileDialog& dialog)
    {
        auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
        if (!list)
            return;
        const int lacking = list->header()->length() - list->viewport()->width();
        if (lacking <= 0)
            return;
        QRect frame = dialog.geometry().adjusted(-lacking / 2, 0, lacking - lacking / 2, 0);
        if (const QScreen* screen = dialog.screen()) {
            const QRect room = screen->availableGeometry();
            frame.setWidth(std::min(frame.width(), room.width()));
            frame.moveLeft(std::clamp(frame.left(), room.left(), room.right() + 1 - frame.width()));
        }
        dialog.setGeometry(frame);
    }

    static std::optional<QString> run(QWidget* parent, const FileDialogRequest& r, QFileDialog::AcceptMode mode)
    {
        QFileDialog dialog(parent, r.title, r.folder, qtFilter(r.filter));
        dialog.setAcceptMode(mode);
        // The stored texts name their patterns themselves ("user holidays
        // (.hol)"); the patterns Qt needs for filtering are not shown again.
        dialog.setOption(QFileDialog::HideNameFilterDetails);
        dialog.setFileMode(mode == QFileDialog::AcceptOpen && r.mustExist ? QFileDialog::ExistingFile
                                                                          : QFileDialog::AnyFile);
        if (r.preview)
            addPreview(dialog, r.preview);
        if (!r.defaultSuffix.isEmpty())
            dialog.setDefaultSuffix(r.defaultSuffix);
        if (!r.overwritePrompt)
            dialog.setOption(QFileDialog::DontConfirmOverwrite);
        if (!r.fileName.isEmpty())
            dialog.selectFile(r.fileName);
        QTimer::singleShot(0, &dialog, [&dialog] { widenToItsColumns(dialog); });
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
