// Unpacking: where members land, the restore modes, the events, and what damaged or
// hostile archives give (codes, exceptions, never a file outside the target).

#include "ArchiveTestSupport.h"

#include "archive/TargetPath.h"
#include "platform/files/DosDateTime.h"
#include "platform/text/Error.h"

#include <filesystem>
#include <optional>

namespace brov::archive::testing {
namespace {

namespace fs = std::filesystem;

// Runs TBackupFile::Restore over archives that ArchiveBuilder puts together piece by piece or that
// Backup has just written, then compares the files on disk, the events and the errors with the
// expected ones. A test saves its volumes through path(), sets options and handlers on a
// TBackupFile, and calls Restore with a target folder or an empty string. Failure takes three
// forms, and the tests keep them apart: false with one code passed to OnError, false with no
// message at all, and a thrown Error. Archives of several volumes use x.hol followed by x.002, and
// the second volume is read after the disk prompt has been answered. The parameterized suites hold
// the tables for target paths, restore modes and damaged input.
const int32_t kStamp = dosStamp(2021, 5, 6, 6, 0, 0);

// Every regular file below root, relative to it.
std::vector<std::string> filesBelow(const std::string& root)
{
    // Folders are left out, so an empty folder that a restore leaves behind does not show in these
    // lists. The root itself has to exist, because the iterator throws on a missing directory.
    std::vector<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file())
            out.push_back(fs::relative(e.path(), root).string());
    // Directory iteration has no defined order; the sort lets callers compare against a literal
    // list, which must therefore be written in sorted order too.
    std::sort(out.begin(), out.end());
    return out;
}

class RestoreTest : public ArchiveTest {
protected:
    // Saves the builder's bytes in the test folder and returns the full path. Tests with several
    // volumes call it once per volume with matching names, such as x.hol and x.002; a second call
    // with the default name replaces the first archive.
    std::string archive(const ArchiveBuilder& b, const std::string& name = "in.hol")
    {
        b.save(path(name));
        return path(name);
    }
};

// ---------------------------------------------------------------------------
// Where members land

TEST_F(RestoreTest, AWindowsThemeUnpacksFlatIntoTemp)
{
    // The stored names carry a drive and folders, yet only the last part of each may appear under
    // temp. DOS stamps count seconds in steps of two, so the times used here have even seconds and
    // can be compared exactly.
    std::string a = archive(ArchiveBuilder()
                                .header("", 20, 2)
                                .member("c:\\program\\temp\\holidays.ini", "[theme]\r\n", kStamp)
                                .member("c:\\program\\temp\\band_music.wmf", "WMF", dosStamp(2001, 2, 3, 4, 5, 6))
                                .end());
    TBackupFile bf;
    ASSERT_TRUE(bf.Restore(a, path("temp")));   // no trailing slash, folder missing
    EXPECT_EQ(filesBelow(path("temp")), (std::vector<std::string>{"band_music.wmf", "holidays.ini"}));
    EXPECT_EQ(readBytes(path("temp/holidays.ini")), "[theme]\r\n");
    EXPECT_EQ(files::fileDosDateTime(path("temp/holidays.ini")), kStamp);
    EXPECT_EQ(files::fileDosDateTime(path("temp/band_music.wmf")), dosStamp(2001, 2, 3, 4, 5, 6));
    EXPECT_EQ(bf.fileCount(), 2);
}

TEST_F(RestoreTest, MembersOfTheSameNameEndAsTheLastOne)
{
    // One name is stored with backslashes and the other with slashes; without their folders both
    // become out/x.bmp. The default mode overwrites, so the member that comes later in the archive
    // wins.
    std::string a = archive(
        ArchiveBuilder().header("", 6, 2).member("c:\\a\\x.bmp", "first").member("/b/x.bmp", "second").end());
    TBackupFile bf;
    ASSERT_TRUE(bf.Restore(a, path("out")));
    EXPECT_EQ(filesBelow(path("out")), (std::vector<std::string>{"x.bmp"}));
    EXPECT_EQ(readBytes(path("out/x.bmp")), "second");
}

TEST_F(RestoreTest, WithoutATargetMembersGoBackToTheirStoredPaths)
{
    std::string a1 = put("src/one/a.txt", "aa");
    std::string a2 = put("src/two/b.txt", "bbb");
    TBackupFile bf;
    ASSERT_TRUE(bf.Backup({a1, a2}, path("p.hol")));
    // With the sources and their folders gone, the contents checked below can only come from the
    // archive, and Restore has to make src/one and src/two again.
    fs::remove_all(path("src"));
    ASSERT_TRUE(bf.Restore(path("p.hol"), ""));
    EXPECT_EQ(readBytes(a1), "aa");
    EXPECT_EQ(readBytes(a2), "bbb");
}

TEST_F(RestoreTest, FullPathsGoBelowTheTarget)
{
    // The drive letter is dropped and the leading separator does not make the path absolute:
    // c:\x\temp\a.ini becomes out/x/temp/a.ini.
    std::string a = archive(ArchiveBuilder()
                                .header("", 3, 2)
                                .member("c:\\x\\temp\\a.ini", "a")
                                .member("/home/ann/pics/b.png", "bb")
                                .end());
    TBackupFile bf;
    bf.RestoreFullPath = true;
    ASSERT_TRUE(bf.Restore(a, path("out")));
    EXPECT_EQ(filesBelow(path("out")), (std::vector<std::string>{"home/ann/pics/b.png", "x/temp/a.ini"}));
}

// One stored name and the three paths it may lead to; an empty optional means the name has to be
// refused in that form. The text in what becomes part of the test's name, so it must be unique and
// made of letters and digits, without spaces.
struct TargetCase {
    const char* what;
    std::string member;
    std::optional<std::string> flat;         // below "/t/"
    std::optional<std::string> storedBelow;  // below "/t/" with full paths
    std::optional<std::string> storedAlone;  // no target folder
};

class TargetPathTest : public ::testing::TestWithParam<TargetCase> {};

// Calls the path functions directly, without an archive or a disk, so the table can use /t/
// although no such folder exists. The flat form uses just the last part of the name, the stored
// form keeps the folders, and an empty target gives the path as stored.
TEST_P(TargetPathTest, SafeForms)
{
    const TargetCase& c = GetParam();
    EXPECT_EQ(flatTargetPath("/t/", c.member), c.flat);
    EXPECT_EQ(storedTargetPath("/t/", c.member), c.storedBelow);
    EXPECT_EQ(storedTargetPath("", c.member), c.storedAlone);
}

// Shorthand that keeps the refused columns of the table below readable.
const std::nullopt_t no = std::nullopt;

// A name such as a/../../x is refused as a stored path because it has a .. part, but flat it is
// plain x. Dots inside a longer part, as in ..b or c.., are ordinary characters. A name that ends
// in a separator has no last part, so flat refuses it while the stored form keeps the folder path.
// The two names with a NUL byte are built with an explicit length, 3 and 7, since converting a
// bare literal would stop at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Names, TargetPathTest,
    ::testing::Values(
        TargetCase{"WindowsPath", "c:\\x\\temp\\a.ini", "/t/a.ini", "/t/x/temp/a.ini", "/x/temp/a.ini"},
        TargetCase{"LinuxPath", "/home/ann/a.ini", "/t/a.ini", "/t/home/ann/a.ini", "/home/ann/a.ini"},
        TargetCase{"BareName", "a.ini", "/t/a.ini", "/t/a.ini", "a.ini"},
        TargetCase{"RelativePath", "temp\\a.ini", "/t/a.ini", "/t/temp/a.ini", "temp/a.ini"},
        TargetCase{"NetworkPath", "\\\\srv\\share\\a.ini", "/t/a.ini", "/t/srv/share/a.ini", "/srv/share/a.ini"},
        TargetCase{"ClimbsOut", "..\\..\\x", "/t/x", no, no},
        TargetCase{"ClimbsOutWithSlashes", "a/../../x", "/t/x", no, no},
        TargetCase{"ClimbsOutAfterADrive", "c:..\\x", "/t/x", no, no},
        TargetCase{"EndsInDotDot", "a/..", no, no, no},
        TargetCase{"DotDotAlone", "..", no, no, no},
        TargetCase{"DotAlone", ".", no, "/t/.", "."},
        TargetCase{"EndsInASeparator", "c:\\x\\", no, "/t/x/", "/x/"},
        TargetCase{"DriveOnly", "x:", no, "/t/", "/"},
        TargetCase{"DotsInsideANameAreFine", "a/..b/c..", "/t/c..", "/t/a/..b/c..", "a/..b/c.."},
        TargetCase{"NulByteInTheName", std::string("a\0b", 3), no, no, no},
        TargetCase{"NulByteBeforeTheBareName", std::string("a\0/../x", 7), "/t/x", no, no}),
    [](const auto& info) { return std::string(info.param.what); });

