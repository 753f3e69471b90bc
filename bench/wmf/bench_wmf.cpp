// Loading Windows metafiles of 1, 4, 16 and 32 MB, drawn as clip art is: many
// filled outlines, each in a colour of its own (gradients become bands of
// them), lines, text in a national code page and small bitmaps. The time per
// megabyte (s_per_MB) must stay the same at every size: loading grows
// linearly with the file.

#include "platform/picture/Picture.h"
#include "platform/picture/TestPictures.h"
#include "platform/text/Text.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

namespace t = brov::testing;

// A placeable metafile of about megabytes MB, 10000 x 7000 units at 1000 per inch.
QByteArray clipArt(int megabytes)
{
    const std::string greeting = brov::text::encode("Wesołych Świąt i szczęśliwego Nowego Roku", 1250);
    QByteArray dib = t::bitmapFile({40, 16, 16, 24, 0, 0, {}}).bytes.mid(14);
    QByteArray body;
    body += t::wmfRecord(0x0103, {8});           // anisotropic
    body += t::wmfRecord(0x020B, {0, 0});        // window origin
    body += t::wmfRecord(0x020C, {7000, 10000}); // window extent (y, x)
    body += t::wmfRecord(0x0102, {1});           // transparent background
    body += t::wmfFontRecord(180, 238);
    body += t::wmfRecord(0x012D, {0});
    uint32_t seed = 1;
    const auto next = [&seed](int range) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 8) % uint32_t(range));
    };
    for (int i = 0; body.size() < qsizetype(megabytes) * 1024 * 1024; ++i) {
        // A new brush and pen for every outline, each created in the free one
        // of two slots and selected before the one it replaces is deleted.
        const int r = i % 256, g = (i / 256) % 256, b = (i / 65536) % 256;
        const int brush = 1 + i % 2, pen = 3 + i % 2;
        body += t::wmfRecord(0x02FC, {0, r | g << 8, b, 0});
        body += t::wmfRecord(0x012D, {brush});
        body += t::wmfRecord(0x02FA, {0, 5, 0, (255 - r) | (255 - g) << 8, 255 - b});
        body += t::wmfRecord(0x012D, {pen});
        if (i > 0) {
            body += t::wmfRecord(0x01F0, {3 - brush});
            body += t::wmfRecord(0x01F0, {7 - pen});
        }
        const int cx = next(9000) + 500, cy = next(6000) + 500;
        std::vector<int> outline{24};
        for (int k = 0; k < 24; ++k) {
            outline.push_back(cx + next(400) - 200);
            outline.push_back(cy + next(400) - 200);
        }
        body += t::wmfRecord(0x0324, outline); // polygon
        outline[0] = 8;
        outline.resize(17);
        body += t::wmfRecord(0x0325, outline); // polyline
        if (i % 8 == 0)
            body += t::wmfTextRecord(cx, cy, greeting);
        if (i % 64 == 0) // STRETCHDIB of a 16 x 16 bitmap
            body += t::wmfBitmapRecord(0x0F43, {0x0020, 0x00CC, 0, 16, 16, 0, 0, 160, 160, cy, cx}, dib);
    }
    body += t::wmfRecord(0, {});
    QByteArray wmf = t::placeableWmf(10000, 7000, 1000, body);
    wmf[22 + 10] = 5; // the header's count of object slots: the font, two brushes, two pens
    return wmf;
}

void BM_LoadWmf(benchmark::State& state)
{
    const QByteArray wmf = clipArt(int(state.range(0)));
    const double megabytes = double(wmf.size()) / (1024.0 * 1024.0);
    for (auto _ : state) {
        const brov::picture::Picture p = brov::picture::Picture::loadFromData(wmf, QStringLiteral("wmf"));
        benchmark::DoNotOptimize(p.width());
    }
    state.counters["MB"] = megabytes;
    state.counters["s_per_MB"] =
        benchmark::Counter(megabytes, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LoadWmf)->Arg(1)->Arg(4)->Arg(16)->Arg(32)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Fonts, glyphs and the heap are set up once per process, before any
    // timing.
    brov::picture::Picture::loadFromData(clipArt(1), QStringLiteral("wmf"));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
