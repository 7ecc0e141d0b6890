/*
 * Checks PackedParText, which keeps text in parameter records as Windows-1252 bytes, two per
 * 16-bit word, high byte first. Read turns a run of record Values into UTF-8 and drops zero bytes.
 * Pack turns UTF-8 into blank-filled words for a field of a given length. Trim removes blanks at
 * both ends. The fixture rebuilds the records before each test, and ImageSnapshot restores them
 * afterwards.
 */
#include "PackedParText.h"

#include "DataDef.h"
#include "ImageSnapshot.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

using PackedParText::Status;

class PackedParTextTest : public ::testing::Test {
protected:
    // The image member is built before SetUp runs, so the snapshot holds the records as they were
    // before InitDataDef. The test's end brings back that earlier state.
    void SetUp() override { DataDef::InitDataDef(); }

    // Writes the words into consecutive records starting at first. There is no bound check, so
    // callers stay inside the parameter records.
    static void store(int first, const std::vector<int32_t>& words) {
        for (std::size_t k = 0; k < words.size(); ++k)
            DataDef::ParDefs[first + k].Value = words[k];
    }

    ImageSnapshot image;
};

// Only the low 16 bits of each Value count. A zero byte in either half is skipped wherever it
// sits, while blanks stay.
TEST_F(PackedParTextTest, ReadsHighByteFirstDroppingZeroBytesAndKeepingBlanks) {
    const struct {
        std::vector<int32_t> words;
        const char* text;
    } cases[] = {
        {{0x5055, 0x4D50, 0x2041, 0x2020}, "PUMP A  "},
        {{0x5000, 0x0054, 0x2020}, "PT  "}, // zero bytes dropped, not made blanks
        {{0x2020, 0x2020, 0x2020}, "      "},
        {{0, 0, 0}, ""},
        {{0x6261, 0x7200}, "bar"},      // odd text length
        {{-20413, 0x2020}, "°C  "},     // 0xB043 stored as a signed word
        {{0x8041, 0xFF00}, "€Aÿ"},      // Windows-1252, not Latin-1
        {{0x4181, 0x4200}, "A\uFFFDB"}, // a byte the code page leaves undefined
    };
    for (const auto& c : cases) {
        store(322, c.words);
        EXPECT_EQ(PackedParText::Read(322, static_cast<int>(c.words.size())), c.text) << c.text;
    }
}

// Read takes the words in address order whatever their Valid flags say, and may start in the
// middle of a text. A count of 0 gives an empty string.
TEST_F(PackedParTextTest, ReadsInAddressOrderWhateverTheValidFlags) {
    store(68, {0x4142, 0x4344});
    DataDef::ParDefs[68].Valid = false;
    DataDef::ParDefs[69].Valid = true;
    EXPECT_EQ(PackedParText::Read(68, 2), "ABCD");
    EXPECT_EQ(PackedParText::Read(69, 1), "CD");
    EXPECT_EQ(PackedParText::Read(68, 0), "");
}

// Text may use records up to 354. A negative start or count throws std::out_of_range as well.
TEST_F(PackedParTextTest, WordsOutsideTheParametersAreRefused) {
    EXPECT_NO_THROW(PackedParText::Read(353, 2));
    EXPECT_THROW(PackedParText::Read(354, 2), std::out_of_range); // 355 is the spare record
    EXPECT_THROW(PackedParText::Read(-1, 2), std::out_of_range);
    EXPECT_THROW(PackedParText::Read(0, -1), std::out_of_range);
}

// Only spaces count as blanks, so a leading tab stays.
TEST(PackedParTextTrim, RemovesOnlyTheBlanksAtTheEnds) {
    EXPECT_EQ(PackedParText::Trim("  PUMP A   "), "PUMP A");
    EXPECT_EQ(PackedParText::Trim("a  b"), "a  b");
    EXPECT_EQ(PackedParText::Trim("      "), "");
    EXPECT_EQ(PackedParText::Trim(""), "");
    EXPECT_EQ(PackedParText::Trim("\tx "), "\tx");
}

// The length is in characters and gives length/2 words. Unused places become 0x20, so "bar" in 4
// ends in 0x7220.
TEST(PackedParTextPack, FillsTheFieldWithBlanksHighByteFirst) {
    const struct {
        const char* text;
        int length;
        std::vector<uint16_t> words;
    } cases[] = {
        {"PUMP A", 16, {0x5055, 0x4D50, 0x2041, 0x2020, 0x2020, 0x2020, 0x2020, 0x2020}},
        {"bar", 4, {0x6261, 0x7220}},
        {"", 16, std::vector<uint16_t>(8, 0x2020)},
        {"ABCDEF", 6, {0x4142, 0x4344, 0x4546}},
        {"°C", 4, {0xB043, 0x2020}},
        {"5 €", 4, {0x3520, 0x8020}},
    };
    for (const auto& c : cases) {
        const auto packed = PackedParText::Pack(c.text, c.length);
        EXPECT_EQ(packed.Result, Status::Ok) << c.text;
        EXPECT_EQ(packed.Words, c.words) << c.text;
    }
}

// The length must be positive and even; "ab" in 5 is BadLength rather than a fit. U+0081 has no
// Windows-1252 byte. Every refusal returns no words at all.
TEST(PackedParTextPack, RefusesWhatTheFieldCannotHold) {
    const struct {
        const char* text;
        int length;
        Status result;
    } cases[] = {
        {"volts", 4, Status::TooLong},
        {"€€€€€", 4, Status::TooLong}, // counted in characters, not UTF-8 bytes
        {"Ω", 4, Status::NotRepresentable},
        {"abΩ", 16, Status::NotRepresentable},
        {"\u0081", 4, Status::NotRepresentable},
        {"ab", 5, Status::BadLength},
        {"", 0, Status::BadLength},
        {"ab", -2, Status::BadLength},
    };
    for (const auto& c : cases) {
        const auto packed = PackedParText::Pack(c.text, c.length);
        EXPECT_EQ(packed.Result, c.result) << c.text << " in " << c.length;
        EXPECT_TRUE(packed.Words.empty()) << c.text;
    }
    EXPECT_EQ(PackedParText::Pack("€€€€", 4).Result, Status::Ok);
}

// Each text is packed into a 16-character field at records 202–209 and read back. Both sides are
// trimmed because Pack pads with blanks.
TEST_F(PackedParTextTest, WhatIsPackedReadsBack) {
    for (const char* text : {"Valve 1 °C", "€ ‰ Ÿ œ", "x", "  lead", "Sixteen chars ok"}) {
        const auto packed = PackedParText::Pack(text, 16);
        ASSERT_EQ(packed.Result, Status::Ok) << text;
        store(202, std::vector<int32_t>(packed.Words.begin(), packed.Words.end()));
        EXPECT_EQ(PackedParText::Trim(PackedParText::Read(202, 8)), PackedParText::Trim(text)) << text;
    }
}

} // namespace
