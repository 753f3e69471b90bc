/*
 * Fills the theme's day table with national holidays from a settings file and takes them out
 * again. Each numbered section gives a fixed month and day or a formula, which is filled in for
 * the year, evaluated to a date serial and decoded. Kind "n" marks the days set here: loading
 * passes over days that already have a kind, so old marks must be cleared before a reload can
 * replace them.
 */
#include "calendar/NationalHolidays.h"

#include "calendar/DateSerial.h"
#include "calendar/Placeholders.h"
#include "calendar/ReportedFiles.h"
#include "formula/CalcExpress.h"
#include "formula/CalcNode.h"
#include "platform/files/Files.h"
#include "platform/settings/IniFile.h"
#include "platform/text/OwnError.h"

#include <array>

namespace brov::calendar {

namespace {

constexpr int kLastSection = 254;

// m and d are unsigned 16-bit numbers; a value that is no number reads as 0.
int readWord(const settings::IniFile& ini, const std::string& section, const char* key)
{
    // The cast wraps modulo 65536: 65537 reads as 1, while -1 becomes 65535 and fails the range
    // checks later.
    return static_cast<int>(static_cast<uint16_t>(ini.readInteger(section, key, 0)));
}

} // namespace

void LoadNationalHolidays(const std::string& fileName, ttheme& theme, int64_t year,
                          const FormulaEvaluator& evaluate, ReportedFiles* reported)
{
    if (!files::fileExists(fileName))
        return;
    settings::IniFile ini(fileName);
    std::optional<OwnError> firstBroken;
    for (int n = 1; n <= kLastSection; ++n) {
        const std::string section = std::to_string(n);
        // The first gap ends the list: with sections 1, 2 and 4, section 4 is not read.
        if (ini.readSection(section).empty())
            break;
        int m = readWord(ini, section, "m");
        int d = readWord(ini, section, "d");
        const std::string name = ini.readString(section, "name", "");
        if (m == 0 && d == 0 && ini.valueExists(section, "expr")) {
            const std::string expr = ini.readString(section, "expr", "");
            std::optional<double> serial = evaluate(wypelnij_linie(expr, year));
            if (!serial) {
                // Named as the file has it, before its placeholders were filled.
                if (!firstBroken)
                    firstBroken.emplace(BROV_OWN_TEXT("NationalHolidays",
                                                      "Invalid holiday formula in %1, section [%2]: %3"),
                                        std::vector<std::string>{fileName, section, expr});
                // A broken formula costs only its own section; the first one is raised after the
                // loop, when the other holidays are already in the table.
                continue;
            }
            CivilDate date = DecodeDate(*serial);
            m = date.month;
            d = date.day;
        }
        // A serial that is no date decodes to month 0 and is dropped here without an error.
        if (m < 1 || m > 12 || d < 1 || static_cast<size_t>(m) > theme.day_table.size())
            continue;
        auto& month = theme.day_table[static_cast<size_t>(m - 1)];
        if (static_cast<size_t>(d) > month.size())
            continue;
        hol& day = month[static_cast<size_t>(d - 1)];
        // When two sections name the same day, the first wins.
        if (!day.kind.empty())
            continue;
        day.kind = "n";
        day.text = name;
    }
    if (firstBroken && (!reported || reported->tellNow(fileName)))
        throw *firstBroken;
}

FormulaEvaluator EvaluatorOf(formula::TCalcExpress& ce)
{
    // Holds ce by reference, so ce must outlive the returned evaluator; each call replaces its
    // formula.
    return [&ce](const std::string& formula) {
        ce.SetFormula(formula);
        if (!ce.ParsedFormula() || formula::HasNames(ce.ParsedFormula()))
            return std::optional<double>();
        // The program gives no variable values: 101 unset entries.
        static const std::array<long double, 101> values{};
        return std::optional<double>(static_cast<double>(ce.Evaluate(values)));
    };
}

void ClearNationalHolidays(ttheme& theme)
{
    for (auto& month : theme.day_table)
        for (auto& day : month)
            if (day.kind == "n") {
                day.kind.clear();
                day.text.clear();
            }
}

} // namespace brov::calendar
