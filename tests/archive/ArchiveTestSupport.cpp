/*
 * Builds archives byte by byte, takes written ones apart again, and gives each test a scratch
 * folder. ArchiveBuilder steps append to one string, so the order of calls is the order of the
 * bytes. For reading, parseArchive moves one Cursor through the volumes, lets parseSection collect
 * the blocks and stops at the first problem; decodedContent then joins a record's blocks back into
 * the member's bytes. ArchiveTest empties the component's shared toolkit before and after a test.
 */
#include "ArchiveTestSupport.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <zlib.h>

#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

namespace brov::archive::testing {

std::string readBytes(const std::string& path)
{
    // A file that cannot be opened reads as an empty string, just as an empty file does.
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeBytes(const std::string& path, const std::string& bytes)
{
    // The stream creates only the file itself, so its folders have to be there first.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A seed gives the same words on each run, and a shorter text is the start of a longer one:
// textLike(16484) equals the first 16484 bytes of textLike(50000).
std::string textLike(size_t n, unsigned seed)
{
    static const char* words[] = {"kalendarz ", "święto ", "niedziela ", "January ", "holiday ",
                                  "=", "\r\n", "1", "Wielkanoc ", "imieniny "};
    std::mt19937 rng(seed);
    std::string out;
    while (out.size() < n)
        out += words[rng() % 10];
    // The last word may overshoot n, and the cut may fall inside a two-byte letter, so treat the
    // result as bytes.
    out.resize(n);
    return out;
}

std::string noise(size_t n, unsigned seed)
{
    std::mt19937_64 rng(seed);
    std::string out(n, '\0');
    for (size_t i = 0; i < n; ++i)
        out[i] = static_cast<char>(rng() & 0xFF);
    return out;
}

void setLocalMtime(const std::string& path, int year, int month, int day, int hour, int minute, int second)
{
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // With -1 mktime works out whether summer time held at that moment; a fixed 0 could put the
    // time an hour off.
    tm.tm_isdst = -1;
    struct timespec times[2];
    times[0].tv_sec = 0;
    // The access time stays as it was; only the write time is set.
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = std::mktime(&tm);
    times[1].tv_nsec = 0;
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

// Packs the fields from the year at bit 25 down to the seconds at bit 0. Year 2021 is stored as
// 41, and second 59 as 29, which reads back as 58. From 2044 on the top bit is set and the result
// is negative.
int32_t dosStamp(int year, int month, int day, int hour, int minute, int second)
{
    return static_cast<int32_t>(static_cast<uint32_t>(year - 1980) << 25 | static_cast<uint32_t>(month) << 21
                                | static_cast<uint32_t>(day) << 16 | static_cast<uint32_t>(hour) << 11
                                | static_cast<uint32_t>(minute) << 5 | static_cast<uint32_t>(second / 2));
}

std::string le32(int32_t v)
{
    // Shifting an unsigned copy keeps the bit pattern of negative values: -2 becomes FE FF FF FF.
    uint32_t u = static_cast<uint32_t>(v);
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i)
        s[static_cast<size_t>(i)] = static_cast<char>((u >> (8 * i)) & 0xFF);
    return s;
}

std::string zlibStream(const std::string& data, int level)
{
    // compress2 takes size as the room available and sets it to the bytes used, which is why out
    // is cut to it afterwards.
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
              static_cast<uLong>(data.size()), level);
    out.resize(size);
    return out;
}

// Total and count are written as passed; nothing ties them to the members added later. An empty
// title makes a header of 12 bytes.
ArchiveBuilder& ArchiveBuilder::header(const std::string& title, int32_t total, int32_t count)
{
    bytes += le32(static_cast<int32_t>(title.size())) + title + le32(total) + le32(count);
    return *this;
}
ArchiveBuilder& ArchiveBuilder::name(const std::string& n)
{
    bytes += le32(static_cast<int32_t>(n.size())) + n;
    return *this;
}
ArchiveBuilder& ArchiveBuilder::stamp(int32_t d)
{
    bytes += le32(d);
    return *this;
}
ArchiveBuilder& ArchiveBuilder::signature()
{
    // The explicit length keeps the closing zero byte; the bare literal would give three bytes.
    bytes += std::string("EC2\0", 4);
    return *this;
}
// The minus sign marks the payload as stored. An empty chunk would give a length of 0, which reads
// as the terminator.
ArchiveBuilder& ArchiveBuilder::rawBlock(const std::string& chunk)
{
    return block(-static_cast<int32_t>(chunk.size()), chunk);
}
ArchiveBuilder& ArchiveBuilder::zlibBlock(const std::string& chunk)
{
    std::string z = zlibStream(chunk);
    return block(static_cast<int32_t>(z.size()), z);
}
// The length is taken as given, so it may differ from the payload's real size.
ArchiveBuilder& ArchiveBuilder::block(int32_t n, const std::string& payload)
{
    bytes += le32(n) + payload;
    return *this;
}
ArchiveBuilder& ArchiveBuilder::terminator()
{
    return int32(0);
}
ArchiveBuilder& ArchiveBuilder::int32(int32_t v)
{
    bytes += le32(v);
    return *this;
}
ArchiveBuilder& ArchiveBuilder::member(const std::string& n, const std::string& content, int32_t d)
{
    name(n).stamp(d).signature();
    // Content of 40000 bytes makes blocks of 16384, 16384 and 7232 bytes; empty content makes
    // none, leaving just the terminator.
    for (size_t at = 0; at < content.size(); at += 16384)
        zlibBlock(content.substr(at, 16384));
    return terminator();
}
// The same four zero bytes as terminator(), but standing where the next name's length would be.
ArchiveBuilder& ArchiveBuilder::end()
{
    return int32(0);
}

namespace {

// A read position that stays within one volume; parseArchive alone moves it to the next. It refers
// to the caller's volumes, which must outlive it.
struct Cursor {
    const std::vector<std::string>& volumes;
    size_t volume = 0;
    size_t at = 0;
    bool take(size_t n, std::string& out)
    {
        const std::string& v = volumes[volume];
        // A read that would pass the volume's end fails and leaves the position unchanged.
        if (at + n > v.size())
            return false;
        out = v.substr(at, n);
        at += n;
        return true;
    }
    bool int32(int32_t& out)
    {
        std::string s;
        if (!take(4, s))
            return false;
        uint32_t u = 0;
        for (int i = 3; i >= 0; --i)
            u = u << 8 | static_cast<unsigned char>(s[static_cast<size_t>(i)]);
        out = static_cast<int32_t>(u);
        return true;
    }
};

// Reads the signature and then blocks up to a length of 0. Blocks read before a failure stay in
// the list.
bool parseSection(Cursor& c, std::vector<ParsedBlock>& blocks, std::string& problem)
{
    std::string sig;
    if (!c.take(4, sig) || sig != std::string("EC2\0", 4)) {
        problem = "bad signature";
        return false;
    }
    for (;;) {
        ParsedBlock b;
        if (!c.int32(b.n)) {
            problem = "cut block length";
            return false;
        }
        if (b.n == 0)
            return true;
        // Widened before the sign is turned, since the lowest 32-bit value has no positive
        // counterpart in 32 bits.
        size_t len = static_cast<size_t>(b.n < 0 ? -static_cast<int64_t>(b.n) : b.n);
        if (len > 16384) {
            problem = "block longer than a chunk";
            return false;
        }
        if (!c.take(len, b.payload)) {
            problem = "cut payload";
            return false;
        }
        blocks.push_back(std::move(b));
    }
}

} // namespace

// Needs at least one volume. A problem ends the parse, but whatever was read before it is still
// returned, so a test can look at the header of an unfinished archive.
ParsedArchive parseArchive(const std::vector<std::string>& volumes)
{
    ParsedArchive a;
    Cursor c{volumes};
    int32_t titleLength = 0;
    if (!c.int32(titleLength) || titleLength < 0 || !c.take(static_cast<size_t>(titleLength), a.title)
        || !c.int32(a.totalSize) || !c.int32(a.fileCount)) {
        a.problem = "cut header";
        return a;
    }
    for (;;) {
        int32_t length = 0;
        if (!c.int32(length)) {
            a.problem = "cut name length";
            return a;
        }
        if (length == 0) {
            a.ended = true;
            if (c.at != volumes[c.volume].size())
                a.problem = "bytes after the archive end";
            else if (c.volume + 1 != volumes.size())
                a.problem = "volumes after the archive end";
            return a;
        }
        std::string name;
        if (length < 0 || !c.take(static_cast<size_t>(length), name)) {
            a.problem = "cut name";
            return a;
        }
        // A continuation record has the shape of a name, with no stamp or blocks after it. It must
        // close its volume, and the next volume starts directly with a signature.
        if (name.rfind("NEXT:DISK", 0) == 0) {
            a.volumeEnds.push_back(name);
            if (c.at != volumes[c.volume].size()) {
                a.problem = "bytes after a continuation record";
                return a;
            }
            if (c.volume + 1 >= volumes.size() || a.records.empty()) {
                a.problem = "missing volume";
                return a;
            }
            ++c.volume;
            c.at = 0;
            // The blocks in the new volume go on with the last member, as a further section of the
            // same record.
            a.records.back().sections.emplace_back();
            if (!parseSection(c, a.records.back().sections.back(), a.problem))
                return a;
            continue;
        }
        ParsedRecord r;
        r.name = name;
        if (!c.int32(r.stamp)) {
            a.problem = "cut stamp";
            return a;
        }
        r.sections.emplace_back();
        if (!parseSection(c, r.sections.back(), a.problem))
            return a;
        // Added only once its first section has parsed to the terminator, so a member cut within
        // that section does not appear.
        a.records.push_back(std::move(r));
    }
}

std::string decodedContent(const ParsedRecord& record)
{
    std::string out;
    for (const auto& section : record.sections)
        for (const ParsedBlock& b : section) {
            if (b.n < 0) {
                out += b.payload;
                continue;
            }
            std::string chunk(16384, '\0');
            // Goes in as the room available and comes back as the decoded length, which trims a
            // short last chunk.
            uLongf size = 16384;
            uncompress(reinterpret_cast<Bytef*>(chunk.data()), &size, reinterpret_cast<const Bytef*>(b.payload.data()),
                       static_cast<uLong>(b.payload.size()));
            chunk.resize(size);
            out += chunk;
        }
    return out;
}

namespace {

bool keepsExtendedAttributes(const std::filesystem::path& folder)
{
    // mkstemp writes the final name into this buffer, and unlink needs that name later.
    std::string probe = (folder / "brov-xattr-XXXXXX").string();
    const int fd = ::mkstemp(probe.data());
    if (fd < 0)
        return false;
    const bool kept = ::fsetxattr(fd, "user.brovtest", "1", 1, 0) == 0;
    ::close(fd);
    ::unlink(probe.c_str());
    return kept;
}

// The system's temporary folder, unless its file system keeps no extended
// attributes (a tmpfs of an older kernel, ramfs), which the archive attribute
// lives in: then the working folder, in the build tree.
const std::filesystem::path& testsFolder()
{
    // Decided once, at the first call, so a test that changes the working folder later does not
    // move it.
    static const std::filesystem::path folder = [] {
        const std::filesystem::path temp = std::filesystem::temp_directory_path();
        return keepsExtendedAttributes(temp) ? temp : std::filesystem::current_path();
    }();
    return folder;
}

} // namespace

void ArchiveTest::SetUp()
{
    std::string pattern = (testsFolder() / "brov-archive-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    // The toolkit is shared by all TBackupFile objects, and tests install handlers that refer to
    // their own locals. Emptying it here and in TearDown keeps such a handler from being called in
    // a later test.
    TBackupFile::setToolkit({});
}

void ArchiveTest::TearDown()
{
    TBackupFile::setToolkit({});
    std::error_code ec;
    // The error code form does not throw when something cannot be removed.
    std::filesystem::remove_all(dir, ec);
}

std::string ArchiveTest::put(const std::string& relative, const std::string& bytes)
{
    writeBytes(path(relative), bytes);
    return path(relative);
}

void ArchiveTest::watchErrors(TBackupFile& bf)
{
    bf.OnError = [this](TBackupFile&, int32_t code, const std::string& text) { errors.emplace_back(code, text); };
}

} // namespace brov::archive::testing
