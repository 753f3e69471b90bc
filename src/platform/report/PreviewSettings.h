#pragma once
// What the previews of one page keep for the rest of the run: the printer that
// printer set-up chose, and the folder last used for each kind of file saved or
// loaded from the preview. A page and its copies share one, so the month
// page's template, copied for every preview, keeps them from one preview to
// the next; a page made afresh (or read from a report file) starts with none.

#include <QString>

#include <memory>

class QPrinter;

namespace brov::report {

class PreviewSettings {
public:
    PreviewSettings();
    ~PreviewSettings();
    PreviewSettings(const PreviewSettings&) = delete;
    PreviewSettings& operator=(const PreviewSettings&) = delete;

    // Made on first use, on the system's default printer if there is one.
    QPrinter& printer();
    // Printer set-up was confirmed: Print prints on printer() as it stands,
    // whatever the system's default printer is.
    bool printerChosen = false;

    // Empty until a file of that kind was saved or loaded.
    QString pdfFolder;
    QString reportFolder;

private:
    std::unique_ptr<QPrinter> printer_;
};

} // namespace brov::report
