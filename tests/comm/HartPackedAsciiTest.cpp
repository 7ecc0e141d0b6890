#include "HartEngine.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<uint8_t>;

struct PackCase {
    std::string text;
    int count;
    int16_t result;
    Bytes bytes; // the buffer from index 0 afterwards
};

void PrintTo(const PackCase& c, std::ostream* os) {
    *os << '"' << c.text << '"' << " " << c.count;
}

class Packing : public ::testing::TestWithParam<PackCase> {};

TEST_P(Packing, GivesTheBytesAndCompleteByteCount) {
    const PackCase& c = GetParam();
    std::array<uint8_t, 8> buffer;
    buffer.fill(0xEE);
    std::string text = c.text;
    EXPECT_EQ(clsPacket::ConvertPackedASCII(0, static_cast<uint8_t>(c.count), text, 0, buffer), c.result);
    EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + c.bytes.size()), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(Hart, Packing,
                         ::testing::Values(
                             // The byte after the last complete one is written: 0 here.
                             PackCase{"ABCD", 4, 3, {0x04, 0x20, 0xC4, 0x00, 0xEE}},
                             PackCase{"    ", 4, 3, {0x82, 0x08, 0x20, 0x00}},
                             // Two complete bytes and the remaining bits high-aligned in the third.
                             PackCase{"ABC", 3, 2, {0x04, 0x20, 0xC0, 0xEE}},
                             // Only the first Count characters are packed.
                             PackCase{"ABCDEF", 4, 3, {0x04, 0x20, 0xC4, 0x00}},
                             // Refused: the buffer stays as it was.
                             PackCase{"ABCDEFG", 8, -2, {0xEE, 0xEE}},
                             PackCase{std::string(60, 'A'), 51, -1, {0xEE}},
                             // 43 characters need more than 255 bits.
                             PackCase{std::string(43, 'A'), 43, -1, {0xEE}}));

TEST(HartPackedAscii, UnpacksThreeBytesIntoFourCharacters) {
    std::array<uint8_t, 4> buffer{0x99, 0x04, 0x20, 0xC4};
    std::string text = "old";
    EXPECT_EQ(clsPacket::ConvertPackedASCII(1, 3, text, 1, buffer), 4);
    EXPECT_EQ(text, "ABCD");
}

TEST(HartPackedAscii, FieldLengthsOfTheTextCommands) {
    std::array<uint8_t, 30> buffer{};
    std::string text;
    EXPECT_EQ(clsPacket::ConvertPackedASCII(1, 24, text, 0, buffer), 32);
    EXPECT_EQ(text, std::string(32, '@'));
    EXPECT_EQ(clsPacket::ConvertPackedASCII(1, 6, text, 0, buffer), 8);
    EXPECT_EQ(clsPacket::ConvertPackedASCII(1, 12, text, 0, buffer), 16);
    text = std::string(32, 'X');
    EXPECT_EQ(clsPacket::ConvertPackedASCII(0, 32, text, 0, buffer), 24);
}

// Only the low six bits of a code are kept: lower case and control
// characters come back as the characters of the HART set with those bits.
TEST(HartPackedAscii, OutsideTheHartSetOnlyTheLowSixBitsSurvive) {
    std::array<uint8_t, 4> buffer{};
    std::string text = "abcd";
    ASSERT_EQ(clsPacket::ConvertPackedASCII(0, 4, text, 0, buffer), 3);
    ASSERT_EQ(clsPacket::ConvertPackedASCII(1, 3, text, 0, buffer), 4);
    EXPECT_EQ(text, "!\"#$");

    text = "\tAAA";
    ASSERT_EQ(clsPacket::ConvertPackedASCII(0, 4, text, 0, buffer), 3);
    ASSERT_EQ(clsPacket::ConvertPackedASCII(1, 3, text, 0, buffer), 4);
    EXPECT_EQ(text, "IAAA");
}

TEST(HartPackedAscii, ABufferTooSmallIsARunTimeError) {
    std::array<uint8_t, 3> buffer{};
    std::string text = "ABCD";
    try {
        clsPacket::ConvertPackedASCII(0, 4, text, 0, buffer); // needs a fourth byte after the three
        FAIL() << "no error";
    } catch (const HartRunTimeError& e) {
        EXPECT_EQ(e.Number, 9);
    }
}

} // namespace
