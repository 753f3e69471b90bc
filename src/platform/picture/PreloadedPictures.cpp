/*
 * Turns paths into pictures or captured exceptions, raster files together in threads and others on
 * first request, and keeps both outcomes in one hash that load() answers from.
 */
#include "platform/picture/PreloadedPictures.h"

#include "platform/picture/ParallelTasks.h"

#include <vector>

namespace brov::picture {

PreloadedPictures::Loaded PreloadedPictures::attempt(const QString& path)
{
    Loaded out;
    try {
        out.picture = Picture::loadFromFile(path);
    } catch (...) {
        // A task of runInParallel must not throw, so the exception travels as a value until load()
        // rethrows it.
        out.error = std::current_exception();
    }
    return out;
}

PreloadedPictures::PreloadedPictures(const QStringList& paths)
{
    QStringList distinct;
    for (const QString& path : paths) {
        if (Picture::isRasterFile(path) && !distinct.contains(path))
            distinct.append(path);
    }
    std::vector<Loaded> results(size_t(distinct.size()));
    // Each task writes only its own, already allocated element, so no lock is needed.
    runInParallel(results.size(), [&](size_t i) { results[i] = attempt(distinct[qsizetype(i)]); });
    for (qsizetype i = 0; i < distinct.size(); ++i)
        loaded_.insert(distinct[i], std::move(results[size_t(i)]));
}

Picture PreloadedPictures::load(const QString& path)
{
    auto it = loaded_.find(path);
    if (it == loaded_.end())
        it = loaded_.insert(path, attempt(path));
    if (it->error)
        std::rethrow_exception(it->error);
    return it->picture;
}

} // namespace brov::picture
