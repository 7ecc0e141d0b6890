/*
 * Checks the valvecom conversions between host values and the device byte order, in which a
 * value's most significant byte comes first, as each row's bytes and expected bit pattern show.
 * Decoders read from a byte pointer into an out-parameter and return 0, or -1 when a floating
 * value is infinite or NaN. Encoders write 8, 4 or 2 bytes and return 0. Each test is a table
 * compared by exact bit pattern or byte vector, and pairs of functions are run over the same table
 * to show they agree.
 */
#include "valvecom.h"

#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// One decode row: the device bytes, the bit pattern expected in the output and the expected return
// code. A uint64 holds the pattern for both widths.
struct FloatCase {
    Bytes src;
    uint64_t bits; // expected bit pattern of the result
    int16_t result;
};

TEST(ByteOrder, SingleFromDeviceBytes) {
    const FloatCase cases[] = {
        {{0x3F, 0x80, 0x00, 0x00}, 0x3F800000, 0},  // 1.0
        {{0xC0, 0x49, 0x0F, 0xDB}, 0xC0490FDB, 0},  // -pi
        {{0x7F, 0x7F, 0xFF, 0xFF}, 0x7F7FFFFF, 0},  // largest finite
        {{0x00, 0x00, 0x00, 0x01}, 0x00000001, 0},  // smallest subnormal
        {{0x80, 0x00, 0x00, 0x00}, 0x80000000, 0},  // -0
        {{0x7F, 0x80, 0x00, 0x00}, 0x7F7FFFFD, -1}, // +inf
        {{0xFF, 0x80, 0x00, 0x00}, 0xFF7FFFFD, -1}, // -inf
        {{0x7F, 0xC0, 0x00, 0x01}, 0x7F7FFFFD, -1}, // NaN
        {{0xFF, 0xC0, 0x00, 0x00}, 0xFF7FFFFD, -1}, // NaN with the sign bit
    };
    // Finite inputs, including the subnormal and -0, come back with the same bits and return 0.
    // Infinities and NaNs return -1 and leave the fixed finite pattern listed in their row
    // instead.
    for (const auto& c : cases) {
        float dst = 0;
        EXPECT_EQ(getSingleIeeeINV(c.src.data(), &dst), c.result);
        EXPECT_EQ(std::bit_cast<uint32_t>(dst), c.bits);
    }
    // The same substitute is checked as a value against a rounded constant, rather than by its
    // bits.
    float dst;
    getSingleIeeeINV(Bytes{0x7F, 0x80, 0, 0}.data(), &dst);
    EXPECT_FLOAT_EQ(dst, 3.402823E+38f);
}

