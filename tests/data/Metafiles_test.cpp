// The shipped pictures read as a strict player would read them: the headers
// agree with the records, every record lies inside the file, objects are
// created, selected and deleted in a sound order, and everything drawn lies
// in the box the picture declares, of the size it was made for.

#include "platform/files/Files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

const std::string kImages = BROV_PROGRAM_DIR "/images/";

std::string load(const std::string& name)
{
    // EXPECT is used because ASSERT needs a function that returns void. After a failed read the
    // test goes on to the caller's size check, which stops it if the bytes are too few.
    std::string bytes;
    EXPECT_TRUE(brov::files::readFile(kImages + name, bytes)) << kImages << name;
    return bytes;
}

uint16_t u16(const std::string& b, size_t at)
{
    // The low byte comes first. The uint8_t casts matter where char is signed: 0xD7 would
    // otherwise extend its sign into the high byte. Nothing checks the range here, so callers must
    // know that at + 1 lies inside the string.
    return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8);
}
int16_t i16(const std::string& b, size_t at) { return int16_t(u16(b, at)); }
// The low word comes first: bytes D7 CD C6 9A give 0x9AC6CDD7. The cast keeps the shift by 16 out
// of the sign bit of an int.
uint32_t u32(const std::string& b, size_t at) { return u16(b, at) | uint32_t(u16(b, at + 2)) << 16; }
int32_t i32(const std::string& b, size_t at) { return int32_t(u32(b, at)); }

// --- WMF -------------------------------------------------------------------

struct WmfCase {
    const char* file;
    double widthMm;
    double heightMm;
};

void PrintTo(const WmfCase& c, std::ostream* os) { *os << c.file; }

class WmfPicture : public testing::TestWithParam<WmfCase> {};

TEST_P(WmfPicture, IsASoundPlaceableMetafileOfItsSize)
{
    const WmfCase& want = GetParam();
    const std::string f = load(want.file);
    // 22 bytes of placeable header, 18 of metafile header and 6 for the shortest record. The reads
    // at fixed offsets below rely on this.
    ASSERT_GE(f.size(), 22u + 18u + 6u);

    // Placeable header.
    EXPECT_EQ(u32(f, 0), 0x9AC6CDD7u);
    EXPECT_EQ(u16(f, 4), 0u);
    // The checksum is the XOR of the ten words before it.
    uint16_t checksum = 0;
    for (size_t i = 0; i < 20; i += 2)
        checksum ^= u16(f, i);
    EXPECT_EQ(u16(f, 20), checksum) << "checksum";
    const int16_t left = i16(f, 6), top = i16(f, 8), right = i16(f, 10), bottom = i16(f, 12);
    const uint16_t inch = u16(f, 14);
    ASSERT_GT(inch, 0);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(top, 0);
    // inch is the number of units per inch. With 1440 of them, for example, a width of 1474 units
    // is 26.0 mm.
    EXPECT_NEAR((right - left) * 25.4 / inch, want.widthMm, 0.1);
    EXPECT_NEAR((bottom - top) * 25.4 / inch, want.heightMm, 0.1);

    // Metafile header.
    const size_t h = 22;
    EXPECT_EQ(u16(f, h), 1u);       // in memory
    EXPECT_EQ(u16(f, h + 2), 9u);   // header words
    EXPECT_EQ(u16(f, h + 4), 0x300u);
    // The field counts 16-bit words and leaves out the placeable header, hence the factor 2 and
    // the 22 bytes taken off.
    EXPECT_EQ(size_t(u32(f, h + 6)) * 2, f.size() - 22) << "file size in words";
    const uint16_t objectsDeclared = u16(f, h + 10);
    const uint32_t maxRecordDeclared = u32(f, h + 12);

    // One entry for each slot of the object table, true while the slot holds an object. The vector
    // never shrinks, so its size ends as the largest number of slots needed.
    std::vector<bool> live;
    std::map<uint16_t, bool> isPen; // kind of each live object
    constexpr int kNone = -1;
    int pen = kNone, brush = kNone; // selected objects
    uint32_t maxRecord = 0;
    size_t drawn = 0;
    bool sawEof = false, sawExtent = false;
    size_t at = h + 18;
    while (at < f.size()) {
        ASSERT_FALSE(sawEof) << "records after the end record";
        ASSERT_LE(at + 6, f.size());
        const uint32_t words = u32(f, at);
        const uint16_t function = u16(f, at + 4);
        // The size includes the record's own three header words. A smaller value would make params
        // wrap around, and 0 would keep the loop on the same record for ever.
        ASSERT_GE(words, 3u) << "record at " << at;
        ASSERT_LE(at + size_t(words) * 2, f.size()) << "record at " << at << " runs past the file";
        maxRecord = std::max(maxRecord, words);
        const size_t p = at + 6;
        const size_t params = words - 3;
        // EXPECT fits here, since an ASSERT would leave only the lambda and not the test. Points
        // on the edge of the box count as inside.
        auto inBox = [&](int16_t x, int16_t y) {
            EXPECT_TRUE(x >= left && x <= right && y >= top && y <= bottom)
                << "point (" << x << ", " << y << ") outside the picture, record at " << at;
        };
        switch (function) {
        case 0x0000:
            EXPECT_EQ(words, 3u);
            sawEof = true;
            break;
        case 0x020C: // window extent, y before x
            ASSERT_EQ(params, 2u);
            EXPECT_EQ(i16(f, p), bottom - top);
            EXPECT_EQ(i16(f, p + 2), right - left);
            sawExtent = true;
            break;
        case 0x02FA:   // pen
        case 0x02FC: { // brush
            // WMF creation records carry no index; the object takes the lowest free slot. With
            // slots 0 to 2 in use and 1 deleted, the next object becomes number 1, and later
            // records refer to it so.
            const size_t slot = size_t(std::find(live.begin(), live.end(), false) - live.begin());
            if (slot == live.size())
                live.push_back(false);
            live[slot] = true;
            isPen[uint16_t(slot)] = function == 0x02FA;
            break;
        }
        case 0x012D: { // select
            const uint16_t index = u16(f, p);
            ASSERT_TRUE(index < live.size() && live[index]) << "selects no object, record at " << at;
            (isPen[index] ? pen : brush) = index;
            break;
        }
        case 0x01F0: { // delete
            const uint16_t index = u16(f, p);
            ASSERT_TRUE(index < live.size() && live[index]) << "deletes no object, record at " << at;
            // Another object of the same kind must be selected before this one may go.
            EXPECT_TRUE(pen != int(index) && brush != int(index)) << "deletes a selected object, record at " << at;
            live[index] = false;
            break;
        }
        case 0x0324:   // polygon
        case 0x0325: { // polyline
            const uint16_t n = u16(f, p);
            // One word for the count and two for each point: a triangle has 7 parameter words.
            ASSERT_EQ(params, 1u + 2u * n) << "point count disagrees with record size at " << at;
            EXPECT_GE(n, function == 0x0324 ? 3 : 2);
            for (uint16_t i = 0; i < n; ++i)
                inBox(i16(f, p + 2 + 4 * i), i16(f, p + 4 + 4 * i));
            ++drawn;
            break;
        }
        case 0x0418: // ellipse: bottom, right, top, left
            ASSERT_EQ(params, 4u);
            // Two opposite corners inside the box put the whole ellipse inside it.
            inBox(i16(f, p + 6), i16(f, p + 4));
            inBox(i16(f, p + 2), i16(f, p));
            ++drawn;
            break;
        default:
            break;
        }
        at += size_t(words) * 2;
    }
    EXPECT_TRUE(sawEof);
    EXPECT_TRUE(sawExtent);
    EXPECT_EQ(maxRecordDeclared, maxRecord);
    // A larger table than needed is allowed, a smaller one is not.
    EXPECT_GE(objectsDeclared, live.size());
    EXPECT_GT(drawn, 10u);
    EXPECT_TRUE(pen != kNone && brush != kNone) << "draws without pen and brush of its own";
}

