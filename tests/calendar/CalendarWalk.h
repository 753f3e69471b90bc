#pragma once
// A day-by-day walk through the proleptic Gregorian calendar with its own month
// lengths and its own week counting, as an oracle that shares no code with the
// date units it checks.

#include <cstdint>

namespace brov::calendar::testing {

struct WalkDate {
    int64_t year = 1;
    int month = 1;
    int day = 1;
};

inline int walkMonthLength(int64_t year, int month)
{
    static constexpr int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : lengths[month - 1];
}

inline void walkNextDay(WalkDate& d)
{
    if (++d.day > walkMonthLength(d.year, d.month)) {
        d.day = 1;
        if (++d.month > 12) {
            d.month = 1;
            ++d.year;
        }
    }
}

// Starts on 1 January of year 1, a Monday: 1 January 2001 was a Monday, and the
// 2000 Gregorian years before it are 730485 days, exactly 104355 weeks.
class CalendarWalk {
public:
    const WalkDate& date() const { return today_; }
    int weekday() const { return weekday_; }      // 1 Monday ... 7 Sunday
    int isoWeek() const { return week_; }
    int64_t isoYear() const { return isoYear_; }
    int64_t serial() const { return serial_; }    // days since 30 December 1899

    void next()
    {
        walkNextDay(today_);
        walkNextDay(thursday_);
        ++serial_;
        weekday_ = weekday_ % 7 + 1;
        if (weekday_ == 1)
            startWeek();
    }

    CalendarWalk() { startWeek(); }

private:
    // On a Monday: the week is week 1 when its Thursday is the year's first one,
    // that is one of 1 to 7 January; every other week follows the one before.
    void startWeek()
    {
        if (thursday_.month == 1 && thursday_.day <= 7) {
            week_ = 1;
            isoYear_ = thursday_.year;
        } else {
            ++week_;
        }
    }

    WalkDate today_{};
    WalkDate thursday_{1, 1, 4};
    int weekday_ = 1;
    int week_ = 0;
    int64_t isoYear_ = 1;
    int64_t serial_ = -693593;
};

} // namespace brov::calendar::testing
