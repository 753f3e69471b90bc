// Printing a month from the preview through a real print system: a CUPS
// scheduler of the test program's own with cups-pdf queues, whose PDFs show
// what reached the printer.

#include "MainWindowFixture.h"
#include "PrintScheduler.h"

#include "page/u_prints.h"
#include "platform/report/Preview.h"
#include "platform/report/PreviewWindow.h"
#include "platform/widgets/SpinEdit.h"

#include <QAction>
#include <QFileInfo>
#include <QPrinter>
#include <QRegularExpression>
#include <QTimer>

#include <functional>
#include <optional>

using brov::test::MainWindowTest;
using brov::test::PrintScheduler;
using brov::test::PrintSchedulerEnvironment;
using brov::widgets::PrinterDialog;

namespace {

[[maybe_unused]] auto* const schedulerEnvironment =
    ::testing::AddGlobalTestEnvironment(new PrintSchedulerEnvironment);

QString tool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
}

class PrintingTest : public MainWindowTest {
protected:
    PrintScheduler& scheduler = PrintSchedulerEnvironment::scheduler();
    QStringList queues;

    void SetUp() override
    {
        MainWindowTest::SetUp();
        start();
        f_Print = new Tf_Print();
    }
    void TearDown() override
    {
        brov::report::closePreview();
        for (const QString& q : queues)
            EXPECT_TRUE(scheduler.removeQueue(q)) << scheduler.error().toStdString();
        delete f_Print;
        f_Print = nullptr;
        MainWindowTest::TearDown();
    }

    QString addQueue(const char* which, bool asDefault)
    {
        const QString name = PrintScheduler::queueName(which);
        EXPECT_TRUE(scheduler.addQueue(name, asDefault)) << scheduler.error().toStdString();
        queues << name;
        return name;
    }

    // Previews month (0 = January) of 2027 from the main window, runs script
    // in the preview, then closes it.
    void inPreview(int month, const std::function<void(brov::report::PreviewWindow&)>& script)
    {
        f_Main->se_year->setText("2027");
        f_Main->cb_month->setCurrentRow(month);
        withPreview(script);
    }

    static void print(brov::report::PreviewWindow& w) { w.action(QStringLiteral("Print"))->trigger(); }

    // One A4 sheet showing the month's name and the year.
    void expectMonthSheet(const QString& pdf, int month)
    {
        SCOPED_TRACE(pdf.toStdString());
        const QString info = tool(QStringLiteral("pdfinfo"), {pdf});
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages: +1\\n")))) << info.toStdString();
        EXPECT_TRUE(info.contains(QStringLiteral("(A4)"))) << info.toStdString();
        const QString text = tool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        EXPECT_TRUE(text.contains(f_Main->cb_month->item(month)->text())) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("2027"))) << text.toStdString();
    }

    void expectNoMessages()
    {
        for (const auto& m : dialogs.messages)
            ADD_FAILURE() << m.text.toStdString();
    }
};

TEST_F(PrintingTest, WithADefaultPrinterPrintPrintsAtOnce)
{
    const QString queue = addQueue("default", true);
    inPreview(4, print);
    EXPECT_TRUE(dialogs.printerDialogs.empty());
    const QStringList pdfs = scheduler.waitForOutput(queue, 1);
    ASSERT_EQ(pdfs.size(), 1) << scheduler.error().toStdString();
    expectMonthSheet(pdfs[0], 4);
    expectNoMessages();
}

TEST_F(PrintingTest, WithoutAnyPrinterPrintAsksForOneEachTime)
{
    const QString file = QString::fromStdString(dir.file("May.pdf"));
    inPreview(4, [&](brov::report::PreviewWindow& w) {
        // Cancelled: nothing printed, nothing said.
        dialogs.printerAnswer = [](QPrinter&, PrinterDialog) { return false; };
        print(w);
        EXPECT_FALSE(QFileInfo::exists(file));
        // The user picks printing to a file, which the dialog offers under the
        // month's name outside the program folder.
        dialogs.printerAnswer = [&](QPrinter& p, PrinterDialog) {
            const QFileInfo offered(p.outputFileName());
            EXPECT_EQ(offered.fileName(), "2027-05.pdf");
            EXPECT_NE(offered.absolutePath() + '/', QString::fromStdString(dir.str()));
            p.setOutputFileName(file);
            return true;
        };
        print(w);
    });
    EXPECT_EQ(dialogs.printerDialogs, (std::vector<PrinterDialog>{PrinterDialog::Print, PrinterDialog::Print}));
    expectMonthSheet(file, 4);
    expectNoMessages();
}

