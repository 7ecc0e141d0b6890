// Device time stamps: unsigned seconds since 2000-01-01 00:00:00, valid for
// the years 2000 to 2099.
#include "valvecom.h"

#include "Truncate.h"

namespace {

// Stamps count from the first second of firstYear; lastYear bounds only CheckDateTime, not the
// decoding loops.
constexpr unsigned firstYear = 2000;
constexpr unsigned lastYear = 2099;
constexpr uint32_t secondsPerDay = 86400;

struct DateTime {
    uint8_t day, month;
    uint16_t year;
    uint8_t hour, minute, second;
};

// This is the Gregorian rule; in 2000..2099 only 2000 takes the 400 case, and it is a leap year.
constexpr bool isLeapYear(unsigned year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

constexpr unsigned yearLength(unsigned year) {
    return isLeapYear(year) ? 366 : 365;
}

constexpr unsigned monthLength(unsigned month, unsigned year) {
    constexpr unsigned lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Month must be 1..12. In fromStamp the days left stay below the year's length, so its loop
    // stops by December.
    return month == 2 && isLeapYear(year) ? 29 : lengths[month - 1];
}

// The range check shared by all four conversions, tested in this order so
// that the month is known good before its length is looked up.
bool CheckDateTime(const DateTime& t) {
    return t.year >= firstYear && t.year <= lastYear && t.month >= 1 && t.month <= 12 && t.day >= 1 &&
           t.day <= monthLength(t.month, t.year) && t.hour <= 23 && t.minute <= 59 && t.second <= 59;
}

// By-value components use 8 bits, the year 16.
DateTime fromArguments(int32_t day, int32_t month, int32_t year, int32_t hour, int32_t minute,
                       int32_t second) {
    // The casts keep only the low bits: day 257 becomes 1, and year -1 becomes 65535, which the
    // year check rejects.
    return {static_cast<uint8_t>(day),  static_cast<uint8_t>(month),  static_cast<uint16_t>(year),
            static_cast<uint8_t>(hour), static_cast<uint8_t>(minute), static_cast<uint8_t>(second)};
}

// Adds whole years, then whole months of the target year, then days, and scales them to seconds.
// For 2001-03-02 12:00:00 that is 366 + 31 + 28 + 1 = 426 days, and 426 × 86400 + 43200 =
// 36849600.
uint32_t toStamp(const DateTime& t) {
    uint32_t days = 0;
    for (unsigned year = firstYear; year < t.year; ++year)
        days += yearLength(year);
    for (unsigned month = 1; month < t.month; ++month)
        days += monthLength(month, t.year);
    days += t.day - 1u;
    // The largest valid stamp, 2099-12-31 23:59:59, is 36525 days less one second, which is below
    // 2^32, so the sum never wraps.
    return days * secondsPerDay + t.hour * 3600u + t.minute * 60u + t.second;
}

// Peels off whole years, then whole months. A stamp past 2099 decodes to a year up to 2136, which
// CheckDateTime rejects.
DateTime fromStamp(uint32_t stamp) {
    DateTime t{};
    t.second = static_cast<uint8_t>(stamp % 60);
    t.minute = static_cast<uint8_t>(stamp / 60 % 60);
    t.hour = static_cast<uint8_t>(stamp / 3600 % 24);
    uint32_t days = stamp / secondsPerDay;
    unsigned year = firstYear;
    while (days >= yearLength(year))
        days -= yearLength(year++);
    unsigned month = 1;
    while (days >= monthLength(month, year))
        days -= monthLength(month++, year);
    t.day = static_cast<uint8_t>(days + 1);
    t.month = static_cast<uint8_t>(month);
    t.year = static_cast<uint16_t>(year);
    return t;
}

int16_t writeFields(uint32_t stamp, uint8_t* day, uint8_t* month, uint16_t* year, uint8_t* hour,
                    uint8_t* minute, uint8_t* second) {
    const DateTime t = fromStamp(stamp);
    *day = t.day;
    *month = t.month;
    *year = t.year;
    *hour = t.hour;
    *minute = t.minute;
    *second = t.second;
    // The fields are written before the check, so callers see the decoded components even when the
    // result is 0.
    return CheckDateTime(t) ? 1 : 0;
}

} // namespace

extern "C" {

int16_t DT2DTSerial(int32_t day, int32_t month, int32_t year, int32_t hour, int32_t minute, int32_t second,
                    double* dst) {
    const DateTime t = fromArguments(day, month, year, hour, minute, second);
    if (!CheckDateTime(t)) return 0;
    *dst = toStamp(t);
    return 1;
}

int16_t DT2DTSerial2(int32_t day, int32_t month, int32_t year, int32_t hour, int32_t minute, int32_t second,
                     int32_t* hi, int32_t* lo) {
    const DateTime t = fromArguments(day, month, year, hour, minute, second);
    if (!CheckDateTime(t)) return 0;
    const uint32_t stamp = toStamp(t);
    *hi = static_cast<int32_t>(stamp >> 16);
    *lo = static_cast<int32_t>(stamp & 0xFFFF);
    return 1;
}

int16_t DTSerial2DT(uint8_t* day, uint8_t* month, uint16_t* year, uint8_t* hour, uint8_t* minute,
                    uint8_t* second, double stamp) {
    // A NaN, infinite or huge stamp reads as 0 and is never reported valid.
    uint32_t seconds;
    const bool castable = valvecom::truncateLow32(stamp, seconds);
    const int16_t valid = writeFields(seconds, day, month, year, hour, minute, second);
    // When truncation fails, seconds is 0, so the fields read 2000-01-01 00:00:00 while the result
    // is 0.
    return castable ? valid : 0;
}

int16_t DTSerial2DT2(uint8_t* day, uint8_t* month, uint16_t* year, uint8_t* hour, uint8_t* minute,
                     uint8_t* second, int32_t hi, int32_t lo) {
    // All 32 bits of lo are ORed in, so hi's part comes through intact only for lo in 0..65535.
    // The top 16 bits of hi shift out.
    const uint32_t stamp = (static_cast<uint32_t>(hi) << 16) | static_cast<uint32_t>(lo);
    return writeFields(stamp, day, month, year, hour, minute, second);
}

} // extern "C"