TEST(ByteOrder, DoubleFromDeviceBytes) {
    const FloatCase cases[] = {
        {{0x3F, 0xF0, 0, 0, 0, 0, 0, 0}, 0x3FF0000000000000, 0},
        {{0x7F, 0xEF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 0x7FEFFFFFFFFFFFFF, 0},
        {{0x80, 0, 0, 0, 0, 0, 0, 0x01}, 0x8000000000000001, 0},
        {{0x7F, 0xF0, 0, 0, 0, 0, 0, 0}, 0x7FEFFFFFFFFFFFE2, -1},
        {{0xFF, 0xF0, 0, 0, 0, 0, 0, 0}, 0xFFEFFFFFFFFFFFE2, -1},
        {{0xFF, 0xF8, 0, 0, 0, 0, 0, 0}, 0xFFEFFFFFFFFFFFE2, -1},
        {{0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 0x7FEFFFFFFFFFFFE2, -1},
    };
    // The same rule at 8 bytes: the first three rows pass through unchanged, and each of the last
    // four returns -1 with its listed substitute.
    for (const auto& c : cases) {
        double dst = 0;
        EXPECT_EQ(getDoubleIeeeINV(c.src.data(), &dst), c.result);
        EXPECT_EQ(std::bit_cast<uint64_t>(dst), c.bits);
    }
    double dst;
    getDoubleIeeeINV(Bytes{0x7F, 0xF0, 0, 0, 0, 0, 0, 0}.data(), &dst);
    EXPECT_DOUBLE_EQ(dst, 1.79769313486231E+308);
}

TEST(ByteOrder, SingleAndDoubleToDeviceBytesKeepEveryPattern) {
    const std::pair<float, Bytes> singles[] = {
        {1.0f, {0x3F, 0x80, 0x00, 0x00}},
        {-2.5f, {0xC0, 0x20, 0x00, 0x00}},
        {std::numeric_limits<float>::infinity(), {0x7F, 0x80, 0x00, 0x00}},
        {std::bit_cast<float>(0x7FC00001u), {0x7F, 0xC0, 0x00, 0x01}},
    };
    // Encoding keeps an infinity and a NaN payload byte for byte: unlike decoding, nothing is
    // substituted and the return is 0.
    for (const auto& [value, bytes] : singles) {
        Bytes dst(4);
        EXPECT_EQ(getBytesSingleIeeeINV(&value, dst.data()), 0);
        EXPECT_EQ(dst, bytes);
    }
    const std::pair<double, Bytes> doubles[] = {
        {1.0, {0x3F, 0xF0, 0, 0, 0, 0, 0, 0}},
        {-0.1, {0xBF, 0xB9, 0x99, 0x99, 0x99, 0x99, 0x99, 0x9A}},
        {-std::numeric_limits<double>::infinity(), {0xFF, 0xF0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& [value, bytes] : doubles) {
        Bytes dst(8);
        EXPECT_EQ(getBytesDoubleIeeeINV(&value, dst.data()), 0);
        EXPECT_EQ(dst, bytes);
    }
}

TEST(ByteOrder, IntegersFromDeviceBytes) {
    const struct {
        Bytes src;
        double asLong, asULong;
    } longs[] = {
        {{0xFF, 0xFF, 0xFF, 0xFF}, -1, 4294967295.0},
        {{0x80, 0x00, 0x00, 0x00}, -2147483648.0, 2147483648.0},
        {{0x7F, 0xFF, 0xFF, 0xFF}, 2147483647.0, 2147483647.0},
        {{0x12, 0x34, 0x56, 0x78}, 305419896.0, 305419896.0},
    };
    // The same four bytes are decoded signed and unsigned into doubles, so 0xFF bytes give -1 or
    // 4294967295.
    for (const auto& c : longs) {
        double asLong = 0, asULong = 0;
        EXPECT_EQ(getLongDIeeeINV(c.src.data(), &asLong), 0);
        EXPECT_EQ(getULongDIeeeINV(c.src.data(), &asULong), 0);
        EXPECT_EQ(asLong, c.asLong);
        EXPECT_EQ(asULong, c.asULong);
    }
    const struct {
        Bytes src;
        int16_t asShort;
        int32_t asUShort;
    } shorts[] = {
        {{0x80, 0x00}, -32768, 32768},
        {{0xFF, 0xFF}, -1, 65535},
        {{0x7F, 0xFF}, 32767, 32767},
        {{0x12, 0x34}, 0x1234, 0x1234},
    };
    for (const auto& c : shorts) {
        int16_t asShort = 0;
        // -7 is preset so the check shows the whole int32 is written. The unsigned decoder widens
        // 0x80 0x00 to 32768 where the signed one gives -32768.
        int32_t asUShort = -7;
        EXPECT_EQ(getShortIeeeINV(c.src.data(), &asShort), 0);
        EXPECT_EQ(getUShortIeeeINV(c.src.data(), &asUShort), 0);
        EXPECT_EQ(asShort, c.asShort);
        EXPECT_EQ(asUShort, c.asUShort);
    }
}

TEST(ByteOrder, DoubleToLongBytesTruncatesAndRefusesWhatCannotBeCast) {
    // Both encoders truncate toward zero and keep the low 32 bits: 2.9 gives 2, -2.9 gives -2 as
    // 0xFFFFFFFE, and 4294967297 gives 1. Values at or beyond plus or minus 2^63, NaN and
    // infinities give four zero bytes yet still return 0.
    const std::pair<double, Bytes> cases[] = {
        {-1.0, {0xFF, 0xFF, 0xFF, 0xFF}},
        {4294967295.0, {0xFF, 0xFF, 0xFF, 0xFF}},
        {1.9, {0x00, 0x00, 0x00, 0x01}},
        {2.9, {0x00, 0x00, 0x00, 0x02}},
        {-2.9, {0xFF, 0xFF, 0xFF, 0xFE}},
        {-0.5, {0x00, 0x00, 0x00, 0x00}},
        {4294967296.0, {0x00, 0x00, 0x00, 0x00}},
        {4294967297.0, {0x00, 0x00, 0x00, 0x01}},
        {9223372036854774784.0, {0xFF, 0xFF, 0xFC, 0x00}}, // largest double below 2^63
        {-0x1p63, {0x00, 0x00, 0x00, 0x00}},
        {0x1p63, {0x00, 0x00, 0x00, 0x00}},
        {1e19, {0x00, 0x00, 0x00, 0x00}},
        {-1e19, {0x00, 0x00, 0x00, 0x00}},
        {std::numeric_limits<double>::quiet_NaN(), {0x00, 0x00, 0x00, 0x00}},
        {std::numeric_limits<double>::infinity(), {0x00, 0x00, 0x00, 0x00}},
        {-std::numeric_limits<double>::infinity(), {0x00, 0x00, 0x00, 0x00}},
    };
    // A braced list of two functions only deduces if both have the same type, so the two encoders
    // share one signature.
    for (const auto encode : {getBytesULongDIeeeINV, getBytesLongDIeeeINV})
        for (const auto& [value, bytes] : cases) {
            // Filled with 0xAA so the all-zero rows show the bytes were written, not left as they
            // were.
            Bytes dst(4, 0xAA);
            EXPECT_EQ(encode(&value, dst.data()), 0);
            EXPECT_EQ(dst, bytes) << value;
        }
}

TEST(ByteOrder, ShortToDeviceBytesUnderBothNames) {
    const std::pair<uint16_t, Bytes> cases[] = {
        {0x1234, {0x12, 0x34}},
        {0xFFFF, {0xFF, 0xFF}},
        {static_cast<uint16_t>(int16_t{-2}), {0xFF, 0xFE}},
        {0x8000, {0x80, 0x00}},
    };
    for (const auto encode : {getBytesUShortIeeeINV, getBytesShortIeeeINV})
        for (const auto& [value, bytes] : cases) {
            Bytes dst(2);
            EXPECT_EQ(encode(&value, dst.data()), 0);
            EXPECT_EQ(dst, bytes);
        }
}

TEST(Version, IsTheFloatNearestOnePointTwelve) {
    // The bit pattern fixes the exact float returned. The second check shows it equals the float
    // literal 1.12f, not a double.
    EXPECT_EQ(std::bit_cast<uint32_t>(getRcDLLVersion()), 0x3F8F5C29u);
    EXPECT_EQ(getRcDLLVersion(), 1.12f);
}

} // namespace