// Checks through a whole Restore what the path table checks on the functions: which names are
// written, where, and that a refused name ends the run with code 1.
TEST_F(RestoreTest, HostileNamesNeverLeaveTheTarget)
{
    struct Case {
        const char* what;
        std::string name;
        bool fullPath;
        bool ok;
        std::vector<std::string> written;   // below out/
    } cases[] = {
        {"climbing flat", "..\\..\\evil", false, true, {"evil"}},
        {"absolute flat", "/etc/evil", false, true, {"evil"}},
        {"dot dot flat", "..", false, false, {}},
        {"empty bare name", "c:\\x\\", false, false, {}},
        {"climbing below target", "x/../../../evil", true, false, {}},
        {"absolute below target", "/tmp/evil", true, true, {"tmp/evil"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(path("work"));
        // The archive lies in work beside out, so a file that climbed one level would turn up in
        // the listing of work. The out folder is made beforehand because filesBelow needs it even
        // when nothing is written.
        fs::create_directories(path("work/out"));
        ArchiveBuilder().header("", 4, 1).member(c.name, "evil").end().save(path("work/in.hol"));
        TBackupFile bf;
        bf.RestoreFullPath = c.fullPath;
        watchErrors(bf);
        // The errors list belongs to the fixture and lives through the whole loop; without the
        // clear, a refused case would still see the message of the one before it.
        errors.clear();
        EXPECT_EQ(bf.Restore(path("work/in.hol"), path("work/out")), c.ok);
        EXPECT_EQ(filesBelow(path("work/out")), c.written);
        // For "climbing flat" this expects 2 files: in.hol and out/evil. A refused name leaves 1,
        // the archive itself.
        EXPECT_EQ(filesBelow(path("work")).size(), c.written.size() + 1);   // the archive and what is in out/
        if (!c.ok) {
            EXPECT_EQ(errors, (std::vector<std::pair<int32_t, std::string>>{{1, "Błąd odczytu pliku"}}));
        }
    }
}

// ---------------------------------------------------------------------------
// Restore modes

enum class Existing { Missing, Older, Same, Newer };

// A restore mode and the states in which it has to write the member; in a state that is not
// listed, an existing file must keep its old content and a missing one must stay missing.
struct ModeCase {
    TRestoreMode mode;
    std::vector<Existing> written;
};

// Uses the mode's numeric value as an index, so the array has to follow the order of TRestoreMode.
// A mode added to the suite needs its name here, or the index runs past the end.
std::string modeName(const ::testing::TestParamInfo<ModeCase>& info)
{
    static const char* names[] = {"All", "NoOverwrite", "Newer", "Existing", "ExistingNewer"};
    return names[info.param.mode];
}

class RestoreModeTest : public RestoreTest, public ::testing::WithParamInterface<ModeCase> {};

// Restores one member for each state of the target file in a single run, then tells written files
// from kept ones by how their content begins.
TEST_P(RestoreModeTest, WritesWhenTheModeSays)
{
    const ModeCase& c = GetParam();
    const char* names[] = {"missing", "older", "same", "newer"};
    ArchiveBuilder b;
    b.header("", 0, 5);
    // The 30000 dots push each member over the 16384 bytes of one chunk, so a mode that skips a
    // member has to read past several blocks and still find the next record.
    for (const char* n : names)
        b.member(std::string("c:\\t\\") + n, std::string("new ") + n + std::string(30000, '.'), kStamp);
    b.member("c:\\t\\last", "last", kStamp).end();
    std::string a = archive(b);
    put("out/older", "old");
    put("out/same", "old");
    put("out/newer", "old");
    setLocalMtime(path("out/older"), 2020, 1, 1, 0, 0, 0);
    // The same moment as kStamp. It pins down the equal case, in which rmNewer and rmExistingNewer
    // must not write.
    setLocalMtime(path("out/same"), 2021, 5, 6, 6, 0, 0);
    setLocalMtime(path("out/newer"), 2022, 1, 1, 0, 0, 0);

    TBackupFile bf;
    bf.RestoreMode = c.mode;
    ASSERT_TRUE(bf.Restore(a, path("out")));
    for (int i = 0; i < 4; ++i) {
        bool expected = std::find(c.written.begin(), c.written.end(), static_cast<Existing>(i)) != c.written.end();
        // A missing file reads as empty text, which does not begin with "new " and so counts as
        // not written. The files put there beforehand hold "old".
        std::string got = fs::exists(path(std::string("out/") + names[i])) ? readBytes(path(std::string("out/") + names[i])) : "";
        EXPECT_EQ(got.rfind("new ", 0) == 0, expected) << names[i];
    }
}

// The two "newer" modes compare the member with the file: the member of 2021 replaces the file of
// 2020, but not the one of the same time or of 2022. They differ only for the missing file, which
// rmNewer creates and rmExistingNewer leaves out.
INSTANTIATE_TEST_SUITE_P(
    Modes, RestoreModeTest,
    ::testing::Values(ModeCase{rmAll, {Existing::Missing, Existing::Older, Existing::Same, Existing::Newer}},
                      ModeCase{rmNoOverwrite, {Existing::Missing}},
                      ModeCase{rmNewer, {Existing::Missing, Existing::Older}},
                      ModeCase{rmExisting, {Existing::Older, Existing::Same, Existing::Newer}},
                      ModeCase{rmExistingNewer, {Existing::Older}}),
    modeName);

TEST_F(RestoreTest, OnRestoreFileMayRenameSkipOrForce)
{
    std::string a = archive(ArchiveBuilder()
                                .header("", 0, 3)
                                .member("c:\\x\\keep.txt", "kept")
                                .member("c:\\x\\skip.txt", "skipped")
                                .member("c:\\x\\exists.txt", "forced")
                                .end());
    put("out/exists.txt", "old");
    std::vector<std::string> seen;
    TBackupFile bf;
    bf.RestoreMode = rmNoOverwrite;
    // The flag arrives holding the mode's own decision, and what the handler leaves in it is
    // final. So exists.txt comes in as "no" under rmNoOverwrite and is still overwritten once the
    // handler sets true.
    bf.OnRestoreFile = [&](TBackupFile&, std::string& name, int32_t stamp, bool& restore) {
        seen.push_back(fs::path(name).filename().string() + (restore ? " yes" : " no"));
        // The stamp the builder gives a member when the test names none. It is 2021-05-06
        // 06:00:00: the date word 0x52A6 is (41 << 9) | (5 << 5) | 6, counting years from 1980,
        // and the time word 0x3000 is 6 << 11.
        EXPECT_EQ(stamp, 0x52A63000);
        if (name.find("keep") != std::string::npos)
            name = path("out/renamed/k.txt");
        else if (name.find("skip") != std::string::npos)
            restore = false;
        else
            restore = true;
    };
    ASSERT_TRUE(bf.Restore(a, path("out")));
    EXPECT_EQ(seen, (std::vector<std::string>{"keep.txt yes", "skip.txt yes", "exists.txt no"}));
    EXPECT_EQ(filesBelow(path("out")), (std::vector<std::string>{"exists.txt", "renamed/k.txt"}));
    EXPECT_EQ(readBytes(path("out/exists.txt")), "forced");
}

TEST_F(RestoreTest, TheIdListIsNeverWrittenNorShown)
{
    std::string m = put("src/a.txt", "a");
    TBackupFile bf;
    // Makes Backup store an extra list of IDs in the archive. Restore has to read over it without
    // calling OnRestoreFile, so the handler sees just the one real member, already with its full
    // target path.
    bf.SaveFileID = true;
    ASSERT_TRUE(bf.Backup({m}, path("id.hol")));
    std::vector<std::string> seen;
    bf.OnRestoreFile = [&](TBackupFile&, std::string& name, int32_t, bool&) { seen.push_back(name); };
    ASSERT_TRUE(bf.Restore(path("id.hol"), path("out")));
    EXPECT_EQ(seen, (std::vector<std::string>{path("out/a.txt")}));
    EXPECT_EQ(filesBelow(path("out")), (std::vector<std::string>{"a.txt"}));
}

// Covers the three things a handler may do with the stream: look at it, put another in its place,
// or take it away.
TEST_F(RestoreTest, OnFileRestoredGetsTheOpenFileAndMayReplaceIt)
{
    std::string a = archive(ArchiveBuilder()
                                .header("", 0, 2)
                                .member("c:\\x\\a.txt", textLike(40000), kStamp)
                                .member("c:\\x\\b.txt", "bb", kStamp)
                                .end());
    std::string other = put("other.txt", "other");
    TBackupFile bf;
    std::vector<int64_t> positions;
    bf.OnFileRestored = [&](TBackupFile&, std::string& name, std::unique_ptr<files::FileStream>& stream) {
        positions.push_back(stream->position());
        // The size on disk equals the stream's position only if the written bytes have already
        // left the stream's buffer, so a handler may open the file by name and find it complete.
        EXPECT_EQ(static_cast<int64_t>(fs::file_size(name)), stream->position()) << "not flushed";
        // Assigning to the unique_ptr closes the stream of b.txt and hands the new one over to
        // Restore. Append mode leaves the text in other.txt alone.
        if (name.find("b.txt") != std::string::npos)
            stream = files::FileStream::open(other, files::FileStream::Mode::Append);
    };
    ASSERT_TRUE(bf.Restore(a, path("out")));
    EXPECT_EQ(positions, (std::vector<int64_t>{40000, 2}));
    EXPECT_EQ(files::fileDosDateTime(other), kStamp);   // the stream put in its place got the stamp

    // An emptied pointer must be accepted as well: Restore has no stream left to stamp and still
    // ends with true.
    bf.OnFileRestored = [](TBackupFile&, std::string&, std::unique_ptr<files::FileStream>& stream) {
        stream.reset();
    };
    EXPECT_TRUE(bf.Restore(a, path("out2")));
}

// ---------------------------------------------------------------------------
// Events

TEST_F(RestoreTest, EventsComeInTheirOrder)
{
    std::string a = put("src/a.bin", noise(40000));
    std::string b = put("src/b.txt", "");
    TBackupFile bf;
    // Small enough to split the 40000 bytes of a.bin over two volumes. The events below show the
    // split: one block in the first volume and two in the second.
    bf.MaxSize = 16489 + 16388;
    bf.OnNeedDisk = [](TBackupFile&, uint16_t, bool& go) { go = true; };
    ASSERT_TRUE(bf.Backup({a, b}, path("e.hol")));

    std::vector<std::string> events;
    auto shortName = [](const std::string& n) { return n.empty() ? std::string("-") : fs::path(n).filename().string(); };
    bf.OnRestoreFile = [&](TBackupFile&, std::string& n, int32_t, bool&) { events.push_back("restore " + shortName(n)); };
    bf.OnProgress = [&](TBackupFile&, const std::string& n, TPercentage p, bool&) {
        events.push_back("progress " + shortName(n) + " " + std::to_string(p));
    };
    bf.OnFileRestored = [&](TBackupFile&, std::string& n, std::unique_ptr<files::FileStream>&) {
        events.push_back("restored " + shortName(n));
    };
    bf.OnNeedDisk = [&](TBackupFile&, uint16_t disk, bool& go) {
        events.push_back("disk " + std::to_string(disk));
        go = true;
    };
    // The shares are rounded down: after one block 16384 of 40000 is 40, after two 32768 of 40000
    // is 81. OnRestoreFile comes once for a member, but OnFileRestored comes at the end of each of
    // its sections, so a.bin is reported twice. The empty b.txt has no blocks and reports just its
    // terminator, and the last call, with an empty name, closes the run.
    ASSERT_TRUE(bf.Restore(path("e.hol"), path("out")));
    // Blocks and each section's terminator report progress; the share after a
    // member's last block counts every byte so far.
    EXPECT_EQ(events, (std::vector<std::string>{"restore a.bin", "progress a.bin 40", "progress a.bin 40",
                                                "restored a.bin", "disk 2", "progress a.bin 81",
                                                "progress a.bin 100", "progress a.bin 100", "restored a.bin",
                                                "restore b.txt", "progress b.txt 100", "restored b.txt",
                                                "progress - 100"}));
    EXPECT_EQ(bf.processedSize(), 40000);
}

TEST_F(RestoreTest, AnEmptyArchiveGivesOneProgressOfAHundred)
{
    // A total of 0 would make the share a division by zero; the closing report has to say 100
    // anyway, under an empty name because there is no member.
    std::string a = archive(ArchiveBuilder().header("title", 0, 0).end());
    std::vector<TPercentage> seen;
    TBackupFile bf;
    bf.OnProgress = [&](TBackupFile&, const std::string& n, TPercentage p, bool&) {
        EXPECT_EQ(n, "");
        seen.push_back(p);
    };
    EXPECT_TRUE(bf.Restore(a, path("out")));
    EXPECT_EQ(seen, (std::vector<TPercentage>{100}));
}

TEST_F(RestoreTest, AMissingArchiveIsFalseWithoutAnyEvent)
{
    int events = 0;
    TBackupFile bf;
    bf.OnProgress = [&](TBackupFile&, const std::string&, TPercentage, bool&) { ++events; };
    bf.OnError = [&](TBackupFile&, int32_t, const std::string&) { ++events; };
    EXPECT_FALSE(bf.Restore(path("none.hol"), path("out")));
    // A folder exists but cannot be read as an archive, and it has to end the same quiet way as a
    // missing file. The target folder must not be made in either case.
    EXPECT_FALSE(bf.Restore(dir, path("out")));   // a folder is no archive
    EXPECT_EQ(events, 0);
    EXPECT_FALSE(fs::exists(path("out")));
}

TEST_F(RestoreTest, MessagesAreLetThroughAfterEveryBlockReadOrSkipped)
{
    std::string a = archive(ArchiveBuilder()
                                .header("", 0, 2)
                                .member("c:\\x\\two.txt", textLike(20000))   // two blocks and a terminator
                                .member("c:\\x\\skip.txt", "s")               // one block and a terminator
                                .end());
    put("out/skip.txt", "exists");
    int pumped = 0;
    // The first entry of the toolkit is called to let waiting messages through. The toolkit is set
    // on the class, not on one object, so it applies to the TBackupFile made after it.
    TBackupFile::setToolkit({[&] { ++pumped; }, nullptr, nullptr});
    TBackupFile bf;
    bf.RestoreMode = rmNoOverwrite;
    ASSERT_TRUE(bf.Restore(a, path("out")));
    // Three calls for two.txt and two for skip.txt: a member that is read past counts its block
    // and its terminator just like one that is written.
    EXPECT_EQ(pumped, 5);
}

TEST_F(RestoreTest, ThePromptComesEvenWhenTheVolumeIsThereAndAgainWhileItIsNot)
{
    std::string m = put("src/a.bin", noise(120000));
    TBackupFile bf;
    bf.MaxSize = 100000;
    bf.OnNeedDisk = [](TBackupFile&, uint16_t, bool& go) { go = true; };
    ASSERT_TRUE(bf.Backup({m}, path("v.hol")));
    // With the second volume moved away, the first answer to the prompt cannot succeed and Restore
    // has to ask again.
    fs::rename(path("v.002"), path("away.002"));

    std::vector<std::pair<std::string, std::string>> asked;
    TBackupFile::setToolkit({nullptr,
                             [&](const std::string& caption, const std::string& text) {
                                 asked.emplace_back(caption, text);
                                 // The volume comes back during the second prompt, before it is
                                 // answered with true, so there must be no third one.
                                 if (asked.size() == 2)
                                     fs::rename(path("away.002"), path("v.002"));
                                 return true;
                             },
                             nullptr});
    // A separate object without an OnNeedDisk handler; the question therefore goes to the
    // toolkit's dialog set above.
    TBackupFile reader;
    ASSERT_TRUE(reader.Restore(path("v.hol"), path("out")));
    EXPECT_EQ(asked.size(), 2u);
    for (const auto& q : asked)
        EXPECT_EQ(q, std::make_pair(std::string("Information"), std::string("Please insert disk 2 and click OK to continue.")));
    EXPECT_TRUE(readBytes(path("out/a.bin")) == readBytes(m));
}

TEST_F(RestoreTest, CancelAtTheDiskPromptIsFalseWithoutAMessage)
{
    std::string m = put("src/a.bin", noise(120000));
    TBackupFile bf;
    bf.MaxSize = 100000;
    bf.OnNeedDisk = [](TBackupFile&, uint16_t, bool& go) { go = true; };
    ASSERT_TRUE(bf.Backup({m}, path("v.hol")));
    // Replaces the handler used for the backup. Here v.002 is in place, so it is the answer alone
    // that ends the restore.
    bf.OnNeedDisk = [](TBackupFile&, uint16_t, bool& go) { go = false; };
    watchErrors(bf);
    EXPECT_FALSE(bf.Restore(path("v.hol"), path("out")));
    EXPECT_TRUE(errors.empty());
}

TEST_F(RestoreTest, AStopByAHandlerIsFalseWithoutAMessage)
{
    std::string a = archive(ArchiveBuilder().header("", 0, 2).member("a", textLike(40000)).member("b", "b").end());
    TBackupFile bf;
    bf.OnProgress = [](TBackupFile&, const std::string& n, TPercentage, bool& go) {
        // The closing report has an empty name; stopping just on named reports ties the stop to
        // the first block of a member.
        if (!n.empty())
            go = false;
    };
    watchErrors(bf);
    EXPECT_FALSE(bf.Restore(a, path("out")));
    EXPECT_TRUE(errors.empty());
    // The stop takes effect after the block has been written: one full chunk stays on disk, and
    // the second member is not begun.
    EXPECT_EQ(fs::file_size(path("out/a")), 16384u);
    EXPECT_FALSE(fs::exists(path("out/b")));
}

// ---------------------------------------------------------------------------
// Damage

ArchiveBuilder withHeader()
{
    return ArchiveBuilder().header("", 100, 1);
}

// One damaged archive and the outcome it must have. A text in raised takes precedence: the code is
// then not looked at, and no error may have been reported through OnError.
struct DamageCase {
    const char* what;
    ArchiveBuilder archive;
    // Either an exception text, or the result false with this code (0: result true).
    std::string raised = {};
    int32_t code = 0;
    std::string content = {};   // what out/m holds afterwards, when it exists
};

class DamageTest : public RestoreTest, public ::testing::WithParamInterface<DamageCase> {};

// Restores the case's archive and checks that damage is told in exactly one way, by an exception
// or by a single OnError call, never by both.
TEST_P(DamageTest, GivesTheErrorItShould)
{
    const DamageCase& c = GetParam();
    std::string a = archive(c.archive);
    TBackupFile bf;
    watchErrors(bf);
    std::string raised;
    bool result = false;
    try {
        result = bf.Restore(a, path("out"));
    } catch (const Error& e) {
        raised = e.what();
    }
    EXPECT_EQ(raised, c.raised);
    if (c.raised.empty()) {
        EXPECT_EQ(result, c.code == 0);
        if (c.code == 0) {
            EXPECT_TRUE(errors.empty());
        } else {
            EXPECT_EQ(errors, (std::vector<std::pair<int32_t, std::string>>{{c.code, TBackupFile::errorText(c.code)}}));
        }
    } else {
        EXPECT_TRUE(errors.empty());
    }
    // The content is compared only when the file exists, so a case does not prove by itself that
    // the member was created.
    if (fs::exists(path("out/m"))) {
        EXPECT_TRUE(readBytes(path("out/m")) == c.content) << "size " << fs::file_size(path("out/m"));
    }
}

// The first half of a zlib stream: it decodes to a beginning of the text and then runs out without
// its end mark or check value.
std::string cutStream()
{
    std::string z = zlibStream(textLike(10000), 1);
    return z.substr(0, z.size() / 2);
}

std::string brokenStream()
{
    // Only the check value is wrong: every byte decodes, then zlib reports the damage.
    std::string z = zlibStream(textLike(1000), 1);
    // A zlib stream ends with its checksum. Flipping bits with a nonzero mask changes the last
    // byte whatever it was, so the check is sure to fail.
    z[z.size() - 1] = static_cast<char>(z[z.size() - 1] ^ 0x55);
    return z;
}

const std::string kArchiveRead = "Błąd odczytu archiwum";
const std::string kStreamRead = "Stream read error";

// Damage in a record head, or in a member that is read past, raises; damage in the data of a
// member being written gives a code and keeps the blocks before it. Negative lengths mark raw
// blocks and positive ones zlib blocks: -100 promises 100 raw bytes where 4 follow. The length
// 16385 is one more than a chunk, and INT32_MIN has no positive counterpart in 32 bits, so turning
// its sign would overflow. A continuation of the first volume has to name 002; 007 and letters are
// refused.
INSTANTIATE_TEST_SUITE_P(
    Archives, DamageTest,
    ::testing::Values(
        DamageCase{"HeaderCut", ArchiveBuilder().int32(0).int32(0), kArchiveRead},
        DamageCase{"EmptyFile", ArchiveBuilder(), kArchiveRead},
        DamageCase{"TitleLongerThanTheFile", ArchiveBuilder().int32(1000).int32(0).int32(0).int32(0), kArchiveRead},
        DamageCase{"NegativeTitleLength", ArchiveBuilder().int32(-4).int32(0).int32(0).int32(0), kArchiveRead},
        DamageCase{"NoArchiveEnd", withHeader().member("m", "abc"), kStreamRead, 0, "abc"},
        DamageCase{"NameCut", withHeader().int32(10).stamp(0), kStreamRead},
        DamageCase{"StampCut", ArchiveBuilder{withHeader().name("m").bytes + "\1\2"}, kStreamRead},
        DamageCase{"HugeNameLength", withHeader().int32(0x7FFFFFFF).int32(0), kStreamRead},
        DamageCase{"NegativeNameLengthIsPassedOver", withHeader().int32(-5).member("m", "ok").end(), "", 0, "ok"},
        DamageCase{"WrongSignatureInAWrittenMember",
                   ArchiveBuilder{withHeader().name("m").stamp(0).bytes + "EC3\0"}.terminator().end(), "", 1, ""},
        DamageCase{"BlockLongerThanAChunk", withHeader().name("m").stamp(0).signature().rawBlock("ab").int32(16385)
                                                .end(), "", 1, "ab"},
        DamageCase{"MostNegativeBlockLength", withHeader().name("m").stamp(0).signature().int32(INT32_MIN).end(), "",
                   1, ""},
        DamageCase{"PayloadCut", withHeader().name("m").stamp(0).signature().rawBlock("ab").int32(-100).int32(0),
                   "", 1, "ab"},
        DamageCase{"BrokenStreamIsACompressionError",
                   withHeader().name("m").stamp(0).signature().block(static_cast<int32_t>(brokenStream().size()),
                                                                     brokenStream()).terminator().end(),
                   "", 6, textLike(1000)},
        DamageCase{"StreamLongerThanAChunkGivesItsFirstChunk",
                   withHeader().name("m").stamp(0).signature().zlibBlock(textLike(20000)).terminator().end(), "", 0,
                   textLike(16384)},
        DamageCase{"WrongSignatureInASkippedIdList",
                   ArchiveBuilder{withHeader().name("FILE:LIST").stamp(0).bytes + "XXXX"}.terminator().end(),
                   "Invalid archive type"},
        DamageCase{"SkippedBlockRunsPastTheEnd",
                   withHeader().name("FILE:LIST").stamp(0).signature().int32(-16384).int32(0), kStreamRead},
        DamageCase{"SkippedBlockOfTheMostNegativeLength",
                   withHeader().name("FILE:LIST").stamp(0).signature().int32(INT32_MIN).int32(0).end(), kStreamRead},
        DamageCase{"ContinuationOutOfSequence", withHeader().member("m", "abc").name("NEXT:DISK007"), kStreamRead, 0,
                   "abc"},
        DamageCase{"ContinuationNotADigit", withHeader().name("NEXT:DISKhol"), kStreamRead},
        DamageCase{"ContinuationCut", withHeader().name("NEXT:DISK0"), kStreamRead}),
    [](const auto& info) { return std::string(info.param.what); });

// Unlike a wrong check value, a stream that merely ends too early is no error: Restore returns
// true and the file holds whatever could be decoded. The exact length is left to zlib, so the test
// asks for a beginning that is not empty.
TEST_F(RestoreTest, StreamCutShortKeepsTheBytesItDecoded)
{
    std::string z = cutStream();
    std::string a = archive(withHeader().name("m").stamp(0).signature().block(static_cast<int32_t>(z.size()), z)
                                .terminator().end());
    TBackupFile bf;
    ASSERT_TRUE(bf.Restore(a, path("out")));
    std::string got = readBytes(path("out/m"));
    EXPECT_GT(got.size(), 0u);
    EXPECT_EQ(got, textLike(10000).substr(0, got.size()));
}

TEST_F(RestoreTest, AnArchiveCutAnywhereFailsCleanly)
{
    std::string m1 = put("src/a.txt", textLike(40000));
    std::string m2 = put("src/b.bin", noise(20000));
    TBackupFile bf;
    bf.BackupTitle = "cut";
    ASSERT_TRUE(bf.Backup({m1, m2}, path("whole.hol")));
    // Backup's own output, so the cuts fall in every kind of part it writes: header, record heads,
    // blocks and terminators.
    std::string whole = readBytes(path("whole.hol"));

    // Cut by one byte: the archive end is missing.
    writeBytes(path("cut.hol"), whole.substr(0, whole.size() - 1));
    EXPECT_THROW(
        {
            try {
                bf.Restore(path("cut.hol"), path("out"));
            } catch (const Error& e) {
                EXPECT_STREQ(e.what(), "Stream read error");
                // Thrown on so that the surrounding EXPECT_THROW sees it; the inner catch is there
                // just to check the text.
                throw;
            }
        },
        Error);

    // Every shorter cut: an exception of the format's texts or a reported code, never
    // success and never a crash.
    watchErrors(bf);
    // Each length is tried up to 200, where the header and the first record lie close together;
    // after that steps of 97 bytes keep the number of restores small.
    for (size_t n = 0; n < whole.size(); n += (n < 200 ? 1 : 97)) {
        writeBytes(path("cut.hol"), whole.substr(0, n));
        errors.clear();
        try {
            EXPECT_FALSE(bf.Restore(path("cut.hol"), path("out"))) << n;
            // A false result must come with exactly one report. Cuts that raise go to the catch
            // below instead.
            EXPECT_EQ(errors.size(), 1u) << n;
        } catch (const Error& e) {
            std::string text = e.what();
            EXPECT_TRUE(text == kArchiveRead || text == kStreamRead || text == "Invalid archive type") << n << text;
        }
    }
}

TEST_F(RestoreTest, AContinuationBeforeAnyMemberIsReadPast)
{
    // A stale CurrentFile from an earlier operation must never be appended to.
    std::string victim = put("victim.txt", "precious");
    TBackupFile bf;
    ASSERT_TRUE(bf.Backup({victim}, path("first.hol")));
    // The first record is already a continuation, so no member is open when x.002 is reached. Its
    // section has to be read through and its bytes dropped, and not even the target folder may be
    // made.
    archive(withHeader().name("NEXT:DISK002"), "x.hol");
    archive(ArchiveBuilder().signature().rawBlock("junk").terminator().end(), "x.002");
    bf.OnNeedDisk = [](TBackupFile&, uint16_t, bool& go) { go = true; };
    EXPECT_TRUE(bf.Restore(path("x.hol"), path("out")));
    EXPECT_EQ(readBytes(victim), "precious");
    EXPECT_FALSE(fs::exists(path("out")));
}

TEST_F(RestoreTest, DamageInAContinuedSectionRaisesAfterFinishingTheMember)
{
    archive(withHeader().name("m").stamp(kStamp).signature().rawBlock("part1").terminator().name("NEXT:DISK002"),
            "x.hol");
    // The length of 4 keeps the NUL byte in the string; a plain literal would end before it and
    // shift everything that follows by one byte.
    archive(ArchiveBuilder{std::string("EC9\0", 4)}.terminator().end(), "x.002");
    std::vector<std::string> restored;
    TBackupFile bf;
    bf.OnNeedDisk = [](TBackupFile&, uint16_t, bool& go) { go = true; };
    bf.OnFileRestored = [&](TBackupFile&, std::string& n, std::unique_ptr<files::FileStream>&) {
        restored.push_back(fs::path(n).filename().string());
    };
    try {
        bf.Restore(path("x.hol"), path("out"));
        ADD_FAILURE() << "no exception";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "Invalid archive type");
    }
    // Once at the end of the section in x.hol and once more when the section in x.002 fails. The
    // file is thus closed and stamped before the exception leaves Restore, and it keeps the bytes
    // of the first volume.
    EXPECT_EQ(restored, (std::vector<std::string>{"m", "m"}));
    EXPECT_EQ(readBytes(path("out/m")), "part1");
    EXPECT_EQ(files::fileDosDateTime(path("out/m")), kStamp);
}

// However Restore ends, it names the member it left cut off, so that a caller
// can take it away again; a member whose data all came is never named.
TEST_F(RestoreTest, TheMemberBeingWrittenWhenRestoreStopsIsNamed)
{
    // A member whose first section is whole and which goes on in volume 002. The cases below
    // differ in what that second volume holds and whether it is supplied.
    const ArchiveBuilder firstPart =
        withHeader().name("m").stamp(0).signature().rawBlock("part1").terminator().name("NEXT:DISK002");
    struct Case {
        const char* what;
        ArchiveBuilder volume1;
        std::optional<ArchiveBuilder> volume2;
        bool answer;             // the disk prompt
        bool stopInBlock;        // OnProgress stops at the first block
        const char* unfinished;  // "" = none
    } cases[] = {
        {"whole", withHeader().member("m", "abc").member("n", "def").end(), {}, true, false, ""},
        {"whole over two volumes", firstPart, ArchiveBuilder().signature().rawBlock("part2").terminator().end(),
         true, false, ""},
        {"damage in the member's data", withHeader().member("n", "x").name("m").stamp(0).signature().int32(16385).end(),
         {}, true, false, "m"},
        {"a block cut short", ArchiveBuilder{withHeader().name("m").stamp(0).signature().int32(-10).bytes + "abc"}, {},
         true, false, "m"},
        {"damage in the continued section", firstPart, ArchiveBuilder{std::string("EC9\0", 4)}.terminator().end(),
         true, false, "m"},
        {"the continued section cut short", firstPart, ArchiveBuilder().signature().int32(-10), true, false, "m"},
        {"a next volume out of sequence", withHeader().name("m").stamp(0).signature().rawBlock("p").terminator()
                                              .name("NEXT:DISK007"),
         {}, true, false, "m"},
        {"the next volume does not come", firstPart, ArchiveBuilder().signature().rawBlock("part2").terminator().end(),
         false, false, "m"},
        {"a stop inside the member", withHeader().member("m", noise(20000)).end(), {}, true, true, "m"},
        {"a record head cut after a whole member", ArchiveBuilder{withHeader().member("m", "abc").bytes + "\1\2"}, {},
         true, false, ""},
        {"damage in a member that is read past", withHeader().member("m", "abc").name("n").stamp(0).signature()
                                                     .int32(-10),
         {}, true, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(path("out"));
        fs::create_directories(path("out"));
        std::string a = archive(c.volume1, "x.hol");
        // Removes the second volume of the case before; otherwise a case without one could go on
        // reading stale data.
        fs::remove(path("x.002"));
        if (c.volume2)
            archive(*c.volume2, "x.002");
        TBackupFile bf;
        // The last case's second member is read past: it exists already.
        bf.RestoreMode = rmNoOverwrite;
        // Has to come after the folder is emptied. In the cases with a member n the existing file
        // makes rmNoOverwrite read past it, so n must never be named as unfinished.
        writeBytes(path("out/n"), "kept");
        bf.OnNeedDisk = [&](TBackupFile&, uint16_t, bool& go) { go = c.answer; };
        bf.OnProgress = [&](TBackupFile&, const std::string& f, TPercentage, bool& go) {
            if (c.stopInBlock && !f.empty())
                go = false;
        };
        // Some cases raise and others return false or true. The result does not matter here,
        // because unfinishedFile() has to be right after each of these endings.
        try {
            bf.Restore(a, path("out"));
        } catch (const Error&) {
        }
        // The first character decides: an empty text stands for no unfinished file, any other for
        // that name below out.
        EXPECT_EQ(bf.unfinishedFile(), *c.unfinished ? path("out/") + c.unfinished : std::string());
    }
}

TEST_F(RestoreTest, AContinuedMemberThatVanishedRaises)
{
    archive(withHeader().name("m").stamp(0).signature().rawBlock("part1").terminator().name("NEXT:DISK002"), "x.hol");
    archive(ArchiveBuilder().signature().rawBlock("part2").terminator().end(), "x.002");
    TBackupFile bf;
    bf.OnNeedDisk = [&](TBackupFile&, uint16_t, bool& go) {
        // The prompt comes between the two sections. Removing the file there shows that Restore
        // opens it again by name for the second part, and must raise instead of starting a new
        // file that lacks part1.
        fs::remove(path("out/m"));
        go = true;
    };
    try {
        bf.Restore(path("x.hol"), path("out"));
        ADD_FAILURE() << "no exception";
    } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot open file " + path("out/m"));
    }
}

// With no target the path is the bare plain.txt, which has no folder part to create. Restore has
// to raise and must not drop the file into the current directory.
TEST_F(RestoreTest, ANameWithoutAFolderAndNoTargetRaises)
{
    std::string a = archive(withHeader().member("plain.txt", "x").end());
    TBackupFile bf;
    try {
        bf.Restore(a, "");
        ADD_FAILURE() << "no exception";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "Unable to create directory");
    }
    EXPECT_FALSE(fs::exists("plain.txt"));
}

