/*
 * Checks the file helpers and the splitting of paths, the former on real files in a temporary
 * folder, the latter on fixed strings that need no disk. Each test that touches the disk makes its
 * own TempDir, so none depends on what another left behind.
 */
#include "platform/files/Files.h"

#include "TempDir.h"

#include <gtest/gtest.h>

using namespace brov::files;
using brov::test::TempDir;

TEST(Files, FileExistsIsForFilesOnly)
{
    TempDir dir;
    dir.write("f.txt", "x");
    EXPECT_TRUE(fileExists(dir.file("f.txt")));
    EXPECT_FALSE(fileExists(dir.str()));
    EXPECT_FALSE(fileExists(dir.file("missing")));
    EXPECT_FALSE(fileExists(""));
}

TEST(Files, CopyWithAndWithoutFailIfExists)
{
    TempDir dir;
    dir.write("src", "new");
    dir.write("dst", "old");
    // The order matters: the refused copy must leave "old" in place before the overwriting copy
    // puts "new" there.
    EXPECT_FALSE(copyFile(dir.file("src"), dir.file("dst"), true));
    EXPECT_EQ(dir.read("dst"), "old");
    EXPECT_TRUE(copyFile(dir.file("src"), dir.file("dst"), false));
    EXPECT_EQ(dir.read("dst"), "new");
    EXPECT_TRUE(copyFile(dir.file("src"), dir.file("fresh"), true));
    EXPECT_EQ(dir.read("fresh"), "new");
    EXPECT_FALSE(copyFile(dir.file("missing"), dir.file("x"), false));
    EXPECT_FALSE(copyFile(dir.file("src"), dir.file("no/folder/x"), true));
}

TEST(Files, DeleteAndReplace)
{
    TempDir dir;
    dir.write("a", "1");
    EXPECT_TRUE(deleteFile(dir.file("a")));
    EXPECT_FALSE(deleteFile(dir.file("a")));
    EXPECT_TRUE(writeFileReplacing(dir.file("b"), "two"));
    EXPECT_EQ(dir.read("b"), "two");
    EXPECT_FALSE(writeFileReplacing(dir.file("missing/b"), "x"));
}

TEST(Files, TakingPathsApart)
{
    // In each row folder + name gives back the path. A colon ends the folder part as a slash does,
    // and a dot inside a folder, as in dir.d/noext, starts no extension.
    struct Case {
        const char* path;
        const char* name;
        const char* folder;
        const char* ext;
    } cases[] = {
        {"C:\\temp\\rose.EMF", "rose.EMF", "C:\\temp\\", ".EMF"},
        {"/home/u/band_music.wmf", "band_music.wmf", "/home/u/", ".wmf"},
        {"c:picture.bmp", "picture.bmp", "c:", ".bmp"},
        {"plain", "plain", "", ""},
        {"dir.d/noext", "noext", "dir.d/", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(extractFileName(c.path), c.name) << c.path;
        EXPECT_EQ(extractFilePath(c.path), c.folder) << c.path;
        EXPECT_EQ(extractFileExt(c.path), c.ext) << c.path;
    }
}

TEST(Files, ProgramFolderEndsWithSeparator)
{
    // The program folder outlives the test, so it is put back. EXPECT_EQ does not leave the test,
    // so the restore runs even after a mismatch.
    std::string saved = programFolder();
    setProgramFolder("/opt/brovantide");
    EXPECT_EQ(programFolder(), "/opt/brovantide/");
    setProgramFolder(saved);
}
