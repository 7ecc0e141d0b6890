/*
 * Checks the texts made from device words. DeviceDateTimeTexts turns a count of seconds into a
 * month-first date and a time. The DataDef functions read live and parameter words, and the Valid
 * flags of chosen words, to build clock, identifier, firmware, temperature and label texts. The
 * fixture rebuilds the definitions with InitDataDef and holds an ImageSnapshot. Its helpers write
 * values and mark them read.
 */
#include "DeviceTexts.h"

#include "DataDef.h"
#include "ImageSnapshot.h"
#include "ValvecomLoader.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using General::DateTimeTexts;

class DeviceTextsTest : public ::testing::Test {
protected:
    void SetUp() override { DataDef::InitDataDef(); }

    // valid defaults to true, so a plain call marks the word as read.
    static void setLive(int addr, int32_t value, bool valid = true) {
        DataDef::VarDefs[addr].Value = value;
        DataDef::VarDefs[addr].Valid = valid;
    }
    // Consecutive parameter words from first get the given values, each marked valid.
    static void storePars(int first, const std::vector<int32_t>& words) {
        for (std::size_t k = 0; k < words.size(); ++k) {
            DataDef::ParDefs[first + k].Value = words[k];
            DataDef::ParDefs[first + k].Valid = true;
        }
    }
    // The 32-bit stamp is split into live words: 669132309 = 10210 × 65536 + 9749, so 570 gets
    // 9749 and 571 gets 10210.
    static void setClock(uint32_t stamp) {
        setLive(570, static_cast<int32_t>(stamp & 0xFFFF));
        setLive(571, static_cast<int32_t>(stamp >> 16));
    }

    ImageSnapshot image;
};

// Stamps count seconds from 01/01/2000 00:00:00. 5184000 is 60 days, and 2000 is a leap year (31 +
// 29 = 60), so it lands on 03/01/2000. 31622400 is 366 days and lands on 01/01/2001. 36720000 is
// 366 + 59 days and lands on 03/01/2001, since 2001 has no 29 February.
TEST(DeviceDateTimeTexts, MonthFirstWithLeadingZeros) {
    const struct {
        double stamp;
        DateTimeTexts texts;
    } cases[] = {
        {0, {"01/01/2000", "00:00:00"}},          {59.9, {"01/01/2000", "00:00:59"}}, // fractions dropped
        {5183999, {"02/29/2000", "23:59:59"}},    {5184000, {"03/01/2000", "00:00:00"}},
        {31622399, {"12/31/2000", "23:59:59"}},   {31622400, {"01/01/2001", "00:00:00"}},
        {36719999, {"02/28/2001", "23:59:59"}},   {36720000, {"03/01/2001", "00:00:00"}},
        {669132309, {"03/15/2021", "14:05:09"}},  {3155759999, {"12/31/2099", "23:59:59"}},
        {3155760000, {"01/01/2100", "00:00:00"}}, // out of range, shown all the same
    };
    for (const auto& c : cases)
        EXPECT_EQ(General::DeviceDateTimeTexts(c.stamp), c.texts) << c.stamp;
}

TEST(DeviceDateTimeTexts, WithoutValvecomTheTextsAreEmpty) {
    const QString library = Valvecom::libraryFileName();
    // With the library name set to a file that does not exist, the texts come back empty. The name
    // is restored before the checks, and the last check shows that the same stamp converts again
    // once it is restored.
    Valvecom::setLibraryFileName("libvalvecom-absent.so");
    const DateTimeTexts texts = General::DeviceDateTimeTexts(5184000);
    Valvecom::setLibraryFileName(library);
    EXPECT_EQ(texts, DateTimeTexts{});
    EXPECT_EQ(General::DeviceDateTimeTexts(5184000).Date, "03/01/2000");
}

TEST_F(DeviceTextsTest, TheClockJoinsLowWord570AndHighWord571) {
    EXPECT_EQ(DataDef::DeviceClockTexts(), DateTimeTexts{}); // not read yet
    setClock(669132309);
    EXPECT_EQ(DataDef::DeviceClockTexts(), (DateTimeTexts{"03/15/2021", "14:05:09"}));
    setClock(3155759999); // both words above 32767
    EXPECT_EQ(DataDef::DeviceClockTexts(), (DateTimeTexts{"12/31/2099", "23:59:59"}));
    DataDef::VarDefs[570].Valid = false; // only the high word's flag counts
    EXPECT_EQ(DataDef::DeviceClockTexts().Time, "23:59:59");
    DataDef::VarDefs[571].Valid = false;
    EXPECT_EQ(DataDef::DeviceClockTexts(), DateTimeTexts{});
}

