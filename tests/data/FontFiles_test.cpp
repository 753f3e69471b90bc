// The two page fonts as the page draws them: every character a calendar text
// can hold is there, each family has a real bold face (a synthesised bold is
// drawn one way on screen and another in a PDF), the solid and the outline
// face of one weight keep the same advances (so switching a day number
// between them never moves it), the outline face paints only a thin ring
// along each contour of the solid one, and the Bold faces are sound outlines
// that keep the parts of a glyph, and neighbouring letters, as far apart as
// the Regular faces do.

#include "platform/text/Text.h"

#include "TempDir.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QProcess>
#include <QRawFont>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// fontconfig keeps a few allocations of its own for the life of the process;
// they are not ours to free. Read by LeakSanitizer in the sanitizer build.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

namespace {

const std::string kFonts = BROV_PROGRAM_DIR "/fonts/";

void ensureApplication()
{
    static int argc = 1;
    static char name[] = "data_tests";
    static char* argv[] = {name, nullptr};
    if (!QGuiApplication::instance())
        new QGuiApplication(argc, argv);
}

QRawFont loadFont(const std::string& file, double pixelSize)
{
    ensureApplication();
    return QRawFont(QString::fromStdString(kFonts + file), pixelSize);
}

// Every character of Windows-1250 and Windows-1252 from the space on (the
// code pages of the texts the page prints), and the whole of Latin-1 and
// Latin Extended-A.
std::vector<char32_t> requiredCharacters()
{
    std::vector<char32_t> chars;
    for (char32_t c = 0x20; c < 0x7F; ++c)
        chars.push_back(c);
    for (char32_t c = 0xA0; c < 0x180; ++c)
        chars.push_back(c);
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        const std::string one(1, char(byte));
        for (int page : {1250, 1252}) {
            const std::u32string decoded = brov::text::toUtf32(brov::text::decode(one, page));
            // Bytes a page leaves undefined come back as C1 controls.
            if (decoded.size() == 1 && decoded[0] >= 0xA0)
                chars.push_back(decoded[0]);
        }
    }
    std::sort(chars.begin(), chars.end());
    chars.erase(std::unique(chars.begin(), chars.end()), chars.end());
    return chars;
}

std::string describe(char32_t c)
{
    std::string s;
    brov::text::appendUtf8(s, c);
    char code[16];
    std::snprintf(code, sizeof code, " U+%04X", unsigned(c));
    return s + code;
}

struct FontCase {
    const char* file;
    const char* family;
    const char* style;
};

void PrintTo(const FontCase& c, std::ostream* os) { *os << c.file; }

// Every page-font file, as the program adds them at start.
const FontCase kFaces[] = {
    {"sfintellivised.ttf", "SF Intellivised", "Regular"},
    {"sfintellivisedbold.ttf", "SF Intellivised", "Bold"},
    {"sfintellivisedoutline.ttf", "SF Intellivised Outline", "Regular"},
    {"sfintellivisedoutlinebold.ttf", "SF Intellivised Outline", "Bold"},
};

class PageFont : public testing::TestWithParam<FontCase> {};

TEST_P(PageFont, HasItsFamilyStyleAndEveryCharacterOfTheTexts)
{
    const QRawFont font = loadFont(GetParam().file, 40);
    ASSERT_TRUE(font.isValid()) << kFonts << GetParam().file;
    EXPECT_EQ(font.familyName().toStdString(), GetParam().family);
    EXPECT_EQ(font.styleName().toStdString(), GetParam().style);
    EXPECT_EQ(font.weight(), std::string(GetParam().style) == "Bold" ? QFont::Bold : QFont::Normal);
    for (char32_t c : requiredCharacters())
        EXPECT_TRUE(font.supportsCharacter(uint(c))) << describe(c);
}

// The program adds the fonts to Qt's font table and asks for them by family.
TEST_P(PageFont, RegistersUnderItsFamilyAlone)
{
    ensureApplication();
    const int id = QFontDatabase::addApplicationFont(QString::fromStdString(kFonts + GetParam().file));
    ASSERT_NE(id, -1);
    EXPECT_EQ(QFontDatabase::applicationFontFamilies(id), QStringList{QString::fromUtf8(GetParam().family)});
    QFontDatabase::removeApplicationFont(id);
}

