#include "editor/EditorPicture.h"

#include "calendar/DefaultTheme.h"
#include "platform/files/Files.h"
#include "platform/text/Error.h"
#include "platform/text/Format.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>

namespace brov::editor {

namespace {

QImage readRaster(const QString& path, const char* format, const char* invalid)
{
    QImageReader reader(path, format);
    reader.setDecideFormatFromContent(false);
    QImage image = reader.read();
    if (image.isNull())
        throw Error(invalid);
    return image;
}

int32_t le32(const QByteArray& b, int at)
{
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint8_t>(b[at])) |
                                (static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8) |
                                (static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 16) |
                                (static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24));
}

int16_t le16(const QByteArray& b, int at)
{
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint8_t>(b[at])) |
                                (static_cast<uint16_t>(static_cast<uint8_t>(b[at + 1])) << 8));
}

// The size in screen pixels (96 per inch) that a metafile's header gives: the
// bounds and units per inch of a placeable WMF, the frame (in 0.01 mm) of an
// EMF. Empty when the header gives none.
QSize metafileSize(const QString& path, bool enhanced)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QSize();
    const QByteArray head = f.read(88);
    if (enhanced) {
        if (head.size() < 44 || le32(head, 40) != 0x464D4520)
            return QSize();
        const double w = (le32(head, 32) - le32(head, 24)) / 2540.0 * 96.0;
        const double h = (le32(head, 36) - le32(head, 28)) / 2540.0 * 96.0;
        return QSize(static_cast<int>(w + 0.5), static_cast<int>(h + 0.5));
    }
    if (head.size() < 22 || static_cast<uint32_t>(le32(head, 0)) != 0x9AC6CDD7u)
        return QSize();
    const int inch = static_cast<uint16_t>(le16(head, 14));
    if (inch == 0)
        return QSize();
    return QSize((le16(head, 10) - le16(head, 6)) * 96 / inch, (le16(head, 12) - le16(head, 8)) * 96 / inch);
}

// A metafile drawn through its SVG form, at the size the metafile gives.
QImage readMetafile(const QString& path, bool enhanced)
{
    const QString tool = enhanced ? QStringLiteral("emf2svg-conv") : QStringLiteral("wmf2svg");
    const QString program = QStandardPaths::findExecutable(tool);
    QTemporaryDir scratch;
    if (program.isEmpty() || !scratch.isValid())
        throw Error("Metafile is not valid");
    const QString svg = scratch.filePath(QStringLiteral("picture.svg"));
    QStringList args;
    if (enhanced)
        args << QStringLiteral("-i") << path << QStringLiteral("-o") << svg;
    else
        args << QStringLiteral("-o") << svg << path;
    QProcess convert;
    convert.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    convert.start(program, args);
    if (!convert.waitForFinished(30000) || convert.exitStatus() != QProcess::NormalExit || convert.exitCode() != 0)
        throw Error("Metafile is not valid");
    QSvgRenderer renderer(svg);
    QSize size = metafileSize(path, enhanced);
    if (size.isEmpty())
        size = renderer.defaultSize();
    if (!renderer.isValid() || size.isEmpty())
        throw Error("Metafile is not valid");
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    renderer.render(&p);
    return image;
}

} // namespace

QImage loadEditorPicture(const QString& path)
{
    const QString ext = QFileInfo(path).suffix().toLower();
    if (ext == QLatin1String("bmp"))
        return readRaster(path, "bmp", "Bitmap image is not valid");
    if (ext == QLatin1String("ico"))
        return readRaster(path, "ico", "Icon image is not valid");
    if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg"))
        return readRaster(path, "jpeg", "JPEG image is not valid");
    if (ext == QLatin1String("wmf"))
        return readMetafile(path, false);
    if (ext == QLatin1String("emf"))
        return readMetafile(path, true);
    throw Error(format("Unknown picture file extension (.%s)", ext.toStdString().c_str()));
}

QImage previewPicture(const QString& path)
{
    if (!files::fileExists(path.toStdString()))
        return QImage();
    try {
        return loadEditorPicture(path);
    } catch (const std::exception&) {
        return QImage();
    }
}

QString findTempPicture(const QString& name)
{
    if (name.isEmpty())
        return QString();
    const QString folder = QString::fromStdString(calendar::TempFolder());
    const QString exact = folder + name;
    if (files::fileExists(exact.toStdString()))
        return exact;
    const QStringList entries = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return folder + entry;
    return QString();
}

} // namespace brov::editor
