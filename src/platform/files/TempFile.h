#pragma once
// A new, empty file of a unique name in the system's temporary folder ($TMPDIR, else
// /tmp), its name starting with the given prefix.

#include <string>

namespace brov::files {

// The path of the file, which exists and is empty; empty when none could be made.
std::string createTempFile(const std::string& prefix);

} // namespace brov::files
