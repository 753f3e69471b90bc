#pragma once
// Finding a file in a folder by a name that may differ from the file's in letter
// case: themes written on Windows hold lower-cased member names, while the
// settings file that comes with them (or a picture the user copied) may spell
// the name otherwise. The month page, the theme's file list, the temp clean-up
// and the editor's previews all find a picture in temp/ through this one rule,
// so what the page shows is what a save packs and what the clean-up removes.

#include <string>
#include <string_view>

namespace brov::files {

// The full path of name in folder (folder ends with "/" or not): the exact name
// when that file exists, else the first entry (in byte order) that is a file and
// whose name equals name without regard to the case of any letter of the 8-bit
// text (text::ansiSameText), the letters a Windows theme's names can hold. Empty
// when there is none, when name is empty or when it is no bare name.
std::string resolveCaseInsensitive(const std::string& folder, std::string_view name);

} // namespace brov::files
