#include "platform/picture/WmfDevice.h"

#include "platform/picture/FontCharset.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPolygonF>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstring>

extern "C" {
#include <libwmf/api.h>
#include <libwmf/defs.h>
#include <libwmf/ipa.h>
}

namespace brov::picture {

namespace {

// Glyph outlines are taken at this size and scaled, since a font's pixel size
// is a whole number and a metafile's text sizes are not.
constexpr int kGlyphSize = 256;

// The background mode of a device context.
constexpr unsigned kOpaque = 2;

QColor colour(const wmfRGB& c)
{
    return QColor(c.r, c.g, c.b);
}

bool finite(wmfD_Coord c)
{
    return std::isfinite(c.x) && std::isfinite(c.y);
}

// The angle, in degrees counter-clockwise from three o'clock, at which an arc
// of the ellipse with radii rx and ry meets the ray from its centre through
// offset: the platform's arcs end on such rays.
double angleOfRay(wmfD_Coord offset, double rx, double ry)
{
    const double x = rx > 0 ? offset.x / rx : offset.x;
    const double y = ry > 0 ? offset.y / ry : offset.y;
    return std::atan2(-y, x) * 180.0 / M_PI;
}

Qt::PenCapStyle capOf(unsigned style)
{
    switch (style & PS_ENDCAP_MASK) {
    case PS_ENDCAP_SQUARE:
        return Qt::SquareCap;
    case PS_ENDCAP_FLAT:
        return Qt::FlatCap;
    default:
        return Qt::RoundCap;
    }
}

Qt::PenJoinStyle joinOf(unsigned style)
{
    switch (style & PS_JOIN_MASK) {
    case PS_JOIN_BEVEL:
        return Qt::BevelJoin;
    case PS_JOIN_MITER:
        return Qt::MiterJoin;
    default:
        return Qt::RoundJoin;
    }
}

// Dashes and gaps of the styled pens, in pen widths.
QList<qreal> dashesOf(unsigned style)
{
    switch (style & PS_STYLE_MASK) {
    case PS_DASH:
        return {10, 10};
    case PS_DOT:
        return {1, 2};
    case PS_DASHDOT:
        return {10, 2, 1, 2};
    case PS_DASHDOTDOT:
        return {10, 2, 1, 2, 1, 2};
    case PS_ALTERNATE:
        return {1, 1};
    default:
        return {};
    }
}

Qt::BrushStyle hatchOf(unsigned hatch)
{
    switch (hatch) {
    case HS_HORIZONTAL:
        return Qt::HorPattern;
    case HS_VERTICAL:
        return Qt::VerPattern;
    case HS_FDIAGONAL:
        return Qt::FDiagPattern;
    case HS_BDIAGONAL:
        return Qt::BDiagPattern;
    case HS_CROSS:
        return Qt::CrossPattern;
    default:
        return Qt::DiagCrossPattern;
    }
}

bool isHatch(const QBrush& brush)
{
    return brush.style() >= Qt::HorPattern && brush.style() <= Qt::DiagCrossPattern;
}

// A bitmap of run lengths may declare a huge size in a few bytes. Beyond this
// many pixels an image takes every second (third, ...) pixel of each second
// (third, ...) row: still far finer than any page prints it.
constexpr uint64_t kMaxBitmapPixels = 16'000'000;

// The pixels of a bitmap that libwmf has read, from column x and row y (rows
// counted from the bottom, as the bitmap stores them), w x h of them. Empty
// when it is not done by deadline.
QImage pixelsOf(wmfAPI* api, wmfBMP& bmp, unsigned x, unsigned y, unsigned w, unsigned h,
                std::chrono::steady_clock::time_point deadline)
{
    unsigned step = 1;
    while (uint64_t(w / step) * (h / step) > kMaxBitmapPixels)
        ++step;
    const unsigned columns = (w + step - 1) / step, rows = (h + step - 1) / step;
    QImage image(int(columns), int(rows), QImage::Format_ARGB32);
    if (image.isNull())
        return image;
    for (unsigned row = 0; row < rows; ++row) {
        if (std::chrono::steady_clock::now() > deadline)
            return QImage();
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(int(rows - 1 - row)));
        for (unsigned column = 0; column < columns; ++column) {
            wmfRGB rgb{};
            const int opacity = wmf_ipa_bmp_color(api, &bmp, &rgb, x + column * step, y + row * step);
            line[column] = qRgba(rgb.r, rgb.g, rgb.b, std::clamp(opacity, 0, 255));
        }
    }
    return image;
}

} // namespace

