/*
 * Checks the case-insensitive file lookup against real files in temporary folders: a table covers
 * names and spellings, and a second test covers directories, links and a missing folder. A hit is
 * the folder's path plus the name as stored on disk, and a miss is an empty string.
 */
#include "platform/files/CaseLookup.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

using brov::files::resolveCaseInsensitive;
using brov::test::TempDir;

TEST(CaseLookup, FindsANameWithoutRegardToCase)
{
    struct Case {
        const char* what;
        // Written in this order, so "a.BMP" exists before "A.bmp", yet the latter must win: 'A'
        // (0x41) sorts before 'a' (0x61).
        std::vector<const char*> files;
        const char* name;
        const char* found; // "" = nothing
    } cases[] = {
        {"exact name wins", {"rose.emf", "Rose.emf"}, "Rose.emf", "Rose.emf"},
        {"lower-cased name finds the file", {"Band_Music.WMF"}, "band_music.wmf", "Band_Music.WMF"},
        {"the theme's spelling finds the lower-cased member", {"kwiatek.wmf"}, "Kwiatek.WMF", "kwiatek.wmf"},
        {"Polish letters too", {"Żaba.bmp"}, "żaba.BMP", "Żaba.bmp"},
        {"several candidates: the first in byte order", {"a.BMP", "A.bmp"}, "a.bmp", "A.bmp"},
        {"a letter is not its accented kin", {"zaba.bmp"}, "żaba.bmp", ""},
        {"nothing like it", {"other.bmp"}, "rose.emf", ""},
        {"empty name", {"x.bmp"}, "", ""},
        {"a path is no bare name", {"x.bmp"}, "../x.bmp", ""},
        {"dot-dot is no bare name", {"x.bmp"}, "..", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh folder for each case keeps earlier files from becoming candidates.
        TempDir dir;
        for (const char* f : c.files)
            dir.write(f, "x");
        const std::string expected = *c.found ? dir.file(c.found) : std::string();
        EXPECT_EQ(resolveCaseInsensitive(dir.str(), c.name), expected);
        // The folder may be given without its closing "/".
        std::string bare = dir.str();
        // The expected path is unchanged, so the lookup must supply the separator itself.
        bare.pop_back();
        EXPECT_EQ(resolveCaseInsensitive(bare, c.name), expected);
    }
}

TEST(CaseLookup, OnlyFilesAreFound)
{
    TempDir dir;
    std::filesystem::create_directories(dir.file("Sub.bmp"));
    EXPECT_EQ(resolveCaseInsensitive(dir.str(), "sub.bmp"), "");
    // Even the exact spelling must not return a directory.
    EXPECT_EQ(resolveCaseInsensitive(dir.str(), "Sub.bmp"), "");
    dir.write("target.bmp", "x");
    std::filesystem::create_symlink(dir.file("target.bmp"), dir.file("Link.BMP"));
    EXPECT_EQ(resolveCaseInsensitive(dir.str(), "link.bmp"), dir.file("Link.BMP")) << "a link to a file counts";
    EXPECT_EQ(resolveCaseInsensitive(dir.file("missing/"), "x.bmp"), "");
}