// The four words 580 to 583 print as four upper-case hex digits each, zero-padded, and only the
// low 16 bits count.
TEST_F(DeviceTextsTest, UniqueIdentifierIsFourHexWords) {
    EXPECT_EQ(DataDef::UniqueIdText(), "");
    setLive(580, 0x1234);
    setLive(581, 0x00AB, false); // only the first word's flag counts
    setLive(582, 0);
    setLive(583, 0xFFFF);
    EXPECT_EQ(DataDef::UniqueIdText(), "123400AB0000FFFF");
    setLive(583, -1); // a word held signed reads the same
    EXPECT_EQ(DataDef::UniqueIdText(), "123400AB0000FFFF");
    DataDef::VarDefs[580].Valid = false;
    EXPECT_EQ(DataDef::UniqueIdText(), "");
}

TEST_F(DeviceTextsTest, FirmwareVersionByItsDefinition) {
    EXPECT_EQ(DataDef::FirmwareVersionText(), "");
    const std::pair<int32_t, const char*> cases[] = {
        {216, "2.16"}, {205, "2.05"}, {100, "1.00"}, {0, "0.00"}};
    // The cases read as the raw value divided by 100 with two decimals: 205 gives "2.05" and 0
    // gives "0.00".
    for (const auto& [raw, text] : cases) {
        setLive(572, raw);
        EXPECT_EQ(DataDef::FirmwareVersionText(), text) << raw;
    }
}

TEST_F(DeviceTextsTest, TemperatureInWholeDegrees) {
    EXPECT_EQ(DataDef::TemperatureText(), "");
    // The raw value is tenths of a degree, rounded to a whole degree and printed with one decimal:
    // 244 gives 24.0, 245 gives 25.0, 4 gives 0.0 and 9 gives 1.0.
    const std::pair<int32_t, const char*> cases[] = {
        {244, "24.0"}, {245, "25.0"}, {251, "25.0"}, {255, "26.0"}, {0, "0.0"}, {9, "1.0"}, {4, "0.0"}};
    for (const auto& [raw, text] : cases) {
        setLive(548, raw);
        EXPECT_EQ(DataDef::TemperatureText(), text) << raw;
    }
}

// The label text of one packed text: its function, which channel or input,
// and the parameter its words start at.
struct Label {
    std::string (*text)(int);
    int index;
    int first;
};
// Channel 2's description starts 134 words after channel 1's (68 + 134 = 202). Input k's name
// starts at 322 + 5k and its unit 3 words later: input 6 (k = 5) has its name at 347 and its unit
// at 350.
const Label desc1{DataDef::ChannelDescriptionText, 0, 68};
const Label desc2{DataDef::ChannelDescriptionText, 1, 202};
const Label name1{DataDef::AINameText, 0, 322};
const Label name3{DataDef::AINameText, 2, 332};
const Label name6{DataDef::AINameText, 5, 347};
const Label unit1{DataDef::AIUnitText, 0, 325};
const Label unit5{DataDef::AIUnitText, 4, 345};
const Label unit6{DataDef::AIUnitText, 5, 350};

TEST_F(DeviceTextsTest, PackedTextsAsTheLabelsShowThem) {
    // Descriptions span eight words, names three and units two, as the word lists below show. When
    // a text is all blanks or all zero bytes it falls back: a description to "Channel " plus the
    // index + 1, a name to "AI" plus the index + 1, and a unit to an empty text.
    const std::vector<int32_t> blanks(8, 0x2020);
    const struct {
        Label label;
        std::vector<int32_t> words;
        const char* text;
    } cases[] = {
        // Descriptions lose their end blanks.
        {desc1, {0x5055, 0x4D50, 0x2041, 0x2020, 0x2020, 0x2020, 0x2020, 0x2020}, "PUMP A"},
        {desc2, {0x2020, 0x2058, 0x2059, 0x2020, 0x2020, 0x2020, 0x2020, 0x2020}, "X Y"},
        {desc1, {0, 0, 0, 0, 0, 0, 0, 0}, "Channel 1"},
        {desc2, blanks, "Channel 2"},
        {desc1, {0x4142, 0x4344, 0x4546, 0x4748, 0x494A, 0x4B4C, 0x4D4E, 0x4F50}, "ABCDEFGHIJKLMNOP"},
        {desc2, {0x4261, 0x7220, 0xB043, 0, 0, 0, 0, 0}, "Bar °C"},
        // Names and units keep them unless they hold nothing else.
        {name1, {0, 0, 0}, "AI1"},
        {name1, {0x2020, 0x2020, 0x2020}, "AI1"},
        {name1, {0x5000, 0x0054, 0x2020}, "PT  "}, // zero bytes dropped, not made blanks
        {name3, {0x2050, 0x5400, 0}, " PT"},
        {name6, {0x466C, 0x6F77, 0x2020}, "Flow  "},
        {name6, {0, 0, 0x2000}, "AI6"},
        {unit1, {0x6261, 0x7220}, "bar "},
        {unit1, {0x2020, 0x2020}, ""},
        {unit1, {0, 0}, ""},
        {unit5, {0xB043, 0}, "°C"},
        {unit6, {0x6D2F, 0x7300}, "m/s"},
    };
    for (const auto& c : cases) {
        storePars(c.label.first, c.words);
        EXPECT_EQ(c.label.text(c.label.index), c.text) << c.text;
    }
}

