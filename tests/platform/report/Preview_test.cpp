#include "platform/report/Preview.h"
#include "platform/report/PreviewWindow.h"

#include "ReportTestSupport.h"
#include "platform/report/Label.h"
#include "platform/report/PageView.h"
#include "platform/report/ReportFile.h"
#include "platform/widgets/DialogSeam.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPrinter>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTimer>

#include <deque>
#include <functional>

namespace {

using namespace brov::report;
using namespace brov::testing;
using brov::widgets::FileDialogRequest;
using brov::widgets::PrinterDialog;

// Answers the preview's questions from a script and records them.
class ScriptedDialogs : public brov::widgets::DialogSeam {
public:
    // One entry is used up by each file dialog, open or save alike, in the order the dialogs
    // appear. A nullopt entry stands for a cancelled dialog, and so does an empty queue: {report,
    // pdf, nullopt} answers two dialogs and cancels the third and those after it.
    std::deque<std::optional<QString>> fileAnswers;
    QStringList asked;     // titles of the file dialogs, in order
    std::vector<FileDialogRequest> requests;
    QStringList messages;  // texts of the message boxes
    // Plays the user in the printer dialog: it may change the printer, and its result is what
    // choosePrinter returns. The default changes nothing and returns false.
    std::function<bool(QPrinter&)> onPrinterSetup = [](QPrinter&) { return false; };
    std::vector<PrinterDialog> printerDialogs;

    std::optional<QString> openFile(QWidget*, const FileDialogRequest& r) override { return answer(r); }
    std::optional<QString> saveFile(QWidget*, const FileDialogRequest& r) override { return answer(r); }
    // Keeps the text but not the title or the icon, so tests that need silence check that messages
    // is empty. Answering at once matters, as a real box would wait for a user.
    QMessageBox::StandardButton message(QWidget*, QMessageBox::Icon, const QString&, const QString& text,
                                        QMessageBox::StandardButtons) override
    {
        messages << text;
        return QMessageBox::Ok;
    }
    std::optional<brov::widgets::FontChoice> chooseFontAndColor(QWidget*, const brov::widgets::FontChoice&,
                                                                const QString&) override
    {
        return std::nullopt;
    }
    bool choosePrinter(QWidget*, QPrinter& printer, PrinterDialog purpose, const QString&) override
    {
        // Recorded before the callback runs, so a dialog that is turned down counts as well.
        printerDialogs.push_back(purpose);
        return onPrinterSetup(printer);
    }

private:
    // Shared by the open and save dialogs. The request is stored before the queue is looked at, so
    // the folder and name proposed can be checked even for a dialog that ends cancelled.
    std::optional<QString> answer(const FileDialogRequest& r)
    {
        asked << r.title;
        requests.push_back(r);
        if (fileAnswers.empty())
            return std::nullopt;
        auto a = fileAnswers.front();
        fileAnswers.pop_front();
        return a;
    }
};

// Installs the scripted dialogs for the length of one test. The seam is registered by address, so
// TearDown takes it out again while the fixture's members still exist; a pointer left behind would
// dangle once the test object is gone.
class PreviewTest : public ReportTest {
protected:
    void SetUp() override { brov::widgets::setDialogs(&seam); }
    void TearDown() override { brov::widgets::setDialogs(nullptr); }

    // Runs script once the preview window is up, then closes the window; the
    // preview call must return after that.
    void runPreview(const Page& page, const std::function<void(PreviewWindow&)>& script)
    {
        bool ran = false;
        // The timer can fire only when an event loop runs, which is inside preview() below, with
        // the window already open. Capturing locals by reference works because this function stays
        // on the stack until preview() returns.
        QTimer::singleShot(0, [&] {
            PreviewWindow* w = openPreview();
            ASSERT_NE(w, nullptr);
            // A failed ASSERT in a script returns from the script alone, so the Close below is
            // still triggered and the waiting preview() call ends instead of hanging the test run.
            script(*w);
            ran = true;
            w->action(QStringLiteral("Close"))->trigger();
        });
        preview(page);
        // Guards against a preview() that returns without waiting: the script would not have run
        // by then, and its checks would be skipped without notice.
        EXPECT_TRUE(ran);
        EXPECT_EQ(openPreview(), nullptr);
    }

