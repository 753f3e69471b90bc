#pragma once
// A picture loaded from a file by the file's extension, in any letter case:
// bmp through Qt's image reader, ico image by image with its masks (see
// IconReader.h), jpg and jpeg through libjpeg, wmf and emf converted to SVG
// and kept as vectors. The report engine draws it into a
// box; the page composition reads its own width and height for their ratio.
//
// A damaged or hostile file raises brov::Error with the text the user sees:
// "Unknown picture file extension (.%s)", "Bitmap image is not valid", "Icon
// image is not valid", "Metafile is not valid" or "JPEG error #%d".
//
// Copies share the loaded data, which never changes after loading, so a page
// and the preview's copy of it can hold the same picture cheaply.

#include <QByteArray>
#include <QSize>
#include <QString>

#include <memory>

class QPainter;
class QRectF;

namespace brov::picture {

class Picture {
public:
    enum class Kind { Empty, Bitmap, Icon, Jpeg, Wmf, Emf };

    Picture() = default; // empty

    // Reads the file and decodes it by its extension. A file that cannot be
    // read raises "Cannot open file "%s"".
    static Picture loadFromFile(const QString& path);
    // Decodes bytes as a file with that extension ("wmf", ".WMF", ...) would be;
    // path is only remembered (fileName()).
    static Picture loadFromData(const QByteArray& bytes, const QString& extension, const QString& path = QString());

    bool isEmpty() const { return !d_; }
    Kind kind() const;
    bool isVector() const;
    // The picture's own size in pixels of 96 per inch (for a bitmap, its pixels);
    // at least 1 x 1 for a loaded picture, 0 x 0 for an empty one.
    int width() const;
    int height() const;
    QSize size() const { return QSize(width(), height()); }
    // The path it was loaded from, and the file's bytes and extension (lower
    // case, no dot) as they were read: what a report file keeps.
    QString fileName() const;
    QByteArray data() const;
    QString extension() const;

    // Draws the whole picture scaled into target, in the painter's coordinates.
    void draw(QPainter& painter, const QRectF& target) const;

private:
    struct Data;
    std::shared_ptr<const Data> d_;
};

} // namespace brov::picture
