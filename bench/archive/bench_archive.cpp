// Backup and Restore against the bound of this format: a bare loop of zlib level 1
// over the same 16384-byte chunks, each its own stream (compress2 into a 16384-byte
// area, the chunk itself when it does not fit; uncompress of every stream). The
// counters ratio_to_zlib give the bare loop's time over the component's (1.0: as
// fast as zlib alone). The data is 64 MiB, half text-like, half random. Restore
// also writes the 64 MiB into files, which the bare loop does not:
// BM_WriteUnpackedFiles measures that alone, and ratio_to_zlib_and_writes sets
// Restore against the two together. TMPDIR chooses where the files go.
//
// BM_PeakMemory packs and unpacks an archive of BROV_BENCH_ARCHIVE_TOTAL_MIB
// (default 1024) MiB made of members of 1 MiB or of 256 MiB, in a child process,
// and reports the peak resident memory it added: it must not grow with the size of
// the members.

#include "archive/backup.h"
#include "platform/files/FileStream.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using brov::archive::TBackupFile;

namespace {

constexpr size_t kChunk = 16384;
constexpr size_t kMiB = 1024 * 1024;
constexpr size_t kThroughputBytes = 64 * kMiB;

// 1 MiB pieces: text-like for even pieces, random for odd ones, so any run of
// pieces is half and half.
std::string piece(size_t index)
{
    std::string out(kMiB, '\0');
    std::mt19937_64 rng(index * 7919 + 1);
    if (index % 2 == 1) {
        for (size_t i = 0; i < out.size(); i += 8) {
            uint64_t v = rng();
            std::memcpy(out.data() + i, &v, 8);
        }
        return out;
    }
    static const char* words[] = {"kalendarz ", "święto ", "niedziela ", "January ", "holiday ",
                                  "Wielkanoc ", "imieniny ", "=1\r\n", "[2024]\r\n", "poniedziałek "};
    size_t at = 0;
    while (at < out.size()) {
        const char* w = words[rng() % 10];
        size_t n = std::min(std::strlen(w), out.size() - at);
        std::memcpy(out.data() + at, w, n);
        at += n;
    }
    return out;
}

struct Scratch {
    fs::path dir;
    Scratch()
    {
        std::string pattern = (fs::temp_directory_path() / "brov-bench-archive-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        dir = pattern;
    }
    ~Scratch()
    {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

// Members of memberBytes each, totalBytes in all, written piece by piece.
std::vector<std::string> writeMembers(const fs::path& dir, size_t memberBytes, size_t totalBytes)
{
    std::vector<std::string> names;
    size_t pieceIndex = 0;
    for (size_t written = 0; written < totalBytes; written += memberBytes) {
        std::string name = (dir / ("member" + std::to_string(names.size()) + ".bin")).string();
        std::ofstream out(name, std::ios::binary);
        for (size_t m = 0; m < memberBytes; m += kMiB) {
            std::string p = piece(pieceIndex++);
            out.write(p.data(), static_cast<std::streamsize>(p.size()));
        }
        names.push_back(name);
    }
    return names;
}

const std::string& throughputData()
{
    static const std::string data = [] {
        std::string all;
        all.reserve(kThroughputBytes);
        for (size_t i = 0; i < kThroughputBytes / kMiB; ++i)
            all += piece(i);
        return all;
    }();
    return data;
}

struct ThroughputFiles {
    Scratch scratch;
    std::vector<std::string> members;
    std::string archive;
    ThroughputFiles()
    {
        members = writeMembers(scratch.dir, 16 * kMiB, kThroughputBytes);
        archive = (scratch.dir / "bench.hol").string();
        TBackupFile bf;
        bf.Backup(members, archive);
    }
};

ThroughputFiles& files()
{
    static ThroughputFiles f;
    return f;
}

double bareCompressSeconds();
double bareUncompressSeconds();

// The compressed chunks, for the uncompress loop.
struct Streams {
    std::vector<std::string> chunks;
    std::vector<bool> raw;
};

const Streams& streams()
{
    static const Streams s = [] {
        Streams out;
        const std::string& data = throughputData();
        std::vector<unsigned char> area(kChunk);
        for (size_t at = 0; at < data.size(); at += kChunk) {
            uLongf size = kChunk;
            int r = compress2(area.data(), &size, reinterpret_cast<const Bytef*>(data.data() + at), kChunk, 1);
            out.raw.push_back(r != Z_OK);
            out.chunks.emplace_back(r == Z_OK ? std::string(reinterpret_cast<char*>(area.data()), size)
                                              : data.substr(at, kChunk));
        }
        return out;
    }();
    return s;
}

void bareCompress()
{
    const std::string& data = throughputData();
    std::vector<unsigned char> area(kChunk);
    for (size_t at = 0; at < data.size(); at += kChunk) {
        uLongf size = kChunk;
        if (compress2(area.data(), &size, reinterpret_cast<const Bytef*>(data.data() + at), kChunk, 1) != Z_OK)
            std::memcpy(area.data(), data.data() + at, kChunk);
        benchmark::DoNotOptimize(area.data());
    }
}

void bareUncompress()
{
    const Streams& s = streams();
    std::vector<unsigned char> area(kChunk);
    for (size_t i = 0; i < s.chunks.size(); ++i) {
        if (s.raw[i]) {
            std::memcpy(area.data(), s.chunks[i].data(), s.chunks[i].size());
        } else {
            uLongf size = kChunk;
            uncompress(area.data(), &size, reinterpret_cast<const Bytef*>(s.chunks[i].data()),
                       static_cast<uLong>(s.chunks[i].size()));
        }
        benchmark::DoNotOptimize(area.data());
    }
}

template <typename F>
double bestOf(int runs, F f)
{
    double best = 1e30;
    for (int i = 0; i < runs; ++i) {
        auto start = std::chrono::steady_clock::now();
        f();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

double bareCompressSeconds()
{
    static const double s = bestOf(3, bareCompress);
    return s;
}

double bareUncompressSeconds()
{
    streams();
    static const double s = bestOf(3, bareUncompress);
    return s;
}

void BM_BareZlibCompress(benchmark::State& state)
{
    throughputData();
    for (auto _ : state)
        bareCompress();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kThroughputBytes));
}

void BM_BareZlibUncompress(benchmark::State& state)
{
    streams();
    for (auto _ : state)
        bareUncompress();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kThroughputBytes));
}

void BM_Backup(benchmark::State& state)
{
    ThroughputFiles& f = files();
    double bare = bareCompressSeconds();
    std::string archive = (f.scratch.dir / "out.hol").string();
    double best = 1e30;
    for (auto _ : state) {
        // Into a new file, as the program saves beside the old archive and renames.
        state.PauseTiming();
        fs::remove(archive);
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        TBackupFile bf;
        if (!bf.Backup(f.members, archive))
            state.SkipWithError("Backup failed");
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kThroughputBytes));
    state.counters["ratio_to_zlib"] = bare / best;
}

// Writing the unpacked bytes into new files, 16384 bytes a call, as Restore does:
// the part of Restore that the bare loop does not pay for.
void writeUnpacked(const fs::path& dir)
{
    const std::string& data = throughputData();
    fs::create_directories(dir);
    const size_t member = 16 * kMiB;
    for (size_t at = 0; at < data.size(); at += member) {
        auto out = brov::files::FileStream::open((dir / std::to_string(at)).string(),
                                                 brov::files::FileStream::Mode::Create);
        for (size_t c = at; c < at + member; c += kChunk)
            out->write(data.data() + c, kChunk);
        out->close();
    }
}

double writeSeconds()
{
    static const double s = [] {
        Scratch scratch;
        double best = 1e30;
        for (int i = 0; i < 3; ++i) {
            fs::remove_all(scratch.dir / "w");
            auto start = std::chrono::steady_clock::now();
            writeUnpacked(scratch.dir / "w");
            best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        return best;
    }();
    return s;
}

void BM_WriteUnpackedFiles(benchmark::State& state)
{
    Scratch scratch;
    throughputData();
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(scratch.dir / "w");
        state.ResumeTiming();
        writeUnpacked(scratch.dir / "w");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kThroughputBytes));
}

