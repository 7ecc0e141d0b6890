/*
 * Checks the number formatting helpers. FormatNumber rounds to a 0-digit pattern, or writes the
 * shortest text when the pattern is empty. FormatScaled multiplies a raw count by a float scale
 * before formatting. FormatDuration writes seconds as hours, minutes and seconds. The expected
 * texts fix rounding on the exact binary value, the switch to exponent form, the dropped sign of a
 * zero result, and how negative and 32-bit unsigned durations come out.
 */
#include "NumberFormat.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <limits>

namespace {

// Rounding works on the double's exact value, so 0.125 rounds up to 0.13 while 0.15, stored just
// below, gives 0.1. Zeros before the point set the minimum count of integer digits (5 with "00"
// gives "05"). Zeros after the point set the decimals. Trailing text such as "s", or a bare point,
// is copied as it stands.
TEST(FormatNumber, PatternsRoundHalfAwayFromZeroOnTheExactValue) {
    const struct {
        double value;
        const char* fmt;
        const char* text;
    } cases[] = {
        {12.0, "0", "12"},
        {12.3456, "0.0", "12.3"},
        {12.3456, "0.00", "12.35"},
        {2.5, "0", "3"}, // exact half: away from zero
        {-2.5, "0", "-3"},
        {0.5, "0", "1"},
        {0.125, "0.00", "0.13"}, // exact in binary
        {-0.125, "0.00", "-0.13"},
        {0.15, "0.0", "0.1"},    // stored as 0.1499999...
        {0.35, "0.0", "0.3"},    // stored as 0.3499999...
        {1.005, "0.00", "1.00"}, // stored as 1.00499...
        {9.96, "0.0", "10.0"},   // carry into a new digit
        {99.999, "0.00", "100.00"},
        {-0.04, "0.0", "0.0"}, // no sign on a zero result
        {-0.0, "0", "0"},
        {0.0, "0.00", "0.00"},
        {0.3, "0", "0"},
        {5.0, "00", "05"},
        {2020.0, "0000", "2020"},
        {1.25, "0.000s", "1.250s"},
        {7.0, "0.", "7."},
        {1e20, "0", "100000000000000000000"},
        {-1234567.891, "0.00", "-1234567.89"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(General::FormatNumber(c.value, c.fmt), c.text) << c.value << " " << c.fmt;
}

// A counter that reaches 100000 is written as 100000, not 1e+05.
TEST(FormatNumber, AnEmptyPatternWritesPlainDigitsUpTo15SignificantDigits) {
    // For these values the output matches printf's %.15g. Plain digits run up to 15 significant
    // digits, and exponent form takes over from 1e15 upward and below 1e-4.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {100000, "100000"},
        {1e6, "1000000"},
        {4294967295.0, "4294967295"},
        {123456789012345.0, "123456789012345"},
        {999999999999999.0, "999999999999999"},
        {1e15, "1e+15"},
        {1234567890123456.0, "1.23456789012346e+15"},
        {-250000, "-250000"},
        {0.1 + 0.2, "0.3"},
        {2.0 / 3.0, "0.666666666666667"},
        {0.0001, "0.0001"},
        {0.00001, "1e-05"},
        {1e20, "1e+20"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(General::FormatNumber(c.value, ""), c.text) << c.text;
    // A pattern that does not start with 0 is handled like the empty pattern.
    EXPECT_EQ(General::FormatNumber(100000, "x"), "100000") << "a pattern that does not begin with 0";
}

TEST(FormatNumber, AnEmptyPatternGivesTheShortestText) {
    EXPECT_EQ(General::FormatNumber(12.5, ""), "12.5");
    EXPECT_EQ(General::FormatNumber(0.1, ""), "0.1");
    EXPECT_EQ(General::FormatNumber(0.0, ""), "0");
    EXPECT_EQ(General::FormatNumber(-3.0, ""), "-3");
    // Negative zero loses its sign here as well.
    EXPECT_EQ(General::FormatNumber(-0.0, ""), "0");
}

// The pattern is ignored for infinities and NaN.
TEST(FormatNumber, NonFiniteValuesGiveTheirNames) {
    EXPECT_EQ(General::FormatNumber(std::numeric_limits<double>::infinity(), "0.0"), "inf");
    EXPECT_EQ(General::FormatNumber(-std::numeric_limits<double>::infinity(), "0.0"), "-inf");
    EXPECT_EQ(General::FormatNumber(std::numeric_limits<double>::quiet_NaN(), "0"), "nan");
}

TEST(FormatScaled, WidensTheFloatScaleBeforeMultiplying) {
    // 0.01f is 0.0099999998, so 5 x 0.01f lies just below 0.05.
    EXPECT_EQ(General::FormatScaled(0.01f, 5, "0.0"), "0.0");
    // 123 × 0.1f is 12.3000002 after widening, which rounds to 12.3.
    EXPECT_EQ(General::FormatScaled(0.1f, 123, "0.0"), "12.3");
    EXPECT_EQ(General::FormatScaled(0.01f, 10000, "0.00"), "100.00");
    EXPECT_EQ(General::FormatScaled(0.5f, 5, "0"), "3");
    EXPECT_EQ(General::FormatScaled(1.0f, 65535, "0"), "65535");
    EXPECT_EQ(General::FormatScaled(0.0f, 42, ""), "0");
}

// Hours are the floor of the seconds divided by 3600, and minutes and seconds are the non-negative
// remainder. So -1 is -1 h plus 3599 s, which is 59m 59s. INT32_MIN is -596524 h plus 2752 s,
// which is 45m 52s. The hour field has no width limit.
TEST(FormatDuration, WholeHoursThenTwoDigitMinutesAndSeconds) {
    struct Case {
        int64_t seconds;
        const char* text;
    } cases[] = {{3725, "1h 02m 05s"},
                 {0, "0h 00m 00s"},
                 {59, "0h 00m 59s"},
                 {86399, "23h 59m 59s"},
                 {360000, "100h 00m 00s"},
                 {-1, "-1h 59m 59s"},
                 {-3600, "-1h 00m 00s"},
                 {INT32_MIN, "-596524h 45m 52s"},
                 // The device's totals are unsigned 32-bit counts of seconds.
                 {2147483648LL, "596523h 14m 08s"},
                 {4294967295LL, "1193046h 28m 15s"}};
    for (const Case& c : cases)
        EXPECT_EQ(General::FormatDuration(c.seconds), c.text) << c.seconds;
}

} // namespace
