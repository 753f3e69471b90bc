// The month page at its heaviest: every switch on, a holiday or forenames and a
// picture on every day. Composing it, then rendering it to PDF and to a 300-dpi
// image; each reports the process's peak memory.

#include "calendar/Theme.h"
#include "page/MonthPage.h"
#include "page/u_prints.h"
#include "platform/report/PagePainter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

using namespace brov;

namespace {

// The peak covers the whole process since it started and never falls, so a benchmark's figure
// includes what earlier ones reached. ru_maxrss is in kilobytes on Linux: 204800 gives 200.0.
double peakMemoryMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// The input keeps pointers to the theme and forenames of the same object, so a HeavyPage must stay
// where it was built; copying or moving it would leave them pointing at the old one.
struct HeavyPage {
    QTemporaryDir temp;
    Tf_Print print;
    calendar::ttheme theme, edit;
    calendar::ForenamesTable forenames{};
    page::MonthPageInput input;

    HeavyPage()
    {
        const QString images = QStringLiteral(BROV_PROGRAM_DIR "/images/");
        for (const char* name : {"band_music.wmf", "bv_rose.emf", "flower.wmf"})
            QFile::copy(images + name, temp.filePath(name));
        // Sizes the tables for 2025 before March is taken by reference and filled; the loop below
        // runs over the size set here.
        calendar::size_day_tables(theme, edit, 2025);
        theme.draw_frames = theme.weeks_numbers = theme.outside_numbers = true;
        theme.forename_file = "default.hlf";
        theme.picture_left = "band_music.wmf";
        theme.bg[2] = "flower.wmf";
        auto& march = theme.day_table[2];
        // The first day (d = 0) gets the rose and a holiday text, the second the flower and
        // forenames alone, the fourth the flower and a holiday text. Forenames are set on every
        // day.
        for (size_t d = 0; d < march.size(); ++d) {
            march[d].picture = d % 2 ? "flower.wmf" : "bv_rose.emf";
            if (d % 3 == 0)
                march[d].text = "*Święto/@_age|1990 lat";
            forenames[2][d] = "Aleksandra/Konstantego";
        }
        input.year = 2025;
        input.month = 2;
        input.monthName = QStringLiteral("Marzec");
        input.theme = &theme;
        input.forenames = &forenames;
        // The theme names its pictures without a folder; this is the folder they were copied to.
        // absolutePath() ends without a slash, so one is added.
        input.tempFolder = QDir(temp.path()).absolutePath().toStdString() + "/";
        page::ComposeMonthPage(print, input);
    }
};

// Built on the first call and shared by the benchmarks. That call must come after main has made
// the QApplication, since the page holds Qt objects.
HeavyPage& heavy()
{
    static HeavyPage page;
    return page;
}

void BM_ComposeMonthPage(benchmark::State& state)
{
    for (auto _ : state)
        page::ComposeMonthPage(heavy().print, heavy().input);
    state.counters["peak_MB"] = peakMemoryMb();
}
BENCHMARK(BM_ComposeMonthPage)->Unit(benchmark::kMillisecond);

void BM_RenderPdf(benchmark::State& state)
{
    // Asking for the path also builds the shared page, so its construction stays out of the
    // timing. Each pass writes to the same file.
    const QString pdf = heavy().temp.filePath("page.pdf");
    for (auto _ : state)
        report::writePdf({heavy().print.qr}, pdf);
    state.counters["peak_MB"] = peakMemoryMb();
}
BENCHMARK(BM_RenderPdf)->Unit(benchmark::kMillisecond);

void BM_RenderImage300dpi(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(report::renderImage(heavy().print.qr, 300));
    state.counters["peak_MB"] = peakMemoryMb();
}
BENCHMARK(BM_RenderImage300dpi)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Qt reads the platform name while QApplication is constructed, so it is set before that. A
    // value from the environment wins, which lets the page be measured on another platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
