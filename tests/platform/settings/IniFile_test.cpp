#include "platform/settings/IniFile.h"
#include "platform/text/Error.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

using brov::settings::IniFile;
using brov::test::TempDir;

TEST(IniFile, ReadsWithWindowsProfileRules)
{
    TempDir dir;
    // CR LF, LF and lone CR line ends are mixed in one file, so the reader has to accept all three
    // side by side.
    dir.write("a.ini",
              "; comment\r\n"
              "[Main]\r\n"
              "  Name =  Default  \r\n"
              "quoted=\"  spaced  \"\r\n"
              "size=46\n"
              "bold=2\n"
              "zero=0\n"
              "junk=abc\n"
              "name=second\n"
              "[main]\n"
              "late=ignored\n"
              "[other]\r"
              "k=v\r");
    IniFile ini(dir.file("a.ini"));
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    } cases[] = {
        {"main", "name", "Default"},      // trimmed, key and section without regard to case
        {"MAIN", "NAME", "Default"},      // the first of two equal keys counts
        {"main", "quoted", "  spaced  "}, // one pair of quotes goes, what is inside stays
        {"main", "late", "fallback"},     // a second section of the same name is not read
        {"other", "k", "v"},              // lone CR ends a line too
        {"missing", "k", "fallback"},
        {"main", "missing", "fallback"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ini.readString(c.section, c.key, "fallback"), c.expected) << c.section << "/" << c.key;
    EXPECT_EQ(ini.readInteger("main", "size", 0), 46);
    EXPECT_EQ(ini.readInteger("main", "junk", 7), 7);
    // A bool is read as a number: 2 counts as true and 0 as false, while text that is no number
    // gives the default. Each default for the two numbers is the opposite of the expected answer,
    // so falling back to it would fail.
    EXPECT_TRUE(ini.readBool("main", "bold", false));
    EXPECT_FALSE(ini.readBool("main", "zero", true));
    EXPECT_TRUE(ini.readBool("main", "junk", true));
}

TEST(IniFile, MissingFileGivesDefaults)
{
    TempDir dir;
    // Opening a path with no file is no error; it reads like an empty file.
    IniFile ini(dir.file("none.ini"));
    EXPECT_EQ(ini.readString("a", "b", "x"), "x");
    EXPECT_FALSE(ini.sectionExists("a"));
}

TEST(IniFile, ValueIsCutAt2047Characters)
{
    TempDir dir;
    std::string big(5000, 'x');
    dir.write("big.ini", "[s]\nk=" + big + "\n");
    IniFile ini(dir.file("big.ini"));
    EXPECT_EQ(ini.readString("s", "k", "").size(), 2047u);
    // Multi-byte characters count as one each.
    std::string polish;
    for (int i = 0; i < 3000; ++i)
        polish += "ż";
    dir.write("pl.ini", "\xEF\xBB\xBF[s]\nk=" + polish + "\n");
    // The limit counts characters but size() counts bytes: ż takes two bytes in UTF-8, so 2047
    // characters make 4094 bytes.
    EXPECT_EQ(IniFile(dir.file("pl.ini")).readString("s", "k", "").size(), 2047u * 2);
}

TEST(IniFile, WritesKeepStructureAndReadBack)
{
    TempDir dir;
    dir.write("w.ini", "[a]\r\nx=1\r\n\r\n[b]\r\ny=2\r\n");
    {
        IniFile ini(dir.file("w.ini"));
        // The key line takes the caller's spelling, so x=1 becomes X=10, while the section header
        // stays [a] although "A" was asked for.
        ini.writeString("A", "X", "10");    // replaces in place
        ini.writeString("a", "z", "3");     // appended to its section, before the blank line
        ini.writeString("c", "k", "nowy");  // new section at the end
        ini.writeBool("c", "on", true);
        ini.writeInteger("c", "n", -5);
    }
    // A blank line is put before the new section [c], and section [b] keeps its bytes.
    EXPECT_EQ(dir.read("w.ini"), "[a]\r\nX=10\r\nz=3\r\n\r\n[b]\r\ny=2\r\n\r\n[c]\r\nk=nowy\r\non=1\r\nn=-5\r\n");
    IniFile again(dir.file("w.ini"));
    EXPECT_EQ(again.readInteger("c", "n", 0), -5);
    EXPECT_TRUE(again.readBool("c", "on", false));
}

