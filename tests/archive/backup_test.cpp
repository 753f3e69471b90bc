// Packing: which files are gathered, the order of events, stops by handlers, the
// archive attribute, and every failure with its code, exception or message.

#include "ArchiveTestSupport.h"

#include "platform/files/FileAttributes.h"
#include "platform/text/Error.h"

#include <sys/resource.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>

namespace brov::archive::testing {
namespace {

namespace fs = std::filesystem;

// Reads the archive as a single volume and gives the names in the order they were packed, without
// looking at the parse's problem.
std::vector<std::string> memberNames(const std::string& archive)
{
    ParsedArchive a = parseArchive({readBytes(archive)});
    std::vector<std::string> names;
    for (const ParsedRecord& r : a.records)
        names.push_back(r.name);
    return names;
}

// Tried on the test's own file, under a name of its own, so the attribute that holds the archive
// mark is not touched.
bool xattrsWork(const std::string& file)
{
    return ::setxattr(file.c_str(), "user.brovtest", "1", 1, 0) == 0;
}

// A folder tree with hidden files, a hidden folder, a link and mixed letter case, on which the
// entries given to Backup are tried out.
class GatherTest : public ArchiveTest {
protected:
    void SetUp() override
    {
        ArchiveTest::SetUp();
        for (const char* f : {"root/a.ini", "root/b.ini", "root/c.txt", "root/.hidden.ini", "root/Upper.INI",
                              "root/sub/d.ini", "root/sub/deep/e.ini", "root/.hid/f.ini", "root/srv/g.ini",
                              "root/srv/inner/h.ini"})
            put(f, f);
        // Leads to root/sub, so following it would gather d.ini and e.ini a second time under
        // other paths.
        fs::create_directory_symlink(path("root/sub"), path("root/link"));
        cwd = fs::current_path();
    }
    void TearDown() override
    {
        // Goes back before the test folder is removed, as some tests make a folder inside it the
        // current one.
        fs::current_path(cwd);
        ArchiveTest::TearDown();
    }
    // The archive lies beside root/, not in it, so the masks used on root/ cannot match it.
    std::vector<std::string> pack(const std::vector<std::string>& entries)
    {
        TBackupFile bf;
        EXPECT_TRUE(bf.Backup(entries, path("g.hol")));
        return memberNames(path("g.hol"));
    }
    std::string r(const std::string& rel) { return path("root/" + rel); }
    fs::path cwd;
};

// One row of the table: the entries handed to Backup and the files expected in the archive. An
// empty members list means that packing still succeeds, with nothing gathered.
struct GatherCase {
    const char* what;
    std::vector<std::string> entries;   // relative to the test folder
    std::vector<std::string> members;   // relative to root/, in any order
};

class GatherTableTest : public GatherTest, public ::testing::WithParamInterface<GatherCase> {};

TEST_P(GatherTableTest, GathersExactlyTheseFiles)
{
    const GatherCase& c = GetParam();
    std::vector<std::string> entries;
    for (const std::string& e : c.entries)
        entries.push_back(path(e));
    std::vector<std::string> got = pack(entries);
    std::vector<std::string> want;
    for (const std::string& m : c.members)
        want.push_back(r(m));
    // Both sides are sorted because the table fixes only which files are gathered; their order has
    // a test of its own. A file gathered twice would still show, as the lists would differ in
    // length.
    std::sort(got.begin(), got.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want);
}

// The last argument turns each row's first field into the test's name, so those fields must be
// unique and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Entries, GatherTableTest,
    ::testing::Values(
        GatherCase{"SameFileTwice", {"root/a.ini", "root/a.ini"}, {"a.ini"}},
        GatherCase{"MaskAndNameOverlap", {"root/*.ini", "root/a.ini"}, {"a.ini", "b.ini", ".hidden.ini"}},
        GatherCase{"StarDotStarTakesEveryFile", {"root/*.*"},
                   {"a.ini", "b.ini", "c.txt", ".hidden.ini", "Upper.INI"}},
        GatherCase{"QuestionMark", {"root/?.ini"}, {"a.ini", "b.ini"}},
        GatherCase{"FolderWithoutMask", {"root/sub"}, {}},
        GatherCase{"FolderWithSlash", {"root/sub/"}, {}},
        GatherCase{"MissingFile", {"root/missing.ini"}, {}},
        GatherCase{"CaseIsKeptNotFolded", {"root/upper.ini", "root/Upper.INI"}, {"Upper.INI"}},
        GatherCase{"MaskCaseIsExact", {"root/*.INI"}, {"Upper.INI"}},
        GatherCase{"DotPartsResolve", {"root/./sub/../a.ini"}, {"a.ini"}},
        GatherCase{"SlashSInsideAPathIsNoFlag", {"root/srv/*.ini"}, {"srv/g.ini"}},
        GatherCase{"RecursionSkipsHiddenFoldersAndLinks", {"root/*.ini /s"},
                   {"a.ini", "b.ini", ".hidden.ini", "sub/d.ini", "sub/deep/e.ini", "srv/g.ini",
                    "srv/inner/h.ini"}},
        GatherCase{"RecursionWithAPlainName", {"root/d.ini /s"}, {"sub/d.ini"}},
        GatherCase{"UpperCaseFlag", {"root/e.ini /S"}, {"sub/deep/e.ini"}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(GatherTest, RecursionGathersTheDeepestFolderFirst)
{
    std::vector<std::string> got = pack({path("root/*.ini /s")});
    // Gives a file's position in the archive, so a smaller number means that it was packed
    // earlier.
    auto at = [&](const std::string& rel) { return std::find(got.begin(), got.end(), r(rel)) - got.begin(); };
    EXPECT_LT(at("sub/deep/e.ini"), at("sub/d.ini"));
    EXPECT_LT(at("sub/d.ini"), at("a.ini"));
    EXPECT_LT(at("srv/inner/h.ini"), at("srv/g.ini"));
    EXPECT_LT(at("srv/g.ini"), at("a.ini"));
}

TEST_F(GatherTest, RelativeEntriesBecomeFullPaths)
{
    // From root/sub, "../a.ini" has to come out as root/a.ini with the dots resolved. The order of
    // the entries is kept.
    fs::current_path(path("root/sub"));
    EXPECT_EQ(pack({"d.ini", "../a.ini"}), (std::vector<std::string>{r("sub/d.ini"), r("a.ini")}));
}

TEST_F(GatherTest, TheArchiveItselfIsLeftOutOnlyWhenNamedByTheSamePath)
{
    put("root/old.hol", "not an archive");
    TBackupFile bf;
    // The mask matches old.hol, but the archive is written under that same full path, so only
    // a.ini goes in.
    ASSERT_TRUE(bf.Backup({r("*.hol"), r("a.ini")}, r("old.hol")));
    EXPECT_EQ(memberNames(r("old.hol")), (std::vector<std::string>{r("a.ini")}));

    // Named relative to the current folder, the archive is not recognised (the
    // gathered names are full paths) and is packed as it is being written.
    fs::current_path(path("root"));
    ASSERT_TRUE(bf.Backup({r("old.hol")}, "old.hol"));
    EXPECT_EQ(memberNames(r("old.hol")), (std::vector<std::string>{r("old.hol")}));
}

class PackTest : public ArchiveTest {};

TEST_F(PackTest, EventsComeInTheirOrder)
{
    std::string a = put("a.bin", noise(40000, 1));
    std::string b = put("b.bin", "");
    std::vector<std::string> events;
    TBackupFile bf;
    // Volume 1 takes one block after its record head, volume 2 (which starts with a
    // 4-byte signature only) two.
    bf.MaxSize = 16489 + 16388;
    // An event without a file name, at the start and the end of packing, is noted as "-".
    bf.OnProgress = [&](TBackupFile&, const std::string& name, TPercentage p, bool&) {
        events.push_back("progress " + (name.empty() ? std::string("-") : fs::path(name).filename().string()) + " "
                         + std::to_string(p));
    };
    bf.OnNeedDisk = [&](TBackupFile&, uint16_t disk, bool& go) {
        events.push_back("disk " + std::to_string(disk));
        go = true;
    };
    watchErrors(bf);
    ASSERT_TRUE(bf.Backup({a, b}, path("e.hol")));
    // The 40000 bytes go out as 16384, 16384 and 7232: 16384 of 40000 is 40.96 percent, reported
    // as 40, and 32768 is 81.92, reported as 81. The disk is asked for between the first two
    // blocks, and the empty b.bin adds no event.
    EXPECT_EQ(events, (std::vector<std::string>{"progress - 0", "progress a.bin 40", "disk 2", "progress a.bin 81",
                                                "progress a.bin 100", "progress - 100"}));
    EXPECT_TRUE(errors.empty());
}

TEST_F(PackTest, OnlyEmptyMembersGiveNoBlockEvents)
{
    std::string a = put("a", "");
    std::vector<TPercentage> seen;
    TBackupFile bf;
    bf.OnProgress = [&](TBackupFile&, const std::string&, TPercentage p, bool&) { seen.push_back(p); };
    ASSERT_TRUE(bf.Backup({a}, path("e.hol")));
    // The first and last events come even when there is not one byte to pack.
    EXPECT_EQ(seen, (std::vector<TPercentage>{0, 100}));
}

TEST_F(PackTest, StopInTheFirstProgressLeavesTheHeaderOnly)
{
    std::string a = put("a.txt", "data");
    TBackupFile bf;
    bf.OnProgress = [](TBackupFile&, const std::string&, TPercentage p, bool& go) {
        if (p == 0)
            go = false;
    };
    watchErrors(bf);
    EXPECT_FALSE(bf.Backup({a}, path("s.hol")));
    // An empty title, a total of 4 bytes and a count of 1, with neither a record nor the archive
    // end after them.
    EXPECT_EQ(readBytes(path("s.hol")), le32(0) + le32(4) + le32(1));
    EXPECT_TRUE(errors.empty());
}

TEST_F(PackTest, StopWithinAMemberLeavesNoArchiveEnd)
{
    std::string a = put("a.txt", textLike(100000));
    TBackupFile bf;
    int blocks = 0;
    bf.OnProgress = [&](TBackupFile&, const std::string& name, TPercentage, bool& go) {
        // The first event has no name, so only events for blocks are counted and the stop comes
        // after the second block.
        if (!name.empty() && ++blocks == 2)
            go = false;
    };
    watchErrors(bf);
    EXPECT_FALSE(bf.Backup({a}, path("s.hol")));
    ParsedArchive p = parseArchive({readBytes(path("s.hol"))});
    EXPECT_FALSE(p.ended);
    // The stopped member still has its terminator, since parseArchive lists a record only when its
    // section parsed to the end. What is absent is the zero that ends the archive.
    ASSERT_EQ(p.records.size(), 1u);
    EXPECT_EQ(p.records[0].sections[0].size(), 2u);
    EXPECT_TRUE(errors.empty());
}

TEST_F(PackTest, CancelAtTheDiskPromptKeepsTheVolumesWritten)
{
    std::string a = put("a.bin", noise(300000));
    std::vector<std::pair<std::string, std::string>> asked;
    TBackupFile::setToolkit({nullptr,
                             [&](const std::string& caption, const std::string& text) {
                                 asked.emplace_back(caption, text);
                                 // Agrees to disk 2 and refuses disk 3: the size is 1 at the first
                                 // question and 2 at the second.
                                 return asked.size() < 2;
                             },
                             nullptr});
    TBackupFile bf;
    bf.MaxSize = 100000;
    watchErrors(bf);
    EXPECT_FALSE(bf.Backup({a}, path("c.hol")));
    EXPECT_EQ(asked, (std::vector<std::pair<std::string, std::string>>{
                         {"Information", "Please insert disk 2 and click OK to continue."},
                         {"Information", "Please insert disk 3 and click OK to continue."}}));
    EXPECT_TRUE(fs::exists(path("c.002")));
    EXPECT_FALSE(fs::exists(path("c.003")));
    std::string last = readBytes(path("c.002"));
    // The volume closes with its continuation record, 4 bytes of length and 12 of text, although
    // disk 3 was refused. The record is thus written before the question is asked.
    EXPECT_EQ(last.substr(last.size() - 16), le32(12) + "NEXT:DISK003");
    EXPECT_TRUE(errors.empty());
}

// SetUp left the toolkit empty and OnNeedDisk is not set, so nobody can agree to a second disk and
// Backup returns false.
TEST_F(PackTest, WithoutAPromptTheVolumeChangeStops)
{
    std::string a = put("a.bin", noise(300000));
    TBackupFile bf;
    bf.MaxSize = 100000;
    EXPECT_FALSE(bf.Backup({a}, path("c.hol")));
    EXPECT_FALSE(fs::exists(path("c.002")));
}

TEST_F(PackTest, AVanishedMemberIsPassedOverButCounted)
{
    std::string a = put("a.txt", "aaa");
    std::string b = put("b.txt", "bbbb");
    TBackupFile bf;
    // Removes the file at the 0 percent event, when the entries have been gathered but nothing is
    // packed yet.
    bf.OnProgress = [&](TBackupFile&, const std::string&, TPercentage p, bool&) {
        if (p == 0)
            fs::remove(a);
    };
    ASSERT_TRUE(bf.Backup({a, b}, path("v.hol")));
    ParsedArchive p = parseArchive({readBytes(path("v.hol"))});
    EXPECT_EQ(p.fileCount, 2);
    // The total holds only the 4 bytes of b.txt, while the count of 2 still includes the vanished
    // file.
    EXPECT_EQ(p.totalSize, 4);
    ASSERT_EQ(p.records.size(), 1u);
    EXPECT_EQ(p.records[0].name, b);
}

TEST_F(PackTest, AMemberThatShrinksWhilePackedEndsItsSection)
{
    std::string a = put("a.bin", textLike(50000));
    TBackupFile bf;
    bf.OnProgress = [&](TBackupFile&, const std::string& name, TPercentage, bool&) {
        // The size check makes the cut happen once, at the first block's event. By then 16384
        // bytes are packed, and 100 more are left to read.
        if (!name.empty() && fs::file_size(a) == 50000)
            fs::resize_file(a, 16384 + 100);
    };
    ASSERT_TRUE(bf.Backup({a}, path("s.hol")));
    ParsedArchive p = parseArchive({readBytes(path("s.hol"))});
    ASSERT_TRUE(p.ended);
    // The shorter text is the start of the longer one, so it can stand for what was left of the
    // file.
    EXPECT_TRUE(decodedContent(p.records.at(0)) == textLike(16384 + 100));
}

TEST_F(PackTest, UnusableVolumeSizesAreRefusedBeforeWriting)
{
    std::string a = put("a.txt", "x");
    // 16488 is the largest size refused and 16489, tried below, the smallest accepted; a change to
    // the limit has to move both.
    for (int32_t size : {-1, 1, 100, 16484, 16488}) {
        TBackupFile bf;
        bf.MaxSize = size;
        EXPECT_THROW(bf.Backup({a}, path("m.hol")), Error) << size;
        EXPECT_FALSE(fs::exists(path("m.hol"))) << size;
    }
    TBackupFile bf;
    bf.MaxSize = 16489;
    // Agrees to any further disk, so that a volume change could not be what makes this Backup
    // fail.
    bf.OnNeedDisk = [](TBackupFile&, uint16_t, bool& go) { go = true; };
    EXPECT_TRUE(bf.Backup({a}, path("m.hol")));
}

TEST_F(PackTest, SizesBeyondThirtyTwoBitsAreRefusedBeforeWriting)
{
    // Sparse files: the refusal comes before a byte of them is read.
    std::string huge = put("huge", "");
    // 2147483648 bytes, one more than a signed 32-bit total can hold.
    fs::resize_file(huge, int64_t{1} << 31);
    std::string half1 = put("half1", "");
    std::string half2 = put("half2", "");
    // Each half fits by itself, but together they make 2147483648 again, so the sum has to be
    // checked as well as each file.
    fs::resize_file(half1, int64_t{1} << 30);
    fs::resize_file(half2, int64_t{1} << 30);
    for (const auto& list : {std::vector<std::string>{huge}, std::vector<std::string>{half1, half2}}) {
        TBackupFile bf;
        EXPECT_THROW(bf.Backup(list, path("big.hol")), Error);
        EXPECT_FALSE(fs::exists(path("big.hol")));
    }
    // One byte less brings the sum to 2147483647, the largest total that is accepted.
    fs::resize_file(half2, (int64_t{1} << 30) - 1);
    TBackupFile bf;
    bf.CompressionLevel = clFastest;
    bf.OnProgress = [](TBackupFile&, const std::string& name, TPercentage, bool& go) {
        if (!name.empty())
            go = false;   // the sizes fit; no need to pack two GiB of zeros here
    };
    EXPECT_FALSE(bf.Backup({half1, half2}, path("big.hol")));
    // The header is complete although packing was stopped, so the total can be read from it.
    EXPECT_EQ(parseArchive({readBytes(path("big.hol"))}).totalSize, INT32_MAX);
}

TEST_F(PackTest, StreamIsAnOrdinaryArchiveName)
{
    std::string a = put("a.txt", "streamed");
    fs::path saved = fs::current_path();
    // The archive name is relative, so the test folder becomes the current one to keep the file
    // inside it.
    fs::current_path(dir);
    TBackupFile bf;
    bool packed = bf.Backup({a}, ":STREAM");
    bool unpacked = bf.Restore(":STREAM", path("out"));
    // The results are kept in variables and checked only after this, so a failed check cannot
    // leave the working folder changed.
    fs::current_path(saved);
    EXPECT_TRUE(packed);
    EXPECT_TRUE(unpacked);
    EXPECT_TRUE(fs::is_regular_file(path(":STREAM")));
    EXPECT_EQ(readBytes(path("out/a.txt")), "streamed");
}

// ---------------------------------------------------------------------------
// Failures

TEST_F(PackTest, AnArchiveThatCannotBeCreatedIsCodeFour)
{
    std::string a = put("a.txt", "x");
    std::vector<std::string> events;
    TBackupFile bf;
    bf.OnProgress = [&](TBackupFile&, const std::string&, TPercentage p, bool&) {
        events.push_back("progress " + std::to_string(p));
    };
    bf.OnError = [&](TBackupFile&, int32_t code, const std::string& text) {
        events.push_back("error " + std::to_string(code) + " " + text);
    };
    // Backup does not create the archive's folder, so opening the file fails.
    EXPECT_FALSE(bf.Backup({a}, path("missing/x.hol")));
    EXPECT_FALSE(bf.Backup({a}, dir));   // a folder
    // Both progress events, 0 and 100, come before the error, and a second Backup on the same
    // object starts the sequence afresh.
    EXPECT_EQ(events, (std::vector<std::string>{"progress 0", "progress 100", "error 4 Błąd zapisu do archiwum",
                                                "progress 0", "progress 100", "error 4 Błąd zapisu do archiwum"}));
}

// OnError is not set here, so the message goes to the third toolkit function instead. The list of
// files is empty, yet the archive is still created, and that is what fails.
TEST_F(PackTest, WithoutOnErrorTheToolkitErrorBoxShowsTheText)
{
    std::vector<std::pair<std::string, std::string>> shown;
    TBackupFile::setToolkit(
        {nullptr, nullptr, [&](const std::string& c, const std::string& t) { shown.emplace_back(c, t); }});
    TBackupFile bf;
    EXPECT_FALSE(bf.Backup({}, path("missing/x.hol")));
    EXPECT_EQ(shown, (std::vector<std::pair<std::string, std::string>>{{"Error", "Błąd zapisu do archiwum"}}));
}

// Makes every further write past `bytes` fail (EFBIG), as a full disk would.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        // Passing the limit raises SIGXFSZ, which by default ends the process; ignored, it lets
        // the write return an error instead.
        old_ = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limit = saved_;
        // Only the soft limit is lowered, because an ordinary process could not raise the hard one
        // again.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Both settings belong to the whole process, so the object should live no longer than the call
    // under test.
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, old_);
    }

private:
    rlimit saved_{};
    void (*old_)(int) = nullptr;
};

TEST_F(PackTest, AFullDiskIsReportedNotPassedOffAsSuccess)
{
    // One case fails while blocks are written, the other only when the last
    // buffered bytes go out as the archive is closed.
    for (size_t size : {size_t{400000}, size_t{30000}}) {
        SCOPED_TRACE(size);
        // Noise does not shrink, so even the 30000 bytes make an archive larger than the 20000
        // allowed. The file is written before the limit is set.
        std::string a = put("a.bin", noise(size));
        errors.clear();
        TBackupFile bf;
        watchErrors(bf);
        bool ok = true;
        {
            // The inner block ends the limit before the checks, which may have to write output of
            // their own.
            FileSizeLimit limit(20000);
            ok = bf.Backup({a}, path("full.hol"));
        }
        EXPECT_FALSE(ok);
        EXPECT_EQ(errors, (std::vector<std::pair<int32_t, std::string>>{{4, "Błąd zapisu do archiwum"}}));
    }
}

TEST_F(PackTest, AFileThatCannotBeOpenedForItsSizeRaises)
{
    std::string a = put("a.txt", "x");
    // No descriptor left: the file exists but cannot be opened.
    rlimit saved{};
    ::getrlimit(RLIMIT_NOFILE, &saved);
    // dup gives the lowest free descriptor. With 0 to 2 in use that is 3, and a limit of 3 then
    // allows only 0 to 2, so the next open fails while those in use keep working.
    int probe = ::dup(0);
    ::close(probe);
    rlimit limit = saved;
    limit.rlim_cur = static_cast<rlim_t>(probe);
    TBackupFile bf;
    ::setrlimit(RLIMIT_NOFILE, &limit);
    std::exception_ptr raised;
    try {
        bf.Backup({a}, path("o.hol"));
    } catch (...) {
        raised = std::current_exception();   // looked at once descriptors are back
    }
    ::setrlimit(RLIMIT_NOFILE, &saved);
    std::string message;
    try {
        if (raised)
            std::rethrow_exception(raised);
    } catch (const Error& e) {
        message = e.what();
    }
    EXPECT_EQ(message, "Cannot open file " + a);
    // The sizes are taken before the archive is created, so a failure there leaves no file behind.
    EXPECT_FALSE(fs::exists(path("o.hol")));
}

// The temporary folder is pointed at a path that does not exist for the length of this one call.
// SaveFileID is what makes Backup need a temporary file.
TEST_F(PackTest, NoTemporaryFileForTheIdListIsCodeSeven)
{
    std::string a = put("a.txt", "x");
    std::string missing = path("no-such-folder");
    ::setenv("TMPDIR", missing.c_str(), 1);
    TBackupFile bf;
    bf.SaveFileID = true;
    watchErrors(bf);
    bool ok = bf.Backup({a}, path("id.hol"));
    ::unsetenv("TMPDIR");
    EXPECT_FALSE(ok);
    EXPECT_EQ(errors, (std::vector<std::pair<int32_t, std::string>>{
                          {7, "Cannot create temporary file to save the file IDs"}}));
    // An empty title, a total of 1 byte and a count of 1: the header was already written when the
    // temporary file failed.
    EXPECT_EQ(readBytes(path("id.hol")), le32(0) + le32(1) + le32(1));   // the header alone
}

// ---------------------------------------------------------------------------
// The archive attribute

class ArchiveAttributeTest : public ArchiveTest {};

TEST_F(ArchiveAttributeTest, IncrementalPacksOnlyMarkedFilesAndClearsTheMark)
{
    std::string a = put("a.txt", "a");
    std::string b = put("b.txt", "b");
    // The mark is kept in an extended attribute, so without them the test could not tell a cleared
    // mark from one that was never stored.
    ASSERT_TRUE(xattrsWork(a)) << "no extended attributes in " << dir;
    TBackupFile bf;
    bf.SetBackupMode(bmIncremental);
    EXPECT_TRUE(bf.SetArchiveFlag);
    ASSERT_TRUE(bf.Backup({a, b}, path("i1.hol")));
    // Files that have never been given the attribute count as marked, so the first run packs both.
    EXPECT_EQ(memberNames(path("i1.hol")), (std::vector<std::string>{a, b}));
    EXPECT_FALSE(files::hasArchiveAttribute(a));

    ASSERT_TRUE(bf.Backup({a, b}, path("i2.hol")));
    // Nothing is marked any more, yet Backup succeeds and writes an empty archive: title length,
    // total, count and end, four zeros of 4 bytes each.
    EXPECT_EQ(readBytes(path("i2.hol")), std::string(16, '\0'));

    // Samba marks a file it writes; so does this.
    ::setxattr(b.c_str(), "user.DOSATTRIB", "0x20", 5, 0);
    ASSERT_TRUE(bf.Backup({a, b}, path("i3.hol")));
    EXPECT_EQ(memberNames(path("i3.hol")), (std::vector<std::string>{b}));

    bf.SetBackupMode(bmAll);
    EXPECT_TRUE(bf.SetArchiveFlag);   // switching back leaves it on
    ASSERT_TRUE(bf.Backup({a, b}, path("all.hol")));
    // In this mode the mark does not matter: a.txt was cleared by the first run and is packed all
    // the same.
    EXPECT_EQ(memberNames(path("all.hol")), (std::vector<std::string>{a, b}));
}

TEST_F(ArchiveAttributeTest, AMemberWhosePackingStoppedKeepsItsMark)
{
    std::string a = put("a.txt", textLike(50000));
    ASSERT_TRUE(xattrsWork(a)) << "no extended attributes in " << dir;
    TBackupFile bf;
    bf.SetArchiveFlag = true;
    bf.OnProgress = [](TBackupFile&, const std::string& name, TPercentage, bool& go) {
        // Stops at the first block, with most of the 50000 bytes still to pack. The mark must
        // stay, or the next incremental run would pass over a file that was never packed whole.
        if (!name.empty())
            go = false;
    };
    EXPECT_FALSE(bf.Backup({a}, path("s.hol")));
    EXPECT_TRUE(files::hasArchiveAttribute(a));
}

} // namespace
} // namespace brov::archive::testing