INSTANTIATE_TEST_SUITE_P(Fonts, PageFont, testing::ValuesIn(kFaces), [](const auto& info) {
    std::string name = std::filesystem::path(info.param.file).stem().string();
    return name;
});

// A bold request for a page font must land on the bold face of its family,
// and a plain one on the regular face: whatever Qt has to embolden itself it
// draws thinner on screen than in a PDF.
TEST(PageFonts, EveryRequestFindsAFaceOfItsOwnWeight)
{
    ensureApplication();
    std::vector<int> ids;
    for (const FontCase& face : kFaces) {
        ids.push_back(QFontDatabase::addApplicationFont(QString::fromStdString(kFonts + face.file)));
        ASSERT_NE(ids.back(), -1) << face.file;
    }
    for (const FontCase& face : kFaces) {
        const bool bold = std::string(face.style) == "Bold";
        QFont request(QString::fromUtf8(face.family));
        request.setPointSize(46);
        request.setBold(bold);
        const QFontInfo info(request);
        EXPECT_EQ(info.family().toStdString(), face.family) << face.file;
        EXPECT_EQ(info.styleName().toStdString(), face.style) << face.family << (bold ? " bold" : "");
        const QRawFont used = QRawFont::fromFont(request);
        EXPECT_EQ(used.styleName().toStdString(), face.style) << face.family << (bold ? " bold" : "");
        EXPECT_EQ(used.weight(), request.weight()) << face.family << (bold ? " bold" : "");
    }
    for (int id : ids)
        QFontDatabase::removeApplicationFont(id);
}

// Names each case of a parameterised suite by its `name`.
constexpr auto caseName = [](const auto& info) { return std::string(info.param.name); };

quint32 glyphOf(const QRawFont& font, char32_t c)
{
    const QString text = QString::fromUcs4(&c, 1);
    const QList<quint32> glyphs = font.glyphIndexesForString(text);
    return glyphs.isEmpty() ? 0 : glyphs.front();
}

// The solid and the outline face of one weight.
struct WeightCase {
    const char* name;
    const char* solid;
    const char* outline;
};

void PrintTo(const WeightCase& c, std::ostream* os) { *os << c.name; }

class FacePair : public testing::TestWithParam<WeightCase> {};

INSTANTIATE_TEST_SUITE_P(Weights, FacePair,
                         testing::Values(WeightCase{"Regular", "sfintellivised.ttf", "sfintellivisedoutline.ttf"},
                                         WeightCase{"Bold", "sfintellivisedbold.ttf",
                                                    "sfintellivisedoutlinebold.ttf"}),
                         caseName);

TEST_P(FacePair, OutlineKeepsTheAdvancesOfTheSolidFace)
{
    const QRawFont regular = loadFont(GetParam().solid, 100);
    const QRawFont outline = loadFont(GetParam().outline, 100);
    ASSERT_TRUE(regular.isValid() && outline.isValid());
    for (char32_t c : requiredCharacters()) {
        const QList<QPointF> a = regular.advancesForGlyphIndexes(QList<quint32>{glyphOf(regular, c)});
        const QList<QPointF> b = outline.advancesForGlyphIndexes(QList<quint32>{glyphOf(outline, c)});
        ASSERT_EQ(a.size(), 1);
        ASSERT_EQ(b.size(), 1);
        EXPECT_NEAR(a[0].x(), b[0].x(), 0.01) << describe(c);
    }
}

// A glyph as a bitmap: true where it paints.
struct Mask {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> on;
    bool at(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < width && y < height && on[size_t(y * width + x)];
    }
    size_t count() const { return size_t(std::count(on.begin(), on.end(), 1)); }
};

constexpr double kPixelSize = 120;

QPainterPath glyphPath(const QRawFont& font, char32_t c)
{
    QPainterPath path = font.pathForGlyph(glyphOf(font, c));
    path.setFillRule(Qt::WindingFill); // as TrueType rasterisers fill
    return path;
}