struct WmfDevice::Impl {
    Impl(wmfAPI* api, std::chrono::steady_clock::time_point deadline) : api_(api), deadline_(deadline) {}

    // libwmf's device units of box become the units of a drawing of size.
    void map(const wmfD_Rect& box, QSize size)
    {
        sx_ = size.width() / (double(box.BR.x) - box.TL.x);
        sy_ = size.height() / (double(box.BR.y) - box.TL.y);
        toDrawing_ = QTransform(sx_, 0, 0, sy_, -box.TL.x * sx_, -box.TL.y * sy_);
    }

    RecordedDrawing drawing;

    QPointF at(wmfD_Coord c) const { return toDrawing_.map(QPointF(c.x, c.y)); }
    QRectF box(wmfD_Coord tl, wmfD_Coord br) const { return QRectF(at(tl), at(br)).normalized(); }
    std::chrono::steady_clock::time_point deadline() const { return deadline_; }
    // Sizes in libwmf's device units, across and down, in the drawing's units.
    double across(double w) const { return w * sx_; }
    double down(double h) const { return h * sy_; }

    Qt::FillRule fillRule(const wmfDC* dc) const
    {
        return dc->polyfillmode == WINDING ? Qt::WindingFill : Qt::OddEvenFill;
    }

    // Fills path with the brush (when filled), then outlines it with the pen.
    void paint(const QPainterPath& path, const wmfDC* dc, bool filled)
    {
        if (filled)
            fill(path, dc);
        const QPen p = pen(dc);
        if (dc->bgmode == kOpaque && p.style() == Qt::CustomDashLine) {
            QPen gaps = p;
            gaps.setStyle(Qt::SolidLine);
            gaps.setColor(colour(dc->bgcolor));
            drawing.shape(path, Qt::NoBrush, gaps);
        }
        drawing.shape(path, Qt::NoBrush, p);
    }

    // Fills path with the brush alone.
    void fill(const QPainterPath& path, const wmfDC* dc)
    {
        const QBrush b = brush(dc);
        if (dc->bgmode == kOpaque && isHatch(b))
            drawing.shape(path, QBrush(colour(dc->bgcolor)), Qt::NoPen);
        drawing.shape(path, b, Qt::NoPen);
    }

    // libwmf frees a brush's bitmap, and may read the next one into the same
    // memory.
    void forget(const wmfBMP* bmp)
    {
        if (bmp->data && bmp->data == patternOf_) {
            pattern_ = QImage();
            patternOf_ = nullptr;
        }
    }

private:
    QPen pen(const wmfDC* dc) const
    {
        const wmfPen* p = dc->pen;
        if (!p || (p->lopnStyle & PS_STYLE_MASK) == PS_NULL)
            return Qt::NoPen;
        QPen pen(colour(p->lopnColor));
        const double width = (p->width * sx_ + p->height * sy_) / 2;
        pen.setWidthF(std::isfinite(width) && width > 0 ? width : 0);
        pen.setCapStyle(capOf(p->lopnStyle));
        pen.setJoinStyle(joinOf(p->lopnStyle));
        if (const QList<qreal> dashes = dashesOf(p->lopnStyle); !dashes.isEmpty())
            pen.setDashPattern(dashes);
        return pen;
    }

    QBrush brush(const wmfDC* dc)
    {
        wmfBrush* b = dc->brush;
        if (!b)
            return QBrush();
        switch (b->lbStyle) {
        case BS_NULL:
            return QBrush();
        case BS_HATCHED:
            return QBrush(colour(b->lbColor), hatchOf(b->lbHatch));
        case BS_PATTERN:
        case BS_DIBPATTERN:
        case BS_DIBPATTERNPT:
            if (b->bmp.data)
                return QBrush(patternOf(b->bmp));
            return QBrush(colour(b->lbColor));
        default:
            return QBrush(colour(b->lbColor));
        }
    }

    // One pattern is read at a time; a brush is used for many shapes in a row.
    const QImage& patternOf(wmfBMP& bmp)
    {
        if (bmp.data != patternOf_) {
            pattern_ = pixelsOf(api_, bmp, 0, 0, bmp.width, bmp.height, deadline_);
            patternOf_ = bmp.data;
        }
        return pattern_;
    }

    wmfAPI* api_;
    std::chrono::steady_clock::time_point deadline_;
    double sx_ = 1;
    double sy_ = 1;
    QTransform toDrawing_;
    QImage pattern_;
    const void* patternOf_ = nullptr;
};

