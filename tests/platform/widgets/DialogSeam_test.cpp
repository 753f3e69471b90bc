#include "platform/widgets/DialogSeam.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

using brov::widgets::PrinterDialog;

namespace {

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