// Both glyphs of a character on one canvas, placed by the regular glyph's
// box with room around it for the ring.
std::pair<Mask, Mask> renderPair(const QRawFont& regular, const QRawFont& outline, char32_t c)
{
    const QPainterPath full = glyphPath(regular, c);
    const QPainterPath ring = glyphPath(outline, c);
    const QRectF box = full.boundingRect();
    constexpr int kMargin = 16;
    const int width = int(box.width()) + 2 * kMargin, height = int(box.height()) + 2 * kMargin;
    auto draw = [&](const QPainterPath& path) {
        QImage image(width, height, QImage::Format_Grayscale8);
        image.fill(0);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.translate(kMargin - box.left(), kMargin - box.top());
            painter.fillPath(path, Qt::white);
        }
        Mask mask{width, height, std::vector<uint8_t>(size_t(width * height))};
        for (int y = 0; y < height; ++y) {
            const uchar* row = image.constScanLine(y);
            for (int x = 0; x < width; ++x)
                mask.on[size_t(y * width + x)] = row[x] > 127;
        }
        return mask;
    };
    return {draw(full), draw(ring)};
}

// Each character with ink (all but the spaces), drawn in two faces at one
// size: check(c, first, second).
template <class Check>
void forEachInkedPair(const char* firstFile, const char* secondFile, double pixelSize, Check check)
{
    const QRawFont first = loadFont(firstFile, pixelSize);
    const QRawFont second = loadFont(secondFile, pixelSize);
    ASSERT_TRUE(first.isValid() && second.isValid()) << firstFile << ", " << secondFile;
    for (char32_t c : requiredCharacters()) {
        if (glyphPath(first, c).isEmpty())
            continue;
        const auto [a, b] = renderPair(first, second, c);
        check(c, a, b);
    }
}

// Square erosion or dilation by r pixels, one axis at a time: along each
// line, a count of the pixels on among the 2r + 1 around each (those beyond
// the edge are off) slides with it.
Mask morph(const Mask& in, int r, bool erode)
{
    auto pass = [&](const Mask& src, bool horizontal) {
        Mask out{src.width, src.height, std::vector<uint8_t>(src.on.size())};
        const int lines = horizontal ? src.height : src.width, length = horizontal ? src.width : src.height;
        const size_t step = horizontal ? 1 : size_t(src.width);
        for (int line = 0; line < lines; ++line) {
            const size_t first = horizontal ? size_t(line) * size_t(src.width) : size_t(line);
            const auto on = [&](int k) { return k >= 0 && k < length && src.on[first + size_t(k) * step]; };
            int window = 0;
            for (int k = -r; k < r; ++k)
                window += on(k);
            for (int k = 0; k < length; ++k) {
                window += on(k + r);
                out.on[first + size_t(k) * step] = erode ? window == 2 * r + 1 : window > 0;
                window -= on(k - r);
            }
        }
        return out;
    };
    return pass(pass(in, true), false);
}

TEST_P(FacePair, OutlineGlyphsPaintOnlyARingAlongTheContours)
{
    // The ring is a few pixels wide at this size; four pixels inside or
    // outside a contour of the regular glyph nothing may be painted.
    constexpr int kClear = 4;
    const auto check = [&](char32_t c, const Mask& full, const Mask& ring) {
        const Mask inside = morph(full, kClear, true);
        const Mask near = morph(full, kClear, false);
        const Mask ringNear = morph(ring, 2, false);

        size_t stray = 0, edge = 0, edgeCovered = 0;
        for (int y = 0; y < full.height; ++y)
            for (int x = 0; x < full.width; ++x) {
                if (ring.at(x, y) && (inside.at(x, y) || !near.at(x, y)))
                    ++stray;
                const bool isEdge = full.at(x, y) && (!full.at(x - 1, y) || !full.at(x + 1, y) ||
                                                      !full.at(x, y - 1) || !full.at(x, y + 1));
                if (isEdge) {
                    ++edge;
                    edgeCovered += ringNear.at(x, y);
                }
            }
        EXPECT_EQ(stray, 0u) << describe(c) << ": painted inside a stroke or a counter";
        EXPECT_GE(double(edgeCovered), 0.97 * double(edge)) << describe(c) << ": the ring leaves contours out";
    };
    forEachInkedPair(GetParam().solid, GetParam().outline, kPixelSize, check);
}

