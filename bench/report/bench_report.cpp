// Rendering a full month page (a few hundred items, pictures of every kind) to
// PDF and to a 300-dpi image; each run reports the process's peak resident
// memory so far.

#include "SamplePage.h"

#include "platform/report/PagePainter.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

const brov::report::Page& page()
{
    static const brov::report::Page p = brov::bench::samplePage();
    return p;
}

void BM_PageToPdf(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.pdf"));
    for (auto _ : state)
        brov::report::writePdf({page()}, path);
    state.counters["items"] = page().itemCount();
    state.counters["pdf_KB"] = double(QFileInfo(path).size()) / 1024.0;
    state.counters["peak_RSS_MB"] = peakMegabytes();
}
BENCHMARK(BM_PageToPdf)->Unit(benchmark::kMillisecond);

void BM_PageToImage300Dpi(benchmark::State& state)
{
    for (auto _ : state) {
        QImage image = brov::report::renderImage(page(), 300);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["items"] = page().itemCount();
    state.counters["peak_RSS_MB"] = peakMegabytes();
}
BENCHMARK(BM_PageToImage300Dpi)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    page(); // pictures decoded before timing
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