namespace {

using Device = WmfDevice::Impl;

Device* deviceOf(wmfAPI* api)
{
    return static_cast<Device*>(api->device_data);
}

// --- shapes -----------------------------------------------------------------

void drawRectangle(wmfAPI* api, wmfDrawRectangle_t* r)
{
    Device* d = deviceOf(api);
    if (!d || !finite(r->TL) || !finite(r->BR))
        return;
    QPainterPath path;
    const QRectF box = d->box(r->TL, r->BR);
    if (r->width > 0 && r->height > 0)
        path.addRoundedRect(box, d->across(r->width) / 2, d->down(r->height) / 2);
    else
        path.addRect(box);
    d->paint(path, r->dc, true);
}

void drawEllipse(wmfAPI* api, wmfDrawArc_t* a)
{
    Device* d = deviceOf(api);
    if (!d || !finite(a->TL) || !finite(a->BR))
        return;
    QPainterPath path;
    path.addEllipse(d->box(a->TL, a->BR));
    d->paint(path, a->dc, true);
}

enum class ArcKind { Arc, Pie, Chord };

// libwmf gives the two ends relative to the centre, the platform's end point
// first: the platform draws counter-clockwise from its start point.
void drawArcOf(wmfAPI* api, wmfDrawArc_t* a, ArcKind kind)
{
    Device* d = deviceOf(api);
    if (!d || !finite(a->TL) || !finite(a->BR) || !finite(a->start) || !finite(a->end))
        return;
    const double rx = (double(a->BR.x) - a->TL.x) / 2, ry = (double(a->BR.y) - a->TL.y) / 2;
    const double from = angleOfRay(a->end, std::abs(rx), std::abs(ry));
    double sweep = angleOfRay(a->start, std::abs(rx), std::abs(ry)) - from;
    while (sweep <= 0)
        sweep += 360;
    const QRectF box = d->box(a->TL, a->BR);
    QPainterPath path;
    if (kind == ArcKind::Pie)
        path.moveTo(box.center());
    else
        path.arcMoveTo(box, from);
    path.arcTo(box, from, sweep);
    if (kind != ArcKind::Arc)
        path.closeSubpath();
    d->paint(path, a->dc, kind != ArcKind::Arc);
}

void drawArc(wmfAPI* api, wmfDrawArc_t* a) { drawArcOf(api, a, ArcKind::Arc); }
void drawPie(wmfAPI* api, wmfDrawArc_t* a) { drawArcOf(api, a, ArcKind::Pie); }
void drawChord(wmfAPI* api, wmfDrawArc_t* a) { drawArcOf(api, a, ArcKind::Chord); }

void drawLine(wmfAPI* api, wmfDrawLine_t* l)
{
    Device* d = deviceOf(api);
    if (!d || !finite(l->from) || !finite(l->to))
        return;
    QPainterPath path;
    path.moveTo(d->at(l->from));
    path.lineTo(d->at(l->to));
    d->paint(path, l->dc, false);
}

// Points that are not numbers are left out; a shape of too few is none.
QPolygonF pointsOf(const Device& d, const wmfD_Coord* points, unsigned count)
{
    QPolygonF polygon;
    polygon.reserve(qsizetype(count));
    for (unsigned i = 0; i < count; ++i)
        if (finite(points[i]))
            polygon.append(d.at(points[i]));
    return polygon;
}

void drawPolyline(wmfAPI* api, wmfPolyLine_t* p)
{
    Device* d = deviceOf(api);
    if (!d || !p->pt)
        return;
    const QPolygonF points = pointsOf(*d, p->pt, p->count);
    if (points.size() < 2)
        return;
    QPainterPath path;
    path.addPolygon(points);
    d->paint(path, p->dc, false);
}

void drawPolygon(wmfAPI* api, wmfPolyLine_t* p)
{
    Device* d = deviceOf(api);
    if (!d || !p->pt)
        return;
    const QPolygonF points = pointsOf(*d, p->pt, p->count);
    if (points.size() < 2)
        return;
    QPainterPath path;
    path.setFillRule(d->fillRule(p->dc));
    path.addPolygon(points);
    path.closeSubpath();
    d->paint(path, p->dc, true);
}

void drawPolyPolygon(wmfAPI* api, wmfPolyPoly_t* p)
{
    Device* d = deviceOf(api);
    if (!d || !p->pt || !p->count)
        return;
    QPainterPath path;
    path.setFillRule(d->fillRule(p->dc));
    for (unsigned i = 0; i < p->npoly; ++i) {
        if (!p->pt[i])
            continue;
        const QPolygonF points = pointsOf(*d, p->pt[i], p->count[i]);
        if (points.size() < 2)
            continue;
        path.addPolygon(points);
        path.closeSubpath();
    }
    if (path.isEmpty())
        return;
    d->paint(path, p->dc, true);
}

void drawPixel(wmfAPI* api, wmfDrawPixel_t* p)
{
    Device* d = deviceOf(api);
    if (!d || !finite(p->pt) || !std::isfinite(p->pixel_width) || !std::isfinite(p->pixel_height))
        return;
    QPainterPath path;
    path.addRect(QRectF(d->at(p->pt), QSizeF(d->across(p->pixel_width), d->down(p->pixel_height))).normalized());
    d->drawing.shape(path, QBrush(colour(p->color)), Qt::NoPen);
}

// A pattern block transfer: the brush, black or white over a box.
void drawRop(wmfAPI* api, wmfROP_Draw_t* r)
{
    Device* d = deviceOf(api);
    if (!d || !finite(r->TL) || !finite(r->BR))
        return;
    QPainterPath path;
    path.addRect(d->box(r->TL, r->BR));
    switch (r->ROP) {
    case PATCOPY:
        d->fill(path, r->dc);
        break;
    case BLACKNESS:
        d->drawing.shape(path, QBrush(Qt::black), Qt::NoPen);
        break;
    case WHITENESS:
        d->drawing.shape(path, QBrush(Qt::white), Qt::NoPen);
        break;
    default: // the operations that read what is drawn already are left out
        break;
    }
}

// --- regions ----------------------------------------------------------------

QPainterPath regionOf(const Device& d, const wmfPolyRectangle_t* r)
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill); // overlapping boxes make one region
    if (!r->TL || !r->BR)
        return path;
    for (unsigned i = 0; i < r->count; ++i)
        if (finite(r->TL[i]) && finite(r->BR[i]))
            path.addRect(d.box(r->TL[i], r->BR[i]));
    return path;
}

