// Placeholder filling reads texts from holiday, forenames and theme files. The
// first two bytes pick the chosen year (2000 plus a signed 16-bit offset, so
// years outside 1 to 9999 occur), the rest is the text.
//
// Besides staying clean under the sanitizers, a filled text must
// - come back unchanged when it holds no marker,
// - never be longer than the text (a value is at most as long as its marker and
//   word), and
// - hold no marker any more, as values are never scanned again and cannot
//   join the text around them into a new one.

#include "calendar/Placeholders.h"
#include "calendar/uzytki.h"
#include "platform/text/Error.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    auto offset = static_cast<int16_t>(static_cast<uint16_t>(data[0] | data[1] << 8));
    int64_t year = 2000 + offset;
    std::string_view line(reinterpret_cast<const char*>(data + 2), size - 2);

    std::string word = brov::calendar::ExtractPlaceholder(line, "@_");
    size_t at = line.find("@_");
    if (at == std::string_view::npos ? !word.empty() : word.size() > line.size() - at - 2)
        std::abort();

    try {
        std::string filled = brov::calendar::wypelnij_linie(line, year);
        if (at == std::string_view::npos && filled != line)
            std::abort();
        if (filled.size() > line.size() || filled.find("@_") != std::string::npos)
            std::abort();
    } catch (const brov::Error&) {
        // A bad argument or a year outside the calendar: the caller's work ends.
    }
    return 0;
}
