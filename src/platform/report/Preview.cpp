/*
 * Runs the preview as a blocking call with its own event loop, while a shared pointer to the open
 * window lets later calls reuse it.
 */
#include "platform/report/Preview.h"

#include "platform/report/PreviewWindow.h"

#include <QEventLoop>
#include <QPointer>

namespace brov::report {

namespace {

QPointer<PreviewWindow>& current()
{
    // QPointer turns null by itself if the window is destroyed elsewhere.
    static QPointer<PreviewWindow> window;
    return window;
}

} // namespace

PreviewWindow* openPreview()
{
    return current().data();
}

void closePreview()
{
    if (PreviewWindow* open = current().data())
        open->close();
}

void preview(const Page& page)
{
    preview(std::vector<Page>{page});
}

void preview(std::vector<Page> pages)
{
    if (PreviewWindow* open = current().data()) {
        open->setPages(std::move(pages));
        open->showMaximized();
        open->raise();
        open->activateWindow();
        return;
    }
    auto* window = new PreviewWindow(std::move(pages));
    // Registered before the loop starts, so that calls made from handlers inside the loop find
    // this window.
    current() = window;
    QEventLoop loop;
    QObject::connect(window, &PreviewWindow::closed, &loop, &QEventLoop::quit);
    window->showMaximized();
    loop.exec();
    // The window is forgotten before it is deleted, so openPreview cannot return it during
    // destruction.
    current() = nullptr;
    delete window;
}

} // namespace brov::report
