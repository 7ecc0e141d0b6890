/*
 * Checks the shared numeric helpers in General. They read a leading number from text with either
 * decimal mark, split a number into 16-bit words and join words back, and round to 16-bit or
 * 32-bit integers, refusing values that do not fit. The last two tests cover a guard that turns
 * combo events off while any instance is alive.
 */
#include "General.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct ParseCase {
    const char* text;
    double value;
};

TEST(ValDbl, ReadsTheLeadingNumberWithEitherDecimalMark) {
    // Only the first comma or point counts as the decimal mark, so "1,234.5" stops at 1.234. An
    // exponent is used only when digits follow it ("1e" gives 1). A tab, hex, inf and nan read as
    // 0. An overflow gives ±HUGE_VAL and an underflow gives 0.
    const ParseCase cases[] = {
        {"12,5", 12.5},       {"12.5", 12.5},
        {"  12,5 mA", 12.5},  {"1,234.5", 1.234},
        {"1.2.3", 1.2},       {"-2,5e1x", -25.0},
        {"1E2", 100.0},       {"1e", 1.0},
        {"1e+", 1.0},         {".5", 0.5},
        {"-.5", -0.5},        {"+7", 7.0},
        {"5.", 5.0},          {"", 0.0},
        {"abc", 0.0},         {"-", 0.0},
        {".", 0.0},           {"e5", 0.0},
        {"0x1A", 0.0},        {"inf", 0.0},
        {"nan", 0.0},         {"\t5", 0.0},
        {"12 3", 12.0},       {"3e-2", 0.03},
        {"1e400x", HUGE_VAL}, {"-1e400", -HUGE_VAL},
        {"1e-400", 0.0},      {"0.000e99999", 0.0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(General::ValDbl(c.text), c.value) << '"' << c.text << '"';
}

TEST(ValSng, RoundsToTheNearestFloat) {
    EXPECT_EQ(General::ValSng("0,001"), 0.001f);
    EXPECT_EQ(General::ValSng("12,5"), 12.5f);
    EXPECT_EQ(General::ValSng("abc"), 0.0f);
    // 1e39 is above the largest float, about 3.4e38, so it rounds to infinity.
    EXPECT_EQ(General::ValSng("1e39"), std::numeric_limits<float>::infinity());
}

TEST(WordToInt, KeepsTheLow16BitsOfAnyValue) {
    const struct {
        int32_t w;
        int16_t expected;
    } cases[] = {{0, 0},          {32767, 32767},   {32768, -32768}, {65535, -1},
                 {-5, -5},        {-32768, -32768}, {65536, 0},      {65537, 1},
                 {-32769, 32767}, {INT32_MIN, 0},   {INT32_MAX, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(General::WordToInt(c.w), c.expected) << c.w;
}

TEST(LoHiWord, SplitTheRoundedValueAsA32BitWord) {
    const struct {
        double x;
        int32_t lo, hi;
    } cases[] = {
        {0, 0, 0},
        {-1, 65535, 65535},
        {4294967295.0, 65535, 65535},
        {65536, 0, 1},
        {65535.7, 0, 1},
        {65537, 1, 1},
        {-65536, 0, 65535},
        {3000000000.0, 24064, 45776},
        {2.5, 2, 0},
        {3.5, 4, 0},
        {-0.5, 0, 0},
        {-1.5, 65534, 65535},
        {-2147483648.0, 0, 32768},
        // Outside the device's range: reduced modulo 2^32, never undefined.
        {4294967296.0, 0, 0},
        {4294967297.0, 1, 0},
        {-4294967297.0, 65535, 65535},
        {1e300, 0, 0},
        {std::numeric_limits<double>::quiet_NaN(), 0, 0},
        {std::numeric_limits<double>::infinity(), 0, 0},
        {-std::numeric_limits<double>::infinity(), 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(General::LoWord(c.x), c.lo) << c.x;
        EXPECT_EQ(General::HiWord(c.x), c.hi) << c.x;
    }
}

TEST(MakeDWord, JoinsWithoutMasking) {
    // The result is hi × 65536 + lo with no masking, so a lo of −1 and a hi of 0 give −1.
    EXPECT_EQ(General::MakeDWord(1, 1), 65537.0);
    EXPECT_EQ(General::MakeDWord(65535, 65535), 4294967295.0);
    EXPECT_EQ(General::MakeDWord(-1, 0), -1.0);
    EXPECT_EQ(General::MakeDWord(24064, 45776), 3000000000.0);
}

TEST(RoundToInt, HalvesToEvenAndRefusesWhatDoesNotFit) {
    // Rounding is half to even, so −32768.5 gives −32768 and still fits. A result outside the
    // range, NaN or infinity tests false.
    EXPECT_EQ(General::RoundToInt16(2.5), 2);
    EXPECT_EQ(General::RoundToInt16(3.5), 4);
    EXPECT_EQ(General::RoundToInt16(-2.5), -2);
    EXPECT_EQ(General::RoundToInt16(32767.4), 32767);
    EXPECT_EQ(General::RoundToInt16(-32768.5), -32768);
    EXPECT_FALSE(General::RoundToInt16(32767.5)); // rounds to 32768
    EXPECT_FALSE(General::RoundToInt16(-32769));
    EXPECT_FALSE(General::RoundToInt16(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_FALSE(General::RoundToInt16(std::numeric_limits<double>::infinity()));
    EXPECT_EQ(General::RoundToInt32(2147483647.0), 2147483647);
    EXPECT_FALSE(General::RoundToInt32(2147483647.5));
    EXPECT_EQ(General::RoundToInt32(-2147483648.0), INT32_MIN);
}

TEST(ComboEventsGuard, NestsAndClearsWithTheOutermostGuard) {
    // ComboEventsOff stays true until the outermost guard ends, however many guards are nested
    // inside it.
    EXPECT_FALSE(General::ComboEventsOff());
    {
        General::ComboEventsGuard outer;
        EXPECT_TRUE(General::ComboEventsOff());
        {
            General::ComboEventsGuard inner;
            EXPECT_TRUE(General::ComboEventsOff());
        }
        EXPECT_TRUE(General::ComboEventsOff());
    }
    EXPECT_FALSE(General::ComboEventsOff());
}

TEST(ComboEventsGuard, ClearsWhenTheGuardedCodeThrows) {
    // The guard's destructor runs while the exception unwinds the stack, so events come back on
    // even though the block never ends normally.
    try {
        General::ComboEventsGuard guard;
        throw 1;
    } catch (int) {
    }
    EXPECT_FALSE(General::ComboEventsOff());
}

} // namespace
