/*
 * Fills the forenames table from a settings file, with the built-in names as the default for each
 * day.
 */
#include "calendar/Forenames.h"

#include "calendar/default_forenames.h"
#include "platform/files/Files.h"
#include "platform/settings/IniFile.h"

namespace brov::calendar {

void load_forenames(ForenamesTable& forenames, const std::string& forename_file)
{
    if (!files::fileExists(forename_file))
        return;
    settings::IniFile ini(forename_file);
    for (size_t m = 0; m < forenames.size(); ++m) {
        std::string section = std::to_string(m + 1);
        // Covers 31 slots in every month, so the table does not depend on the year.
        for (size_t d = 0; d < forenames[m].size(); ++d)
            forenames[m][d] = ini.readString(section, std::to_string(d + 1), default_forenames[m][d]);
    }
}

} // namespace brov::calendar
