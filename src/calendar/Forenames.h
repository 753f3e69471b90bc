#pragma once
// Reading the forenames table. A forenames file is a settings file with sections
// "1" to "12" (months) and keys "1" to "31" (days); its values are stored as
// written (placeholders and "/" line breaks are left for the month page). While
// the file exists, every day it leaves out takes the built-in name day.

#include "calendar/Theme.h"

#include <string>

namespace brov::calendar {

// Refreshes every entry of forenames from forename_file, the built-in table
// filling the keys it lacks. When no such file exists (an empty name included)
// forenames keeps what it held; a file that cannot be read counts as empty.
void load_forenames(ForenamesTable& forenames, const std::string& forename_file);

} // namespace brov::calendar