INSTANTIATE_TEST_SUITE_P(Shipped, WmfPicture,
                         testing::Values(WmfCase{"band_music.wmf", 26, 209}, WmfCase{"flower.wmf", 24, 30}),
                         [](const auto& info) { return std::string(info.index == 0 ? "Band" : "Flower"); });

// --- EMF -------------------------------------------------------------------

TEST(EmfPicture, RoseIsASoundEnhancedMetafileOfItsSize)
{
    const std::string f = load("bv_rose.emf");
    // 108 bytes of header and 20 of end record, enough for the fixed offsets read below.
    ASSERT_GE(f.size(), 108u + 20u);
    ASSERT_EQ(u32(f, 0), 1u) << "starts with the header record";
    const uint32_t headerSize = u32(f, 4);
    ASSERT_GE(headerSize, 88u);
    const int32_t bl = i32(f, 8), bt = i32(f, 12), br = i32(f, 16), bb = i32(f, 20);
    const int32_t fl = i32(f, 24), ft = i32(f, 28), fr = i32(f, 32), fb = i32(f, 36);
    EXPECT_EQ(u32(f, 40), 0x464D4520u);
    EXPECT_EQ(u32(f, 48), f.size()) << "file size";
    const uint32_t recordsDeclared = u32(f, 52);
    const uint16_t handlesDeclared = u16(f, 56);
    const uint32_t descriptionChars = u32(f, 60), descriptionAt = u32(f, 64);
    // The description is optional. Its length counts characters of two bytes each, and its offset
    // starts from the beginning of the record.
    if (descriptionChars) {
        EXPECT_LE(descriptionAt + 2 * descriptionChars, headerSize) << "description inside the header";
    }
    const int32_t devX = i32(f, 72), devY = i32(f, 76), mmX = i32(f, 80), mmY = i32(f, 84);
    ASSERT_GT(devX, 0);
    ASSERT_GT(mmX, 0);

    // The frame gives the size in 0.01 mm; the bounds, in reference-device
    // pixels, must name the same area.
    EXPECT_NEAR((fr - fl + 1) / 100.0, 18, 0.1);
    EXPECT_NEAR((fb - ft + 1) / 100.0, 22, 0.1);
    // mmX / devX is the width of one pixel in millimetres. On a device of 1920 pixels and 320 mm,
    // 108 pixels make 18 mm. Both rectangles include their last unit, hence the + 1.
    EXPECT_NEAR((br - bl + 1) * double(mmX) / devX, (fr - fl + 1) / 100.0, 0.2);
    EXPECT_NEAR((bb - bt + 1) * double(mmY) / devY, (fb - ft + 1) / 100.0, 0.2);

    std::set<uint32_t> live;
    std::map<uint32_t, bool> isPen;
    constexpr int64_t kNone = -1;
    // 64 bits wide, so that -1 can't equal any 32-bit handle.
    int64_t pen = kNone, brush = kNone; // selected objects of ours
    uint32_t records = 0, highestHandle = 0;
    size_t drawn = 0;
    bool sawEof = false;
    // The walk starts at 0 because the EMF header is itself a record and belongs to the declared
    // count.
    size_t at = 0;
    while (at < f.size()) {
        ASSERT_FALSE(sawEof) << "records after the end record";
        ASSERT_LE(at + 8, f.size());
        const uint32_t type = u32(f, at), size = u32(f, at + 4);
        // Type and size alone take 8 bytes, and a size of 0 would never move the loop on.
        ASSERT_GE(size, 8u) << "record at " << at;
        ASSERT_EQ(size % 4, 0u) << "record at " << at;
        ASSERT_LE(at + size, f.size()) << "record at " << at << " runs past the file";
        ++records;
        const size_t p = at + 8;
        switch (type) {
        case 14: // end
            EXPECT_EQ(size, 20u);
            EXPECT_EQ(u32(f, at + size - 4), size) << "size repeated at the end";
            sawEof = true;
            break;
        case 38:   // pen
        case 39:   // brush
        case 95: { // extended pen
            // Unlike in WMF, the record itself names the handle, so a handle may be used again
            // only after its deletion.
            const uint32_t h = u32(f, p);
            EXPECT_NE(h, 0u) << "handle 0 is the metafile's own";
            EXPECT_FALSE(live.count(h)) << "handle " << h << " created twice";
            live.insert(h);
            isPen[h] = type != 39;
            highestHandle = std::max(highestHandle, h);
            break;
        }
        case 37: { // select
            const uint32_t h = u32(f, p);
            // The high bit marks a stock object, which no record creates. Selecting one releases
            // the picture's own object of that kind, so that it can be deleted: 0x80000005 clears
            // brush and 0x80000007 clears pen.
            if (h & 0x80000000u) {
                const uint32_t stock = h & 0x7FFFFFFFu;
                if (stock <= 5) // WHITE_BRUSH .. NULL_BRUSH
                    brush = kNone;
                else if (stock <= 8) // WHITE_PEN .. NULL_PEN
                    pen = kNone;
            } else {
                ASSERT_TRUE(live.count(h)) << "selects no object, record at " << at;
                (isPen[h] ? pen : brush) = h;
            }
            break;
        }
        case 40: { // delete
            const uint32_t h = u32(f, p);
            ASSERT_TRUE(live.count(h)) << "deletes no object, record at " << at;
            EXPECT_TRUE(pen != int64_t(h) && brush != int64_t(h)) << "deletes a selected object, record at " << at;
            live.erase(h);
            break;
        }
        case 86:   // polygon
        case 87: { // polyline
            const int32_t l = i32(f, p), t = i32(f, p + 4), r = i32(f, p + 8), b = i32(f, p + 12);
            const uint32_t n = u32(f, p + 16);
            // 8 bytes of type and size, 16 of bounds, 4 of count, then 4 for each point: five
            // points make 48 bytes.
            ASSERT_EQ(size, 8 + 20 + 4 * n) << "point count disagrees with record size at " << at;
            for (uint32_t i = 0; i < n; ++i) {
                const int16_t x = i16(f, p + 20 + 4 * i), y = i16(f, p + 22 + 4 * i);
                EXPECT_TRUE(x >= l && x <= r && y >= t && y <= b) << "point outside its record's bounds at " << at;
                // The header's bounds include their last pixel, so a right or bottom edge may lie
                // one unit further: with br = 107, x may be 108.
                EXPECT_TRUE(x >= bl && x <= br + 1 && y >= bt && y <= bb + 1) << "point outside the picture at " << at;
            }
            ++drawn;
            break;
        }
        case 42: // ellipse
            EXPECT_TRUE(i32(f, p) >= bl && i32(f, p + 8) <= br + 1 && i32(f, p + 4) >= bt && i32(f, p + 12) <= bb + 1);
            ++drawn;
            break;
        // Other record types are checked only for their size and place in the file, and still
        // count as records.
        default:
            break;
        }
        at += size;
    }
    EXPECT_TRUE(sawEof);
    EXPECT_EQ(records, recordsDeclared);
    // The table also has an entry for handle 0, so a highest handle of 5 needs at least 6 entries.
    EXPECT_GT(handlesDeclared, highestHandle) << "handle table too small";
    EXPECT_TRUE(live.empty()) << "objects left undeleted";
    EXPECT_GT(drawn, 10u);
}

} // namespace
