/*
 * Shows a set of pages one at a time with zoom and paging, and prints them or saves and loads them
 * through file dialogs. Each toolbar command is an action made by addCommand; it ends in a method
 * that changes the page index, the zoom mode or the pages, and applyZoom and updateState then
 * bring the view and the buttons in line. New pages come in through setPages, which also takes
 * over the page's settings and file name, or through showPages, which keeps the window's own. The
 * printer and the last folders live in the shared settings object, so they can outlast the window.
 * Printing always passes preparePrinter first, and then mayReplaceOutput unless the user cancels.
 */
#include "platform/report/PreviewWindow.h"

#include "platform/report/PagePainter.h"
#include "platform/report/PageView.h"
#include "platform/report/PreviewSettings.h"
#include "platform/report/ReportFile.h"
#include "platform/widgets/DialogSeam.h"
#include "platform/widgets/ErrorGuard.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QStyle>
#include <QToolBar>

#include <algorithm>

namespace brov::report {

namespace {

// The filter is a translated description, a bar and the pattern. It is built at each call, so it
// follows a change of the interface language.
QString reportFilter()
{
    return PreviewWindow::tr("Report files") + QStringLiteral("|*.bvr");
}

QString pdfFilter()
{
    return PreviewWindow::tr("PDF files") + QStringLiteral("|*.pdf");
}

// The untranslated text of a command, kept on it to translate it again when
// the interface language changes.
const char* const kSourceText = "sourceText";

// Where the dialogs of a kind start before one was used: the user's documents
// folder, or the home folder on a system that has none.
QString firstFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

// The question of Qt's print dialog before it replaces a file, in Qt's own
// translation (named by variables, so that it is not taken for one of ours).
QString replaceQuestion(const QString& file)
{
    static const char* const context = "QPrintDialog";
    static const char* const text = "%1 already exists.\nDo you want to overwrite it?";
    return QCoreApplication::translate(context, text).arg(file);
}

} // namespace

// The order matters: the actions and the page label must exist before retranslate, because
// updateState looks the actions up by name and writes to the label. The pages come last, once
// there is a view to show them.
PreviewWindow::PreviewWindow(std::vector<Page> pages, QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("PreviewWindow"));
    view_ = new PageView;
    scroll_ = new QScrollArea;
    // The scroll area takes ownership of the view, and the window that of the scroll area, so
    // neither is deleted by hand.
    scroll_->setWidget(view_);
    scroll_->setAlignment(Qt::AlignCenter);
    scroll_->setBackgroundRole(QPalette::Dark);
    setCentralWidget(scroll_);