void regionPaint(wmfAPI* api, wmfPolyRectangle_t* r)
{
    Device* d = deviceOf(api);
    if (!d)
        return;
    d->fill(regionOf(*d, r), r->dc);
}

// The frame of each box of the region, width across and height down, inside
// the box.
void regionFrame(wmfAPI* api, wmfPolyRectangle_t* r)
{
    Device* d = deviceOf(api);
    if (!d || !r->TL || !r->BR || !std::isfinite(r->width) || !std::isfinite(r->height))
        return;
    QPainterPath frame;
    frame.setFillRule(Qt::OddEvenFill);
    const double w = std::abs(d->across(r->width)), h = std::abs(d->down(r->height));
    for (unsigned i = 0; i < r->count; ++i) {
        if (!finite(r->TL[i]) || !finite(r->BR[i]))
            continue;
        const QRectF outer = d->box(r->TL[i], r->BR[i]);
        frame.addRect(outer);
        if (outer.width() > 2 * w && outer.height() > 2 * h)
            frame.addRect(outer.adjusted(w, h, -w, -h));
    }
    d->fill(frame, r->dc);
}

// libwmf gives the whole clip region each time it changes; none is no clip.
void regionClip(wmfAPI* api, wmfPolyRectangle_t* r)
{
    Device* d = deviceOf(api);
    if (!d)
        return;
    if (r->count == 0)
        d->drawing.unclip();
    else
        d->drawing.clip(regionOf(*d, r));
}

// --- bitmaps ----------------------------------------------------------------

void bmpRead(wmfAPI* api, wmfBMP_Read_t* r)
{
    wmf_ipa_bmp_read(api, r);
}

void bmpFree(wmfAPI* api, wmfBMP* bmp)
{
    if (Device* d = deviceOf(api))
        d->forget(bmp);
    wmf_ipa_bmp_free(api, bmp);
}