// Broad letters with counters: the check above has a real inside to look at.
TEST_P(FacePair, OutlineLeavesTheInsideOfBroadLettersEmpty)
{
    const QRawFont regular = loadFont(GetParam().solid, kPixelSize);
    const QRawFont outline = loadFont(GetParam().outline, kPixelSize);
    ASSERT_TRUE(regular.isValid() && outline.isValid());
    for (char32_t c : {U'O', U'8', U'B', U'Ł', U'Ż', U'0'}) {
        const auto [full, ring] = renderPair(regular, outline, c);
        const Mask inside = morph(full, 4, true);
        EXPECT_GT(inside.count(), 100u) << describe(c) << ": no stroke wide enough to test";
        size_t paintedInside = 0;
        for (size_t i = 0; i < inside.on.size(); ++i)
            paintedInside += inside.on[i] && ring.on[i];
        EXPECT_EQ(paintedInside, 0u) << describe(c);
        // Hollow, yet drawn: much less ink than the solid letter.
        EXPECT_LT(ring.count(), full.count() * 6 / 10) << describe(c);
        EXPECT_GT(ring.count(), full.count() / 10) << describe(c);
    }
}

// A bold face that is no bolder than the regular one would pass every check
// above and still print the bold texts of a theme as plain ones.
TEST(PageFonts, BoldFacesCarryMoreInkThanRegularOnes)
{
    const std::pair<const char*, const char*> pairs[] = {
        {"sfintellivised.ttf", "sfintellivisedbold.ttf"},
        {"sfintellivisedoutline.ttf", "sfintellivisedoutlinebold.ttf"},
    };
    for (const auto& [regularFile, boldFile] : pairs) {
        const QRawFont regular = loadFont(regularFile, kPixelSize);
        const QRawFont bold = loadFont(boldFile, kPixelSize);
        ASSERT_TRUE(regular.isValid() && bold.isValid()) << boldFile;
        size_t regularInk = 0, boldInk = 0;
        for (char32_t c : std::u32string_view(U"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ")) {
            const auto [r, b] = renderPair(regular, bold, c);
            regularInk += r.count();
            boldInk += b.count();
        }
        EXPECT_GT(double(boldInk), 1.15 * double(regularInk)) << boldFile;
    }
}

// Rasterisers fill a glyph by the winding of its contours, so a contour that
// crosses itself or runs the wrong way cancels ink where its parts overlap,
// and prints as spikes, notches and white cuts at large sizes. The checks
// below read the outlines in font units (DejaVu has 2048 to the em),
// flattened by Qt.

constexpr double kUnitsPerEm = 2048;

using Polygon = std::vector<QPointF>;

std::vector<Polygon> contoursOf(const QRawFont& font, char32_t c)
{
    std::vector<Polygon> contours;
    for (const QPolygonF& polygon : glyphPath(font, c).toSubpathPolygons()) {
        Polygon points;
        for (const QPointF& p : polygon)
            if (points.empty() || points.back() != p)
                points.push_back(p);
        while (points.size() > 1 && points.back() == points.front())
            points.pop_back();
        if (points.size() >= 3)
            contours.push_back(std::move(points));
    }
    return contours;
}

double cross(QPointF o, QPointF a, QPointF b)
{
    return (a.x() - o.x()) * (b.y() - o.y()) - (a.y() - o.y()) * (b.x() - o.x());
}

