#pragma once
// Finding a picture in a folder when the stored name and the file differ only in
// letter case: themes written on Windows hold lower-cased member names, while the
// files they unpacked (or the user copied) may not be.

#include <QString>

namespace brov::picture {

// The full path of name in folder: the exact name when that file exists, else
// the first entry (in byte order) whose name matches without regard to case.
// Empty when neither exists, when name is empty or when it is not a bare name.
QString resolveCaseInsensitive(const QString& folder, const QString& name);

} // namespace brov::picture
