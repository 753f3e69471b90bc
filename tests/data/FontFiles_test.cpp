// The two page fonts as the page draws them: every character a calendar text
// can hold is there, both fonts keep the same advances (so switching a day
// number between them never moves it), and the outline font paints only a
// thin ring along each contour of the regular one.

#include "platform/text/Text.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string>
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
};

void PrintTo(const FontCase& c, std::ostream* os) { *os << c.file; }

class PageFont : public testing::TestWithParam<FontCase> {};

TEST_P(PageFont, HasItsFamilyAndEveryCharacterOfTheTexts)
{
    const QRawFont font = loadFont(GetParam().file, 40);
    ASSERT_TRUE(font.isValid()) << kFonts << GetParam().file;
    EXPECT_EQ(font.familyName().toStdString(), GetParam().family);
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

INSTANTIATE_TEST_SUITE_P(Fonts, PageFont,
                         testing::Values(FontCase{"sfintellivised.ttf", "SF Intellivised"},
                                         FontCase{"sfintellivisedoutline.ttf", "SF Intellivised Outline"}),
                         [](const auto& info) { return std::string(info.index == 0 ? "Regular" : "Outline"); });

quint32 glyphOf(const QRawFont& font, char32_t c)
{
    const QString text = QString::fromUcs4(&c, 1);
    const QList<quint32> glyphs = font.glyphIndexesForString(text);
    return glyphs.isEmpty() ? 0 : glyphs.front();
}

TEST(PageFonts, OutlineKeepsTheAdvancesOfTheRegularFont)
{
    const QRawFont regular = loadFont("sfintellivised.ttf", 100);
    const QRawFont outline = loadFont("sfintellivisedoutline.ttf", 100);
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
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                mask.on[size_t(y * width + x)] = qGray(image.pixel(x, y)) > 127;
        return mask;
    };
    return {draw(full), draw(ring)};
}

// Square erosion or dilation by r pixels, one axis at a time.
Mask morph(const Mask& in, int r, bool erode)
{
    auto pass = [&](const Mask& src, bool horizontal) {
        Mask out{src.width, src.height, std::vector<uint8_t>(src.on.size())};
        for (int y = 0; y < src.height; ++y)
            for (int x = 0; x < src.width; ++x) {
                bool v = erode;
                for (int k = -r; k <= r; ++k) {
                    const bool p = horizontal ? src.at(x + k, y) : src.at(x, y + k);
                    v = erode ? (v && p) : (v || p);
                }
                out.on[size_t(y * src.width + x)] = v;
            }
        return out;
    };
    return pass(pass(in, true), false);
}

TEST(PageFonts, OutlineGlyphsPaintOnlyARingAlongTheContours)
{
    const QRawFont regular = loadFont("sfintellivised.ttf", kPixelSize);
    const QRawFont outline = loadFont("sfintellivisedoutline.ttf", kPixelSize);
    ASSERT_TRUE(regular.isValid() && outline.isValid());

    // The ring is a few pixels wide at this size; four pixels inside or
    // outside a contour of the regular glyph nothing may be painted.
    constexpr int kClear = 4;
    for (char32_t c : requiredCharacters()) {
        if (glyphPath(regular, c).isEmpty())
            continue; // spaces
        const auto [full, ring] = renderPair(regular, outline, c);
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
    }
}

// Broad letters with counters: the check above has a real inside to look at.
TEST(PageFonts, OutlineLeavesTheInsideOfBroadLettersEmpty)
{
    const QRawFont regular = loadFont("sfintellivised.ttf", kPixelSize);
    const QRawFont outline = loadFont("sfintellivisedoutline.ttf", kPixelSize);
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

} // namespace