bool segmentsCross(QPointF a, QPointF b, QPointF c, QPointF d)
{
    const double d1 = cross(a, b, c), d2 = cross(a, b, d), d3 = cross(c, d, a), d4 = cross(c, d, b);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

// Whether any two edges of the glyph cross, within one contour or between
// two: a sweep over the edges sorted by their left end.
bool edgesCross(const std::vector<Polygon>& contours)
{
    struct Edge {
        QPointF a, b;
        size_t contour, index, count;
        double left() const { return std::min(a.x(), b.x()); }
        double right() const { return std::max(a.x(), b.x()); }
    };
    std::vector<Edge> edges;
    for (size_t k = 0; k < contours.size(); ++k) {
        const Polygon& p = contours[k];
        for (size_t i = 0; i < p.size(); ++i)
            edges.push_back({p[i], p[(i + 1) % p.size()], k, i, p.size()});
    }
    std::sort(edges.begin(), edges.end(), [](const Edge& x, const Edge& y) { return x.left() < y.left(); });
    for (size_t i = 0; i < edges.size(); ++i)
        for (size_t j = i + 1; j < edges.size() && edges[j].left() <= edges[i].right(); ++j) {
            const Edge &e = edges[i], &f = edges[j];
            if (e.contour == f.contour &&
                ((e.index + 1) % e.count == f.index || (f.index + 1) % f.count == e.index))
                continue; // neighbours share a point
            if (segmentsCross(e.a, e.b, f.a, f.b))
                return true;
        }
    return false;
}

// Twice the signed area; positive for a contour drawn clockwise in the
// font's own coordinates (y up), which Qt's y-down flips.
double signedArea(const Polygon& p)
{
    double sum = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const QPointF a = p[i], b = p[(i + 1) % p.size()];
        sum += a.x() * b.y() - b.x() * a.y();
    }
    return sum;
}

bool encloses(const Polygon& p, QPointF q)
{
    bool in = false;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        if ((p[i].y() > q.y()) != (p[j].y() > q.y()) &&
            q.x() < p[j].x() + (q.y() - p[j].y()) * (p[i].x() - p[j].x()) / (p[i].y() - p[j].y()))
            in = !in;
    return in;
}

// Sound: no edges cross, and each contour runs clockwise when it lies inside
// an even number of others (ink) and anticlockwise when inside an odd number
// (a counter), so the winding is 1 on the ink and 0 everywhere else.
std::string outlineFault(const QRawFont& font, char32_t c)
{
    const std::vector<Polygon> contours = contoursOf(font, c);
    if (edgesCross(contours))
        return "edges cross";
    for (size_t k = 0; k < contours.size(); ++k) {
        int depth = 0;
        for (size_t other = 0; other < contours.size(); ++other)
            depth += other != k && encloses(contours[other], contours[k].front());
        const double area = signedArea(contours[k]);
        if ((depth % 2 == 0) != (area > 0))
            return "contour " + std::to_string(k) + " runs the wrong way";
    }
    return {};
}

// A face and the face its glyphs are made from.
struct DerivedCase {
    const char* name;
    const char* face;
    const char* source;
};

void PrintTo(const DerivedCase& c, std::ostream* os) { *os << c.name; }

class DerivedFace : public testing::TestWithParam<DerivedCase> {};

INSTANTIATE_TEST_SUITE_P(
    Faces, DerivedFace,
    testing::Values(DerivedCase{"Bold", "sfintellivisedbold.ttf", "sfintellivised.ttf"},
                    DerivedCase{"Outline", "sfintellivisedoutline.ttf", "sfintellivised.ttf"},
                    DerivedCase{"OutlineBold", "sfintellivisedoutlinebold.ttf", "sfintellivisedbold.ttf"}),
    caseName);

// The Regular face keeps the source's outlines as they are, and a few of those
// overlap (the cedillas and ogoneks of the composed letters); every glyph that
// is sound in the face it comes from must stay sound.
TEST_P(DerivedFace, OutlinesAreSoundWhereTheirSourceIs)
{
    const QRawFont source = loadFont(GetParam().source, kUnitsPerEm);
    const QRawFont face = loadFont(GetParam().face, kUnitsPerEm);
    ASSERT_TRUE(source.isValid() && face.isValid());
    for (char32_t c : requiredCharacters()) {
        if (outlineFault(source, c).empty()) {
            EXPECT_EQ(outlineFault(face, c), "") << describe(c);
        }
    }
}

// The Regular and the Bold face of one family.
struct FamilyCase {
    const char* name;
    const char* family;
    const char* regular;
    const char* bold;
};

void PrintTo(const FamilyCase& c, std::ostream* os) { *os << c.name; }

class BoldFace : public testing::TestWithParam<FamilyCase> {};