void BM_Restore(benchmark::State& state)
{
    ThroughputFiles& f = files();
    double bare = bareUncompressSeconds();
    double writes = writeSeconds();
    std::string target = (f.scratch.dir / "restored").string();
    double best = 1e30;
    for (auto _ : state) {
        // Into an empty folder, as a theme is opened into a cleared temp folder.
        state.PauseTiming();
        fs::remove_all(target);
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        TBackupFile bf;
        if (!bf.Restore(f.archive, target))
            state.SkipWithError("Restore failed");
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kThroughputBytes));
    state.counters["ratio_to_zlib"] = bare / best;
    // Against the bare loop plus the file writes it leaves out: what Restore costs
    // beyond decoding and storing the bytes.
    state.counters["ratio_to_zlib_and_writes"] = (bare + writes) / best;
}

long statusKiB(const char* key)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    size_t n = std::strlen(key);
    while (std::getline(in, line))
        if (line.compare(0, n, key) == 0)
            return std::strtol(line.c_str() + n, nullptr, 10);
    return -1;
}

// Packs and unpacks in a child; returns the peak resident memory (KiB) the work
// added over what the child held when it began, or -1.
long peakAddedKiB(const std::vector<std::string>& members, const fs::path& dir)
{
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return -1;
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeFds[0]);
        { std::ofstream("/proc/self/clear_refs") << "5"; }   // restart the peak count here
        long before = statusKiB("VmRSS:");
        TBackupFile bf;
        bool ok = bf.Backup(members, (dir / "mem.hol").string());
        ok = ok && bf.Restore((dir / "mem.hol").string(), (dir / "restored").string());
        long added = ok ? statusKiB("VmHWM:") - before : -1;
        ssize_t w = ::write(pipeFds[1], &added, sizeof added);
        (void)w;
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    long added = -1;
    if (::read(pipeFds[0], &added, sizeof added) != sizeof added)
        added = -1;
    ::close(pipeFds[0]);
    ::waitpid(pid, nullptr, 0);
    return added;
}

void BM_PeakMemory(benchmark::State& state)
{
    size_t memberMiB = static_cast<size_t>(state.range(0));
    const char* env = std::getenv("BROV_BENCH_ARCHIVE_TOTAL_MIB");
    size_t totalMiB = env ? std::strtoul(env, nullptr, 10) : 1024;
    totalMiB = std::max(totalMiB, memberMiB);
    Scratch scratch;
    std::vector<std::string> members = writeMembers(scratch.dir, memberMiB * kMiB, totalMiB * kMiB);
    long added = -1;
    for (auto _ : state)
        added = peakAddedKiB(members, scratch.dir);
    if (added < 0)
        state.SkipWithError("pack or unpack failed");
    state.counters["peak_added_KiB"] = static_cast<double>(added);
    state.counters["archive_MiB"] = static_cast<double>(totalMiB);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * totalMiB * kMiB * 2));
}

} // namespace

BENCHMARK(BM_BareZlibCompress)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_Backup)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_BareZlibUncompress)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_WriteUnpackedFiles)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_Restore)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_PeakMemory)->ArgName("member_MiB")->Arg(1)->Arg(256)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