TEST(IniFile, EncodingOfWrittenFiles)
{
    TempDir dir;
    {
        IniFile ini(dir.file("pl.ini"));
        ini.writeString("1", "1", "Święto ¤ n");
    }
    // Windows-1250 has all these characters, so each takes one byte (Ś is 0x8C, ę is 0xEA) and no
    // byte order mark is written.
    EXPECT_EQ(dir.read("pl.ini"), "[1]\r\n1=\x8Cwi\xEAto \xA4 n\r\n");
    {
        IniFile ini(dir.file("es.ini"));
        ini.writeString("1", "1", "Año Nuevo");
    }
    // Windows-1250 has no ñ, so the whole file turns to UTF-8 with a byte order mark.
    EXPECT_EQ(dir.read("es.ini").substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_EQ(IniFile(dir.file("es.ini")).readString("1", "1", ""), "Año Nuevo");
    EXPECT_EQ(IniFile(dir.file("pl.ini")).readString("1", "1", ""), "Święto ¤ n");
}

// Each text is the only value of its file, so nothing else in the file decides
// the encoding that the writer picks.
TEST(IniFile, EveryWrittenTextReadsBackUnchanged)
{
    struct Case {
        const char* file;
        std::string text;
    } cases[] = {
        {"ascii.ini", "Nowy Rok"},
        {"polish.ini", "Zażółć gęślą jaźń"},
        {"pair.ini", "STÓŁ.jpg"},
        {"pair2.ini", "ÓŚMY.bmp"},
        {"pairs.ini", "Łódź ŚÓŁ.bmp"},
        {"outside.ini", "Año Nuevo ÓŁ"},
    };
    TempDir dir;
    for (const auto& c : cases) {
        IniFile(dir.file(c.file)).writeString("1", "1", c.text);
        EXPECT_EQ(IniFile(dir.file(c.file)).readString("1", "1", ""), c.text) << c.file;
    }
    // Plain Polish stays in the form that earlier versions read.
    EXPECT_EQ(dir.read("polish.ini"), "[1]\r\n1=Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1\r\n");
}

TEST(IniFile, EraseSectionAndListing)
{
    TempDir dir;
    dir.write("e.ini", "[1]\nbg=a.bmp\n5=x\n[2]\n1=y\n[1]\n6=z\n");
    IniFile ini(dir.file("e.ini"));
    // Only the first [1] is listed, so key 6 of the second one is absent, and the name appears
    // once among the sections.
    EXPECT_EQ(ini.readSection("1"), (std::vector<std::string>{"bg", "5"}));
    EXPECT_EQ(ini.readSections(), (std::vector<std::string>{"1", "2"}));
    // Both sections named 1 must go; if only the first went, the second would come into view and
    // bring back key 6.
    ini.eraseSection("1");
    EXPECT_FALSE(ini.sectionExists("1"));
    EXPECT_EQ(dir.read("e.ini"), "[2]\r\n1=y\r\n");
}

// The process may write files of at most `bytes` bytes while this lives; a
// longer write fails as on a full disk. The limit binds root as well.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        // Passing the limit raises SIGXFSZ, which would end the process.
        savedSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, savedSignal_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*savedSignal_)(int) = nullptr;
};

TEST(IniFile, FailedWriteRaisesAndKeepsTheOldFile)
{
    TempDir dir;
    dir.write("file", "not a folder");
    // Folders that cannot hold the file, whoever writes.
    for (const char* name : {"no/such/folder/x.ini", "file/x.ini"}) {
        IniFile ini(dir.file(name));
        try {
            ini.writeString("a", "b", "c");
            ADD_FAILURE() << "the write to " << name << " succeeded";
        } catch (const brov::Error& e) {
            EXPECT_EQ(std::string(e.what()), "Unable to write to " + dir.file(name));
        }
    }
    EXPECT_EQ(dir.read("file"), "not a folder");

    // A write that stops half-way leaves the old file and nothing beside it.
    dir.write("keep.ini", "[a]\r\nb=old\r\n");
    IniFile ini(dir.file("keep.ini"));
    {
        FileSizeLimit limit(16);
        EXPECT_THROW(ini.writeString("a", "b", std::string(100, 'x')), brov::Error);
    }
    EXPECT_EQ(dir.read("keep.ini"), "[a]\r\nb=old\r\n");
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.str()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"file", "keep.ini"}));
}

TEST(IniFile, NamesAndValuesCannotBreakTheLineStructure)
{
    TempDir dir;
    {
        IniFile ini(dir.file("n.ini"));
        ini.writeString("s", "k", "one\r\n[evil]\r\nx=1");
    }
    IniFile ini(dir.file("n.ini"));
    EXPECT_FALSE(ini.sectionExists("evil"));
    // CR and LF each become one space, which is why two spaces stand on either side of [evil].
    EXPECT_EQ(ini.readString("s", "k", ""), "one  [evil]  x=1");
}

TEST(IniFile, BinaryJunkWithoutLineEnds)
{
    TempDir dir;
    std::string junk;
    // 131 is odd, so every 256 steps run through all byte values once, zero, CR and LF included;
    // 4096 steps do so sixteen times.
    for (int i = 0; i < 4096; ++i)
        junk += static_cast<char>((i * 131 + 7) & 0xFF);
    dir.write("junk.ini", junk);
    IniFile ini(dir.file("junk.ini"));
    EXPECT_EQ(ini.readString("main", "lang", "none"), "none");
    ini.writeString("main", "lang", "polski");
    EXPECT_EQ(IniFile(dir.file("junk.ini")).readString("main", "lang", ""), "polski");
}