    QToolBar* bar = addToolBar(QString());
    bar->setObjectName(QStringLiteral("PreviewToolBar"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->addAction(addCommand(QStringLiteral("ZoomFit"), QT_TR_NOOP("Zoom to fit"), &PreviewWindow::zoomToFit));
    bar->addAction(addCommand(QStringLiteral("Zoom100"), QT_TR_NOOP("100 %"), &PreviewWindow::zoomTo100));
    bar->addAction(addCommand(QStringLiteral("ZoomWidth"), QT_TR_NOOP("Page width"), &PreviewWindow::zoomToWidth));
    bar->addSeparator();
    bar->addAction(addCommand(QStringLiteral("FirstPage"), QT_TR_NOOP("First page"), &PreviewWindow::firstPage,
                              QKeySequence(Qt::Key_Home)));
    bar->addAction(addCommand(QStringLiteral("PreviousPage"), QT_TR_NOOP("Previous page"),
                              &PreviewWindow::previousPage, QKeySequence(Qt::Key_PageUp)));
    pageLabel_ = new QLabel;
    pageLabel_->setObjectName(QStringLiteral("PageLabel"));
    pageLabel_->setContentsMargins(8, 0, 8, 0);
    bar->addWidget(pageLabel_);
    bar->addAction(addCommand(QStringLiteral("NextPage"), QT_TR_NOOP("Next page"), &PreviewWindow::nextPage,
                              QKeySequence(Qt::Key_PageDown)));
    bar->addAction(addCommand(QStringLiteral("LastPage"), QT_TR_NOOP("Last page"), &PreviewWindow::lastPage,
                              QKeySequence(Qt::Key_End)));
    bar->addSeparator();
    bar->addAction(
        addCommand(QStringLiteral("PrinterSetup"), QT_TR_NOOP("Printer setup"), &PreviewWindow::printerSetup));
    bar->addAction(
        addCommand(QStringLiteral("Print"), QT_TR_NOOP("Print"), &PreviewWindow::print, QKeySequence::Print));
    bar->addSeparator();
    bar->addAction(addCommand(QStringLiteral("SaveReport"), QT_TR_NOOP("Save report"), &PreviewWindow::saveReport,
                              QKeySequence::Save));
    bar->addAction(addCommand(QStringLiteral("LoadReport"), QT_TR_NOOP("Load report"), &PreviewWindow::loadReport,
                              QKeySequence::Open));
    bar->addAction(addCommand(QStringLiteral("SavePdf"), QT_TR_NOOP("Save as PDF"), &PreviewWindow::saveAsPdf));
    bar->addSeparator();
    // Made by hand because addCommand accepts only void methods of this class, and QWidget::close
    // is neither. It carries the source text all the same, so retranslate labels it with the
    // others.
    QAction* close = new QAction(this);
    close->setObjectName(QStringLiteral("Close"));
    close->setProperty(kSourceText, QByteArray(QT_TR_NOOP("Close")));
    close->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(close, &QAction::triggered, this, &QWidget::close);
    addAction(close);
    bar->addAction(close);

    resize(1000, 700);
    retranslate();
    setPages(std::move(pages));
}

PreviewWindow::~PreviewWindow() = default;

// The action gets no visible text here: retranslate supplies it from the stored source text. That
// text has to be a literal marked with QT_TR_NOOP at the call, or the translation tools would not
// find it.
QAction* PreviewWindow::addCommand(const QString& name, const char* text, void (PreviewWindow::*command)(),
                                   const QKeySequence& key)
{
    auto* a = new QAction(this);
    a->setObjectName(name);
    a->setProperty(kSourceText, QByteArray(text));
    if (!key.isEmpty())
        a->setShortcut(key);
    // The command runs through widgets::guarded, not straight from the signal, as Qt does not
    // support exceptions leaving a slot.
    connect(a, &QAction::triggered, this, [this, command] { widgets::guarded(this, [&] { (this->*command)(); }); });
    // Adding the action to the window as well as to the toolbar puts it in actions(), which
    // retranslate walks, and lets its shortcut work in the window.
    addAction(a);
    return a;
}

void PreviewWindow::retranslate()
{
    findChild<QToolBar*>(QStringLiteral("PreviewToolBar"))->setWindowTitle(tr("Preview"));
    for (QAction* a : actions()) {
        const QByteArray text = a->property(kSourceText).toByteArray();
        if (!text.isEmpty())
            a->setText(tr(text.constData()));
    }
    // The page label is built from a translated pattern, so it has to be written again too.
    updateState();
}

void PreviewWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

// Gives null for an unknown name. updateState uses the result unchecked, so the names there must
// match those the constructor gave.
QAction* PreviewWindow::action(const QString& objectName) const
{
    return findChild<QAction*>(objectName);
}

void PreviewWindow::setPages(std::vector<Page> pages)
{
    // Settings and file name are read before the pages are moved on. An empty list leaves both as
    // they were.
    if (!pages.empty()) {
        settings_ = pages.front().previewSettings();
        fileName_ = pages.front().fileName;
    }
    showPages(std::move(pages));
}

// Used directly by loadReport, so that loaded pages keep the window's printer and folders instead
// of bringing their own.
void PreviewWindow::showPages(std::vector<Page> pages)
{
    // printer() and folder() use the settings without a check, so there must be an object from
    // here on, even when no page supplied one.
    if (!settings_)
        settings_ = std::make_shared<PreviewSettings>();
    pages_ = std::move(pages);
    // What was named or agreed for the former pages does not count for the new ones: the output
    // file is named afresh, and replacing a file is asked about again.
    fileOutputNamed_ = false;
    outputAgreed_.clear();
    current_ = 0;
    // The view holds a bare pointer into pages_, and the assignment above has released the pages
    // it pointed to. It must get its new page before anything can paint.
    view_->setPage(pages_.empty() ? nullptr : &pages_.front());
    setWindowTitle(pages_.empty() ? QString() : pages_.front().title);
    applyZoom();
    updateState();
}

double PreviewWindow::zoomScale() const
{
    return view_->scale();
}

QPrinter& PreviewWindow::printer()
{
    return settings_->printer();
}

void PreviewWindow::applyZoom()
{
    if (pages_.empty())
        return;
    const QSizeF mm = pages_[size_t(current_)].sheetSizeMm();
    const QSize frame(2 * PageView::kBorder, 2 * PageView::kBorder);
    // The size is taken as if no scroll bars were shown, so the zoom does not depend on whether
    // they are showing and cannot flip back and forth with them.
    const QSize viewport = scroll_->maximumViewportSize() - frame;
    const int scrollBar = scroll_->verticalScrollBar()->sizeHint().width();
    double scale = view_->scale();
    switch (mode_) {
    case ZoomMode::PageWidth:
        // Room for the vertical bar is kept even when it is hidden. A viewport 1000 wide less 24
        // for the border and 16 for the bar leaves 960, which is 4.57 pixels per millimetre on a
        // 210 mm sheet.
        scale = (viewport.width() - scrollBar) / mm.width();
        break;
    case ZoomMode::Fit:
        // The tighter direction decides. With 976 x 676 pixels for A4 upright, the width would
        // allow 4.65 and the height 2.28, so 2.28 is used.
        scale = std::min(viewport.width() / mm.width(), viewport.height() / mm.height());
        break;
    case ZoomMode::Actual:
        // One millimetre on screen by the screen's logical resolution: 96 dpi gives 3.78 pixels.
        scale = logicalDpiX() / 25.4;
        break;
    case ZoomMode::Free:
        scale = freeScale_;
        break;
    }
    // A window smaller than the border would make the scale zero or negative, so it is held at a
    // small positive value.
    view_->setScale(std::max(scale, 0.05));
}

void PreviewWindow::updateState()
{
    const int count = int(pages_.size());
    // The index counts from 0 and the label from 1: index 1 of three pages reads "Page 2 of 3".
    pageLabel_->setText(count == 0 ? QString() : tr("Page %1 of %2").arg(current_ + 1).arg(count));
    // With no pages the index is 0 and the count 0, so all four paging tests fail and the buttons
    // go grey without a case of their own.
    action(QStringLiteral("FirstPage"))->setEnabled(current_ > 0);
    action(QStringLiteral("PreviousPage"))->setEnabled(current_ > 0);
    action(QStringLiteral("NextPage"))->setEnabled(current_ + 1 < count);
    action(QStringLiteral("LastPage"))->setEnabled(current_ + 1 < count);
    for (const char* name : {"Print", "SaveReport", "SavePdf"})
        action(QString::fromLatin1(name))->setEnabled(count > 0);
}

void PreviewWindow::zoomToFit()
{
    mode_ = ZoomMode::Fit;
    applyZoom();
}

void PreviewWindow::zoomTo100()
{
    mode_ = ZoomMode::Actual;
    applyZoom();
}

void PreviewWindow::zoomToWidth()
{
    mode_ = ZoomMode::PageWidth;
    applyZoom();
}

void PreviewWindow::goToPage(int index)
{
    // Besides having nothing to show, an empty list would give clamp an upper bound of -1, below
    // its lower one, which is not allowed.
    if (pages_.empty())
        return;
    // Limiting the index here lets the four paging commands pass values past either end: previous
    // on the first page asks for -1 and stays on 0.
    current_ = std::clamp(index, 0, int(pages_.size()) - 1);
    view_->setPage(&pages_[size_t(current_)]);
    // Pages may differ in paper size, so a fitted scale has to be worked out again for each.
    applyZoom();
    updateState();
}

void PreviewWindow::firstPage()
{
    goToPage(0);
}

void PreviewWindow::previousPage()
{
    goToPage(current_ - 1);
}

void PreviewWindow::nextPage()
{
    goToPage(current_ + 1);
}

void PreviewWindow::lastPage()
{
    goToPage(int(pages_.size()) - 1);
}

// The printer as the dialogs show it and the print is named: the page's
// paper, and the name proposed for saving (or else the title) as the print's
// name. A printer that prints into a file takes that name for the file, in
// the folder it printed into before (at first the PDFs' folder, not the one
// the program was started from), so that a later month does not overwrite an
// earlier one; a file chosen for these pages stays as chosen.
void PreviewWindow::preparePrinter()
{
    if (pages_.empty())
        return;
    QPrinter& p = printer();
    // Only the first page's orientation is shown in the dialogs; printPages sets the full layout
    // for each page later.
    p.setPageOrientation(pages_.front().orientation == Orientation::Landscape ? QPageLayout::Landscape
                                                                               : QPageLayout::Portrait);
    p.setDocName(fileName_.isEmpty() ? pages_.front().title : fileName_);
    // A file name is set once for a set of pages, or again when the printer has none. If the
    // printer last wrote "march.pdf" and the pages are named "april", the output becomes
    // "april.pdf" in the same folder.
    if (p.outputFormat() == QPrinter::PdfFormat && !fileName_.isEmpty()
        && (!fileOutputNamed_ || p.outputFileName().isEmpty())) {
        const QString before = p.outputFileName();
        const QString folder = before.isEmpty() ? this->folder(FileKind::Pdf) : QFileInfo(before).absolutePath();
        p.setOutputFileName(QDir(folder).filePath(fileName_ + QStringLiteral(".pdf")));
    }
    // Set whatever the output format is, so that a file the user picks in a dialog after this is
    // not renamed by the next call.
    fileOutputNamed_ = true;
}

void PreviewWindow::printerSetup()
{
    // Comes before the dialog, which is to open with these pages' orientation and name.
    preparePrinter();
    if (widgets::dialogs().choosePrinter(this, printer(), widgets::PrinterDialog::Setup, tr("Printer setup"))) {
        settings_->printerChosen = true;
        // The file confirmed in the dialog counts as agreed, so print does not ask about it a
        // second time.
        outputAgreed_ = printer().outputFileName();
    }
}

// Qt's print dialog asks before its file is replaced, but the file a later
// preview prints into was named after its month without any dialog: a user's
// own file of that name is asked about in the dialog's words first.
bool PreviewWindow::mayReplaceOutput(const QPrinter& p)
{
    const QString file = p.outputFileName();
    // No question is needed when the output is not a file, when this very file was agreed to
    // before, or when there is nothing to replace.
    if (file.isEmpty() || file == outputAgreed_ || !QFileInfo::exists(file))
        return true;
    if (widgets::dialogs().message(this, QMessageBox::Question, tr("Print"), replaceQuestion(file),
                                   QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return false;
    // Printing the same pages again will not repeat the question. After a No the name is not kept,
    // so the next print asks again.
    outputAgreed_ = file;
    return true;
}

void PreviewWindow::print()
{
    preparePrinter();
    QPrinter& p = printer();
    // Once a set-up was confirmed, the printer is used as it stands. Otherwise the system's
    // default is looked up at each print, so a change of default made while the program runs is
    // followed.
    if (!settings_->printerChosen) {
        const QString systemDefault = QPrinterInfo::defaultPrinterName();
        if (systemDefault.isEmpty()) {
            // Nothing to print on at once: the user picks a printer (or a
            // file) for this print; the next one asks again.
            if (!widgets::dialogs().choosePrinter(this, p, widgets::PrinterDialog::Print, QString()))
                return;
            outputAgreed_ = p.outputFileName();
        } else {
            // Without a set-up, the printer the system has as its default now.
            p.setOutputFileName(QString());
            p.setPrinterName(systemDefault);
        }
    }
    if (mayReplaceOutput(p))
        printPages(pages_, p);
}

QString PreviewWindow::folder(FileKind kind) const
{
    const QString& last = kind == FileKind::Pdf ? settings_->pdfFolder : settings_->reportFolder;
    return last.isEmpty() ? firstFolder() : last;
}

// With naming set, the pages' file name is proposed with the suffix added: "april" becomes
// "april.pdf" or "april.bvr". Loading leaves it out, as the user is to pick an existing file.
widgets::FileDialogRequest PreviewWindow::fileRequest(FileKind kind, const QString& title, bool naming) const
{
    const bool pdf = kind == FileKind::Pdf;
    widgets::FileDialogRequest request;
    request.title = title;
    request.filter = pdf ? pdfFilter() : reportFilter();
    request.defaultSuffix = pdf ? QStringLiteral("pdf") : QStringLiteral("bvr");
    request.folder = folder(kind);
    if (naming && !fileName_.isEmpty())
        request.fileName = fileName_ + '.' + request.defaultSuffix;
    return request;
}

void PreviewWindow::rememberFolder(FileKind kind, const QString& path)
{
    (kind == FileKind::Pdf ? settings_->pdfFolder : settings_->reportFolder) = QFileInfo(path).absolutePath();
}

void PreviewWindow::saveReport()
{
    widgets::FileDialogRequest request = fileRequest(FileKind::Report, tr("Save report"), true);
    request.overwritePrompt = true;
    if (const auto path = widgets::dialogs().saveFile(this, request)) {
        saveReportFile(pages_, *path);
        rememberFolder(FileKind::Report, *path);
    }
}

void PreviewWindow::loadReport()
{
    const widgets::FileDialogRequest request = fileRequest(FileKind::Report, tr("Load report"), false);
    if (const auto path = widgets::dialogs().openFile(this, request)) {
        // The file is read before showPages touches the window, so if reading raises an error the
        // present pages stay on view.
        showPages(loadReportFile(*path));
        rememberFolder(FileKind::Report, *path);
        // showPages leaves the file name alone, so it is set here for later saves and prints. Only
        // the last suffix is dropped: "2.april.bvr" gives "2.april".
        fileName_ = QFileInfo(*path).completeBaseName();
    }
}

void PreviewWindow::saveAsPdf()
{
    widgets::FileDialogRequest request = fileRequest(FileKind::Pdf, tr("Save as PDF"), true);
    request.overwritePrompt = true;
    if (const auto path = widgets::dialogs().saveFile(this, request)) {
        writePdf(pages_, *path);
        // Not reached when writePdf raises, so a folder that could not be written to is not
        // remembered.
        rememberFolder(FileKind::Pdf, *path);
    }
}

void PreviewWindow::closeEvent(QCloseEvent* event)
{
    QMainWindow::closeEvent(event);
    // The base class decides first: closed() tells listeners that the window is really going, so a
    // refused close must not send it.
    if (event->isAccepted())
        emit closed();
}

void PreviewWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // Fit and page width depend on the window's size, so they are worked out again; the other
    // modes come to the same scale as before.
    applyZoom();
}

} // namespace brov::report
