#pragma once
// The one painter of report pages: whatever the device (preview widget,
// printer, PDF, image), the sheet is mapped onto a rectangle of the device and
// the items are painted in the page's order: bands first, each with the items
// that lie on it, then the page's own items, later over earlier.

#include "platform/report/Page.h"

#include <QImage>
#include <QRectF>
#include <QString>

#include <vector>

class QPainter;
class QPrinter;

namespace brov::report {

// The items in the order they are painted.
std::vector<const Item*> paintingOrder(const Page& page);

// Paints page with its sheet mapped onto sheetRect (the painter's coordinates);
// the paper is white, and nothing is painted outside sheetRect.
void renderPage(const Page& page, QPainter& painter, const QRectF& sheetRect);

// The sheet at dpi pixels per inch.
QImage renderImage(const Page& page, double dpi);

// Writes the pages into a PDF file, one sheet each; raises brov::Error
// ("Unable to write to %s") when the file cannot be written.
void writePdf(const std::vector<Page>& pages, const QString& path);

// Prints the pages on printer, which is set to each page's paper and
// orientation, under the printer's document name or else the first page's
// title; raises brov::Error when the printer cannot be started.
void printPages(const std::vector<Page>& pages, QPrinter& printer);

} // namespace brov::report
