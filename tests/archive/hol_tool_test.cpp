// The hol tool: its exit status says true (0), false (1) or raised (2), with the
// component's text on stderr; list shows every record.

#include "ArchiveTestSupport.h"

#include <sys/wait.h>
#include <sys/xattr.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace brov::archive::testing {
namespace {

namespace fs = std::filesystem;

struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

class HolToolTest : public ArchiveTest {
protected:
    ToolRun hol(const std::string& args)
    {
        std::string command = std::string(BROV_TOOLS_DIR) + "/hol " + args + " >" + path("stdout") + " 2>" + path("stderr");
        int raw = std::system(command.c_str());
        ToolRun r;
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = readBytes(path("stdout"));
        r.err = readBytes(path("stderr"));
        return r;
    }
    // The record names that list shows, one a line.
    std::string listedNames(const std::string& archive)
    {
        ToolRun list = hol("list " + archive);
        EXPECT_EQ(list.status, 0) << list.err;
        std::string names;
        size_t at = 0;
        while (at < list.out.size()) {
            size_t end = std::min(list.out.find('\n', at), list.out.size());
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
    ToolRun pack = hol("pack --max-size 100000 --file-id --title T " + path("t.hol") + " '" + path("src/*.txt") + "' " + b);
    ASSERT_EQ(pack.status, 0) << pack.err;

    ToolRun list = hol("list " + path("t.hol"));
    ASSERT_EQ(list.status, 0) << list.err;
    std::string expectedTail = a + "\t2021-05-06 07:08:10\t5\n" + b + "\t";
    EXPECT_EQ(list.out.rfind("FILE:LIST\t", 0), 0u) << list.out;
    EXPECT_NE(list.out.find(expectedTail), std::string::npos) << list.out;
    EXPECT_NE(list.out.find("\t250000\n"), std::string::npos) << list.out;

    ToolRun unpack = hol("unpack " + path("t.hol") + " " + path("out"));
    ASSERT_EQ(unpack.status, 0) << unpack.err;
    EXPECT_EQ(readBytes(path("out/a.txt")), "alpha");
    EXPECT_TRUE(readBytes(path("out/b.bin")) == readBytes(b));

    // Without its second volume the prompt answers Cancel: false, nothing on stderr.
    fs::remove(path("t.002"));
    ToolRun cancelled = hol("unpack " + path("t.hol") + " " + path("out2"));
    EXPECT_EQ(cancelled.status, 1);
    EXPECT_EQ(cancelled.err, "");
}

// Windows-1250 would store "STÓŁ" and "ÓŚMY" as bytes that are valid UTF-8, which
// read back as other letters.
TEST_F(HolToolTest, PolishNamesComeBackExactly)
{
    const std::vector<std::string> names{"STÓŁ.jpg", "ÓŚMY.bmp", "zażółć.jpg", "Łódź ŚÓŁ.bmp"};
    std::string entries, listed;
    for (const std::string& name : names) {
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
    size_t unpacked = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(path("out")))
        ++unpacked;
    EXPECT_EQ(unpacked, names.size());
}

TEST_F(HolToolTest, IncrementalPackingTakesAFileWrittenSinceTheLastPack)
{
    std::string f1 = put("src/f1", "1\n");
    std::string f2 = put("src/f2", "2\n");
    ASSERT_EQ(::setxattr(f1.c_str(), "user.brovtest", "1", 1, 0), 0) << "no extended attributes in " << f1;
    auto packed = [&](const std::string& archive) {
        ToolRun pack = hol("pack --incremental " + path(archive) + " '" + path("src/*") + "'");
        EXPECT_EQ(pack.status, 0) << pack.err;
        return listedNames(path(archive));
    };
    EXPECT_EQ(packed("1.hol"), f1 + "\n" + f2 + "\n");
    EXPECT_EQ(packed("2.hol"), "");
    std::ofstream(f2, std::ios::app) << "3\n";
    EXPECT_EQ(packed("3.hol"), f2 + "\n");
    EXPECT_EQ(packed("4.hol"), "");
}

TEST_F(HolToolTest, ExitStatusFollowsTheComponent)
{
    ArchiveBuilder().header("", 1, 1).name("m").stamp(0).signature().int32(16385).end().save(path("damaged.hol"));
    ArchiveBuilder().int32(0).save(path("short.hol"));
    std::string a = put("a.txt", "x");
    struct Case {
        const char* what;
        std::string args;
        int status;
        std::string err;
    } cases[] = {
        {"missing archive", "unpack " + path("none.hol") + " " + path("o"), 1, ""},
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

} // namespace
} // namespace brov::archive::testing