INSTANTIATE_TEST_SUITE_P(
    Families, BoldFace,
    testing::Values(FamilyCase{"Solid", "SF Intellivised", "sfintellivised.ttf", "sfintellivisedbold.ttf"},
                    FamilyCase{"Outline", "SF Intellivised Outline", "sfintellivisedoutline.ttf",
                               "sfintellivisedoutlinebold.ttf"}),
    caseName);

TEST_P(BoldFace, EveryGlyphPaintsMoreInkThanItsRegularOne)
{
    forEachInkedPair(GetParam().regular, GetParam().bold, kPixelSize, [](char32_t c, const Mask& r, const Mask& b) {
        EXPECT_GT(b.count(), r.count()) << describe(c);
    });
}

// The separate pieces of a mask (4-connected), so an accent or a dot that
// runs into its letter shows as one piece less: each row's runs of ink, each
// joined to the runs of the row above that it shares a column with.
int pieces(const Mask& mask)
{
    struct Run {
        int from, to; // [from, to)
        size_t piece;
    };
    std::vector<size_t> parent; // of each run's piece, towards its root
    const auto root = [&](size_t p) {
        while (parent[p] != p)
            p = parent[p] = parent[parent[p]];
        return p;
    };
    std::vector<Run> above, row;
    int count = 0;
    const uint8_t* on = mask.on.data();
    for (int y = 0; y < mask.height; ++y, on += mask.width) {
        row.clear();
        for (int x = 0; x < mask.width;) {
            if (!on[x]) {
                ++x;
                continue;
            }
            const int from = x;
            while (x < mask.width && on[x])
                ++x;
            row.push_back({from, x, parent.size()});
            parent.push_back(parent.size());
            ++count;
        }
        for (const Run& r : row)
            for (const Run& a : above)
                if (a.from < r.to && r.from < a.to) {
                    const size_t p = root(a.piece), q = root(r.piece);
                    if (p != q) {
                        parent[p] = q;
                        --count;
                    }
                }
        std::swap(above, row);
    }
    return count;
}

TEST_P(BoldFace, KeepsAccentsApartFromTheirLetters)
{
    // Large enough that a gap of a few font units shows as clear pixels.
    constexpr double kSize = 360;
    forEachInkedPair(GetParam().regular, GetParam().bold, kSize, [](char32_t c, const Mask& r, const Mask& b) {
        if (const int apart = pieces(r); apart > 1) {
            EXPECT_GE(pieces(b), apart) << describe(c);
        }
    });
}

// Where a glyph paints, row by row: for each band of kBand font units from
// the baseline, the leftmost and rightmost ink, exactly (the ink in a band
// reaches furthest where a contour does).
constexpr double kBand = 4;

struct Profile {
    int firstBand = 0;
    std::vector<double> left, right; // +inf / -inf where the band is empty
};

Profile profileOf(const QPainterPath& path)
{
    Profile profile;
    const QRectF box = path.boundingRect();
    if (box.isEmpty())
        return profile;
    profile.firstBand = int(std::floor(box.top() / kBand));
    const size_t bands = size_t(std::floor(box.bottom() / kBand) - profile.firstBand + 1);
    profile.left.assign(bands, std::numeric_limits<double>::infinity());
    profile.right.assign(bands, -std::numeric_limits<double>::infinity());
    for (const QPolygonF& polygon : path.toSubpathPolygons())
        for (qsizetype i = 0; i + 1 < polygon.size(); ++i) {
            QPointF a = polygon[i], b = polygon[i + 1];
            if (a.y() > b.y())
                std::swap(a, b);
            const int first = int(std::floor(a.y() / kBand)), last = int(std::floor(b.y() / kBand));
            for (int band = first; band <= last; ++band) {
                // The part of the edge inside the band.
                const double y0 = std::max(a.y(), band * kBand), y1 = std::min(b.y(), (band + 1) * kBand);
                auto xAt = [&](double y) {
                    return b.y() == a.y() ? a.x() : a.x() + (b.x() - a.x()) * (y - a.y()) / (b.y() - a.y());
                };
                const double x0 = b.y() == a.y() ? std::min(a.x(), b.x()) : xAt(y0);
                const double x1 = b.y() == a.y() ? std::max(a.x(), b.x()) : xAt(y1);
                const size_t at = size_t(band - profile.firstBand);
                profile.left[at] = std::min({profile.left[at], x0, x1});
                profile.right[at] = std::max({profile.right[at], x0, x1});
            }
        }
    return profile;
}

