// Restore over any bytes: no crash, no hang, no allocation beyond the chunk areas,
// never a file outside the folder it unpacks into, and no cut-off member named
// outside it.
//
// The input is one archive, or several volumes joined by kVolumeBreak (volume 1 is
// x.hol, then x.002, x.003, ...), so continuation records are reached too. The
// restore mode and the choice of flat or full-path unpacking come from the input's
// bytes, so plain archives serve as seeds as they are.

#include "archive/ArchiveFormat.h"
#include "archive/backup.h"
#include "platform/files/Files.h"
#include "platform/text/Error.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;
using brov::archive::TBackupFile;

namespace {

constexpr std::string_view kVolumeBreak = "<<VOLUME>>";
constexpr size_t kMaxVolumes = 4;

void removeRoot();

const fs::path& root()
{
    static const fs::path dir = [] {
        std::string pattern = (fs::temp_directory_path() / "brov-fuzz-archive-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        return fs::path(pattern);
    }();
    // Registered once dir is whole, so it runs before dir is destroyed.
    static const bool cleanup = (std::atexit(removeRoot), true);
    (void)cleanup;
    return dir;
}

void removeRoot()
{
    std::error_code ec;
    fs::remove_all(root(), ec);
}

void write(const fs::path& file, std::string_view bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const fs::path work = root() / "work";
    std::error_code ec;
    fs::remove_all(work, ec);
    fs::create_directories(work / "out");

    std::vector<std::string> volumes;
    const std::string archive = (work / "x.hol").string();
    size_t at = 0;
    for (size_t k = 1; k <= kMaxVolumes; ++k) {
        size_t brk = k < kMaxVolumes ? input.find(kVolumeBreak, at) : std::string_view::npos;
        std::string name = k == 1 ? archive : brov::archive::volumeFileName(archive, static_cast<int64_t>(k));
        write(name, input.substr(at, brk == std::string_view::npos ? std::string_view::npos : brk - at));
        volumes.push_back(fs::path(name).filename().string());
        if (brk == std::string_view::npos)
            break;
        at = brk + kVolumeBreak.size();
    }

    unsigned sum = 0;
    for (char c : input)
        sum += static_cast<unsigned char>(c);
    TBackupFile bf;
    bf.RestoreMode = static_cast<brov::archive::TRestoreMode>(sum % 5);
    bf.RestoreFullPath = (size & 1) != 0;
    bf.OnNeedDisk = [&](TBackupFile&, uint16_t disk, bool& go) {
        go = brov::files::fileExists(brov::archive::volumeFileName(archive, disk));
    };
    bf.OnError = [](TBackupFile&, int32_t, const std::string&) {};
    try {
        bf.Restore(archive, (work / "out").string());
    } catch (const brov::Error&) {
        // The format's exceptions are an expected outcome of damage.
    }

    // The member it names as cut off is one of out/, since the program deletes
    // that file.
    const std::string outFolder = (work / "out").string() + "/";
    if (!bf.unfinishedFile().empty() && bf.unfinishedFile().rfind(outFolder, 0) != 0) {
        std::fprintf(stderr, "cut-off member outside the target: %s\n", bf.unfinishedFile().c_str());
        std::abort();
    }

    // Everything written lies below out/; beside it only the volumes.
    for (const auto& e : fs::directory_iterator(root()))
        if (e.path().filename() != "work") {
            std::fprintf(stderr, "written outside the target: %s\n", e.path().c_str());
            std::abort();
        }
    for (const auto& e : fs::directory_iterator(work)) {
        std::string name = e.path().filename().string();
        bool known = name == "out";
        for (const std::string& v : volumes)
            known = known || name == v;
        if (!known) {
            std::fprintf(stderr, "written outside the target: %s\n", e.path().c_str());
            std::abort();
        }
    }
    return 0;
}