TEST_F(PrintingTest, ThePrinterChosenInPrinterSetupHoldsForEveryLaterPreview)
{
    const QString systemDefault = addQueue("default", true);
    const QString chosen = addQueue("chosen", false);
    inPreview(3, [&](brov::report::PreviewWindow& w) {
        dialogs.printerAnswer = [&](QPrinter& p, PrinterDialog) {
            p.setPrinterName(chosen);
            return true;
        };
        w.action(QStringLiteral("PrinterSetup"))->trigger();
    });
    inPreview(4, print);
    EXPECT_EQ(dialogs.printerDialogs, std::vector<PrinterDialog>{PrinterDialog::Setup});
    const QStringList pdfs = scheduler.waitForOutput(chosen, 1);
    ASSERT_EQ(pdfs.size(), 1) << scheduler.error().toStdString();
    expectMonthSheet(pdfs[0], 4);
    EXPECT_TRUE(QDir(scheduler.outputFolder(systemDefault)).isEmpty());
    expectNoMessages();
}

// Printer set-up chose printing into a file: every later preview prints into
// the file named after its month in that folder, which may hold a user's own
// file of that name. Qt's print dialog asks before it replaces a file; a print
// into a file that no dialog showed asks the same question first.
TEST_F(PrintingTest, PrintingIntoAFileThatExistsAsksFirst)
{
    const QString july = QString::fromStdString(dir.file("out/2027-07.pdf"));
    const std::string mine = "%PDF-1.4 the user's own July";
    struct Case {
        const char* name;
        bool setUpInThisPreview; // the set-up dialog showed the name and asked
        std::optional<QMessageBox::StandardButton> answer; // none: not asked
    } cases[] = {
        {"a later preview, No", false, QMessageBox::No},
        {"a later preview, Yes", false, QMessageBox::Yes},
        {"set up in this preview", true, std::nullopt},
    };
    for (const auto& c : cases) {
        dir.write("out/2027-07.pdf", mine);
        dialogs.messages.clear();
        dialogs.answers.clear();
        if (c.answer)
            dialogs.answers.push_back(*c.answer);
        // The set-up keeps the name it shows, in the folder the user chose.
        dialogs.printerAnswer = [&](QPrinter& p, PrinterDialog) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(QFileInfo(july).absolutePath() + '/' + QFileInfo(p.outputFileName()).fileName());
            return true;
        };
        auto setUp = [](brov::report::PreviewWindow& w) { w.action(QStringLiteral("PrinterSetup"))->trigger(); };
        if (!c.setUpInThisPreview)
            inPreview(5, setUp);
        inPreview(6, [&](brov::report::PreviewWindow& w) {
            if (c.setUpInThisPreview)
                setUp(w);
            print(w);
        });
        if (c.answer) {
            ASSERT_EQ(dialogs.messages.size(), 1u) << c.name;
            const auto& asked = dialogs.messages[0];
            EXPECT_EQ(asked.icon, QMessageBox::Question) << c.name;
            EXPECT_EQ(asked.caption, brov::report::PreviewWindow::tr("Print")) << c.name;
            EXPECT_EQ(asked.text,
                      QCoreApplication::translate("QPrintDialog", "%1 already exists.\nDo you want to overwrite it?")
                          .arg(july))
                << c.name;
            EXPECT_EQ(asked.buttons, QMessageBox::Yes | QMessageBox::No) << c.name;
        } else {
            expectNoMessages();
        }
        if (c.answer == QMessageBox::No)
            EXPECT_EQ(dir.read("out/2027-07.pdf"), mine) << c.name;
        else
            expectMonthSheet(july, 6);
    }
}

} // namespace
