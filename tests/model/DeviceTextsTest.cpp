#include "DeviceTexts.h"

#include "DataDef.h"
#include "ImageSnapshot.h"
#include "ValvecomLoader.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using General::DateTimeTexts;

class DeviceTextsTest : public ::testing::Test {
protected:
    void SetUp() override { DataDef::InitDataDef(); }

    static void setLive(int addr, int32_t value, bool valid = true) {
        DataDef::VarDefs[addr].Value = value;
        DataDef::VarDefs[addr].Valid = valid;
    }
    static void storePars(int first, const std::vector<int32_t>& words) {
        for (std::size_t k = 0; k < words.size(); ++k)
            DataDef::ParDefs[first + k].Value = words[k];
    }
    static void setClock(uint32_t stamp) {
        setLive(570, static_cast<int32_t>(stamp & 0xFFFF));
        setLive(571, static_cast<int32_t>(stamp >> 16));
    }

    ImageSnapshot image;
};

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
    for (const auto& [raw, text] : cases) {
        setLive(572, raw);
        EXPECT_EQ(DataDef::FirmwareVersionText(), text) << raw;
    }
}

TEST_F(DeviceTextsTest, TemperatureInWholeDegrees) {
    EXPECT_EQ(DataDef::TemperatureText(), "");
    const std::pair<int32_t, const char*> cases[] = {
        {244, "24.0"}, {245, "25.0"}, {251, "25.0"}, {255, "26.0"}, {0, "0.0"}, {9, "1.0"}, {4, "0.0"}};
    for (const auto& [raw, text] : cases) {
        setLive(548, raw);
        EXPECT_EQ(DataDef::TemperatureText(), text) << raw;
    }
}

TEST_F(DeviceTextsTest, ChannelDescriptions) {
    const struct {
        int channel;
        std::vector<int32_t> words;
        const char* text;
    } cases[] = {
        {0, {0x5055, 0x4D50, 0x2041, 0x2020, 0x2020, 0x2020, 0x2020, 0x2020}, "PUMP A"},
        {1, {0x2020, 0x2058, 0x2059, 0x2020, 0x2020, 0x2020, 0x2020, 0x2020}, "X Y"},
        {0, {0, 0, 0, 0, 0, 0, 0, 0}, "Channel 1"},
        {1, {0x2020, 0x2020, 0x2020, 0x2020, 0x2020, 0x2020, 0x2020, 0x2020}, "Channel 2"},
        {0, {0x4142, 0x4344, 0x4546, 0x4748, 0x494A, 0x4B4C, 0x4D4E, 0x4F50}, "ABCDEFGHIJKLMNOP"},
        {1, {0x4261, 0x7220, 0xB043, 0, 0, 0, 0, 0}, "Bar °C"},
    };
    for (const auto& c : cases) {
        storePars(c.channel == 0 ? 68 : 202, c.words);
        EXPECT_EQ(DataDef::ChannelDescriptionText(c.channel), c.text) << c.text;
    }
    EXPECT_EQ(DataDef::ChannelDescriptionText(2), "");
    EXPECT_EQ(DataDef::ChannelDescriptionText(-1), "");
}

TEST_F(DeviceTextsTest, AnalogInputNamesKeepTheirBlanks) {
    const struct {
        int input;
        std::vector<int32_t> words;
        const char* text;
    } cases[] = {
        {0, {0, 0, 0}, "AI1"},
        {0, {0x2020, 0x2020, 0x2020}, "AI1"},
        {0, {0x5000, 0x0054, 0x2020}, "PT  "}, // zero bytes dropped, blanks kept
        {2, {0x2050, 0x5400, 0}, " PT"},
        {5, {0x466C, 0x6F77, 0x2020}, "Flow  "},
        {5, {0, 0, 0x2000}, "AI6"},
    };
    for (const auto& c : cases) {
        storePars(322 + 5 * c.input, c.words);
        EXPECT_EQ(DataDef::AINameText(c.input), c.text) << c.text;
    }
    EXPECT_EQ(DataDef::AINameText(6), "");
    EXPECT_EQ(DataDef::AINameText(-1), "");
}

TEST_F(DeviceTextsTest, AnalogInputUnits) {
    const struct {
        int input;
        std::vector<int32_t> words;
        const char* text;
    } cases[] = {
        {0, {0x6261, 0x7220}, "bar "}, {0, {0x2020, 0x2020}, ""},    {0, {0, 0}, ""},
        {4, {0xB043, 0}, "°C"},        {5, {0x6D2F, 0x7300}, "m/s"},
    };
    for (const auto& c : cases) {
        storePars(325 + 5 * c.input, c.words);
        EXPECT_EQ(DataDef::AIUnitText(c.input), c.text) << c.text;
    }
    EXPECT_EQ(DataDef::AIUnitText(6), "");
}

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
