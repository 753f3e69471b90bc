/*
 * Keeps a page's items in one owning list and derives the sheet's size from paper, orientation and
 * zoom. Items point to their band with a bare pointer, so copying redirects those links to the new
 * bands, and removing a band takes the items lying on it first. Reordering moves only the owning
 * pointers, so an item's address stays valid until it is removed, the list is cleared or the page
 * is assigned to or destroyed.
 */
#include "platform/report/Page.h"

#include "platform/report/Band.h"
#include "platform/report/PreviewSettings.h"
#include "platform/report/Units.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace brov::report {

Page::Page()
{
    font.name = QStringLiteral("Arial");
    font.size = 10;
}

Page::~Page() = default;

Page::Page(const Page& other)
{
    *this = other;
}

Page& Page::operator=(const Page& other)
{
    if (this == &other)
        return *this;
    title = other.title;
    fileName = other.fileName;
    paperName = other.paperName;
    paperSizeMm = other.paperSizeMm;
    orientation = other.orientation;
    marginsMm = other.marginsMm;
    columns = other.columns;
    columnSpaceMm = other.columnSpaceMm;
    zoom = other.zoom;
    font = other.font;
    frame = other.frame;
    options = other.options;
    // Asks through the getter, which makes the settings if needed; copying a null member would
    // leave each page to make its own later.
    previewSettings_ = other.previewSettings();

    std::vector<std::unique_ptr<Item>> copies;
    copies.reserve(other.items_.size());
    QHash<const Band*, Band*> bands;
    for (const auto& item : other.items_) {
        copies.push_back(item->clone());
        if (auto* band = dynamic_cast<const Band*>(item.get()))
            bands.insert(band, static_cast<Band*>(copies.back().get()));
    }
    // A clone still points to the source's band. This needs a second pass because an item may come
    // before its band in the list; a band that isn't on the source page becomes nullptr.
    for (auto& copy : copies) {
        if (copy->parentBand())
            copy->setParentBand(bands.value(copy->parentBand(), nullptr));
    }
    items_ = std::move(copies);
    return *this;
}

QSizeF Page::sheetSizeMm() const
{
    // Orientation alone decides which side is the width: 210 x 297 and 297 x 210 give the same
    // sheet.
    const double shortSide = std::min(paperSizeMm.width(), paperSizeMm.height());
    const double longSide = std::max(paperSizeMm.width(), paperSizeMm.height());
    return orientation == Orientation::Landscape ? QSizeF(longSide, shortSide) : QSizeF(shortSide, longSide);
}

double Page::unitsPerMm() const
{
    return report::unitsPerMm(zoom);
}

double Page::unitsPerPoint() const
{
    return report::unitsPerPoint(zoom);
}

QSizeF Page::sheetSizeUnits() const
{
    return sheetSizeMm() * unitsPerMm();
}

int Page::width() const
{
    return int(std::lround(sheetSizeUnits().width()));
}

int Page::height() const
{
    return int(std::lround(sheetSizeUnits().height()));
}

Item* Page::add(std::unique_ptr<Item> item)
{
    Item* raw = item.get();
    // Null is never stored, as the loops over the list dereference items unchecked.
    if (raw)
        items_.push_back(std::move(item));
    return raw;
}

int Page::indexOf(const Item* item) const
{
    for (size_t i = 0; i < items_.size(); ++i) {
        if (items_[i].get() == item)
            return int(i);
    }
    return -1;
}

// With duplicate names the one nearest the start of the list wins.
Item* Page::findByName(const QString& name) const
{
    for (const auto& item : items_) {
        if (item->name() == name)
            return item.get();
    }
    return nullptr;
}

void Page::bringToFront(Item* item)
{
    const int i = indexOf(item);
    if (i < 0)
        return;
    // Ownership is taken out first, or erase would free the item.
    auto owned = std::move(items_[size_t(i)]);
    items_.erase(items_.begin() + i);
    items_.push_back(std::move(owned));
}

void Page::sendToBack(Item* item)
{
    const int i = indexOf(item);
    if (i < 0)
        return;
    auto owned = std::move(items_[size_t(i)]);
    items_.erase(items_.begin() + i);
    items_.insert(items_.begin(), std::move(owned));
}

void Page::remove(Item* item)
{
    const int i = indexOf(item);
    if (i < 0)
        return;
    if (auto* band = dynamic_cast<Band*>(item)) {
        for (int j = itemCount() - 1; j >= 0; --j) {
            if (items_[size_t(j)]->parentBand() == band)
                items_.erase(items_.begin() + j);
        }
    }
    // The index is looked up again because erased items may have stood before the band: a band at
    // 3 with one at 1 is now at 2.
    items_.erase(items_.begin() + indexOf(item));
}

int Page::freeTagged(int tag)
{
    int freed = 0;
    for (int i = itemCount() - 1; i >= 0; --i) {
        if (i >= itemCount())
            continue; // a band freed just now took items after it
        Item* candidate = items_[size_t(i)].get();
        if (candidate->tag() != tag)
            continue;
        // Counted by difference, since a band's items go whatever their tags: a band with two adds
        // three.
        const int before = itemCount();
        remove(candidate);
        freed += before - itemCount();
    }
    return freed;
}

void Page::clear()
{
    items_.clear();
}

std::shared_ptr<PreviewSettings> Page::previewSettings() const
{
    // Made when first asked for (a copy asks for it too), so that the pages
    // read from report files or made for tests cost nothing.
    if (!previewSettings_)
        previewSettings_ = std::make_shared<PreviewSettings>();
    return previewSettings_;
}

} // namespace brov::report
