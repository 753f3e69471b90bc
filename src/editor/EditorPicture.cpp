/*
 * Paints each picture file onto a transparent image of the picture's own size. previewPicture
 * takes the same path but turns a standard exception into a null image, and findTempPicture only
 * resolves a name in temp/ to a path, without opening the file.
 */
#include "editor/EditorPicture.h"

#include "platform/files/Folders.h"
#include "platform/picture/CaseLookup.h"
#include "platform/picture/Picture.h"

#include <QPainter>

#include <exception>

namespace brov::editor {

QImage loadEditorPicture(const QString& path)
{
    const picture::Picture pic = picture::Picture::loadFromFile(path);
    QImage image(pic.size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so parts the picture does not paint would show garbage
    // without this.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    pic.draw(painter, QRectF(QPointF(0, 0), QSizeF(pic.size())));
    return image;
}

QImage previewPicture(const QString& path)
{
    try {
        return loadEditorPicture(path);
    } catch (const std::exception&) {
        return QImage();
    }
}

QString findTempPicture(const QString& name)
{
    return picture::resolveCaseInsensitive(QString::fromStdString(files::tempFolder()), name);
}

} // namespace brov::editor
