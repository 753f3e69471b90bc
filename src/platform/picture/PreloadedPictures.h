#pragma once
// Pictures read and decoded ahead, on all cores, for a caller that then takes
// them one by one in its own order, as it would load them: load() gives what
// Picture::loadFromFile would give at that point, the picture or its error,
// so what the caller has done before an error, and which error comes first,
// are those of loading one by one. The caller's thread waits for the pool,
// so everything else stays on that one thread.

#include "platform/picture/Picture.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <exception>

namespace brov::picture {

class PreloadedPictures {
public:
    PreloadedPictures() = default;
    // Loads the bitmaps, icons and JPEGs among paths in a pool of threads and
    // returns when all are done; a path named twice is loaded once. Other
    // files (metafiles, whose converters are not made for threads, and
    // unknown kinds) are left to load().
    explicit PreloadedPictures(const QStringList& paths);

    // The picture of path, the same one (sharing its decoded pixels) for
    // every call with that path; raises its error, again on every call.
    Picture load(const QString& path);

private:
    struct Loaded {
        Picture picture;
        std::exception_ptr error;
    };
    static Loaded attempt(const QString& path);

    QHash<QString, Loaded> loaded_;
};

} // namespace brov::picture
