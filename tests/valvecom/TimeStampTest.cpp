/*
 * Tests the conversions between day, month, year and time fields and a count of seconds from 1
 * January 2000, kept whole in a double or split into a high and a low 16-bit half. fromStamp and
 * fromHalves call the two reverse conversions on outputs prefilled by Outputs, so a field never
 * written shows as 0xEE. validCases is shared by both directions, and other tests check refused
 * fields, argument widths, stamps out of range and a pass over every day from 2000 to 2099 against
 * std::chrono.
 */
#include "valvecom.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <limits>
#include <ostream>

namespace {

// Defaulted == lets a whole record be compared in one EXPECT and printed by the operator<< below
// on failure.
struct Fields {
    int day, month, year, hour, minute, second;
    bool operator==(const Fields&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Fields& f) {
    return os << f.year << '-' << f.month << '-' << f.day << ' ' << f.hour << ':' << f.minute << ':'
              << f.second;
}

// Outputs of DTSerial2DT start from a pattern no conversion writes, so a
// missing write shows.
struct Outputs {
    uint8_t day = 0xEE, month = 0xEE;
    uint16_t year = 0xEEEE;
    uint8_t hour = 0xEE, minute = 0xEE, second = 0xEE;
    Fields fields() const { return {day, month, year, hour, minute, second}; }
};

int16_t fromStamp(double stamp, Fields& fields) {
    Outputs out;
    const int16_t result =
        DTSerial2DT(&out.day, &out.month, &out.year, &out.hour, &out.minute, &out.second, stamp);
    fields = out.fields();
    return result;
}

int16_t fromHalves(int32_t hi, int32_t lo, Fields& fields) {
    Outputs out;
    const int16_t result =
        DTSerial2DT2(&out.day, &out.month, &out.year, &out.hour, &out.minute, &out.second, hi, lo);
    fields = out.fields();
    return result;
}

struct ValidCase {
    Fields fields;
    uint32_t stamp;
};

// 29 February 2000 23:59:59 is 59 whole days in (31 + 28) plus 86399 seconds: 59 × 86400 + 86399 =
// 5183999, and one second later is 1 March.
const ValidCase validCases[] = {
    {{1, 1, 2000, 0, 0, 0}, 0},
    {{29, 2, 2000, 23, 59, 59}, 5183999},
    {{1, 3, 2000, 0, 0, 0}, 5184000},
    {{31, 12, 2000, 23, 59, 59}, 31622399},
    {{1, 1, 2001, 0, 0, 0}, 31622400},
    {{29, 2, 2024, 12, 34, 56}, 762525296},
    {{29, 2, 2096, 0, 0, 0}, 3034627200},
    {{1, 3, 2096, 0, 0, 0}, 3034713600},
    {{31, 12, 2099, 23, 59, 59}, 3155759999},
};

TEST(TimeStamp, ValidFieldsGiveTheStampWholeAndSplit) {
    for (const auto& [f, stamp] : validCases) {
        double whole = -1;
        EXPECT_EQ(DT2DTSerial(f.day, f.month, f.year, f.hour, f.minute, f.second, &whole), 1) << f;
        EXPECT_EQ(whole, stamp) << f;
        int32_t hi = -1, lo = -1;
        EXPECT_EQ(DT2DTSerial2(f.day, f.month, f.year, f.hour, f.minute, f.second, &hi, &lo), 1) << f;
        // The split form puts the stamp shifted right by 16 in hi and its low 16 bits in lo.
        EXPECT_EQ(hi, static_cast<int32_t>(stamp >> 16)) << f;
        EXPECT_EQ(lo, static_cast<int32_t>(stamp & 0xFFFF)) << f;
    }
    int32_t hi = 0, lo = 0;
    // 1 January 2001 is 366 days in, 31622400 seconds, and 31622400 = 482 × 65536 + 34048.
    DT2DTSerial2(1, 1, 2001, 0, 0, 0, &hi, &lo);
    EXPECT_EQ(hi, 482);
    EXPECT_EQ(lo, 34048);
}

TEST(TimeStamp, ValidStampsGiveTheirFields) {
    for (const auto& [f, stamp] : validCases) {
        Fields whole{}, split{};
        EXPECT_EQ(fromStamp(stamp, whole), 1);
        EXPECT_EQ(whole, f);
        EXPECT_EQ(fromHalves(static_cast<int32_t>(stamp >> 16), static_cast<int32_t>(stamp & 0xFFFF), split),
                  1);
        EXPECT_EQ(split, f);
    }
}

TEST(TimeStamp, InvalidFieldsLeaveTheOutputsUntouched) {
    // Each case gives 0 and leaves the outputs at -7: 29 February in non-leap years including
    // 2100, day 31 of a 30-day month, zero day or month, years outside 2000 to 2099, and hour,
    // minute or second one past its range.
    const Fields cases[] = {
        {29, 2, 2001, 0, 0, 0}, {29, 2, 2100, 0, 0, 0}, {31, 4, 2010, 0, 0, 0}, {32, 1, 2010, 0, 0, 0},
        {0, 1, 2010, 0, 0, 0},  {1, 0, 2010, 0, 0, 0},  {1, 13, 2010, 0, 0, 0}, {1, 1, 1999, 0, 0, 0},
        {1, 1, 2100, 0, 0, 0},  {1, 1, 2010, 24, 0, 0}, {1, 1, 2010, 0, 60, 0}, {1, 1, 2010, 0, 0, 60},
        {30, 2, 2000, 0, 0, 0},
    };
    for (const auto& f : cases) {
        double whole = -7;
        EXPECT_EQ(DT2DTSerial(f.day, f.month, f.year, f.hour, f.minute, f.second, &whole), 0) << f;
        EXPECT_EQ(whole, -7) << f;
        int32_t hi = -7, lo = -7;
        EXPECT_EQ(DT2DTSerial2(f.day, f.month, f.year, f.hour, f.minute, f.second, &hi, &lo), 0) << f;
        EXPECT_EQ(hi, -7) << f;
        EXPECT_EQ(lo, -7) << f;
    }
}

TEST(TimeStamp, ByValueComponentsUseOnlyTheirOwnWidth) {
    double whole = -1;
    // Day 257 reads as 1, year 67536 as 2000, hour 256 + 1 as 1.
    EXPECT_EQ(DT2DTSerial(257, 1, 2000 + 65536, 257, 0, 0, &whole), 1);
    // 3600 is one hour into 1 January 2000, which only those narrowed values give.
    EXPECT_EQ(whole, 3600);
}

TEST(TimeStamp, StampsOutsideTheValidYearsStillGiveTheirFields) {
    // Stamps past 2099 or negative give 0 yet still write their fields; 4294967295 is the largest
    // 32-bit count and lands on 7 February 2136 06:28:15.
    const std::pair<double, Fields> cases[] = {
        {3155760000.0, {1, 1, 2100, 0, 0, 0}},
        {4294967295.0, {7, 2, 2136, 6, 28, 15}},
        {-1.0, {7, 2, 2136, 6, 28, 15}},                  // low 32 bits of the truncation
        {9223372036854774784.0, {7, 2, 2136, 6, 11, 12}}, // largest double below 2^63
    };
    for (const auto& [stamp, expected] : cases) {
        Fields f{};
        EXPECT_EQ(fromStamp(stamp, f), 0) << stamp;
        EXPECT_EQ(f, expected) << stamp;
    }
    Fields f{};
    // hi and lo of 0xFFFF join to 0xFFFFFFFF, the same stamp as 4294967295.
    EXPECT_EQ(fromHalves(0xFFFF, 0xFFFF, f), 0);
    EXPECT_EQ(f, (Fields{7, 2, 2136, 6, 28, 15}));
    EXPECT_EQ(fromHalves(-1, 0, f), 0); // hi taken as its low 16 bits after the shift
    // 0xFFFF0000 is 65535 seconds before the largest stamp, 18:12:15 earlier, hence 6 February
    // 12:16:00.
    EXPECT_EQ(f, (Fields{6, 2, 2136, 12, 16, 0}));
}

TEST(TimeStamp, FractionsAreDroppedAndAllThirtyTwoBitsOfLoCount) {
    Fields f{};
    // 59.9 truncates to 59, not rounding to a minute.
    EXPECT_EQ(fromStamp(59.9, f), 1);
    EXPECT_EQ(f, (Fields{1, 1, 2000, 0, 0, 59}));
    EXPECT_EQ(fromStamp(4294967296.0 + 61, f), 1); // only the low 32 bits count
    EXPECT_EQ(f, (Fields{1, 1, 2000, 0, 1, 1}));
    // lo counts in full: 65536 seconds is 18 hours, 12 minutes and 16 seconds into the first day.
    EXPECT_EQ(fromHalves(0, 0x10000, f), 1);
    EXPECT_EQ(f, (Fields{1, 1, 2000, 18, 12, 16}));
}

TEST(TimeStamp, StampsThatCannotBeTruncatedAreNeverValid) {
    // NaN, the infinities, values beyond the 64-bit range and 2^63 itself give 0 and write the
    // fields of stamp 0, midnight on 1 January 2000.
    for (const double stamp :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
          -std::numeric_limits<double>::infinity(), 1e300, -1e300, 0x1p63}) {
        Fields f{};
        EXPECT_EQ(fromStamp(stamp, f), 0) << stamp;
        EXPECT_EQ(f, (Fields{1, 1, 2000, 0, 0, 0})) << stamp;
    }
}

// Every day of the valid century, at two times of day, against the standard
// library's civil calendar: month ends and leap days included.
TEST(TimeStamp, EveryDayOf2000To2099RoundTrips) {
    using namespace std::chrono;
    // Day counts from this epoch give the expected stamp without going through the library.
    const sys_days epoch = year{2000} / January / 1;
    const sys_days end = year{2100} / January / 1;
    for (sys_days day = epoch; day < end; day += days{1}) {
        const year_month_day ymd{day};
        const Fields date{static_cast<int>(static_cast<unsigned>(ymd.day())),
                          static_cast<int>(static_cast<unsigned>(ymd.month())),
                          static_cast<int>(ymd.year()),
                          0,
                          0,
                          0};
        // Midnight and 23:59:59 bound each day, so a day boundary off by one second shows.
        for (const auto [hour, minute, second] : {std::array{0, 0, 0}, std::array{23, 59, 59}}) {
            Fields f = date;
            f.hour = hour, f.minute = minute, f.second = second;
            const double expected =
                static_cast<double>((day - epoch).count()) * 86400 + hour * 3600 + minute * 60 + second;
            double stamp = -1;
            ASSERT_EQ(DT2DTSerial(f.day, f.month, f.year, f.hour, f.minute, f.second, &stamp), 1) << f;
            ASSERT_EQ(stamp, expected) << f;
            Fields back{};
            ASSERT_EQ(fromStamp(stamp, back), 1) << f;
            ASSERT_EQ(back, f);
            // The largest stamp, 3155759999, is above the int32 range, so it is split as unsigned
            // before each half goes in as int32.
            const auto n = static_cast<uint32_t>(expected);
            ASSERT_EQ(fromHalves(static_cast<int32_t>(n >> 16), static_cast<int32_t>(n & 0xFFFF), back), 1)
                << f;
            ASSERT_EQ(back, f);
        }
    }
}

} // namespace