    ScriptedDialogs seam;
    QTemporaryDir dir;
};

Page titled(const QString& title, const QString& caption = QStringLiteral("x"))
{
    Page page;
    page.title = title;
    Label* l = page.create<Label>();
    // The tag is the handle by which a test can remove this label again with freeTagged(1000).
    l->setTag(1000);
    l->setCaption(caption);
    return page;
}

TEST_F(PreviewTest, OpensMaximisedWithTheTitleAtPageWidthAndReturnsWhenClosed)
{
    runPreview(titled(QStringLiteral(" b")), [](PreviewWindow& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral(" b"));
        EXPECT_TRUE(w.windowState() & Qt::WindowMaximized);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.zoomMode(), PreviewWindow::ZoomMode::PageWidth);
        // At page width the sheet spans the scroll area's width.
        auto* scroll = w.findChild<QScrollArea*>();
        ASSERT_NE(scroll, nullptr);
        // 297 is the sheet's width in millimetres, A4 lying on its side, and zoomScale() is in
        // pixels per millimetre. The lower bound leaves up to 15 percent for margins: in a
        // viewport 1000 pixels wide the sheet must take more than 850 and at most 1000, a scale of
        // about 2.86 to 3.37.
        const double sheetPixels = 297 * w.zoomScale();
        EXPECT_GT(sheetPixels, scroll->viewport()->width() * 0.85);
        EXPECT_LE(sheetPixels, scroll->viewport()->width());
    });
}

TEST_F(PreviewTest, ZoomsToFitAndTo100Percent)
{
    runPreview(titled(QStringLiteral("t")), [](PreviewWindow& w) {
        const double width = w.zoomScale();
        w.action(QStringLiteral("Zoom100"))->trigger();
        EXPECT_EQ(w.zoomMode(), PreviewWindow::ZoomMode::Actual);
        // Actual size follows the screen's logical resolution: at 96 dots per inch it is 96 /
        // 25.4, about 3.78 pixels per millimetre.
        EXPECT_NEAR(w.zoomScale(), w.logicalDpiX() / 25.4, 1e-9);
        w.action(QStringLiteral("ZoomFit"))->trigger();
        EXPECT_EQ(w.zoomMode(), PreviewWindow::ZoomMode::Fit);
        auto* scroll = w.findChild<QScrollArea*>();
        // 210 is the sheet's height in millimetres. maximumViewportSize() is the viewport as it
        // would be without scroll bars, so a bar left over from the previous zoom does not disturb
        // the comparison. Fitting has to respect the width too, hence a scale no larger than that
        // of page width.
        EXPECT_LE(210 * w.zoomScale(), scroll->maximumViewportSize().height());
        EXPECT_LE(w.zoomScale(), width + 1e-9);
        w.action(QStringLiteral("ZoomWidth"))->trigger();
        EXPECT_NEAR(w.zoomScale(), width, 1e-9);
    });
}

TEST_F(PreviewTest, ShowsItsOwnCopyOfThePage)
{
    Page page = titled(QStringLiteral("t"), QStringLiteral("before"));
    bool checked = false;
    QTimer::singleShot(0, [&] {
        PreviewWindow* w = openPreview();
        ASSERT_NE(w, nullptr);
        // Composing again changes the template, not the page on display.
        page.freeTagged(1000);
        // The caller's page is changed while preview(page) is still waiting on it. If the window
        // drew from that page and not from a copy, item 0 below would no longer be the label that
        // says "before".
        page.create<Label>()->setCaption(QStringLiteral("after"));
        ASSERT_EQ(w->pages().size(), 1u);
        const auto* l = dynamic_cast<const Label*>(w->pages()[0].item(0));
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->caption(), QStringLiteral("before"));
        checked = true;
        w->close();
    });
    preview(page);
    EXPECT_TRUE(checked);
}

