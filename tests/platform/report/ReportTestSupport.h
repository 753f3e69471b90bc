#pragma once
// What the report tests share: a page painted to an image at a known number
// of pixels per page unit, and colour tests.

#include "platform/report/Page.h"
#include "platform/report/PagePainter.h"
#include "platform/report/Units.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRect>

#include <gtest/gtest.h>

namespace brov::testing {

// The base of the report tests' fixtures (the test program makes the
// application).
class ReportTest : public ::testing::Test {};

// The sheet painted at pixelsPerUnit device pixels per page unit.
inline QImage paint(const report::Page& page, double pixelsPerUnit = 4.0)
{
    const QSizeF units = page.sheetSizeUnits();
    QImage image(int(units.width() * pixelsPerUnit), int(units.height() * pixelsPerUnit), QImage::Format_RGB32);
    image.fill(Qt::magenta); // anything the painter leaves shows
    QPainter painter(&image);
    report::renderPage(page, painter, QRectF(0, 0, units.width() * pixelsPerUnit, units.height() * pixelsPerUnit));
    painter.end();
    return image;
}

// The pixel at page-unit position (x, y).
inline QRgb at(const QImage& image, double x, double y, double pixelsPerUnit = 4.0)
{
    return image.pixel(int(x * pixelsPerUnit), int(y * pixelsPerUnit));
}

inline bool near(QRgb c, int r, int g, int b, int tolerance = 40)
{
    return std::abs(qRed(c) - r) <= tolerance && std::abs(qGreen(c) - g) <= tolerance
           && std::abs(qBlue(c) - b) <= tolerance;
}
inline bool isWhite(QRgb c) { return near(c, 255, 255, 255, 20); }
inline bool isBlack(QRgb c) { return near(c, 0, 0, 0, 60); }
inline bool isRed(QRgb c) { return near(c, 255, 0, 0, 60); }
inline bool isBlue(QRgb c) { return near(c, 0, 0, 255, 60); }

// The box (in page units) of the pixels inside region that are not white.
inline QRectF ink(const QImage& image, const QRectF& region, double pixelsPerUnit = 4.0)
{
    int x0 = INT_MAX, y0 = INT_MAX, x1 = -1, y1 = -1;
    const QRect r(int(region.left() * pixelsPerUnit), int(region.top() * pixelsPerUnit),
                  int(region.width() * pixelsPerUnit), int(region.height() * pixelsPerUnit));
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (!isWhite(image.pixel(x, y))) {
                x0 = std::min(x0, x); y0 = std::min(y0, y);
                x1 = std::max(x1, x); y1 = std::max(y1, y);
            }
    if (x1 < 0)
        return QRectF();
    return QRectF(x0 / pixelsPerUnit, y0 / pixelsPerUnit, (x1 - x0 + 1) / pixelsPerUnit, (y1 - y0 + 1) / pixelsPerUnit);
}

// Runs a poppler tool; its standard output, or nothing when it failed.
inline QByteArray runTool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QByteArray();
    const QByteArray out = p.readAllStandardOutput();
    return out.isEmpty() ? QByteArray("ok") : out;
}

// A field of pdfinfo's output, as printed from the value column on.
inline QString pdfField(const QByteArray& info, const char* name)
{
    for (const QByteArray& line : info.split('\n')) {
        if (line.startsWith(QByteArray(name) + ':'))
            return QString::fromUtf8(line.mid(17));
    }
    return QStringLiteral("(missing)");
}

} // namespace brov::testing
