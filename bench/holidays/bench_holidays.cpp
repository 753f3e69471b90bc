// The work of one keystroke in the year field while the theme names a
// national-holidays file: February resized, the national holidays cleared and
// computed again from polska.hln.

#include "calendar/NationalHolidays.h"
#include "formula/CalcExpress.h"

#include <benchmark/benchmark.h>

using namespace brov::calendar;

static void BM_YearChangeWithPolishHolidays(benchmark::State& state)
{
    const std::string file = std::string(BROV_SOURCE_DIR) + "/data/holidays/polska.hln";
    brov::formula::TCalcExpress ce;
    ttheme theme, edit;
    size_day_tables(theme, edit, 2025);
    int64_t year = 2025;
    for (auto _ : state) {
        year = year == 2025 ? 2028 : 2025;
        resize_february(theme, edit, year);
        ClearNationalHolidays(theme);
        LoadNationalHolidays(file, theme, year, EvaluatorOf(ce));
        benchmark::DoNotOptimize(theme.day_table.data());
    }
}
BENCHMARK(BM_YearChangeWithPolishHolidays)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
