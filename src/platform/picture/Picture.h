#pragma once
// A picture loaded from a file by the file's extension, in any letter case:
// bmp through Qt's image reader, ico image by image with its masks (see
// IconReader.h), jpg and jpeg through libjpeg, wmf played into a drawing of
// ours and emf converted to SVG, both kept as vectors. The report engine draws
// it into a box; the page composition reads its own width and height for
// their ratio.
//
// A damaged or hostile file raises brov::Error with the text the user sees:
// "Unknown picture file extension (.%s)", "Bitmap image is not valid", "Icon
// image is not valid", "Metafile is not valid" or "JPEG error #%d".
//
// Loading reads and checks the whole file, but keeps of a raster no more
// pixels than drawing needs: a JPEG is decoded at libjpeg's smallest scale,
// and drawing decodes again only when a size drawn needs more (RasterCache.h).
//
// Copies share the loaded data, to which drawing adds only the pixels of the
// sizes drawn, so a page and the preview's copy of it can hold the same
// picture cheaply, and a file drawn on several days is embedded once.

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

    // Whether the file at path, by its extension, holds pixels (a bitmap, an
    // icon or a JPEG) rather than a metafile or nothing that loads.
    static bool isRasterFile(const QString& path);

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
    // A raster is drawn from a copy of the pixels the device needs there
    // (RasterCache.h), made on the first drawing at that size.
    void draw(QPainter& painter, const QRectF& target) const;
    // Makes the copy that drawing at pixels (pixelsToDraw) will use, so that
    // the copies of a page can be made together; may run on any thread.
    // Nothing for a vector or an empty picture.
    void prepare(QSize pixels) const;

private:
    struct Data;
    std::shared_ptr<const Data> d_;
};

} // namespace brov::picture
