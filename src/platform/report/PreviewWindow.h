#pragma once
// The preview window: its own copy of the pages, shown maximised with the first
// page's title as caption, first at the page's width; zoom to fit and to 100 %,
// page navigation, printer set-up and printing, saving and loading report
// files, saving as PDF, closing. File names and the printer dialogs go through
// the dialog seam. The printer and the folders of the files are those of the
// page that was previewed (PreviewSettings.h), so they hold for its later
// previews; a report loaded in the window prints and saves with them too.

#include "platform/report/Page.h"

#include <QMainWindow>

#include <memory>
#include <vector>

class QAction;
class QLabel;
class QPrinter;
class QScrollArea;

namespace brov::widgets {
struct FileDialogRequest;
}

namespace brov::report {

class PageView;
class PreviewSettings;

class PreviewWindow : public QMainWindow {
    Q_OBJECT
public:
    enum class ZoomMode { PageWidth, Fit, Actual, Free };

    explicit PreviewWindow(std::vector<Page> pages, QWidget* parent = nullptr);
    ~PreviewWindow() override;

    // Shows other pages (a new copy) from the first page, keeping the zoom
    // mode, with the printer and folders of the first.
    void setPages(std::vector<Page> pages);
    const std::vector<Page>& pages() const { return pages_; }
    int currentPage() const { return current_; }
    ZoomMode zoomMode() const { return mode_; }
    double zoomScale() const; // screen pixels per millimetre
    QPrinter& printer();

    // The window's commands, also used by its tool bar.
    void zoomToFit();
    void zoomTo100();
    void zoomToWidth();
    void firstPage();
    void previousPage();
    void nextPage();
    void lastPage();
    void goToPage(int index);
    void printerSetup();
    void print();
    void saveReport();
    void loadReport();
    void saveAsPdf();

    QAction* action(const QString& objectName) const;

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Open while the interface language changes, so it follows it.
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    enum class FileKind { Pdf, Report };

    void showPages(std::vector<Page> pages);
    void preparePrinter();
    // False when printing would replace an existing file that the user has
    // not agreed to, asked now when no dialog has asked.
    bool mayReplaceOutput(const QPrinter& p);
    QString folder(FileKind kind) const;
    widgets::FileDialogRequest fileRequest(FileKind kind, const QString& title, bool naming) const;
    void rememberFolder(FileKind kind, const QString& path);
    void applyZoom();
    void updateState();
    QAction* addCommand(const QString& name, const char* text, void (PreviewWindow::*command)(),
                        const QKeySequence& key = QKeySequence());

    std::vector<Page> pages_;
    int current_ = 0;
    ZoomMode mode_ = ZoomMode::PageWidth;
    double freeScale_ = 1.0;
    QScrollArea* scroll_ = nullptr;
    PageView* view_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    std::shared_ptr<PreviewSettings> settings_;
    QString fileName_; // proposed for saving, without extension
    bool fileOutputNamed_ = false; // a file printed into is named after these pages
    QString outputAgreed_; // the file a printer dialog (or its question) let these pages replace
};

} // namespace brov::report
