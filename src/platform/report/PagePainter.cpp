/*
 * Turns pages into pixels, PDF sheets or printed paper through one routine, renderPage, which maps
 * page units onto a rectangle of the device and paints the items in paintingOrder. The image, PDF
 * and printer entry points differ in how they set up the device and its page layout; each then
 * goes through renderPrepared, which scales the raster pictures in parallel before the painting
 * starts. The preparation has to use the same transform and order as the painting, or the copies
 * it makes would not have the sizes that are drawn.
 */
#include "platform/report/PagePainter.h"

#include "platform/picture/ParallelTasks.h"
#include "platform/picture/RasterCache.h"
#include "platform/report/Band.h"
#include "platform/report/Image.h"
#include "platform/text/Error.h"
#include "platform/text/Format.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <utility>

namespace brov::report {

namespace {

// The paper size is given in its upright form and turned by the orientation. FuzzyMatch lets a
// size that is off by a little still count as the standard paper it is close to. Zero margins make
// the layout cover the sheet from edge to edge, which deviceSheet relies on.
QPageLayout layoutOf(const Page& page)
{
    const QPageSize size(page.paperSizeMm, QPageSize::Millimeter, page.paperName, QPageSize::FuzzyMatch);
    return QPageLayout(size, page.orientation == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

// The device's rectangle that the sheet covers: the whole painted area, since
// margins are zero and full-page printing is on.
QRectF deviceSheet(QPaintDevice& device)
{
    return QRectF(0, 0, device.width(), device.height());
}

// Page units onto sheetRect.
QTransform sheetTransform(const Page& page, const QRectF& sheetRect)
{
    const QSizeF units = page.sheetSizeUnits();
    QTransform t;
    // Qt applies the call made last to a point first, so a point is scaled and then moved. With a
    // sheet 1000 units wide on a rectangle at left 12, width 500, x = 200 lands on 12 + 200 * 0.5
    // = 112.
    t.translate(sheetRect.left(), sheetRect.top());
    t.scale(sheetRect.width() / units.width(), sheetRect.height() / units.height());
    return t;
}

QPointF originOf(const Item& item)
{
    const Band* band = item.parentBand();
    return band ? QPointF(band->left(), band->top()) : QPointF(0, 0);
}

// Makes, all at once, the copies of the page's raster pictures that painting
// it with painter onto sheetRect will draw, so that a page of photographs is
// scaled on every core rather than one picture after another.
void preparePictures(const Page& page, const QPainter& painter, const QRectF& sheetRect)
{
    // The same test as in renderPage: it spares work for a sheet that will not be painted and
    // keeps sheetTransform from dividing by zero.
    if (sheetRect.isEmpty() || page.sheetSizeUnits().isEmpty())
        return;
    // The left factor applies first: page units to the painter's coordinates, then to device
    // pixels. This must run before renderPage adds the sheet transform to the painter, or the
    // scale would count twice.
    const QTransform toDevice = sheetTransform(page, sheetRect) * painter.deviceTransform();
    const int dpi = picture::paperDpi(painter);
    std::vector<std::pair<picture::Picture, QSize>> work;
    for (const Item* item : paintingOrder(page)) {
        const auto* image = dynamic_cast<const Image*>(item);
        // Vector pictures have no pixels to scale ahead, and an empty picture or box leaves
        // nothing to draw.
        if (!image || image->picture().isEmpty() || image->picture().isVector() || image->box(originOf(*item)).isEmpty())
            continue;
        const QRectF onDevice = toDevice.mapRect(image->pictureRect(originOf(*item), page.unitsPerPoint()));
        work.emplace_back(image->picture(), picture::pixelsToDraw(onDevice, image->picture().size(), dpi));
    }
    // The list is complete before the tasks start and does not grow while they run, so the
    // references into it hold. Each task works on its own element.
    picture::runInParallel(work.size(), [&work](size_t i) { work[i].first.prepare(work[i].second); });
}

// A page painted once, onto paper or into an image.
void renderPrepared(const Page& page, QPainter& painter, const QRectF& sheetRect)
{
    preparePictures(page, painter, sheetRect);
    renderPage(page, painter, sheetRect);
}

} // namespace

// Each band without a parent is followed by the items lying on it, and the loose items come last.
// A list of label A (no band), band B and label C (on B) gives B, C, A. The pointers belong to the
// page, so they hold only while its items stay in place.
std::vector<const Item*> paintingOrder(const Page& page)
{
    std::vector<const Item*> order;
    order.reserve(page.items().size());
    for (const auto& item : page.items()) {
        if (const auto* band = dynamic_cast<const Band*>(item.get()); band && !band->parentBand()) {
            order.push_back(band);
            for (const auto& child : page.items()) {
                if (child->parentBand() == band)
                    order.push_back(child.get());
            }
        }
    }
    for (const auto& item : page.items()) {
        if (!item->parentBand() && !dynamic_cast<const Band*>(item.get()))
            order.push_back(item.get());
    }
    return order;
}

void renderPage(const Page& page, QPainter& painter, const QRectF& sheetRect)
{
    const QSizeF units = page.sheetSizeUnits();
    if (sheetRect.isEmpty() || units.isEmpty())
        return;
    // Paired with restore at the end, so the caller gets its clip, transform and hints back.
    painter.save();
    painter.fillRect(sheetRect, Qt::white);
    // Fill and clip both come before the sheet transform, because sheetRect is in the caller's
    // coordinates and not in page units. IntersectClip narrows a clip the caller has set instead
    // of replacing it.
    painter.setClipRect(sheetRect, Qt::IntersectClip);
    // The true combines with the painter's present transform, so a shift or scale set by the
    // caller still counts.
    painter.setWorldTransform(sheetTransform(page, sheetRect), true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);

    // The determinant is the factor by which areas grow, and its root a mean length factor that a
    // rotation does not change: scales of 2 and 8 give the root of 16, so 4.
    const double devicePixelsPerUnit = std::sqrt(std::abs(painter.deviceTransform().determinant()));
    PaintContext context{painter, page.unitsPerPoint(), devicePixelsPerUnit};
    for (const Item* item : paintingOrder(page))
        item->paint(context, originOf(*item));
    painter.restore();
}

QImage renderImage(const Page& page, double dpi)
{
    const QSizeF mm = page.sheetSizeMm();
    // For A4 at 96 dpi the width is 210 / 25.4 * 96 = 793.7, so 794 pixels. The lower bound of 1
    // keeps a tiny sheet or dpi from asking for an image without pixels.
    const int w = std::max(1, int(std::lround(mm.width() / 25.4 * dpi)));
    const int h = std::max(1, int(std::lround(mm.height() / 25.4 * dpi)));
    QImage image(w, h, QImage::Format_RGB32);
    if (image.isNull())
        throw Error(format("Unable to render a page of %d x %d pixels", w, h));
    // QImage keeps its resolution in dots per metre: 96 dpi becomes 96 / 0.0254, rounded to 3780.
    const int dpm = int(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    renderPrepared(page, painter, QRectF(0, 0, w, h));
    // The painter has to let go of the image before it is handed out.
    painter.end();
    return image;
}

void writePdf(const std::vector<Page>& pages, const QString& path)
{
    const QByteArray name = QFileInfo(path).fileName().toUtf8();
    QPdfWriter writer(path);
    writer.setCreator(QStringLiteral("Brovantide"));
    writer.setResolution(600);
    // The first page's layout is set before the painter begins, since beginning already opens the
    // first sheet.
    if (!pages.empty()) {
        writer.setTitle(pages.front().title);
        writer.setPageLayout(layoutOf(pages.front()));
    }
    QPainter painter;
    if (!painter.begin(&writer))
        throw Error(format("Unable to write to %s", name.constData()));
    for (size_t i = 0; i < pages.size(); ++i) {
        if (i > 0) {
            // A layout applies to the sheet started after it, so it is set before newPage. The
            // first page skips both, as its sheet is already open.
            writer.setPageLayout(layoutOf(pages[i]));
            writer.newPage();
        }
        renderPrepared(pages[i], painter, deviceSheet(writer));
    }
    // Ending the painter finishes the document, so a failure at this point is raised as well.
    if (!painter.end())
        throw Error(format("Unable to write to %s", name.constData()));
}

void printPages(const std::vector<Page>& pages, QPrinter& printer)
{
    // Leaves before the painter begins, so no empty job is sent.
    if (pages.empty())
        return;
    printer.setFullPage(true);
    printer.setPageLayout(layoutOf(pages.front()));
    // A document name the caller has set wins over the title.
    if (printer.docName().isEmpty() && !pages.front().title.isEmpty())
        printer.setDocName(pages.front().title);
    // The page's own number of copies, unless the printer set-up chose one.
    if (printer.copyCount() == 1)
        printer.setCopyCount(std::max(1, pages.front().options.copies));
    QPainter painter;
    if (!painter.begin(&printer))
        throw Error("There is no default printer currently selected");
    for (size_t i = 0; i < pages.size(); ++i) {
        if (i > 0) {
            printer.setPageLayout(layoutOf(pages[i]));
            printer.newPage();
        }
        // The sheet's rectangle is read again for each page, since the new layout may have changed
        // the device's size.
        renderPrepared(pages[i], painter, deviceSheet(printer));
    }
    painter.end();
}

} // namespace brov::report
