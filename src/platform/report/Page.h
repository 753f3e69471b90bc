#pragma once
// The report page: paper, margins, zoom, title and options, and the list of
// items it owns. The list's order is the painting order (later over earlier);
// a new item goes to its end and BringToFront moves an item there. Copying a
// page copies every item (pictures are shared, they never change), which is how
// the preview keeps a page of its own.
//
// Flow: the page composition creates items on the page, the painter
// (PagePainter.h) draws it on a preview, a printer, a PDF or an image, the
// preview window (Preview.h) shows a copy, report files (ReportFile.h) save and
// load it, and PageDump.h lists its items for tests and tools. What the
// previews of a page remember across the run (the printer, the folders) is
// shared by the page and all its copies (PreviewSettings.h).

#include "platform/report/Font.h"
#include "platform/report/Frame.h"
#include "platform/report/Item.h"

#include <QMarginsF>
#include <QSizeF>
#include <QString>

#include <memory>
#include <type_traits>
#include <vector>

namespace brov::report {

class Band;
class PreviewSettings;

enum class Orientation { Portrait, Landscape };
enum class PaperBin { Auto, Upper, Lower, Manual };

struct PageOptions {
    bool firstPageHeader = true;
    bool lastPageFooter = true;
    bool printIfEmpty = true;
    int copies = 1;
    bool duplex = false;
    bool allPages = true;
    PaperBin bin = PaperBin::Auto;
    bool operator==(const PageOptions&) const = default;
};

class Page {
public:
    Page();
    Page(const Page& other);
    Page& operator=(const Page& other);
    Page(Page&&) noexcept = default;
    Page& operator=(Page&&) noexcept = default;
    ~Page();

    // Settings (millimetres for paper and margins).
    QString title;
    // The bare name (no folder, no extension) the preview proposes for a file
    // saved from it; empty proposes none.
    QString fileName;
    QString paperName = QStringLiteral("A4");
    QSizeF paperSizeMm{210, 297}; // portrait width x height
    Orientation orientation = Orientation::Landscape;
    QMarginsF marginsMm{10, 10, 10, 10}; // left, top, right, bottom
    int columns = 1;
    double columnSpaceMm = 0;
    int zoom = 50;
    Font font; // the page's own font, the default of its items
    Frame frame;
    PageOptions options;

    // The sheet as oriented, in millimetres and in page units.
    QSizeF sheetSizeMm() const;
    QSizeF sheetSizeUnits() const;
    double unitsPerMm() const;
    double unitsPerPoint() const;
    // The page's current size in whole page units (561 x 397 for A4 landscape
    // at zoom 50).
    int width() const;
    int height() const;

    // Creates an item of type T at the end of the list and returns it; the
    // page owns it. Its font is the page's font.
    template <typename T>
    T* create()
    {
        static_assert(std::is_base_of_v<Item, T>);
        auto item = std::make_unique<T>();
        item->setFont(font);
        T* raw = item.get();
        items_.push_back(std::move(item));
        return raw;
    }
    Item* add(std::unique_ptr<Item> item);

    const std::vector<std::unique_ptr<Item>>& items() const { return items_; }
    int itemCount() const { return int(items_.size()); }
    Item* item(int index) const { return items_.at(size_t(index)).get(); }
    int indexOf(const Item* item) const; // -1 when not on the page
    Item* findByName(const QString& name) const;

    // Moves item to the end of the list, so it is painted over everything.
    void bringToFront(Item* item);
    void sendToBack(Item* item);
    // Frees item (and the items that lie on it, when it is a band).
    void remove(Item* item);
    // Frees every item whose tag is tag, from the last to the first; returns how
    // many went. Items on a freed band go with it.
    int freeTagged(int tag);
    void clear();

    // Shared with every copy of the page.
    std::shared_ptr<PreviewSettings> previewSettings() const;

private:
    std::vector<std::unique_ptr<Item>> items_;
    mutable std::shared_ptr<PreviewSettings> previewSettings_;
};

} // namespace brov::report
