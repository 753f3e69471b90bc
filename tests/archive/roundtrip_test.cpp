// Packing then unpacking gives back every byte and every last-write time, over the
// sizes around the chunk length, every compression level and volume splitting.

#include "ArchiveTestSupport.h"

#include "archive/ArchiveFormat.h"
#include "platform/files/DosDateTime.h"

#include <filesystem>

namespace brov::archive::testing {
namespace {

enum class Content { Text, Noise, Mixed };

// The text in what ends up in a googletest parameter name, which may hold only letters, digits and
// underscores, so a new case needs a name without spaces or dashes.
struct RoundTripCase {
    const char* what;
    size_t size;
    Content content;
};

std::string make(Content kind, size_t n, unsigned seed)
{
    switch (kind) {
    case Content::Text: return textLike(n, seed);
    case Content::Noise: return noise(n, seed);
    case Content::Mixed: {
        // The first half compresses well and the second hardly at all. The noise takes n - n / 2
        // so that odd sizes keep their length: 328679 gives 164339 bytes of text and 164340 of
        // noise.
        std::string s = textLike(n / 2, seed) + noise(n - n / 2, seed);
        return s;
    }
    }
    return {};
}

std::string levelName(TCompressionLevel level)
{
    switch (level) {
    case clFastest: return "Fastest";
    case clNone: return "None";
    case clDefault: return "Default";
    case clMax: return "Max";
    }
    return "";
}

// Joins case and level into names such as Chunk_Max. Each pair must give a different name, because
// googletest rejects duplicates within a suite.
std::string roundTripName(const ::testing::TestParamInfo<std::tuple<RoundTripCase, TCompressionLevel>>& info)
{
    return std::string(std::get<0>(info.param).what) + "_" + levelName(std::get<1>(info.param));
}

class RoundTripTest : public ArchiveTest,
                      public ::testing::WithParamInterface<std::tuple<RoundTripCase, TCompressionLevel>> {};

TEST_P(RoundTripTest, EveryByteAndStampComesBack)
{
    const auto& [c, level] = GetParam();
    std::string content = make(c.content, c.size, 7);
    std::string file = put("src/member.bin", content);
    // The stamp is set before packing, and its seconds are even because DOS times count in steps
    // of two seconds; an odd second could not come back unchanged.
    setLocalMtime(file, 2022, 2, 28, 13, 14, 16);
    TBackupFile bf;
    bf.CompressionLevel = level;
    ASSERT_TRUE(bf.Backup({file}, path("rt.hol")));
    ASSERT_TRUE(bf.Restore(path("rt.hol"), path("out")));
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing both binary strings.
    EXPECT_TRUE(readBytes(path("out/member.bin")) == content);
    EXPECT_EQ(files::fileDosDateTime(path("out/member.bin")), dosStamp(2022, 2, 28, 13, 14, 16));
    // Read after both calls on the same object, so the count has to cover one pass over the data,
    // not packing and unpacking added together.
    EXPECT_EQ(bf.processedSize(), static_cast<int64_t>(c.size));
}

INSTANTIATE_TEST_SUITE_P(
    SizesAndLevels, RoundTripTest,
    ::testing::Combine(::testing::Values(RoundTripCase{"Empty", 0, Content::Text},
                                         RoundTripCase{"OneByte", 1, Content::Text},
                                         RoundTripCase{"ChunkLess1", 16383, Content::Text},
                                         RoundTripCase{"Chunk", 16384, Content::Text},
                                         RoundTripCase{"ChunkPlus1", 16385, Content::Text},
                                         RoundTripCase{"ThreeChunks", 3 * 16384, Content::Mixed},
                                         RoundTripCase{"ManyChunksMixed", 20 * 16384 + 999, Content::Mixed},
                                         RoundTripCase{"Incompressible", 100000, Content::Noise},
                                         RoundTripCase{"IncompressibleChunk", 16384, Content::Noise}),
                       ::testing::Values(clFastest, clNone, clDefault, clMax)),
    roundTripName);

class VolumeRoundTripTest : public ArchiveTest {};

TEST_F(VolumeRoundTripTest, MembersSpanVolumesAndComeBackWhole)
{
    struct Member {
        std::string name;
        std::string content;
    } members[] = {
        {"a.txt", textLike(250000, 1)},
        {"empty1", ""},
        {"five", "12345"},
        {"noise.bin", noise(200000, 2)},
        {"empty2", ""},
    };
    std::vector<std::string> list;
    for (const Member& m : members)
        list.push_back(put("src/" + m.name, m.content));

    // 16489 is just 105 bytes more than one 16384-byte chunk, so the larger members have to run
    // over many volumes.
    for (int32_t maxSize : {100000, 16489, 40000}) {
        SCOPED_TRACE(maxSize);
        // Without this, files unpacked in the previous round could satisfy the checks of this one.
        std::filesystem::remove_all(path("out"));
        TBackupFile bf;
        bf.MaxSize = maxSize;
        // One handler serves packing and unpacking. It only agrees to go on, since the volumes
        // stay side by side in one directory and nothing has to be swapped.
        bf.OnNeedDisk = [](TBackupFile&, uint16_t, bool& go) { go = true; };
        ASSERT_TRUE(bf.Backup(list, path("v.hol")));
        ASSERT_TRUE(bf.Restore(path("v.hol"), path("out")));
        for (const Member& m : members)
            EXPECT_TRUE(readBytes(path("out/" + m.name)) == m.content) << m.name;
    }
}

TEST_F(VolumeRoundTripTest, VolumeNumbersPastNineHundredNinetyNine)
{
    // Over a thousand volumes of 100000 bytes: the digits wrap (volume 1000 is .000,
    // 1002 would land on .002), so the prompt handlers carry each volume off to its
    // own place and back, as disks would be swapped.
    const size_t chunksPerVolume = 6;   // raw chunks that fit below the reserve mark
    // Six chunks are 98304 bytes and a seventh would pass 100000, so 1003 times six chunks, stored
    // uncompressed, fill more than a thousand volumes.
    std::string content = textLike(1003 * chunksPerVolume * 16384, 3);
    std::string file = put("src/huge.bin", content);
    std::filesystem::create_directory(path("disks"));
    // Moves volume k from its three-digit name to one with the full number, so volume 1002 goes
    // from huge.002 to disks/1002 and cannot collide with volume 2.
    auto stash = [&](int64_t k) {
        std::filesystem::rename(path("huge." + volumeDigits(k)), path("disks/" + std::to_string(k)));
    };

    TBackupFile bf;
    bf.MaxSize = 100000;
    bf.CompressionLevel = clNone;
    int64_t written = 1;
    std::vector<uint16_t> packAsked;
    // When the handler runs, written is still the volume just finished. Volume 1 stays in place
    // because Restore starts from huge.hol; later ones are stashed before the count moves on.
    bf.OnNeedDisk = [&](TBackupFile&, uint16_t disk, bool& go) {
        packAsked.push_back(disk);
        if (written >= 2)
            stash(written);
        ++written;
        go = true;
    };
    ASSERT_TRUE(bf.Backup({file}, path("huge.hol")));
    // No further request follows the last volume, so it is stashed here, before Restore looks for
    // it.
    stash(written);
    // This also guards the indexing below: there is one request fewer than volumes, so more than
    // 1001 volumes give at least 1001 entries.
    ASSERT_GT(written, 1001);
    // The first request is for volume 2, so entry 998 is the one for volume 1000.
    EXPECT_EQ(packAsked[998], 1000);   // the full number, not its digits
    EXPECT_EQ(packAsked[999], 1001);

    int64_t reading = 1;
    std::vector<uint16_t> unpackAsked;
    // The reverse swap: the volume just read is deleted, then the next one is brought back under
    // its digits. A request past the last volume makes rename throw, as no such file is left in
    // disks.
    bf.OnNeedDisk = [&](TBackupFile&, uint16_t disk, bool& go) {
        unpackAsked.push_back(disk);
        if (reading >= 2)
            std::filesystem::remove(path("huge." + volumeDigits(reading)));
        ++reading;
        std::filesystem::rename(path("disks/" + std::to_string(reading)), path("huge." + volumeDigits(reading)));
        go = true;
    };
    ASSERT_TRUE(bf.Restore(path("huge.hol"), path("out")));
    // Equal counts mean that unpacking asked for each later volume once and stopped at the last.
    EXPECT_EQ(reading, written);
    EXPECT_EQ(unpackAsked[998], 0);   // the digits "000" as a number
    EXPECT_EQ(unpackAsked[999], 1);
    EXPECT_TRUE(readBytes(path("out/huge.bin")) == content);
}

} // namespace
} // namespace brov::archive::testing