TEST_F(PreviewTest, APreviewRequestedWhileOneIsOpenReplacesItsPageAndReturnsAtOnce)
{
    bool secondReturned = false;
    runPreview(titled(QStringLiteral("January")), [&](PreviewWindow& w) {
        w.action(QStringLiteral("Zoom100"))->trigger();
        // This call is nested in the outer preview() that runs the script. If it waited for the
        // window to close, the script could not go on to the Close that runPreview triggers after
        // it.
        preview(titled(QStringLiteral("February")));
        secondReturned = true;
        EXPECT_EQ(openPreview(), &w);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("February"));
        // The zoom chosen for January stays when February takes its place; a window set up afresh
        // would be back at page width.
        EXPECT_EQ(w.zoomMode(), PreviewWindow::ZoomMode::Actual);
    });
    EXPECT_TRUE(secondReturned);
}

TEST_F(PreviewTest, ClosingThePreviewFromOutsideEndsTheWaitingCall)
{
    QTimer::singleShot(0, [] {
        ASSERT_NE(openPreview(), nullptr);
        closePreview();
    });
    preview(titled(QStringLiteral("t")));
    EXPECT_EQ(openPreview(), nullptr);
    closePreview(); // nothing open: nothing happens
}

TEST_F(PreviewTest, NavigatesThePagesOfALoadedReport)
{
    const QString file = dir.filePath(QStringLiteral("three.bvr"));
    saveReportFile({titled(QStringLiteral("one")), titled(QStringLiteral("two")), titled(QStringLiteral("three"))},
                   file);
    seam.fileAnswers = {file};
    runPreview(titled(QStringLiteral("single")), [&](PreviewWindow& w) {
        EXPECT_FALSE(w.action(QStringLiteral("NextPage"))->isEnabled());
        w.action(QStringLiteral("LoadReport"))->trigger();
        ASSERT_EQ(w.pages().size(), 3u);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("one"));
        struct Step {
            // Pages count from 0. Steps that would pass an end expect the page to stay: the third
            // NextPage starts on page 2 of 0 to 2, finds its action disabled, is not triggered,
            // and still expects 2.
            const char* action;
            int page;
        } const steps[] = {{"NextPage", 1}, {"NextPage", 2}, {"NextPage", 2}, {"PreviousPage", 1},
                           {"FirstPage", 0}, {"PreviousPage", 0}, {"LastPage", 2}};
        for (const auto& s : steps) {
            SCOPED_TRACE(s.action);
            QAction* a = w.action(QString::fromLatin1(s.action));
            if (a->isEnabled())
                a->trigger();
            EXPECT_EQ(w.currentPage(), s.page);
            EXPECT_EQ(w.action(QStringLiteral("NextPage"))->isEnabled(), s.page < 2);
            EXPECT_EQ(w.action(QStringLiteral("FirstPage"))->isEnabled(), s.page > 0);
        }
        // The label counts from 1, so the last step's page 2 reads as page 3.
        EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("PageLabel"))->text(), QStringLiteral("Page 3 of 3"));
    });
}

TEST_F(PreviewTest, SavesReportsAndPdfsUnderTheChosenNames)
{
    const QString report = dir.filePath(QStringLiteral("saved.bvr"));
    const QString pdf = dir.filePath(QStringLiteral("saved.pdf"));
    seam.fileAnswers = {report, pdf, std::nullopt};
    runPreview(titled(QStringLiteral("t")), [&](PreviewWindow& w) {
        w.action(QStringLiteral("SaveReport"))->trigger();
        w.action(QStringLiteral("SavePdf"))->trigger();
        w.action(QStringLiteral("SavePdf"))->trigger(); // cancelled: nothing happens
    });
    EXPECT_EQ(seam.asked, (QStringList{"Save report", "Save as PDF", "Save as PDF"}));
    EXPECT_EQ(loadReportFile(report).size(), 1u);
    // runTool returns "ok" for a successful run without output, so an empty result means that
    // pdfinfo failed on the file.
    EXPECT_FALSE(runTool(QStringLiteral("pdfinfo"), {pdf}).isEmpty());
    EXPECT_TRUE(seam.messages.isEmpty());
}

