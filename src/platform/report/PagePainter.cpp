#include "platform/report/PagePainter.h"

#include "platform/report/Band.h"
#include "platform/text/Error.h"
#include "platform/text/Format.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <algorithm>
#include <cmath>

namespace brov::report {

namespace {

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

} // namespace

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
    painter.save();
    painter.fillRect(sheetRect, Qt::white);
    painter.setClipRect(sheetRect, Qt::IntersectClip);
    painter.translate(sheetRect.topLeft());
    const double sx = sheetRect.width() / units.width();
    const double sy = sheetRect.height() / units.height();
    painter.scale(sx, sy);
    painter.setRenderHint(QPainter::TextAntialiasing, true);

    const double devicePixelsPerUnit = std::sqrt(std::abs(painter.deviceTransform().determinant()));
    PaintContext context{painter, page.unitsPerPoint(), devicePixelsPerUnit};
    for (const Item* item : paintingOrder(page)) {
        QPointF origin(0, 0);
        if (const Band* band = item->parentBand())
            origin = QPointF(band->left(), band->top());
        item->paint(context, origin);
    }
    painter.restore();
}

QImage renderImage(const Page& page, double dpi)
{
    const QSizeF mm = page.sheetSizeMm();
    const int w = std::max(1, int(std::lround(mm.width() / 25.4 * dpi)));
    const int h = std::max(1, int(std::lround(mm.height() / 25.4 * dpi)));
    QImage image(w, h, QImage::Format_RGB32);
    if (image.isNull())
        throw Error(format("Unable to render a page of %d x %d pixels", w, h));
    const int dpm = int(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    renderPage(page, painter, QRectF(0, 0, w, h));
    painter.end();
    return image;
}

void writePdf(const std::vector<Page>& pages, const QString& path)
{
    const QByteArray name = QFileInfo(path).fileName().toUtf8();
    QPdfWriter writer(path);
    writer.setCreator(QStringLiteral("Brovantide"));
    writer.setResolution(600);
    if (!pages.empty()) {
        writer.setTitle(pages.front().title);
        writer.setPageLayout(layoutOf(pages.front()));
    }
    QPainter painter;
    if (!painter.begin(&writer))
        throw Error(format("Unable to write to %s", name.constData()));
    for (size_t i = 0; i < pages.size(); ++i) {
        if (i > 0) {
            writer.setPageLayout(layoutOf(pages[i]));
            writer.newPage();
        }
        renderPage(pages[i], painter, deviceSheet(writer));
    }
    if (!painter.end())
        throw Error(format("Unable to write to %s", name.constData()));
}

void printPages(const std::vector<Page>& pages, QPrinter& printer)
{
    if (pages.empty())
        return;
    printer.setFullPage(true);
    printer.setPageLayout(layoutOf(pages.front()));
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
        renderPage(pages[i], painter, deviceSheet(printer));
    }
    painter.end();
}

} // namespace brov::report
