/*
 * Converts between time_t and the packed DOS form, and reads or sets a file's modification time
 * through that conversion. Both directions use the local time zone, so the same packed value can
 * mean another instant on a machine in another zone. The file functions pass conversion failures
 * on as kNoDosDateTime or false.
 */
#include "platform/files/DosDateTime.h"

#include <sys/stat.h>

namespace brov::files {

int32_t toDosDateTime(std::time_t time)
{
    std::tm local{};
    if (!localtime_r(&time, &local))
        return kNoDosDateTime;
    int year = local.tm_year + 1900;
    if (year < 1980 || year > 2107)
        return kNoDosDateTime;
    // 13:45:31 packs as 13, 45 and 15. Years from 2044 on set the top bit, so the signed result is
    // negative, yet it cannot equal -1, whose month field would be 15.
    uint32_t value = static_cast<uint32_t>(year - 1980) << 25
                     | static_cast<uint32_t>(local.tm_mon + 1) << 21
                     | static_cast<uint32_t>(local.tm_mday) << 16
                     | static_cast<uint32_t>(local.tm_hour) << 11
                     | static_cast<uint32_t>(local.tm_min) << 5
                     | static_cast<uint32_t>(local.tm_sec / 2);   // a leap second 60 gives 30, still 5 bits
    // Lowers 30 to 29, since fromDosDateTime() rejects a second above 58.
    if ((value & 0x1F) > 29)
        value = (value & ~0x1Fu) | 29;
    return static_cast<int32_t>(value);
}

std::optional<std::time_t> fromDosDateTime(int32_t dosDateTime)
{
    uint32_t v = static_cast<uint32_t>(dosDateTime);
    int year = static_cast<int>(v >> 25) + 1980;
    int month = static_cast<int>((v >> 21) & 0xF);
    int day = static_cast<int>((v >> 16) & 0x1F);
    int hour = static_cast<int>((v >> 11) & 0x1F);
    int minute = static_cast<int>((v >> 5) & 0x3F);
    int second = static_cast<int>(v & 0x1F) * 2;
    // mktime would silently turn month 13 or 30 February into a later date, so the fields are
    // checked before it is called.
    if (month < 1 || month > 12 || day < 1 || hour > 23 || minute > 59 || second > 58)
        return std::nullopt;
    // February is listed with 29 days and the leap rule is applied separately; 2100 is not a leap
    // year.
    static const int monthDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (day > monthDays[month - 1] || (month == 2 && day == 29 && !leap))
        return std::nullopt;
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;   // let the zone's rules say whether summer time applies
    std::time_t t = std::mktime(&local);
    // -1 also names the second before 1970, but years here start at 1980, so it can only mean
    // failure.
    if (t == static_cast<std::time_t>(-1))
        return std::nullopt;
    return t;
}

int32_t fileDosDateTime(const std::string& path)
{
    struct stat st {};
    // stat follows links, so a link gives the time of its target.
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode))
        return kNoDosDateTime;
    return toDosDateTime(st.st_mtim.tv_sec);
}

int32_t fdDosDateTime(int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return kNoDosDateTime;
    return toDosDateTime(st.st_mtim.tv_sec);
}

bool setFdDosDateTime(int fd, int32_t dosDateTime)
{
    // The value is decoded before the file is touched, so a bad one changes nothing.
    std::optional<std::time_t> t = fromDosDateTime(dosDateTime);
    if (!t)
        return false;
    struct timespec times[2];
    times[0].tv_sec = 0;
    times[0].tv_nsec = UTIME_OMIT;   // the access time stays as it is
    times[1].tv_sec = *t;
    times[1].tv_nsec = 0;
    return ::futimens(fd, times) == 0;
}

} // namespace brov::files
