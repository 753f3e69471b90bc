// The icons the main window and the program take from the icon folder: Qt's
// SVG renderer reads each one at the size the image list uses, and each
// draws something in colour, with a transparent surround.

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QSvgRenderer>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

void ensureApplication()
{
    // QGuiApplication takes argc by reference and needs it and argv for as long as it lives, so
    // they are static. The application is created once and kept, since Qt allows only one at a
    // time.
    static int argc = 1;
    static char name[] = "data_tests";
    static char* argv[] = {name, nullptr};
    if (!QGuiApplication::instance())
        new QGuiApplication(argc, argv);
}

struct IconCase {
    const char* file;
    int designSize; // the grid it is drawn on
    int renderSize;
};

void PrintTo(const IconCase& c, std::ostream* os) { *os << c.file << " at " << c.renderSize; }

class Icon : public testing::TestWithParam<IconCase> {};

TEST_P(Icon, RendersInColourWithClearCorners)
{
    ensureApplication();
    const IconCase& icon = GetParam();
    QSvgRenderer renderer(QString::fromUtf8(BROV_ICON_DIR "/") + QString::fromUtf8(icon.file));
    ASSERT_TRUE(renderer.isValid()) << icon.file;
    EXPECT_EQ(renderer.defaultSize(), QSize(icon.designSize, icon.designSize));

    QImage image(icon.renderSize, icon.renderSize, QImage::Format_ARGB32);
    // A new QImage has undefined pixels; without this fill the alpha checks below would read
    // leftovers.
    image.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the pixels are read.
        QPainter painter(&image);
        renderer.render(&painter);
    }
    int painted = 0;
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // Faint antialiased edge pixels don't count as painted.
            if (qAlpha(p) > 200) {
                ++painted;
                // The mask drops alpha and the low four bits of each channel, so 0x12 and 0x1F
                // both become 0x10.
                colours.insert(p & 0xF0F0F0); // near shades count once
            }
        }
    const int area = icon.renderSize * icon.renderSize;
    // At 24 pixels the area is 576, so at least 116 pixels must be painted; at 16 pixels, at least
    // 52.
    EXPECT_GT(painted, area / 5) << "draws too little";
    EXPECT_GE(colours.size(), 3) << "not in colour";
    const int last = icon.renderSize - 1;
    // One clear corner of these two is enough.
    EXPECT_TRUE(qAlpha(image.pixel(0, last)) < 255 || qAlpha(image.pixel(last, 0)) < 255)
        << "no transparent corner: the icon would sit on a square";
}

INSTANTIATE_TEST_SUITE_P(
    Icons, Icon,
    testing::Values(IconCase{"new.svg", 24, 24}, IconCase{"open.svg", 24, 24}, IconCase{"save.svg", 24, 24},
                    IconCase{"preview.svg", 24, 24}, IconCase{"edit.svg", 24, 24}, IconCase{"about.svg", 24, 24},
                    IconCase{"help.svg", 24, 24}, IconCase{"brovantide.svg", 256, 16},
                    IconCase{"brovantide.svg", 256, 48}, IconCase{"brovantide.svg", 256, 256}),
    [](const auto& info) {
        // Test names can't contain a dot, so the extension is cut off. The size keeps the cases
        // that share a file apart, as in brovantide16 and brovantide48.
        std::string name = info.param.file;
        name = name.substr(0, name.find('.'));
        return name + std::to_string(info.param.renderSize);
    });

} // namespace