// The narrowest horizontal gap between the ink of a glyph and that of one
// placed `offset` units to its right (negative where they overlap).
double gapBetween(const Profile& a, const Profile& b, double offset)
{
    // A band empty in either glyph gives +inf (its left is +inf, its right
    // -inf), so only bands where both paint count.
    double gap = std::numeric_limits<double>::infinity();
    const int first = std::max(a.firstBand, b.firstBand);
    const int bands = std::min(a.firstBand + int(a.left.size()), b.firstBand + int(b.left.size())) - first;
    const double* right = a.right.data() + (first - a.firstBand);
    const double* left = b.left.data() + (first - b.firstBand);
    for (int k = 0; k < bands; ++k)
        gap = std::min(gap, offset + left[k] - right[k]);
    return gap;
}

// The gap between every two neighbouring characters as one face sets them,
// with its advances and kerning, in font units: gaps[a][b].
using Gaps = std::vector<std::vector<double>>;

Gaps neighbourGaps(const QString& family, bool bold, const std::vector<char32_t>& chars)
{
    QFont font(family);
    font.setPixelSize(int(kUnitsPerEm));
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(true);
    Gaps gaps(chars.size(), std::vector<double>(chars.size()));
    std::map<quint32, Profile> profiles;
    for (size_t i = 0; i < chars.size(); ++i) {
        // "a b0 a b1 a b2 ..." sets each pair once, kerned as in any text.
        QString text;
        for (char32_t b : chars) {
            text += QString::fromUcs4(&chars[i], 1);
            text += QString::fromUcs4(&b, 1);
        }
        QTextLayout layout(text, font);
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        const QList<QGlyphRun> runs = layout.lineAt(0).glyphRuns();
        EXPECT_EQ(runs.size(), 1) << family.toStdString();
        if (runs.size() != 1)
            return gaps;
        const QGlyphRun& run = runs.front();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        EXPECT_EQ(glyphs.size(), text.size()) << family.toStdString();
        if (glyphs.size() != text.size())
            return gaps;
        EXPECT_EQ(run.rawFont().styleName(), bold ? "Bold" : "Regular");
        auto profile = [&](quint32 glyph) -> const Profile& {
            auto it = profiles.find(glyph);
            if (it == profiles.end())
                it = profiles.emplace(glyph, profileOf(run.rawFont().pathForGlyph(glyph))).first;
            return it->second;
        };
        for (size_t j = 0; j < chars.size(); ++j) {
            const qsizetype at = qsizetype(2 * j);
            gaps[i][j] = gapBetween(profile(glyphs[at]), profile(glyphs[at + 1]),
                                    positions[at + 1].x() - positions[at].x());
        }
    }
    return gaps;
}

// Two letters that stand apart in the Regular face stand apart in the Bold
// one: the Bold face is wider by what its glyphs grow, so a ring that reaches
// further out than that runs into the next letter's.
TEST_P(BoldFace, NeighbouringLettersStayApartWhereTheyDoInRegular)
{
    ensureApplication();
    std::vector<int> ids;
    for (const char* file : {GetParam().regular, GetParam().bold}) {
        ids.push_back(QFontDatabase::addApplicationFont(QString::fromStdString(kFonts + file)));
        ASSERT_NE(ids.back(), -1) << file;
    }
    std::vector<char32_t> chars;
    const QRawFont regular = loadFont(GetParam().regular, kPixelSize);
    // The soft hyphen shows only where a line breaks, never between letters.
    for (char32_t c : requiredCharacters()) {
        if (!glyphPath(regular, c).isEmpty() && c != U'\u00AD')
            chars.push_back(c);
    }
    const QString family = QString::fromUtf8(GetParam().family);
    const Gaps before = neighbourGaps(family, false, chars);
    const Gaps after = neighbourGaps(family, true, chars);
    // Closer than this in the Regular face counts as touching already.
    constexpr double kTouching = 2;
    for (size_t i = 0; i < chars.size(); ++i)
        for (size_t j = 0; j < chars.size(); ++j) {
            if (before[i][j] > kTouching) {
                EXPECT_GT(after[i][j], 0) << describe(chars[i]) << " then " << describe(chars[j]) << ": "
                                          << before[i][j] << " units apart in Regular";
            }
        }
    for (int id : ids)
        QFontDatabase::removeApplicationFont(id);
}

