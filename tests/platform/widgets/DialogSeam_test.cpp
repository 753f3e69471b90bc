#include "platform/widgets/DialogSeam.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QHeaderView>
#include <QTreeView>
#include <QTimer>

#include <gtest/gtest.h>

using brov::widgets::dialogs;
using brov::widgets::FileDialogRequest;
using brov::widgets::PrinterDialog;

namespace {

// What Qt's own file dialog offers in its list of file types for a stored
// filter; the dialog is closed as soon as it is looked at.
QStringList shownFileTypes(const QString& filter, bool save)
{
    QStringList shown;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        if (auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
            for (int i = 0; i < types->count(); ++i)
                shown << types->itemText(i);
        dialog->reject();
    });
    FileDialogRequest request;
    request.filter = filter;
    if (save)
        dialogs().saveFile(nullptr, request);
    else
        dialogs().openFile(nullptr, request);
    return shown;
}

// Qt sizes its file dialog to its controls; with the short filter texts that
// leaves a window in which the size and date columns lie past the edge.
TEST(DialogSeam, FileDialogShowsEveryColumnOfTheListAtOnce)
{
    bool fits = false;
    QString shown;
    int looks = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        if (auto* list = dialog->findChild<QTreeView*>(QStringLiteral("treeView"))) {
            // On a screen too narrow for all of them the dialog takes its width.
            fits = list->header()->length() <= list->viewport()->width() ||
                   dialog->frameGeometry().width() >= dialog->screen()->availableGeometry().width();
            shown = QStringLiteral("%1 of %2 in a dialog of %3 on a screen of %4")
                        .arg(list->viewport()->width())
                        .arg(list->header()->length())
                        .arg(dialog->frameGeometry().width())
                        .arg(dialog->screen()->availableGeometry().width());
        }
        if (fits || ++looks == 20) {
            poll.stop();
            dialog->reject();
        }
    });
    poll.start(10);
    FileDialogRequest request;
    request.filter = QStringLiteral("Bitmaps (*.bmp)|*.bmp");
    request.folder = QDir::tempPath();
    dialogs().openFile(nullptr, request);
    EXPECT_TRUE(fits) << shown.toStdString();
}

TEST(DialogSeam, FileTypesShowEachFilterTextOnceAsGiven)
{
    struct Case {
        const char* name;
        const char* filter;
        QStringList shown;
    } cases[] = {
        {"theme archives", "user holidays (.hol)|*.hol", {"user holidays (.hol)"}},
        {"national holidays", "National holidays (.hln)|*.hln", {"National holidays (.hln)"}},
        {"forenames", "Forenames (.hlf)|*.hlf", {"Forenames (.hlf)"}},
        {"a text without its pattern", "swieta_wlasne|*.hol", {"swieta_wlasne"}},
        {"texts that carry their patterns, several patterns each",
         "All (*.jpg;*.jpeg;*.bmp)|*.jpg;*.jpeg;*.bmp|Bitmaps (*.bmp)|*.bmp",
         {"All (*.jpg;*.jpeg;*.bmp)", "Bitmaps (*.bmp)"}},
    };
    for (const auto& c : cases)
        for (bool save : {false, true})
            EXPECT_EQ(shownFileTypes(QString::fromUtf8(c.filter), save).join(" | ").toStdString(),
                      c.shown.join(" | ").toStdString())
                << c.name << (save ? " (save)" : " (open)");
}

TEST(DialogSeam, StoredFiltersBecomeQtFilters)
{
    struct Case {
        const char* stored;
        const char* qt;
    } cases[] = {
        {"user holidays (.hol)|*.hol", "user holidays (.hol) (*.hol)"},
        {"All (*.a;*.b)|*.a;*.b|B|*.b", "All (*.a;*.b) (*.a *.b);;B (*.b)"},
        {"", ""},
        {"no pattern", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(brov::widgets::qtFilter(QString::fromUtf8(c.stored)), QString::fromUtf8(c.qt)) << c.stored;
}

// Qt's own printer dialog as the program shows it: for printer set-up, which
// only stores the choice, and for a print that has no printer to go to.
TEST(QtPrinterDialog, ConfirmsWithOkForSetUpAndWithPrintBeforePrinting)
{
    struct Case {
        const char* what;
        PrinterDialog purpose;
        QString title;
        QString shownTitle;
        QString confirm;
    } const cases[] = {
        {"set-up", PrinterDialog::Setup, QStringLiteral("Printer setup"), QStringLiteral("Printer setup"),
         QStringLiteral("OK")},
        {"print", PrinterDialog::Print, QString(), QStringLiteral("Print"), QStringLiteral("Print")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QString title, confirm;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            poll.stop();
            title = dialog->windowTitle();
            if (auto* box = dialog->findChild<QDialogButtonBox*>())
                confirm = box->button(QDialogButtonBox::Ok)->text().remove('&');
            dialog->reject();
        });
        poll.start(10);
        QPrinter printer;
        EXPECT_FALSE(brov::widgets::dialogs().choosePrinter(nullptr, printer, c.purpose, c.title));
        EXPECT_EQ(title, c.shownTitle);
        EXPECT_EQ(confirm, c.confirm);
    }
}

} // namespace
