// The month page at its heaviest: every switch on, a holiday or forenames and a
// picture on every day. Composing it, then rendering it to PDF and to a 300-dpi
// image; each reports the process's peak memory.
//
// Then a month of camera photos: every day of March with a 4000 x 3000 JPEG of
// its own beside its number, composed and printed to PDF, against the same
// month with the same texts and no pictures. Each reports its time, the peak
// memory of one composition and PDF, the PDF's size and how many pixels per
// inch its least sharp picture has at the size drawn (from pdfimages -list; 0
// when the PDF has no pictures or the tool is missing).

#include "calendar/Theme.h"
#include "page/MonthPage.h"
#include "page/u_prints.h"
#include "platform/picture/ParallelTasks.h"
#include "platform/report/PagePainter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <random>
#include <string>
#include <vector>

extern "C" {
#include <jpeglib.h>
}

using namespace brov;

namespace {

// The peak resident memory of the process, in megabytes, since it started or
// since the last reset.
double peakMemoryMb()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    }
    return 0;
}

void resetPeakMemory()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// March 2025 of a theme on a template of its own, its pictures in a folder of
// its own.
struct March {
    QTemporaryDir temp;
    Tf_Print print;
    calendar::ttheme theme, edit;
    calendar::ForenamesTable forenames{};
    page::MonthPageInput input;

    March()
    {
        calendar::size_day_tables(theme, edit, 2025);
        input.year = 2025;
        input.month = 2;
        input.monthName = QStringLiteral("Marzec");
        input.theme = &theme;
        input.forenames = &forenames;
        input.tempFolder = QDir(temp.path()).absolutePath().toStdString() + "/";
    }
};

struct HeavyPage : March {
    HeavyPage()
    {
        const QString images = QStringLiteral(BROV_PROGRAM_DIR "/images/");
        for (const char* name : {"band_music.wmf", "bv_rose.emf", "flower.wmf"})
            QFile::copy(images + name, temp.filePath(name));
        theme.draw_frames = theme.weeks_numbers = theme.outside_numbers = true;
        theme.forename_file = "default.hlf";
        theme.picture_left = "band_music.wmf";
        theme.bg[2] = "flower.wmf";
        auto& march = theme.day_table[2];
        for (size_t d = 0; d < march.size(); ++d) {
            march[d].picture = d % 2 ? "flower.wmf" : "bv_rose.emf";
            if (d % 3 == 0)
                march[d].text = "*Święto/@_age|1990 lat";
            forenames[2][d] = "Aleksandra/Konstantego";
        }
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

constexpr int kPhotoWidth = 4000;
constexpr int kPhotoHeight = 3000;

// A photograph-like picture written row by row, so that making it costs no
// memory worth measuring: broad colour gradients that differ from file to
// file, under sensor-like noise that keeps the file near a camera's 1.5 MB.
void writePhoto(const std::string& path, int seed)
{
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out)
        std::abort();
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, out);
    cinfo.image_width = kPhotoWidth;
    cinfo.image_height = kPhotoHeight;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 85, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::mt19937 noise{unsigned(seed)};
    std::vector<JSAMPLE> row(size_t(kPhotoWidth) * 3);
    const double phase = seed * 0.7;
    while (cinfo.next_scanline < cinfo.image_height) {
        const double y = double(cinfo.next_scanline) / kPhotoHeight;
        for (int x = 0; x < kPhotoWidth; ++x) {
            const double u = double(x) / kPhotoWidth;
            const int n = int(noise() % 13) - 6;
            const auto channel = [&](double v) { return JSAMPLE(std::clamp(int(v * 255) + n, 0, 255)); };
            row[size_t(3 * x)] = channel(0.5 + 0.5 * std::sin(6 * u + phase));
            row[size_t(3 * x + 1)] = channel(0.5 + 0.5 * std::sin(5 * y + 2 * u + phase));
            row[size_t(3 * x + 2)] = channel(0.5 + 0.5 * std::cos(4 * (u + y) - phase));
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::fclose(out);
}

// The fewest pixels per inch of any picture in the PDF, as pdfimages lists them.
double leastPpi(const QString& pdf)
{
    QProcess tool;
    tool.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0)
        return 0;
    double least = 0;
    const QList<QByteArray> lines = tool.readAllStandardOutput().split('\n');
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QList<QByteArray> fields = lines[i].simplified().split(' ');
        if (fields.size() < 14)
            continue;
        const double ppi = std::min(fields[12].toDouble(), fields[13].toDouble());
        least = least == 0 ? ppi : std::min(least, ppi);
    }
    return least;
}

struct PhotoMonth : March {
    explicit PhotoMonth(bool photos)
    {
        theme.draw_frames = theme.weeks_numbers = theme.outside_numbers = true;
        auto& march = theme.day_table[2];
        for (size_t d = 0; d < march.size(); ++d) {
            march[d].text = "Dzień " + std::to_string(d + 1) + "/zdjęcie";
            if (photos)
                march[d].picture = "photo" + std::to_string(d + 1) + ".jpg";
        }
        if (photos)
            picture::runInParallel(march.size(), [&](size_t d) {
                writePhoto(temp.filePath(QString::fromStdString(march[d].picture)).toStdString(), int(d));
            });
    }
};

double processCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Made once for all runs: writing 31 photos takes longer than using them.
PhotoMonth& month(bool photos)
{
    static PhotoMonth plain(false);
    static PhotoMonth photographs(true);
    return photos ? photographs : plain;
}

// The seconds of one composition and PDF of the month without pictures, once
// measured, so that the month of photos can say how many times longer it takes.
double& plainSeconds()
{
    static double seconds = 0;
    return seconds;
}

void composeAndPrint(benchmark::State& state, bool photos)
{
    PhotoMonth& m = month(photos);
    const QString pdf = m.temp.filePath(QStringLiteral("month.pdf"));
    double peak = 0;
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = processCpuSeconds();
    for (auto _ : state) {
        resetPeakMemory();
        page::ComposeMonthPage(m.print, m.input);
        report::writePdf({m.print.qr}, pdf);
        peak = std::max(peak, peakMemoryMb());
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / double(state.iterations());
    if (!photos)
        plainSeconds() = seconds;
    else if (plainSeconds() > 0)
        state.counters["x_without_pictures"] = seconds / plainSeconds();
    // The time on all threads, which the wall time divides among the cores
    // that are free.
    state.counters["all_threads_ms"] = (processCpuSeconds() - cpuStart) * 1000.0 / double(state.iterations());
    state.counters["peak_MB"] = peak;
    state.counters["pdf_KB"] = double(QFileInfo(pdf).size()) / 1024.0;
    state.counters["least_ppi"] = leastPpi(pdf);
    if (photos)
        state.counters["photo_KB"] = double(QFileInfo(m.temp.filePath(QStringLiteral("photo1.jpg"))).size()) / 1024.0;
}

void BM_MonthWithoutPictures(benchmark::State& state)
{
    composeAndPrint(state, false);
}
BENCHMARK(BM_MonthWithoutPictures)->Unit(benchmark::kMillisecond);

void BM_MonthOfPhotos(benchmark::State& state)
{
    composeAndPrint(state, true);
}
BENCHMARK(BM_MonthOfPhotos)->Unit(benchmark::kMillisecond);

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