// A regular file stands where a parent folder is needed, so the folder cannot be created. The
// member is passed over and the run still counts as a success, unlike a file that cannot be
// created in an existing folder.
TEST_F(RestoreTest, AFolderThatCannotBeMadeSkipsTheMemberSilently)
{
    put("blocker", "a file where the folder should be");
    std::string a = archive(withHeader().member("m", "x").end());
    TBackupFile bf;
    watchErrors(bf);
    EXPECT_TRUE(bf.Restore(a, path("blocker/out")));
    EXPECT_TRUE(errors.empty());
}

// The failure is a write (a folder unpacked into that the user cannot write
// fails the same way), so it is not told as a read error.
TEST_F(RestoreTest, ATargetThatCannotBeCreatedGivesTheWriteError)
{
    // Opening out/m for writing must fail, while out itself is there; this separates the failed
    // file from the failed folder of the test above.
    fs::create_directories(path("out/m"));   // a folder in the member's place
    std::string a = archive(withHeader().member("m", "x").member("n", "y").end());
    TBackupFile bf;
    watchErrors(bf);
    EXPECT_FALSE(bf.Restore(a, path("out")));
    EXPECT_EQ(errors, (std::vector<std::pair<int32_t, std::string>>{{2, "Overwriting file failed"}}));
    EXPECT_FALSE(fs::exists(path("out/n")));   // unpacking stops after that member
}

TEST_F(RestoreTest, PercentStaysInRangeWhateverTheHeaderSays)
{
    // Zero and a negative total cannot serve as a divisor, and 10 is far less than the data: the
    // first block alone would give 16384 * 100 / 10 = 163840 percent. In all three cases each
    // report has to be 100.
    for (int32_t total : {0, -5, 10}) {
        SCOPED_TRACE(total);
        std::string a = archive(ArchiveBuilder().header("", total, 1).member("m", textLike(40000)).end());
        std::vector<TPercentage> seen;
        TBackupFile bf;
        bf.OnProgress = [&](TBackupFile&, const std::string&, TPercentage p, bool&) { seen.push_back(p); };
        ASSERT_TRUE(bf.Restore(a, path("out")));
        for (TPercentage p : seen)
            EXPECT_EQ(p, 100);
    }
}

} // namespace
} // namespace brov::archive::testing
