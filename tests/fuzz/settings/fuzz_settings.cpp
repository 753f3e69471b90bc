// Any bytes as a settings file: reading every section and key, then writing one,
// must neither crash nor corrupt what reads back.

#include "fuzz/FuzzInputFile.h"
#include "platform/settings/IniFile.h"
#include "platform/text/Error.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string& path = brov::test::writeFuzzInput("fuzz-settings", data, size);
    brov::settings::IniFile ini(path);
    for (const auto& section : ini.readSections())
        for (const auto& key : ini.readSection(section)) {
            std::string v = ini.readString(section, key, "");
            if (v.size() > 4 * brov::settings::IniFile::kMaxValueLength)
                std::abort();
            (void)ini.readBool(section, key, false);
        }
    try {
        ini.writeString("main", "lang", "polski");
    } catch (const brov::Error&) {
        return 0;
    }
    brov::settings::IniFile back(path);
    if (back.readString("main", "lang", "") != "polski")
        std::abort();
    return 0;
}