// Points the user's folders at a home of the test's own while it lives.
class ScopedHome {
public:
    // The initialisers save both variables before the body overwrites them. The object has to stay
    // in scope during each preview that is meant to see this home.
    explicit ScopedHome(const QString& home) : home_(qgetenv("HOME")), config_(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("HOME", home.toUtf8());
        // No user-dirs.dirs there: the documents folder is the home's "Documents".
        qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toUtf8());
    }
    ~ScopedHome()
    {
        qputenv("HOME", home_);
        qputenv("XDG_CONFIG_HOME", config_);
    }

private:
    QByteArray home_, config_;
};

TEST_F(PreviewTest, SaveDialogsFirstStartInTheDocumentsFolderOrElseAtHome)
{
    struct Case {
        const char* what;
        bool documents;
        const char* folder;
    } const cases[] = {{"with a documents folder", true, "home/Documents"},
                       {"on a system without one", false, "home"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir root;
        ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("home")));
        if (c.documents) {
            ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("home/Documents")));
        }
        // Declared after root, so it is destroyed first: the environment is restored before the
        // temporary home is deleted.
        ScopedHome home(root.filePath(QStringLiteral("home")));
        // The seam outlives the loop's passes; without clearing, the second case would count six
        // requests instead of three. No answers are queued, so all three dialogs are cancelled and
        // only their requests matter.
        seam.requests.clear();
        runPreview(titled(QStringLiteral("t")), [](PreviewWindow& w) {
            w.action(QStringLiteral("SavePdf"))->trigger();
            w.action(QStringLiteral("SaveReport"))->trigger();
            w.action(QStringLiteral("LoadReport"))->trigger();
        });
        ASSERT_EQ(seam.requests.size(), 3u);
        for (const auto& r : seam.requests) {
            EXPECT_EQ(r.folder, root.filePath(QString::fromLatin1(c.folder))) << r.title.toStdString();
        }
    }
}

TEST_F(PreviewTest, SaveDialogsStartInTheFolderLastUsedForTheirKindWithTheMonthAsName)
{
    QDir(dir.path()).mkpath(QStringLiteral("home/Documents"));
    QDir(dir.path()).mkpath(QStringLiteral("pdfs"));
    QDir(dir.path()).mkpath(QStringLiteral("reports"));
    ScopedHome home(dir.filePath(QStringLiteral("home")));
    const QString documents = dir.filePath(QStringLiteral("home/Documents"));
    const QString pdfs = dir.filePath(QStringLiteral("pdfs"));
    const QString reports = dir.filePath(QStringLiteral("reports"));
    Page page = titled(QStringLiteral(" b"));
    page.fileName = QStringLiteral("2027-05");

    struct Step {
        const char* action;
        std::optional<QString> answer; // nullopt: the user cancels
        QString folder;                // where the dialog starts
        QString name;                  // the name it proposes
    };
    // Runs the steps in order in one window, and their order matters: a folder expected by one
    // step comes from an answer accepted earlier. After the first SavePdf is answered with a file
    // in pdfs, the next SavePdf must start there, while SaveReport in between still starts in
    // documents. Requests are cleared per step, so entry 0 is that step's own dialog.
    const auto check = [&](PreviewWindow& w, const std::vector<Step>& steps) {
        for (const auto& s : steps) {
            SCOPED_TRACE(s.action);
            seam.requests.clear();
            seam.fileAnswers = {s.answer};
            w.action(QString::fromLatin1(s.action))->trigger();
            ASSERT_EQ(seam.requests.size(), 1u);
            EXPECT_EQ(seam.requests[0].folder, s.folder);
            EXPECT_EQ(seam.requests[0].fileName, s.name);
        }
    };
    runPreview(page, [&](PreviewWindow& w) {
        check(w, {
                     // First use: the documents folder, whatever the kind.
                     {"SavePdf", pdfs + "/2027-05.pdf", documents, "2027-05.pdf"},
                     // A PDF saved elsewhere moves only the PDFs' folder.
                     {"SaveReport", reports + "/kept.bvr", documents, "2027-05.bvr"},
                     {"SavePdf", std::nullopt, pdfs, "2027-05.pdf"},
                     // Loading and saving report files share their folder; an
                     // open dialog proposes no name.
                     {"LoadReport", std::nullopt, reports, ""},
                     {"SaveReport", std::nullopt, reports, "2027-05.bvr"},
                 });
    });
    // The folders hold for the later previews of the page; a loaded report
    // proposes its own name.
    runPreview(page, [&](PreviewWindow& w) {
        // The load reads the kept.bvr that the first preview saved, so the two previews cannot
        // change places. After it the proposed PDF name changes from 2027-05 to kept.
        check(w, {
                     {"SavePdf", std::nullopt, pdfs, "2027-05.pdf"},
                     {"LoadReport", reports + "/kept.bvr", reports, ""},
                     {"SavePdf", std::nullopt, pdfs, "kept.pdf"},
                 });
    });
    EXPECT_TRUE(seam.messages.isEmpty()) << seam.messages.join('|').toStdString();
}