// Words that were not read may hold what an earlier device or file left: a
// text with any of them unread is shown in its "no text" form.
TEST_F(DeviceTextsTest, PackedTextsWithAnUnreadWordHaveNoText) {
    // Words 68 to 75 hold channel 1's description, so 75 is its last word; the name's middle word
    // and the unit's first word are cleared the same way.
    storePars(68, {0x5055, 0x4D50, 0x2041, 0x2020, 0x2020, 0x2020, 0x2020, 0x2020});
    storePars(DataDef::AINamePar(0), {0x466C, 0x6F77, 0x2020});
    storePars(DataDef::AIUnitPar(0), {0x6261, 0x7220});
    ASSERT_EQ(DataDef::ChannelDescriptionText(0), "PUMP A");
    for (int a : {75, DataDef::AINamePar(0) + 1, DataDef::AIUnitPar(0)})
        DataDef::ParDefs[a].Valid = false;
    EXPECT_EQ(DataDef::ChannelDescriptionText(0), "Channel 1");
    EXPECT_EQ(DataDef::AINameText(0), "AI1");
    EXPECT_EQ(DataDef::AIUnitText(0), "");
}

// An index outside channels 0–1 or inputs 0–5 gives an empty text, not the fallback label.
TEST_F(DeviceTextsTest, NoLabelForAnOtherChannelOrInput) {
    for (int channel : {-1, 2})
        EXPECT_EQ(DataDef::ChannelDescriptionText(channel), "") << channel;
    for (int input : {-1, 6}) {
        EXPECT_EQ(DataDef::AINameText(input), "") << input;
        EXPECT_EQ(DataDef::AIUnitText(input), "") << input;
    }
}

// Without a mask, DataType 0 reads the low 16 bits as signed (65535 gives −1) and DataType 1 reads
// them as unsigned. With a mask, (value & mask) >> shift is taken with no sign: 0xFC00 & 0x0C00 =
// 0x0C00, shifted by 10 that is 3, and 3 × 0.5 formats as "1.5". −1 & 0x03FF gives 1023, which
// formats as "511.5".
TEST(ShownValue, CommonDisplayRule) {
    const struct {
        int32_t value;
        int32_t dataType;
        int32_t mask;
        int16_t shift;
        int32_t shown;
        const char* formatted; // shown x 0.5 with "0.0"
    } cases[] = {
        {65535, 0, 0, 0, -1, "-0.5"},                                          // signed word
        {-5, 0, 0, 0, -5, "-2.5"},         {65535, 1, 0, 0, 65535, "32767.5"}, // unsigned word
        {0xF3FF, 1, 0x0C00, 10, 0, "0.0"},                                     // field under the mask
        {0xFC00, 0, 0x0C00, 10, 3, "1.5"}, // no sign with a mask, whatever DataType
        {-1, 1, 0x03FF, 0, 1023, "511.5"},
    };
    for (const auto& c : cases) {
        VarDef def;
        def.Value = c.value;
        def.DataType = c.dataType;
        def.BitMask = c.mask;
        def.BitShift = c.shift;
        def.Scale = 0.5f;
        def.Fmt = "0.0";
        EXPECT_EQ(DataDef::ShownValue(def), c.shown) << c.value;
        EXPECT_EQ(DataDef::FormattedValue(def), c.formatted) << c.value;
    }
}

} // namespace
