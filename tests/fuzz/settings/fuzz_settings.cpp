// Any bytes as a settings file: reading every section and key, then writing one,
// must neither crash nor corrupt what reads back; a value read from it, written
// back as readsBackWhole says (as it is, or in quotes), reads back the same.

#include "fuzz/FuzzInputFile.h"
#include "platform/settings/IniFile.h"
#include "platform/text/Error.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string& path = brov::test::writeFuzzInput("fuzz-settings", data, size);
    brov::settings::IniFile ini(path);
    std::vector<std::string> values;
    for (const auto& section : ini.readSections())
        for (const auto& key : ini.readSection(section)) {
            std::string v = ini.readString(section, key, "");
            if (v.size() > 4 * brov::settings::IniFile::kMaxValueLength)
                std::abort();
            (void)ini.readBool(section, key, false);
            values.push_back(std::move(v));
        }
    try {
        ini.writeString("main", "lang", "polski");
        // A value that would not read back whole does so inside double quotes:
        // writing day values relies on it. (Short values: quotes must not push
        // one over the length limit.)
        for (size_t i = 0; i < values.size() && i < 4; ++i) {
            const std::string& v = values[i];
            if (v.size() > 1000)
                continue;
            const bool whole = brov::settings::IniFile::readsBackWhole(v);
            ini.writeString("check", "v", whole ? v : '"' + v + '"');
            if (ini.readString("check", "v", "") != v) {
                std::fprintf(stderr, "value does not read back: [%s]\n", v.c_str());
                std::abort();
            }
        }
    } catch (const brov::Error&) {
        return 0;
    }
    brov::settings::IniFile back(path);
    if (back.readString("main", "lang", "") != "polski")
        std::abort();
    return 0;
}