TEST_F(PreviewTest, PrintsAtOnceThroughThePrinterSetUpInThisAndEveryLaterPreviewOfThePage)
{
    const QString out = dir.filePath(QStringLiteral("chosen.pdf"));
    seam.onPrinterSetup = [&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(out);
        return true;
    };
    Page page = titled(QStringLiteral(" b"));
    page.fileName = QStringLiteral("2027-05");
    runPreview(page, [&](PreviewWindow& w) {
        w.action(QStringLiteral("PrinterSetup"))->trigger();
        EXPECT_EQ(w.printer().pageLayout().orientation(), QPageLayout::Landscape);
        w.action(QStringLiteral("Print"))->trigger();
    });
    // One entry in all: Print used the printer already set up and opened no dialog of its own.
    EXPECT_EQ(seam.printerDialogs, std::vector<PrinterDialog>{PrinterDialog::Setup});
    const QByteArray info = runTool(QStringLiteral("pdfinfo"), {out});
    ASSERT_FALSE(info.isEmpty());
    // A4 on its side in points of 1/72 inch: 297 / 25.4 * 72 is about 842 and 210 / 25.4 * 72
    // about 595.
    EXPECT_EQ(pdfField(info, "Page size"), QStringLiteral("842 x 595 pts (A4)"));

    // A later preview of the page (a new window on a new copy) prints there
    // without asking again; into a file named after the month it shows, so
    // that the earlier month's stays.
    page.fileName = QStringLiteral("2027-06");
    runPreview(page, [&](PreviewWindow& w) { w.action(QStringLiteral("Print"))->trigger(); });
    EXPECT_EQ(seam.printerDialogs.size(), 1u);
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("2027-06.pdf"))));
    // The first file's whole pdfinfo output must be as before, which would show a second print
    // that went over it with other contents.
    EXPECT_EQ(runTool(QStringLiteral("pdfinfo"), {out}), info);
    EXPECT_TRUE(seam.messages.isEmpty()) << seam.messages.join('|').toStdString();
}

TEST_F(PreviewTest, AFailingCommandShowsItsErrorAndTheWindowStays)
{
    const QString bad = dir.filePath(QStringLiteral("bad.bvr"));
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a report");
    // Closing flushes QFile's buffer, so the load finds the text on disk.
    f.close();
    seam.fileAnswers = {bad};
    runPreview(titled(QStringLiteral("kept")), [&](PreviewWindow& w) {
        w.action(QStringLiteral("LoadReport"))->trigger();
        EXPECT_EQ(w.windowTitle(), QStringLiteral("kept"));
        EXPECT_TRUE(w.isVisible());
    });
    // Comparing the whole list checks the wording and also that the failure was reported exactly
    // once.
    EXPECT_EQ(seam.messages, (QStringList{"Report file is not valid in " + bad + "."}));
}

} // namespace
