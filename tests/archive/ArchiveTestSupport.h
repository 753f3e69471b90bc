#pragma once
// Shared by the archive tests: a scratch folder per test, file helpers, archives
// built byte by byte (so tests check the component against the format, not against
// itself), and a reader that takes a written archive apart into its records.

#include "archive/backup.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace brov::archive::testing {

std::string readBytes(const std::string& path);
void writeBytes(const std::string& path, const std::string& bytes);
// Text-like bytes that deflate shrinks, and bytes it cannot shrink.
std::string textLike(size_t n, unsigned seed = 1);
std::string noise(size_t n, unsigned seed = 1);
// Sets a file's last-write time to a local time.
void setLocalMtime(const std::string& path, int year, int month, int day, int hour, int minute, int second);
int32_t dosStamp(int year, int month, int day, int hour, int minute, int second);

std::string le32(int32_t v);
std::string zlibStream(const std::string& data, int level = 1);

// An archive written by hand.
struct ArchiveBuilder {
    std::string bytes;
    ArchiveBuilder& header(const std::string& title, int32_t total, int32_t count);
    ArchiveBuilder& name(const std::string& name);          // length and text
    ArchiveBuilder& stamp(int32_t dosDateTime);
    ArchiveBuilder& signature();
    ArchiveBuilder& rawBlock(const std::string& chunk);      // n = -size
    ArchiveBuilder& zlibBlock(const std::string& chunk);     // n = stream length
    ArchiveBuilder& block(int32_t n, const std::string& payload);
    ArchiveBuilder& terminator();
    ArchiveBuilder& int32(int32_t v);
    // A whole member: name, stamp, signature, blocks of the content, terminator.
    ArchiveBuilder& member(const std::string& name, const std::string& content, int32_t dosDateTime = 0x52A63000);
    ArchiveBuilder& end();
    void save(const std::string& path) const { writeBytes(path, bytes); }
};

// A written archive taken apart: offsets are checked as it goes, so a parse that
// succeeds is one that the format allows.
struct ParsedBlock {
    int32_t n = 0;
    std::string payload;
};
struct ParsedRecord {
    std::string name;
    int32_t stamp = 0;
    std::vector<std::vector<ParsedBlock>> sections;   // one per volume it spans
};
struct ParsedArchive {
    std::string title;
    int32_t totalSize = 0;
    int32_t fileCount = 0;
    std::vector<ParsedRecord> records;
    std::vector<std::string> volumeEnds;   // "NEXT:DISK002", ...
    bool ended = false;                    // the archive end was reached
    std::string problem;                   // empty when the bytes followed the format
};
// volumes: the bytes of volume 1, 2, ...
ParsedArchive parseArchive(const std::vector<std::string>& volumes);
// The member's bytes decoded from its blocks.
std::string decodedContent(const ParsedRecord& record);

// A folder of its own under the system's temporary folder, removed afterwards; the
// toolkit of the component is set to do nothing and put back.
class ArchiveTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    std::string path(const std::string& relative) const { return dir + "/" + relative; }
    std::string put(const std::string& relative, const std::string& bytes);

    std::string dir;
    std::vector<std::pair<int32_t, std::string>> errors;   // what OnError saw
    // Attaches OnError to `errors`.
    void watchErrors(TBackupFile& bf);
};

} // namespace brov::archive::testing
