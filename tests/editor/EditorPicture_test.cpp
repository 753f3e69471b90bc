// The editor's picture loading: the kind by extension, the size, the errors.

#include "editor/EditorPicture.h"

#include "TempDir.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// A placeable metafile of 1000 by 500 units at 1000 units an inch: a red
// rectangle, 96 by 48 pixels on a screen of 96 pixels an inch.
const char kWmfHex[] =
    "d7cdc69a000000000000e803f401e80300000000e556010009000003280000000100070000000000050000000b020000"
    "0000050000000c02f401e80307000000fc020000ff0000000000040000002d010000070000001b04f401e80300000000"
    "030000000000";

TEST(EditorPicture, TheKindFollowsTheExtensionInAnyCase)
{
    brov::test::TempDir dir;
    QImage image(7, 5, QImage::Format_RGB32);
    image.fill(Qt::green);
    ASSERT_TRUE(image.save(QString::fromStdString(dir.file("a.bmp")), "BMP"));
    ASSERT_TRUE(image.save(QString::fromStdString(dir.file("b.JPG")), "JPEG"));
    ASSERT_TRUE(image.save(QString::fromStdString(dir.file("c.Jpeg")), "JPEG"));
    ASSERT_TRUE(image.save(QString::fromStdString(dir.file("d.ico")), "ICO"));
    // A bitmap under a JPEG name is read as a JPEG, and fails as one.
    ASSERT_TRUE(image.save(QString::fromStdString(dir.file("e.jpg")), "BMP"));
    dir.write("f.wmf", QByteArray::fromHex(kWmfHex).toStdString());
    dir.write("g.emf", "no metafile");
    dir.write("h.png", "whatever");
    dir.write("i", "no extension");
    struct Case {
        const char* name;
        QSize size;
        const char* error;
    } cases[] = {
        {"a.bmp", {7, 5}, nullptr},
        {"b.JPG", {7, 5}, nullptr},
        {"c.Jpeg", {7, 5}, nullptr},
        {"d.ico", {7, 5}, nullptr},
        {"e.jpg", {}, "JPEG error #53"}, // libjpeg: not a JPEG file
        {"f.wmf", {96, 48}, nullptr},
        {"g.emf", {}, "Metafile is not valid"},
        {"h.png", {}, "Unknown picture file extension (.png)"},
        {"i", {}, "Unknown picture file extension (.)"},
    };
    for (const auto& c : cases) {
        const QString path = QString::fromStdString(dir.file(c.name));
        if (c.error) {
            try {
                brov::editor::loadEditorPicture(path);
                ADD_FAILURE() << c.name << " loaded";
            } catch (const std::exception& e) {
                EXPECT_STREQ(e.what(), c.error) << c.name;
            }
            EXPECT_TRUE(brov::editor::previewPicture(path).isNull()) << c.name;
        } else {
            EXPECT_EQ(brov::editor::loadEditorPicture(path).size(), c.size) << c.name;
        }
    }
    const QImage wmf = brov::editor::loadEditorPicture(QString::fromStdString(dir.file("f.wmf")));
    EXPECT_EQ(wmf.pixelColor(48, 24), QColor(Qt::red));
}

} // namespace
