// The hol tool: its exit status says true (0), false (1) or raised (2), with the
// component's text on stderr; list shows every record.

#include "ArchiveTestSupport.h"

#include "archive/ArchiveFormat.h"

#include <sys/wait.h>
#include <sys/xattr.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

namespace brov::archive::testing {
namespace {

namespace fs = std::filesystem;

struct ToolRun {
    // Stays -1 when the command did not exit normally, a value that no exit status can have.
    int status = -1;
    std::string out;
    std::string err;
};

class HolToolTest : public ArchiveTest {
protected:
    // The arguments go through the shell as they are, so callers must quote masks and names with
    // spaces. Each run overwrites the stdout and stderr files of the one before, which is why both
    // are read back into the result here.
    ToolRun hol(const std::string& args)
    {
        // A run that never ends fails the test instead of stopping the suite.
        std::string command = "timeout 30 " + std::string(BROV_TOOLS_DIR) + "/hol " + args + " >" + path("stdout") +
                              " 2>" + path("stderr");
        int raw = std::system(command.c_str());
        ToolRun r;
        // system returns a wait status, not an exit code, and WEXITSTATUS has a meaning only after
        // WIFEXITED. When the time limit strikes, timeout exits with 124, which matches none of
        // the statuses expected below.
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = readBytes(path("stdout"));
        r.err = readBytes(path("stderr"));
        return r;
    }
    // The record names that list shows, one a line.
    std::string listedNames(const std::string& archive)
    {
        ToolRun list = hol("list " + archive);
        // An ASSERT cannot be used in a function that returns a value, so a failed listing is
        // reported and the parsing goes on with what was printed.
        EXPECT_EQ(list.status, 0) << list.err;
        std::string names;
        size_t at = 0;
        while (at < list.out.size()) {
            // find gives npos when no line break is left; min turns that into the end of the text,
            // and the next start then lies past it and ends the loop.
            size_t end = std::min(list.out.find('\n', at), list.out.size());
            // The name ends at the first Tab of its line. The inner min keeps a line without a Tab
            // from running on to a Tab in a later line.
            names += list.out.substr(at, std::min(list.out.find('\t', at), end) - at) + "\n";
            at = end + 1;
        }
        return names;
    }
};

TEST_F(HolToolTest, PacksListsAndUnpacks)
{
    std::string a = put("src/a.txt", "alpha");
    std::string b = put("src/b.bin", noise(250000));
    setLocalMtime(a, 2021, 5, 6, 7, 8, 10);
    // The mask is in single quotes so that the tool expands it and not the shell. With 250000
    // bytes of noise and a limit of 100000 the archive needs more than one volume.
    ToolRun pack = hol("pack --max-size 100000 --file-id --title T " + path("t.hol") + " '" + path("src/*.txt") + "' " + b);
    ASSERT_EQ(pack.status, 0) << pack.err;

    ToolRun list = hol("list " + path("t.hol"));
    ASSERT_EQ(list.status, 0) << list.err;
    // Only the first file has a set time, so its line is checked whole, while the second file's
    // line is checked by its start and, below, by its size.
    std::string expectedTail = a + "\t2021-05-06 07:08:10\t5\n" + b + "\t";
    EXPECT_EQ(list.out.rfind("FILE:LIST\t", 0), 0u) << list.out;
    EXPECT_NE(list.out.find(expectedTail), std::string::npos) << list.out;
    EXPECT_NE(list.out.find("\t250000\n"), std::string::npos) << list.out;

    ToolRun unpack = hol("unpack " + path("t.hol") + " " + path("out"));
    ASSERT_EQ(unpack.status, 0) << unpack.err;
    // Unpacking into a folder drops the stored directories: src/a.txt arrives as out/a.txt.
    EXPECT_EQ(readBytes(path("out/a.txt")), "alpha");
    EXPECT_TRUE(readBytes(path("out/b.bin")) == readBytes(b));

    // Without its second volume the prompt answers Cancel: false, and why.
    fs::remove(path("t.002"));
    // A refused prompt makes the component return false, hence status 1 and not the 2 of an
    // exception.
    ToolRun cancelled = hol("unpack " + path("t.hol") + " " + path("out2"));
    EXPECT_EQ(cancelled.status, 1);
    EXPECT_EQ(cancelled.err, "Volume 2 is missing: " + path("t.002") + "\n");
}

// Windows-1250 would store "STÓŁ" and "ÓŚMY" as bytes that are valid UTF-8, which
// read back as other letters.
TEST_F(HolToolTest, PolishNamesComeBackExactly)
{
    const std::vector<std::string> names{"STÓŁ.jpg", "ÓŚMY.bmp", "zażółć.jpg", "Łódź ŚÓŁ.bmp"};
    std::string entries, listed;
    for (const std::string& name : names) {
        // Each file holds its own name, so contents that end up under another name show when they
        // are read back.
        entries += " '" + put("src/" + name, name) + "'";
        listed += path("src/" + name) + "\n";
    }
    ToolRun pack = hol("pack " + path("pl.hol") + entries);
    ASSERT_EQ(pack.status, 0) << pack.err;

    EXPECT_EQ(listedNames(path("pl.hol")), listed);

    ToolRun unpack = hol("unpack " + path("pl.hol") + " " + path("out"));
    ASSERT_EQ(unpack.status, 0) << unpack.err;
    for (const std::string& name : names)
        EXPECT_EQ(readBytes(path("out/" + name)), name) << name;
    // Counting the entries catches a file written under a wrong name beside the right ones.
    size_t unpacked = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(path("out")))
        ++unpacked;
    EXPECT_EQ(unpacked, names.size());
}

TEST_F(HolToolTest, IncrementalPackingTakesAFileWrittenSinceTheLastPack)
{
    std::string f1 = put("src/f1", "1\n");
    std::string f2 = put("src/f2", "2\n");
    // The cleared archive bit is kept in an extended attribute. On a file system without them
    // every file counts as changed and the empty second pack could not come out, so the test stops
    // here with a reason.
    ASSERT_EQ(::setxattr(f1.c_str(), "user.brovtest", "1", 1, 0), 0) << "no extended attributes in " << f1;
    auto packed = [&](const std::string& archive) {
        ToolRun pack = hol("pack --incremental " + path(archive) + " '" + path("src/*") + "'");
        EXPECT_EQ(pack.status, 0) << pack.err;
        return listedNames(path(archive));
    };
    // The first pack takes both files and clears their archive bits, so the second finds nothing.
    // Appending to f2 brings back only that file, and packing it clears it again. The archives lie
    // outside src, where the mask does not reach them.
    EXPECT_EQ(packed("1.hol"), f1 + "\n" + f2 + "\n");
    EXPECT_EQ(packed("2.hol"), "");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the next pack looks at the file.
    std::ofstream(f2, std::ios::app) << "3\n";
    EXPECT_EQ(packed("3.hol"), f2 + "\n");
    EXPECT_EQ(packed("4.hol"), "");
}

TEST_F(HolToolTest, ExitStatusFollowsTheComponent)
{
    // The member's only block claims 16385 bytes, one more than a chunk can hold. Such damage to a
    // member gives false.
    ArchiveBuilder().header("", 1, 1).name("m").stamp(0).signature().int32(16385).end().save(path("damaged.hol"));
    // Four bytes are just an empty title; the archive ends before the total size. A header that
    // cannot be read raises, so the status is 2.
    ArchiveBuilder().int32(0).save(path("short.hol"));
    std::string a = put("a.txt", "x");
    // An empty err means that the text is not compared, not that stderr must be empty. Status 64
    // marks a bad command line, apart from the 0 to 2 of the component.
    struct Case {
        const char* what;
        std::string args;
        int status;
        std::string err;
    } cases[] = {
        {"missing archive", "unpack " + path("none.hol") + " " + path("o"), 1,
         "Cannot open file " + path("none.hol") + "\n"},
        {"damaged member", "unpack " + path("damaged.hol") + " " + path("o"), 1, "Błąd odczytu pliku\n"},
        {"unreadable header", "unpack " + path("short.hol") + " " + path("o"), 2, "Błąd odczytu archiwum\n"},
        {"archive cannot be made", "pack " + path("no/such/dir.hol") + " " + a, 1, "Błąd zapisu do archiwum\n"},
        {"volume too small", "pack --max-size 100 " + path("v.hol") + " " + a, 2, ""},
        {"unknown option", "unpack --mode sometimes " + path("x.hol"), 64, ""},
        {"no command", "", 64, ""},
    };
    for (const Case& c : cases) {
        ToolRun r = hol(c.args);
        EXPECT_EQ(r.status, c.status) << c.what << ": " << r.err;
        if (!c.err.empty()) {
            EXPECT_EQ(r.err, c.err) << c.what;
        }
    }
}

// list takes the volumes by unpack's rules: the same stops, the same errors.
TEST_F(HolToolTest, ListFollowsTheVolumesAsUnpackDoes)
{
    // Volume 1 holds a member whose data goes on in the volumes after it.
    auto firstVolume = [](const std::string& next) {
        return ArchiveBuilder().header("", 0, 1).name("m").stamp(0).signature().terminator().name("NEXT:DISK" + next);
    };
    auto volume = [](const std::string& next) { return ArchiveBuilder().signature().terminator().name("NEXT:DISK" + next); };
    struct Case {
        const char* what;
        // The files are made only when the case runs, since all cases use c.hol and the folder is
        // emptied between them.
        std::function<void()> make; // writes c.hol and its volumes
        int status;
        std::string err;
    } cases[] = {
        {"volume 1001 names volume 2 again",
         [&] {
             // The chain fills c.hol, c.002 to c.999, c.000 and c.001. Volume 1001 then names 002,
             // which exists, so only the volume number can stop the reader from going round again.
             firstVolume("002").save(path("c.hol"));
             for (int k = 2; k <= 1001; ++k)
                 volume(volumeDigits(k + 1)).save(volumeFileName(path("c.hol"), k));
         },
         1, "Volume 1002 would be " + path("c.002") + " again: the volumes do not end after volume 1001\n"},
        {"a next volume out of sequence",
         [&] {
             // Volume 3 is named where volume 2 is due. Both files exist, so the error comes from
             // the sequence and not from a missing file.
             firstVolume("003").save(path("c.hol"));
             ArchiveBuilder().signature().terminator().end().save(path("c.002"));
             ArchiveBuilder().signature().terminator().end().save(path("c.003"));
         },
         2, "Stream read error\n"},
        {"a missing volume", [&] { firstVolume("002").save(path("c.hol")); }, 1,
         "Volume 2 is missing: " + path("c.002") + "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& e : fs::directory_iterator(dir))
            fs::remove_all(e.path());
        c.make();
        for (const char* command : {"list ", "unpack "}) {
            // Only unpack takes a target folder.
            ToolRun r = hol(command + path("c.hol") + (command[0] == 'u' ? " " + path("out") : std::string()));
            EXPECT_EQ(r.status, c.status) << command;
            EXPECT_EQ(r.err, c.err) << command;
        }
    }
}

TEST_F(HolToolTest, PackingSaysWhyItStopsAtVolume1002)
{
    // Under the smallest volume size every volume after the first takes one
    // block: 1000 blocks fill volumes 2 to 1001.
    std::string big = put("big.bin", noise(1000 * 16384 + 1));
    ToolRun pack = hol("pack --level none --max-size 16489 " + path("p.hol") + " " + big);
    EXPECT_EQ(pack.status, 1);
    EXPECT_EQ(pack.err, "Volume 1002 would overwrite " + path("p.002") + ": an archive holds at most 1001 volumes\n");
    // p.001 is volume 1001, which shows that packing went on to the last name it could use.
    EXPECT_TRUE(fs::exists(path("p.001")));
}

// A Tab or a line break in a name would split its line; the name is printed
// quoted and escaped, and so is one that begins with a quote. Other names,
// Windows paths with their backslashes among them, are printed as they are.
TEST_F(HolToolTest, ListPrintsEachRecordOnOneLine)
{
    ArchiveBuilder()
        .header("", 0, 5)
        .member("a\tb.bmp", "1")
        .member("c:\\temp\\line\nbreak\r.bmp", "2")
        .member("\"quoted\".bmp", "3")
        .member("bell\x07.bmp", "4")
        .member("c:\\temp\\plain.bmp", "5")
        .end()
        .save(path("n.hol"));
    // Backslashes are doubled only inside quoted names, so the last path comes out unchanged. Had
    // the Tab been printed as it is, listedNames would have cut the first name after "a".
    EXPECT_EQ(listedNames(path("n.hol")), "\"a\\tb.bmp\"\n"
                                           "\"c:\\\\temp\\\\line\\nbreak\\r.bmp\"\n"
                                           "\"\\\"quoted\\\".bmp\"\n"
                                           "\"bell\\u0007.bmp\"\n"
                                           "c:\\temp\\plain.bmp\n");
}

} // namespace
} // namespace brov::archive::testing
