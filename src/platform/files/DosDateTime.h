#pragma once
// Last-write times in the DOS date-time form that archives store: bits 31-25 year
// minus 1980, 24-21 month, 20-16 day, 15-11 hour, 10-5 minute, 4-0 seconds / 2, in
// local time, compared as signed 32-bit numbers. -1 stands for a time that the form
// cannot hold (before 1980, after 2107) or a file that has none.

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

namespace brov::files {

constexpr int32_t kNoDosDateTime = -1;

// Odd seconds round down, as the form keeps two-second steps.
int32_t toDosDateTime(std::time_t time);
// nullopt for a value whose fields name no real local time (month 13, 30 February,
// minute 60, -1, ...).
std::optional<std::time_t> fromDosDateTime(int32_t dosDateTime);

// The last-write time of a file (a folder does not count): -1 when it is missing.
int32_t fileDosDateTime(const std::string& path);
int32_t fdDosDateTime(int fd);
// False for an invalid value or a file that refuses it; the file is left as it was.
bool setFdDosDateTime(int fd, int32_t dosDateTime);

} // namespace brov::files