// The cropped part of the bitmap, pixel_width x pixel_height device units a
// pixel, from pt; a negative size mirrors it.
void bmpDraw(wmfAPI* api, wmfBMP_Draw_t* b)
{
    Device* d = deviceOf(api);
    if (!d || !b->bmp.data || !finite(b->pt) || !std::isfinite(b->pixel_width) || !std::isfinite(b->pixel_height))
        return;
    const unsigned x = std::min<unsigned>(b->crop.x, b->bmp.width), y = std::min<unsigned>(b->crop.y, b->bmp.height);
    const unsigned w = std::min<unsigned>(b->crop.w, b->bmp.width - x), h = std::min<unsigned>(b->crop.h, b->bmp.height - y);
    if (w == 0 || h == 0)
        return;
    QImage image = pixelsOf(api, b->bmp, x, y, w, h, d->deadline());
    if (image.isNull())
        return;
    const double across = d->across(b->pixel_width * w), down = d->down(b->pixel_height * h);
    if (across < 0 || down < 0)
        image = image.mirrored(across < 0, down < 0);
    const QPointF at = d->at(b->pt);
    d->drawing.image(QRectF(at, QSizeF(across, down)).normalized(), image);
}

// --- text -------------------------------------------------------------------

QFont fontOf(const wmfFont* f)
{
    const int charset = f->lfCharSet;
    const char* face = f->lfFaceName ? f->lfFaceName : "";
    // A face name is a name, not symbols: the Symbol font is called "Symbol".
    QFont font(decodeInCharset(face, charset == kSymbolCharset ? kAnsiCharset : charset));
    font.setPixelSize(kGlyphSize);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::ForceOutline);
    font.setWeight(QFont::Weight(f->lfWeight == 0 ? 400 : std::clamp<int>(f->lfWeight, 1, 1000)));
    font.setItalic(f->lfItalic);
    font.setUnderline(f->lfUnderline);
    font.setStrikeOut(f->lfStrikeOut);
    return font;
}

// How much wider than the font's own letters a record asks them to be. libwmf
// gives the width asked as a ratio to the height, 1 where the record leaves
// the width to the font; the platform takes it for the average letter width.
double widening(double ratio, const QFontMetricsF& metrics)
{
    if (!std::isfinite(ratio) || ratio <= 0 || std::abs(ratio - 1) < 1e-6 || !(metrics.averageCharWidth() > 0))
        return 1;
    return ratio * kGlyphSize / metrics.averageCharWidth();
}

// Where libwmf's alignment puts a text's left end on its baseline, against the
// platform's: libwmf centres right-aligned text as it centres centred text,
// puts the baseline of text aligned by its top a whole em below the reference
// point and that of text aligned by its bottom on it, where the platform puts
// them one ascent below it and one descent above it. The move that corrects
// it, in glyph units.
QPointF alignmentCorrection(unsigned align, const QFontMetricsF& metrics, double advance)
{
    const double x = (align & TA_CENTER) == TA_RIGHT ? -advance / 2 : 0;
    switch (align & TA_BASELINE) {
    case TA_BASELINE:
        return {x, 0};
    case TA_BOTTOM:
        return {x, -metrics.descent()};
    default:
        return {x, metrics.ascent() - kGlyphSize};
    }
}

// libwmf has placed pt on the baseline at the text's left end, its alignment
// applied as it understands it. The font's height is its em in device units.
void drawText(wmfAPI* api, wmfDrawText_t* t)
{
    Device* d = deviceOf(api);
    if (!d || !t->str || !t->dc->font || !finite(t->pt) || !std::isfinite(t->font_height) || t->font_height == 0)
        return;
    const wmfDC* dc = t->dc;
    const wmfFont* f = dc->font;
    const QString text = decodeInCharset(t->str, f->lfCharSet);
    const QFont font = fontOf(f);
    const QFontMetricsF metrics(font);

    // The letters keep their shape in our square units, as the platform's
    // fonts do on its device, whatever libwmf's device units are.
    const double scale = d->down(std::abs(t->font_height)) / kGlyphSize;
    const QPointF at = d->at(t->pt);
    const QTransform place = QTransform::fromScale(scale * widening(t->font_ratio, metrics), scale)
                             * QTransform().rotate(-f->lfEscapement / 10.0) * QTransform::fromTranslate(at.x(), at.y());

    const bool boxed = (t->flags & (ETO_OPAQUE | ETO_CLIPPED)) && finite(t->TL) && finite(t->BR);
    QPainterPath box;
    if (boxed)
        box.addRect(d->box(t->TL, t->BR));
    if (boxed && (t->flags & ETO_OPAQUE))
        d->drawing.shape(box, QBrush(colour(dc->bgcolor)), Qt::NoPen);
    if (text.isEmpty())
        return;

    const double advance = metrics.horizontalAdvance(text);
    const QPointF origin = alignmentCorrection(dc->textalign, metrics, advance);
    QPainterPath glyphs;
    glyphs.addText(origin, font, text);
    glyphs = place.map(glyphs);
    QPainterPath cell;
    if (dc->bgmode == kOpaque) {
        const QRectF unplaced(origin.x(), origin.y() - metrics.ascent(), advance, metrics.ascent() + metrics.descent());
        cell.addPolygon(place.map(QPolygonF(unplaced)));
        cell.closeSubpath();
    }
    if (boxed && (t->flags & ETO_CLIPPED)) {
        if (!box.boundingRect().contains(glyphs.boundingRect()))
            glyphs = glyphs.intersected(box);
        cell = cell.intersected(box);
    }
    if (!cell.isEmpty())
        d->drawing.shape(cell, QBrush(colour(dc->bgcolor)), Qt::NoPen);
    d->drawing.shape(glyphs, QBrush(colour(dc->textcolor)), Qt::NoPen);
}

