#include "editor/EditorPicture.h"

#include "calendar/DefaultTheme.h"
#include "platform/files/Files.h"
#include "platform/text/Error.h"
#include "platform/text/Format.h"

#include <QDir>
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
    const QSize size = renderer.defaultSize();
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
