#pragma once
// The body of the picture fuzz targets: the input is a file of one format; it
// must load or raise brov::Error, and a loaded picture must draw.

#include "platform/picture/Picture.h"
#include "platform/text/Error.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdint>
#include <cstdlib>

namespace brov::fuzz {

inline void ensureGuiApplication()
{
    if (qGuiApp)
        return;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}

inline int loadPicture(const uint8_t* data, size_t size, const char* extension)
{
    ensureGuiApplication();
    try {
        const picture::Picture p = picture::Picture::loadFromData(
            QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), QString::fromLatin1(extension));
        if (p.width() <= 0 || p.height() <= 0)
            std::abort(); // a loaded picture always has a size
        QImage image(32, 32, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        p.draw(painter, QRectF(0, 0, 32, 32));
    } catch (const Error&) {
    }
    return 0;
}

} // namespace brov::fuzz
