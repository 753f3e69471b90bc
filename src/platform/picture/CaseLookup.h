#pragma once
// Finding a picture in a folder when the stored name and the file differ only in
// letter case, for the parts that speak QString: files::resolveCaseInsensitive.

#include <QString>

namespace brov::picture {

// The full path of name in folder by files::resolveCaseInsensitive; empty when
// there is none.
QString resolveCaseInsensitive(const QString& folder, const QString& name);

} // namespace brov::picture
