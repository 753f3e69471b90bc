#pragma once
// The fixed parts of the archive container: sizes, record names, the section
// signature, volume names, and how member names turn into the 8-bit text that the
// archive stores and back. Integers are 32-bit little-endian, texts are a length
// and their bytes.

#include <cstdint>
#include <string>
#include <string_view>

namespace brov::archive {

// Members are cut into chunks of this size; every chunk is one block, and no block
// payload is longer.
constexpr int32_t kChunkSize = 16384;
// A new block is begun only while the volume holds fewer than MaxSize minus this.
constexpr int32_t kVolumeReserve = kChunkSize + 100;
// The smallest MaxSize (other than 0) under which every new volume takes a block:
// a continuation volume already holds its 4-byte signature before its first block.
constexpr int32_t kSmallestMaxSize = kVolumeReserve + 4 + 1;

constexpr std::string_view kSectionSignature{"EC2\0", 4};
constexpr std::string_view kNextDisk = "NEXT:DISK";
constexpr std::string_view kFileList = "FILE:LIST";

// The texts that reading an archive raises, the unpacking's and hol list's alike.
constexpr const char* kCannotOpenFile = "Cannot open file %s";
constexpr const char* kStreamReadError = "Stream read error";
constexpr const char* kInvalidArchiveType = "Invalid archive type";
constexpr const char* kArchiveReadError = "Błąd odczytu archiwum";

// Names longer than this are taken for damage: no file system names a file so long,
// and reading one would mean a huge allocation.
constexpr int32_t kLongestName = 65536;

// The three digits of volume k: the last three decimal digits, leading zeros kept.
std::string volumeDigits(int64_t k);
// The file of volume k (k >= 2): the archive name with its extension replaced by
// "." and the digits, or those appended when it has none.
std::string volumeFileName(const std::string& archiveName, int64_t k);

// Whether a record whose name begins with NEXT:DISK names volume k as the next
// one: the three characters after NEXT:DISK are k's digits. A writer numbers its
// volumes one after the other, so any other number is damage, and following it
// could go round the same files for ever.
bool namesVolume(std::string_view nextDiskRecord, int64_t k);

// The stored form of a path (text::encodeName): Windows-1250 when every character
// fits and the bytes do not read as UTF-8 (so archives stay readable by earlier
// versions), otherwise UTF-8 as it is; bytes that are not UTF-8 at all (a name the
// file system holds in some other code) go in unchanged.
std::string encodeMemberName(std::string_view path);
// Read back by the rules of every 8-bit file of the system: UTF-8 when the bytes are
// UTF-8 holding a multi-byte sequence (or begin with its byte-order mark), else
// Windows-1250.
std::string decodeMemberName(std::string_view stored);

void putInt32(std::string& out, int32_t value);
int32_t getInt32(const unsigned char* bytes);

} // namespace brov::archive