// The width of a text of a font whose em is 1, as our drawing will draw it:
// libwmf places aligned text with it. It multiplies it by the font's height in
// its device units down and by the font's width ratio, and moves the text by
// it in its device units across.
float stringWidth(wmfAPI* api, wmfFont* f, char* str)
{
    if (!f || !str)
        return 0;
    const QFontMetricsF metrics(fontOf(f));
    const double ratio = f->lfHeight ? double(f->lfWidth) / f->lfHeight : 1;
    double width = metrics.horizontalAdvance(decodeInCharset(str, f->lfCharSet)) / kGlyphSize;
    if (ratio > 0)
        width *= widening(ratio, metrics) / ratio;
    if (const Device* d = deviceOf(api))
        width *= d->down(1) / d->across(1);
    return std::isfinite(width) ? float(width) : 0;
}

// Our drawing finds its fonts through Qt when it draws.
void mapFont(wmfAPI*, wmfFont* f)
{
    if (f)
        f->user_data = nullptr;
}

// --- what needs no drawing ----------------------------------------------------

void deviceNothing(wmfAPI*) {}
void floodNothing(wmfAPI*, wmfFlood_t*) {} // a fill up to the colours drawn already
void userDataNothing(wmfAPI*, wmfUserData_t*) {}

} // namespace

void wmfDeviceFunctions(wmfAPI* api)
{
    // libwmf leaves the device's data as it found it; nothing is drawn until
    // a WmfDevice is attached.
    api->device_data = nullptr;
    auto* f = static_cast<wmfFunctionReference*>(api->function_reference);
    f->device_open = deviceNothing;
    f->device_close = deviceNothing;
    f->device_begin = deviceNothing;
    f->device_end = deviceNothing;
    f->flood_interior = floodNothing;
    f->flood_exterior = floodNothing;
    f->draw_pixel = drawPixel;
    f->draw_pie = drawPie;
    f->draw_chord = drawChord;
    f->draw_arc = drawArc;
    f->draw_ellipse = drawEllipse;
    f->draw_line = drawLine;
    f->poly_line = drawPolyline;
    f->draw_polygon = drawPolygon;
    f->draw_polypolygon = drawPolyPolygon;
    f->draw_rectangle = drawRectangle;
    f->rop_draw = drawRop;
    f->bmp_draw = bmpDraw;
    f->bmp_read = bmpRead;
    f->bmp_free = bmpFree;
    f->draw_text = drawText;
    f->udata_init = userDataNothing;
    f->udata_copy = userDataNothing;
    f->udata_set = userDataNothing;
    f->udata_free = userDataNothing;
    f->region_frame = regionFrame;
    f->region_paint = regionPaint;
    f->region_clip = regionClip;
}

void wmfDeviceFonts(wmfAPI* api)
{
    auto* fonts = static_cast<wmfFontData*>(api->font_data);
    fonts->map = mapFont;
    fonts->stringwidth = stringWidth;
}

WmfDevice::WmfDevice(wmfAPI* api, std::chrono::steady_clock::time_point deadline)
    : api_(api), impl_(std::make_unique<Impl>(api, deadline))
{
    api_->device_data = impl_.get();
}

WmfDevice::~WmfDevice()
{
    api_->device_data = nullptr;
}

void WmfDevice::map(const wmfD_Rect& box, QSize size)
{
    impl_->map(box, size);
}

RecordedDrawing WmfDevice::takeDrawing()
{
    return std::move(impl_->drawing);
}

} // namespace brov::picture
