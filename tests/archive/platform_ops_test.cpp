// The file-system operations that the archive stands on: masks, full paths, DOS
// date-times, the archive attribute in user.DOSATTRIB, folders, temporary files,
// listings and the file stream.

#include "ArchiveTestSupport.h"

#include "platform/files/DirectoryListing.h"
#include "platform/files/DosDateTime.h"
#include "platform/files/FileAttributes.h"
#include "platform/files/FileStream.h"
#include "platform/files/Folders.h"
#include "platform/files/PathNames.h"
#include "platform/files/TempFile.h"
#include "platform/text/Error.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

namespace brov::files {
namespace {

namespace fs = std::filesystem;
using archive::testing::ArchiveTest;
using archive::testing::dosStamp;

TEST(Masks, MatchLikeTheWindowsListing)
{
    // A trailing ".*" also matches a name without an extension, so "abc.*" takes "abc" but not
    // "abcd". Letter case counts, and an empty mask matches nothing. The long row of stars would
    // take a matcher that retries every star an enormous number of steps before it could say no.
    struct Case {
        const char* name;
        const char* mask;
        bool match;
    } cases[] = {
        {"a.ini", "*.ini", true},      {"a.ini.bak", "*.ini", false}, {"a.ini", "*.*", true},
        {"noext", "*.*", true},        {".hidden", "*", true},         {"abc", "a?c", true},
        {"ac", "a?c", false},          {"abc", "abc.*", true},         {"abc.txt", "abc.*", true},
        {"abcd", "abc.*", false},      {"A.INI", "*.ini", false},      {"x", "", false},
        {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaab", "*a*a*a*a*a*a*a*a*a*a*c", false},
        {"holidays.ini", "holidays.ini", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(matchesMask(c.name, c.mask), c.match) << c.name << " " << c.mask;
}

TEST(Paths, ExpandTakePartsAndChangeExtensions)
{
    // The current folder belongs to the whole process, so it is put back after the loop for the
    // tests that follow. The checks in between are EXPECTs, which do not return early.
    fs::path saved = fs::current_path();
    fs::current_path("/usr/share");
    struct Case {
        const char* in;
        const char* full;
    } cases[] = {
        {"/a/b/c", "/a/b/c"},   {"/a/./b//c", "/a/b/c"}, {"/a/b/../c", "/a/c"}, {"/../..", "/"},
        {"x", "/usr/share/x"},  {"../x", "/usr/x"},      {"./", "/usr/share/"}, {"/a/b/", "/a/b/"},
        {"", "/usr/share"},
    };
    // A trailing slash is kept, ".." at the root stays at the root, and an empty name gives the
    // current folder without a slash.
    for (const Case& c : cases)
        EXPECT_EQ(expandFileName(c.in), c.full) << c.in;
    fs::current_path(saved);

    // Only "/" separates parts here; the colon and the backslash are ordinary characters of a
    // Linux name.
    EXPECT_EQ(nativeFilePath("/a:b/c\\d"), "/a:b/");
    EXPECT_EQ(nativeFileName("/a:b/c\\d"), "c\\d");
    EXPECT_EQ(nativeFilePath("name"), "");
    EXPECT_EQ(changeFileExt("/x.d/theme.hol", ".002"), "/x.d/theme.002");
    EXPECT_EQ(changeFileExt("/x.d/theme", ".002"), "/x.d/theme.002");
    // A name that is nothing but an extension is replaced whole.
    EXPECT_EQ(changeFileExt("/x/.hol", ".002"), "/x/.002");
}

// Sets TZ for one scope and restores it in the destructor, so a failing ASSERT that leaves the
// test early does not pass the zone on to other tests.
class LocalZone {
public:
    explicit LocalZone(const char* zone)
    {
        // The value has to be copied before setenv, which may change or free the string that
        // getenv points to.
        const char* old = std::getenv("TZ");
        had_ = old != nullptr;
        if (had_)
            saved_ = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~LocalZone()
    {
        if (had_)
            ::setenv("TZ", saved_.c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    // Tells a TZ that was unset from one that was empty, because the two are restored differently.
    bool had_ = false;
    std::string saved_;
};

TEST(DosDateTimes, RoundTripOverTheWholeRange)
{
    // UTC has no hour that is skipped or repeated, so every local time maps back to exactly one
    // time_t.
    LocalZone zone("UTC");
    // From 1980 to 2107 in steps that visit every field value.
    for (std::time_t t = 315532800; t < 4354819200; t += 7 * 3600 + 13 * 60 + 17) {
        // From 2044 on the year field reaches the sign bit and valid stamps are negative, so
        // failure can be told only by comparing with kNoDosDateTime. The step of 25997 seconds is
        // odd, so even and odd seconds take turns.
        int32_t dos = toDosDateTime(t);
        ASSERT_NE(dos, kNoDosDateTime) << t;
        std::optional<std::time_t> back = fromDosDateTime(dos);
        ASSERT_TRUE(back) << t;
        // Stamps have a resolution of two seconds, so an odd time comes back one second earlier.
        EXPECT_EQ(*back, t - t % 2) << t;
    }
    EXPECT_EQ(toDosDateTime(315532799), kNoDosDateTime);   // 1979-12-31 23:59:59
    EXPECT_EQ(toDosDateTime(4354819200), kNoDosDateTime);  // 2108-01-01
}

TEST(DosDateTimes, FieldsAreLocalTime)
{
    LocalZone zone("Europe/Warsaw");
    // 10:00 UTC is noon in Warsaw's summer, 11:00 in its winter.
    EXPECT_EQ(toDosDateTime(1625133600), dosStamp(2021, 7, 1, 12, 0, 0));
    EXPECT_EQ(toDosDateTime(1609495200), dosStamp(2021, 1, 1, 11, 0, 0));
    // The stamp carries no zone. The way back has to find from the date that summer time, two
    // hours ahead of UTC, was in force.
    EXPECT_EQ(fromDosDateTime(dosStamp(2021, 7, 1, 12, 0, 0)), std::optional<std::time_t>(1625133600));
}

TEST(DosDateTimes, ValuesThatNameNoTimeAreRefused)
{
    // Each stamp has a field out of range or a day its month lacks; -1 has every bit set, which
    // means month 15. mktime alone would not refuse them: it would turn 29 February 2021 into 1
    // March. Second 60 is stored as 30, which still fits in its five bits.
    for (int32_t bad : {-1, dosStamp(2021, 0, 1, 0, 0, 0), dosStamp(2021, 13, 1, 0, 0, 0),
                        dosStamp(2021, 2, 29, 0, 0, 0), dosStamp(2021, 4, 31, 0, 0, 0), dosStamp(2021, 1, 0, 0, 0, 0),
                        dosStamp(2021, 1, 1, 24, 0, 0), dosStamp(2021, 1, 1, 0, 60, 0), dosStamp(2021, 1, 1, 0, 0, 60)})
        EXPECT_FALSE(fromDosDateTime(bad)) << std::hex << bad;
    EXPECT_TRUE(fromDosDateTime(dosStamp(2020, 2, 29, 23, 59, 58)));
}

// Takes the bytes as numbers, so that NULs, which would end a string literal, can stand in the
// middle of a record.
std::string bytes(std::initializer_list<int> list)
{
    std::string s;
    for (int b : list)
        s += static_cast<char>(b);
    return s;
}

// Values as Samba writes them: the text form, version 3 after "0x20", version 5
// after an empty text (valid flags 0x11: attribute and creation time), version 1.
const std::string kTextForm = std::string("0x20\0", 5);
// The text with its NUL takes 5 bytes and one byte of padding follows, so the version starts at
// offset 6 and the attribute, 0x20, at offset 16. The last 8 bytes are the creation time.
const std::string kVersion3 = std::string("0x20\0", 5)
                              + bytes({0, 3, 0, 3, 0, 0, 0, 0x11, 0, 0, 0, 0x20, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8});
// An empty text and one byte of padding put the version at offset 2, the valid flags at 8, the
// attribute at 12 and the creation time at 16. The attribute 0x21 is archive (0x20) with read-only
// (0x01).
const std::string kVersion5 = bytes({0, 0, 5, 0, 5, 0, 0, 0, 0x11, 0, 0, 0, 0x21, 0, 0, 0, 9, 9, 9, 9, 9, 9, 9, 9});
// This version has no valid flags: the attribute follows the level directly, at offset 8.
const std::string kVersion1 = bytes({0, 0, 1, 0, 1, 0, 0, 0, 0x22, 0, 0, 0, 0, 0, 0, 0});

TEST(ArchiveAttribute, ReadsEveryFormSambaWrites)
{
    // No value is a different answer from the value 0, which would mean that the archive bit is
    // cleared. The cut record ends after 10 bytes, before the attribute at offset 12.
    struct Case {
        const char* what;
        std::string value;
        std::optional<uint32_t> attributes;
    } cases[] = {
        {"text", kTextForm, 0x20},
        {"text without NUL", "0x21", 0x21},
        {"version 3", kVersion3, 0x20},
        {"version 5", kVersion5, 0x21},
        {"version 1", kVersion1, 0x22},
        {"empty", "", std::nullopt},
        {"garbage", "zz", std::nullopt},
        {"cut record", kVersion5.substr(0, 10), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dosAttributesFromXattr(c.value), c.attributes) << c.what;
}

TEST(ArchiveAttribute, WritingKeepsTheFormAndTheRestOfTheRecord)
{
    std::string v5 = dosAttributesToXattr(kVersion5, 0x01);
    EXPECT_EQ(v5.size(), kVersion5.size());
    EXPECT_EQ(dosAttributesFromXattr(v5), 0x01u);
    EXPECT_EQ(v5.substr(16), kVersion5.substr(16));   // the creation time

    // "0x20" becomes "0x0": the text is shorter, the record moves to its alignment.
    std::string v3 = dosAttributesToXattr(kVersion3, 0x00);
    EXPECT_EQ(v3.substr(0, 4), std::string("0x0\0", 4));
    EXPECT_EQ(dosAttributesFromXattr(v3), 0x00u);
    // Compared from the end, because the shorter text in front may shift the offsets of the whole
    // record.
    EXPECT_EQ(v3.substr(v3.size() - 8), kVersion3.substr(kVersion3.size() - 8));

    EXPECT_EQ(dosAttributesToXattr(kTextForm, 0x1), std::string("0x1\0", 4));
    // With no earlier value to follow, the plain text form with its NUL is written.
    EXPECT_EQ(dosAttributesToXattr("", 0x0), std::string("0x0\0", 4));
}

class FileOpsTest : public ArchiveTest {};

TEST_F(FileOpsTest, ArchiveAttributeOnARealFile)
{
    std::string f = put("f.txt", "x");
    ASSERT_EQ(::setxattr(f.c_str(), "user.brovtest", "1", 1, 0), 0) << "no extended attributes in " << dir;
    EXPECT_TRUE(hasArchiveAttribute(f));   // none stored: counts as changed
    ASSERT_TRUE(clearArchiveAttribute(f));
    EXPECT_FALSE(hasArchiveAttribute(f));

    ::setxattr(f.c_str(), "user.DOSATTRIB", kVersion5.data(), kVersion5.size(), 0);   // archive and read-only
    EXPECT_TRUE(hasArchiveAttribute(f));
    ASSERT_TRUE(clearArchiveAttribute(f));
    std::string value(64, '\0');
    ssize_t n = ::getxattr(f.c_str(), "user.DOSATTRIB", value.data(), value.size());
    ASSERT_GT(n, 0);
    // getxattr returns the stored length; without the cut the unused rest of the buffer would be
    // parsed as part of the value.
    value.resize(static_cast<size_t>(n));
    EXPECT_EQ(dosAttributesFromXattr(value), 0x01u);   // read-only kept
}

// Nothing on Linux sets the archive bit when a file is written, so a cleared bit
// holds only while the file is as it was when the bit was cleared.
TEST_F(FileOpsTest, ArchiveAttributeComesBackWhenTheFileIsWritten)
{
    ASSERT_EQ(::setxattr(put("probe", "x").c_str(), "user.brovtest", "1", 1, 0), 0) << "no extended attributes in " << dir;
    auto setMtime = [](const std::string& f, timespec t) {
        // The first entry is the access time, which UTIME_OMIT leaves alone; the second is the
        // modification time.
        timespec times[2] = {{0, UTIME_OMIT}, t};
        ASSERT_EQ(::utimensat(AT_FDCWD, f.c_str(), times, 0), 0);
    };
    auto mtimeOf = [](const std::string& f) {
        struct stat st {};
        ::stat(f.c_str(), &st);
        return st.st_mtim;
    };
    // The file's state is checked after an optional clear and an optional action. Reading and
    // chmod leave the bit cleared, so neither the access time nor the change time may count as a
    // write. A bare "0x0" from Samba, with nothing recorded about the file, counts as cleared.
    struct Case {
        const char* what;
        bool clear;
        std::function<void(const std::string&)> then;
        bool archive;
    } cases[] = {
        {"never cleared", false, nullptr, true},
        {"cleared, unchanged", true, nullptr, false},
        {"cleared, then appended", true,
         [](const std::string& f) { std::ofstream(f, std::ios::app) << "3\n"; }, true},
        {"cleared, then rewritten to the same size 1 ns later", true,
         [&](const std::string& f) {
             // The time is taken before the rewrite and put back one nanosecond later. The size
             // stays at two bytes, so the modification time differs in its last digit alone.
             timespec t = mtimeOf(f);
             std::ofstream(f, std::ios::trunc) << "22";
             // tv_nsec must stay below 1000000000, so the highest value wraps to 0, which still
             // differs from the time before.
             t.tv_nsec = t.tv_nsec == 999999999 ? 0 : t.tv_nsec + 1;
             setMtime(f, t);
         },
         true},
        {"cleared, then read", true, [](const std::string& f) { archive::testing::readBytes(f); }, false},
        {"cleared, then made read-only", true, [](const std::string& f) { ::chmod(f.c_str(), 0444); }, false},
        {"cleared, then marked again as Samba does", true,
         [](const std::string& f) { ::setxattr(f.c_str(), "user.DOSATTRIB", "0x20", 5, 0); }, true},
        {"cleared by Samba alone", false,
         [](const std::string& f) { ::setxattr(f.c_str(), "user.DOSATTRIB", "0x0", 4, 0); }, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        // A new file for each case keeps attributes and times of one case out of the next.
        std::string f = put("f" + std::to_string(++n), "11");
        if (c.clear) {
            ASSERT_TRUE(clearArchiveAttribute(f)) << c.what;
        }
        // An empty std::function would throw when called, so cases without an action are skipped
        // here.
        if (c.then)
            c.then(f);
        EXPECT_EQ(hasArchiveAttribute(f), c.archive) << c.what;
    }

    // Where no extended attribute can be kept, every file counts as changed.
    const std::string noXattrs = "/proc/self/comm";
    // Counting such a file as changed errs towards packing it again instead of leaving it out. The
    // failed clear is reported as false and changes nothing.
    EXPECT_TRUE(hasArchiveAttribute(noXattrs));
    EXPECT_FALSE(clearArchiveAttribute(noXattrs));
    EXPECT_TRUE(hasArchiveAttribute(noXattrs));
}

TEST_F(FileOpsTest, ForceDirectories)
{
    // The trailing slash adds no folder of its own, and asking again for folders that exist also
    // succeeds. A regular file in the way gives false, while an empty name raises.
    EXPECT_TRUE(forceDirectories(path("a/b/c/")));
    EXPECT_TRUE(fs::is_directory(path("a/b/c")));
    EXPECT_TRUE(forceDirectories(path("a/b")));
    put("file", "x");
    EXPECT_FALSE(forceDirectories(path("file/sub")));
    try {
        forceDirectories("");
        // Reached only when the call above returns instead of throwing.
        ADD_FAILURE() << "no exception";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "Unable to create directory");
    }
}

TEST_F(FileOpsTest, TemporaryFilesAreNewAndCarryThePrefix)
{
    ::setenv("TMPDIR", dir.c_str(), 1);
    // The files are created and not merely named, so the first already exists when the second is
    // made and its name cannot be given out again.
    std::string a = createTempFile("FID");
    std::string b = createTempFile("FID");
    ::unsetenv("TMPDIR");
    EXPECT_NE(a, b);
    for (const std::string& f : {a, b}) {
        EXPECT_EQ(f.rfind(dir + "/FID", 0), 0u) << f;
        EXPECT_TRUE(fs::is_regular_file(f));
        EXPECT_EQ(fs::file_size(f), 0u);
    }
}

TEST_F(FileOpsTest, ListingsTellFilesFoldersLinksAndHiddenEntries)
{
    put("d/file", "x");
    put("d/.dot", "x");
    fs::create_directory(path("d/sub"));
    fs::create_directory_symlink(path("d/sub"), path("d/linkdir"));
    fs::create_symlink(path("d/nowhere"), path("d/dangling"));
    ::mkfifo(path("d/pipe").c_str(), 0600);
    // The map sorts by name, so the order in which the folder is read does not matter.
    std::map<std::string, std::string> got;
    for (const DirectoryEntry& e : listDirectory(path("d"), "*"))
        got[e.name] = std::string(e.directory ? "D" : "-") + (e.symlink ? "L" : "-") + (e.hidden ? "H" : "-")
                      + (e.regularFile ? "F" : "-") + (e.system ? "S" : "-");
    // The dangling link is left out altogether. A link to a folder carries both the folder and the
    // link flag, since its type is that of its target. A pipe is listed, but as neither folder nor
    // regular file.
    EXPECT_EQ(got, (std::map<std::string, std::string>{
                       {"file", "---F-"}, {".dot", "--HF-"}, {"sub", "D----"}, {"linkdir", "DL---"}, {"pipe", "-----"}}));
    EXPECT_TRUE(listDirectory(path("missing"), "*").empty());
}

TEST_F(FileOpsTest, StreamsOpenOnlyRegularFiles)
{
    ::mkfifo(path("pipe").c_str(), 0600);
    // Opening a pipe normally waits for the other end, so without a check that does not block this
    // loop would hang.
    for (auto mode : {FileStream::Mode::Read, FileStream::Mode::Create, FileStream::Mode::Append}) {
        EXPECT_EQ(FileStream::open(path("pipe"), mode), nullptr);   // and no wait for a writer
        EXPECT_EQ(FileStream::open(dir, mode), nullptr);
    }
    put("f", "abc");
    auto f = FileStream::open(path("f"), FileStream::Mode::Append);
    ASSERT_TRUE(f);
    // Appending starts at the end of the file, so the position is the old length of 3 before
    // anything is written.
    EXPECT_EQ(f->position(), 3);
    EXPECT_TRUE(f->write("de", 2));
    EXPECT_TRUE(f->close());
    EXPECT_EQ(archive::testing::readBytes(path("f")), "abcde");

    auto r = FileStream::open(path("f"), FileStream::Mode::Read);
    char buf[8] = {};
    EXPECT_TRUE(r->skip(1));
    // One of the five bytes has been skipped, so a request for 8 gives the 4 that are left. A
    // short read at the end is not a failure.
    EXPECT_EQ(r->read(buf, 8), 4u);
    EXPECT_FALSE(r->readFailed());
    // Skipping past the end succeeds too. After it a read gives nothing, and remaining stays at 0
    // and does not go negative.
    EXPECT_TRUE(r->skip(100));
    EXPECT_EQ(r->read(buf, 1), 0u);
    EXPECT_EQ(r->remaining(), 0);
}

} // namespace
} // namespace brov::files
