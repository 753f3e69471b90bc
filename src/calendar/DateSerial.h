#pragma once
// Date serials: a day is a floating-point count of days since 30 December 1899
// (day 0), the form in which national-holiday formulas and the Easter Sunday
// placeholder carry dates. Every part of the calendar that turns a year, month
// and day into a serial or a weekday goes through this unit, so all of them
// accept the same years (1 to 9999 of the proleptic Gregorian calendar) and
// fail with the same text, "Invalid argument to date encode".

#include <cstdint>

namespace brov::calendar {

// Serial of 1 January of year 1: the first day that EncodeDate accepts.
constexpr int64_t kFirstSerialDay = -693593;
// Serial of 31 December 9999: the last one.
constexpr int64_t kLastSerialDay = 2958465;

// The serial of a date (a whole number). Raises brov::Error "Invalid argument to
// date encode" for a year outside 1 to 9999 or a day the month does not have.
double EncodeDate(int64_t year, int month, int day);
// The same without raising: false for a date that EncodeDate refuses.
bool TryEncodeDate(int64_t year, int month, int day, double& serial);

// A decoded day. Month and day 0 (and year 0) mean the serial is no date.
struct CivilDate {
    int year = 0;
    int month = 0;
    int day = 0;
    bool operator==(const CivilDate&) const = default;
};

// The day of a serial: the serial is taken to the nearest whole millisecond, then
// its whole-day part towards zero (so 0.75 is still day 0, 0.9999999999 is day 1).
// Days before 1 January of year 1, a non-finite serial and a whole-day part
// outside the 32-bit range (some 5.8 million years) are no date: {0, 0, 0}.
// Years after 9999 decode, by the proleptic Gregorian calendar.
CivilDate DecodeDate(double serial);

// 1 Monday ... 7 Sunday. Raises like EncodeDate.
int IsoWeekday(int64_t year, int month, int day);
// 1 Monday ... 7 Sunday of the whole day that DecodeDate takes from serial;
// 0 when the serial is no date.
int DayOfTheWeek(double serial);

} // namespace brov::calendar
