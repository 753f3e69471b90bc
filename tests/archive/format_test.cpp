// The bytes that Backup writes, checked against the container layout built by hand
// and against zlib itself (a fresh stream per chunk).

#include "ArchiveTestSupport.h"

#include "archive/ArchiveFormat.h"
#include "platform/text/Text.h"

#include <cstdlib>
#include <filesystem>

namespace brov::archive::testing {
namespace {

class FormatTest : public ArchiveTest {};

TEST_F(FormatTest, EmptyFileListGivesHeaderAndArchiveEndOnly)
{
    TBackupFile bf;
    ASSERT_TRUE(bf.Backup({}, path("empty.hol")));
    // Sixteen zero bytes are four 32-bit fields: title length, total size, file count and the zero
    // that ends the archive.
    EXPECT_EQ(readBytes(path("empty.hol")), std::string(16, '\0'));
}

TEST_F(FormatTest, TitleIsStoredInWindows1250)
{
    TBackupFile bf;
    bf.BackupTitle = "Mój motyw";
    ASSERT_TRUE(bf.Backup({}, path("t.hol")));
    // The length field counts stored bytes: "ó" is two bytes in UTF-8 but the single byte F3 in
    // Windows-1250, so the title goes in with length 9 although the source string has 10 bytes.
    EXPECT_EQ(readBytes(path("t.hol")), le32(9) + "M\xF3j motyw" + le32(0) + le32(0) + le32(0));
}

TEST_F(FormatTest, EmptyMemberIsNameStampSignatureAndTerminator)
{
    std::string file = put("a/empty.ini", "");
    setLocalMtime(file, 2021, 5, 6, 7, 8, 10);
    TBackupFile bf;
    ASSERT_TRUE(bf.Backup({file}, path("e.hol")));
    // No block is written for a member without data, so the terminator follows the signature at
    // once. The last zero ends the archive. The signature string is given its length of 4 because
    // the constructor without a length would stop at the NUL.
    std::string expected = le32(0) + le32(0) + le32(1)   // title, total size, file count
                           + le32(static_cast<int32_t>(file.size())) + file + le32(dosStamp(2021, 5, 6, 7, 8, 10))
                           + std::string("EC2\0", 4) + le32(0) + le32(0);
    EXPECT_EQ(readBytes(path("e.hol")), expected);
}

TEST_F(FormatTest, OddSecondsRoundDownInTheStamp)
{
    std::string file = put("odd.txt", "x");
    // A DOS stamp holds seconds halved in five bits: 59 becomes 29 and reads back as 58.
    setLocalMtime(file, 1999, 12, 31, 23, 59, 59);
    TBackupFile bf;
    ASSERT_TRUE(bf.Backup({file}, path("o.hol")));
    ParsedArchive a = parseArchive({readBytes(path("o.hol"))});
    ASSERT_EQ(a.records.size(), 1u);
    EXPECT_EQ(a.records[0].stamp, dosStamp(1999, 12, 31, 23, 59, 58));
}

struct ChunkCase {
    const char* what;
    size_t size;
    bool incompressible;
    TCompressionLevel level;
    // Expected blocks: > 0 a stream, < 0 raw of that many bytes.
    std::vector<int> kinds;
};

class ChunkingTest : public FormatTest, public ::testing::WithParamInterface<ChunkCase> {};

TEST_P(ChunkingTest, BlocksFollowTheChunks)
{
    const ChunkCase& c = GetParam();
    std::string content = c.incompressible ? noise(c.size) : textLike(c.size);
    std::string file = put("m.bin", content);
    TBackupFile bf;
    bf.CompressionLevel = c.level;
    ASSERT_TRUE(bf.Backup({file}, path("c.hol")));
    ParsedArchive a = parseArchive({readBytes(path("c.hol"))});
    ASSERT_EQ(a.problem, "");
    ASSERT_TRUE(a.ended);
    ASSERT_EQ(a.records.size(), 1u);
    const auto& blocks = a.records[0].sections.at(0);
    // This must stop the test on a mismatch, since the loop below indexes kinds with the block
    // number. A file of n bytes needs n / 16384 blocks, rounded up; an empty one has none.
    ASSERT_EQ(blocks.size(), c.kinds.size());
    // Indexed by the value of the TCompressionLevel enumerator, so the order here has to follow
    // the enum. In zlib's terms 0 stores, 1 is fastest, -1 is the default and 9 is best.
    static const int zlibLevels[] = {1, 0, -1, 9};
    for (size_t i = 0; i < blocks.size(); ++i) {
        // substr shortens the last chunk by itself: for 16385 bytes block 1 is the single byte at
        // offset 16384.
        std::string chunk = content.substr(i * 16384, 16384);
        // Only the sign of the entry is read. The length expected of a raw block is that of the
        // chunk, so -1 stands for a raw block of any size.
        if (c.kinds[i] < 0) {
            EXPECT_EQ(blocks[i].n, -static_cast<int32_t>(chunk.size())) << "block " << i;
            EXPECT_EQ(blocks[i].payload, chunk) << "block " << i;
        } else {
            // Exactly the bytes of a fresh zlib stream at the archive's level.
            EXPECT_EQ(blocks[i].payload, zlibStream(chunk, zlibLevels[c.level])) << "block " << i;
            EXPECT_EQ(blocks[i].n, static_cast<int32_t>(blocks[i].payload.size()));
        }
    }
    EXPECT_TRUE(decodedContent(a.records[0]) == content);
    // The header's total counts the bytes before compression, whatever form the blocks take.
    EXPECT_EQ(a.totalSize, static_cast<int32_t>(c.size));
}

// The number of kinds follows from the size: 5 * 16384 + 77 gives five full chunks and a tail of
// 77 bytes, so six blocks; 40000 is two full chunks and 7232 bytes, so three. Each name becomes
// part of a test name and must be unique, with letters and digits only.
INSTANTIATE_TEST_SUITE_P(
    Sizes, ChunkingTest,
    ::testing::Values(
        ChunkCase{"Empty", 0, false, clFastest, {}},
        ChunkCase{"OneByte", 1, false, clFastest, {1}},
        ChunkCase{"OneShortOfAChunk", 16383, false, clFastest, {1}},
        ChunkCase{"ExactlyAChunk", 16384, false, clFastest, {1}},
        ChunkCase{"AChunkAndOneByte", 16385, false, clFastest, {1, 1}},
        ChunkCase{"FiveChunks", 5 * 16384 + 77, false, clMax, {1, 1, 1, 1, 1, 1}},
        ChunkCase{"DefaultLevel", 40000, false, clDefault, {1, 1, 1}},
        ChunkCase{"IncompressibleChunkIsRaw", 16384, true, clFastest, {-1}},
        // A short chunk, even of noise, fits as a (stored) stream in the 16384-byte area.
        ChunkCase{"IncompressibleShortTailIsAStream", 16384 + 500, true, clFastest, {-1, 1}},
        ChunkCase{"LevelNoneFullChunkRawTailStream", 16384 + 3616, false, clNone, {-1, 1}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(FormatTest, LevelNoneTailStreamIsLongerThanItsChunk)
{
    // At level 0 zlib stores the data and adds at least 11 bytes: a 2-byte header, a 5-byte block
    // header and a 4-byte checksum. A full chunk then no longer fits in 16384 bytes and goes raw,
    // while the tail of 3616 bytes fits and stays a stream, though longer than its data.
    std::string content = textLike(16384 + 3616);
    std::string file = put("m.bin", content);
    TBackupFile bf;
    bf.CompressionLevel = clNone;
    ASSERT_TRUE(bf.Backup({file}, path("c.hol")));
    ParsedArchive a = parseArchive({readBytes(path("c.hol"))});
    ASSERT_EQ(a.records.at(0).sections.at(0).size(), 2u);
    EXPECT_EQ(a.records[0].sections[0][0].n, -16384);
    EXPECT_GT(a.records[0].sections[0][1].n, 3616);
}

TEST_F(FormatTest, VolumesSplitBeforeABlockOnceTheReserveIsReached)
{
    std::string content = noise(300000);
    std::string file = put("big.bin", content);
    std::vector<uint16_t> asked;
    TBackupFile bf;
    bf.MaxSize = 100000;
    // The handler is asked once before each further volume, with that volume's number, and its go
    // flag lets packing carry on.
    bf.OnNeedDisk = [&](TBackupFile&, uint16_t disk, bool& go) {
        asked.push_back(disk);
        go = true;
    };
    ASSERT_TRUE(bf.Backup({file}, path("theme.hol")));

    std::vector<std::string> volumes{readBytes(path("theme.hol"))};
    for (int k = 2; std::filesystem::exists(path("theme.00" + std::to_string(k))); ++k)
        volumes.push_back(readBytes(path("theme.00" + std::to_string(k))));
    // A raw block takes 4 + 16384 = 16388 bytes. Volume 2 starts with 4 bytes of signature; five
    // blocks bring it to 81944, still under the mark of 83516, so a sixth is written and it
    // reaches 98332. The 300000 bytes make 18 full blocks and a tail, which spread over the
    // volumes as 6, 6, 6 and 1.
    ASSERT_EQ(volumes.size(), 4u);
    EXPECT_EQ(asked, (std::vector<uint16_t>{2, 3, 4}));

    ParsedArchive a = parseArchive(volumes);
    ASSERT_EQ(a.problem, "");
    ASSERT_TRUE(a.ended);
    EXPECT_EQ(a.volumeEnds, (std::vector<std::string>{"NEXT:DISK002", "NEXT:DISK003", "NEXT:DISK004"}));
    ASSERT_EQ(a.records.size(), 1u);
    // A member split over volumes stays one record; each volume adds one section with its own
    // signature and terminator.
    EXPECT_EQ(a.records[0].sections.size(), 4u);
    EXPECT_TRUE(decodedContent(a.records[0]) == content);

    // The reserve is one full chunk of 16384 bytes plus 100, enough for a last raw block, its
    // length field, the terminator and the continuation record.
    const int64_t reserveMark = 100000 - 16484;
    for (size_t v = 0; v + 1 < volumes.size(); ++v) {
        // A volume ends: ... last block, terminator, the 16-byte continuation record.
        EXPECT_EQ(volumes[v].substr(volumes[v].size() - 16), le32(12) + "NEXT:DISK00" + std::to_string(v + 2));
        // Going back from the end of the volume, 16 bytes are the continuation record and 4 the
        // terminator; the next step back takes off the block's payload and its 4-byte length. The
        // last block has to start below the mark and end at or above it.
        int64_t afterLastBlock = static_cast<int64_t>(volumes[v].size()) - 16 - 4;
        const ParsedBlock& last = a.records[0].sections[v].back();
        int64_t beforeLastBlock = afterLastBlock - 4 - static_cast<int64_t>(last.payload.size());
        EXPECT_LT(beforeLastBlock, reserveMark) << "volume " << v + 1;
        EXPECT_GE(afterLastBlock, reserveMark) << "volume " << v + 1;
    }
    // A continuation volume has no header and no member name; it opens with the signature of the
    // next section.
    for (size_t v = 1; v < volumes.size(); ++v)
        EXPECT_EQ(volumes[v].substr(0, 4), std::string("EC2\0", 4));
}

TEST_F(FormatTest, IdListIsTheFirstRecordAndNotCounted)
{
    std::string a = put("a.txt", "alpha");
    std::string b = put("b.txt", textLike(20000));
    setLocalMtime(a, 2020, 1, 2, 3, 4, 6);
    setLocalMtime(b, 2019, 7, 8, 9, 10, 12);
    std::string tmp = path("tmp");
    std::filesystem::create_directory(tmp);
    ::setenv("TMPDIR", tmp.c_str(), 1);
    TBackupFile bf;
    bf.SaveFileID = true;
    // The result is checked only after TMPDIR is unset, because a failing ASSERT returns at once
    // and would leave the variable set for later tests.
    bool ok = bf.Backup({a, b}, path("id.hol"));
    ::unsetenv("TMPDIR");
    ASSERT_TRUE(ok);

    ParsedArchive p = parseArchive({readBytes(path("id.hol"))});
    ASSERT_EQ(p.problem, "");
    ASSERT_EQ(p.records.size(), 3u);
    EXPECT_EQ(p.records[0].name, "FILE:LIST");
    // Each line is the path, a Tab, the stamp in decimal, "=", the size in bytes and CR LF.
    std::string expected = a + "\t" + std::to_string(dosStamp(2020, 1, 2, 3, 4, 6)) + "=5\r\n" + b + "\t"
                           + std::to_string(dosStamp(2019, 7, 8, 9, 10, 12)) + "=20000\r\n";
    EXPECT_EQ(decodedContent(p.records[0]), expected);
    EXPECT_EQ(p.fileCount, 2);
    // The list is left out of the file count, but its own length is part of the total size.
    EXPECT_EQ(p.totalSize, static_cast<int32_t>(5 + 20000 + expected.size()));
    EXPECT_TRUE(std::filesystem::is_empty(tmp)) << "the temporary ID file stays behind";
}

struct NameCase {
    const char* what;
    std::string path;
    std::string stored;
};

class MemberNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(MemberNameTest, StoredFormAndBack)
{
    const NameCase& c = GetParam();
    EXPECT_EQ(encodeMemberName(c.path), c.stored);
    // Bytes that are not UTF-8 are stored unchanged, and what decoding makes of them is not
    // checked here.
    if (text::isValidUtf8(c.path)) {
        EXPECT_EQ(decodeMemberName(c.stored), c.path);
    }
}

// "ÓŁ" would be D3 A3 in Windows-1250, which is also valid UTF-8 for U+04E3, so a reader could not
// tell the two apart and the name stays in UTF-8. "ŚÓŁ" would be 8C D3 A3; the leading 8C cannot
// start a UTF-8 character, so Windows-1250 is unambiguous there. The literal is split before "d"
// because the hex escape would otherwise swallow that letter.
INSTANTIATE_TEST_SUITE_P(
    Names, MemberNameTest,
    ::testing::Values(NameCase{"Ascii", "/home/ann/temp/holidays.ini", "/home/ann/temp/holidays.ini"},
                      NameCase{"PolishFitsWindows1250", "/home/ann/zażółć.bmp", "/home/ann/za\xBF\xF3\xB3\xE6.bmp"},
                      NameCase{"OutsideWindows1250StaysUtf8", "/home/ann/日本.png", "/home/ann/日本.png"},
                      // In Windows-1250 these would be valid UTF-8 ("ÓŁ" one Cyrillic letter).
                      NameCase{"PairLookingLikeUtf8StaysUtf8", "/home/ann/STÓŁ.jpg", "/home/ann/STÓŁ.jpg"},
                      NameCase{"OtherPairStaysUtf8", "/home/ann/ÓŚMY.bmp", "/home/ann/ÓŚMY.bmp"},
                      NameCase{"PairAmongOtherLettersFitsWindows1250", "/home/ann/Łódź ŚÓŁ.bmp",
                               "/home/ann/\xA3\xF3" "d\x9F \x8C\xD3\xA3.bmp"},
                      NameCase{"NotUtf8GoesAsItIs", "/home/ann/\xE9t\xE9.txt", "/home/ann/\xE9t\xE9.txt"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(VolumeNames, DigitsAndFileNames)
{
    // The extension is the volume number modulo 1000 in three digits, so 1000 gives 000 and 1001
    // gives 001; volume 1002 would meet volume 2's name again. Only a dot after the last slash
    // starts an extension.
    struct Case {
        std::string archive;
        int64_t volume;
        std::string file;
    } cases[] = {
        {"/x/theme.hol", 2, "/x/theme.002"},
        {"/x/theme.hol", 10, "/x/theme.010"},
        {"/x/theme.hol", 999, "/x/theme.999"},
        {"/x/theme.hol", 1000, "/x/theme.000"},
        {"/x/theme.hol", 1001, "/x/theme.001"},
        {"/x/theme", 3, "/x/theme.003"},
        {"/x.d/theme", 2, "/x.d/theme.002"},
        {"/x/a.b.hol", 2, "/x/a.b.002"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(volumeFileName(c.archive, c.volume), c.file) << c.archive << " " << c.volume;
}

} // namespace
} // namespace brov::archive::testing