// What the preview shows and what the printer gets: one month page, composed
// by the program with bold page fonts for the year, the day numbers and the
// Sundays, drawn to a PNG as the preview draws it and written to a PDF that
// another renderer (poppler) turns back into pixels at the same resolution.
// Bold text that is synthesised comes out as a thin line on screen and as a
// doubled stroke in the PDF; real bold faces carry the same ink in both.
class PrintedPage : public testing::Test {
protected:
    brov::test::TempDir folder;
    static constexpr double kDpi = 100;

    void SetUp() override
    {
        ensureApplication();
        namespace fs = std::filesystem;
        for (const char* sub : {"fonts", "images", "lang"})
            fs::copy(std::string(BROV_PROGRAM_DIR) + "/" + sub, folder.file(sub), fs::copy_options::recursive);
        folder.write("temp/.keep", "");
        // No forenames and no margin picture: the day grid holds the day
        // numbers alone, in the two page fonts, both bold.
        folder.write("config.ini", "[font_holiday]\r\nname=SF Intellivised Outline\r\nsize=46\r\ncolor=clRed\r\n"
                                   "style_bold=1\r\n"
                                   "[font_weekday]\r\nname=SF Intellivised\r\nsize=46\r\ncolor=clBlack\r\n"
                                   "style_bold=1\r\n"
                                   "[main]\r\nforename_file=\r\npicture_left=\r\n");
    }

    // Empty when the program ran and succeeded, else what went wrong.
    static std::string run(const QString& program, const QStringList& args)
    {
        QProcess p;
        p.start(program, args);
        if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            return QStringLiteral("%1 failed: %2").arg(program, QString::fromLocal8Bit(p.readAllStandardError())).toStdString();
        return {};
    }

    // The ink in a box given in page units (the page is 561 units wide): the
    // sum of how far each pixel is from white.
    static double ink(const QImage& image, QRectF units)
    {
        const double scale = image.width() / 561.0;
        const QRect box(QPoint(int(units.left() * scale), int(units.top() * scale)),
                        QPoint(int(units.right() * scale), int(units.bottom() * scale)));
        double sum = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x) {
                const QRgb p = image.pixel(x, y);
                sum += 765 - qRed(p) - qGreen(p) - qBlue(p);
            }
        return sum;
    }
};

TEST_F(PrintedPage, BoldPageFontsPrintWithTheInkThePreviewShows)
{
    const QString png = QString::fromStdString(folder.file("preview.png"));
    const QString pdf = QString::fromStdString(folder.file("page.pdf"));
    const QString back = QString::fromStdString(folder.file("printed"));
    ASSERT_EQ(run(QStringLiteral(BROV_TOOLS_DIR "/render_month"),
                  {"--folder", QString::fromStdString(folder.str()), "--year", "2027", "--month", "5", "--png", png,
                   "--dpi", QString::number(kDpi), "--pdf", pdf}),
              "");
    ASSERT_EQ(run(QStringLiteral("pdftoppm"), {"-r", QString::number(kDpi), "-png", "-singlefile", pdf, back}),
              "");
    const QImage preview(png), printed(back + ".png");
    ASSERT_FALSE(preview.isNull());
    ASSERT_FALSE(printed.isNull());

    const struct {
        const char* what;
        QRectF units;
    } boxes[] = {
        {"the year", QRectF(432, 23, 105, 37)},
        {"the day numbers", QRectF(61, 76, 481, 320)},
    };
    for (const auto& box : boxes) {
        const double shown = ink(preview, box.units), paper = ink(printed, box.units);
        ASSERT_GT(shown, 0) << box.what;
        EXPECT_NEAR(paper / shown, 1.0, 0.04) << box.what << ": preview " << shown << ", print " << paper;
    }
}

} // namespace
