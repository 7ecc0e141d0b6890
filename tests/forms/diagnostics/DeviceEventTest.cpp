// The event records of the device's log: decoded from the live words,
// filtered by channel and kind, and written as list lines.
#include "DeviceEvent.h"
#include "DataDef.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace DeviceEvents;

class DeviceEventTest : public ::testing::Test {
protected:
    void SetUp() override { DataDef::InitDataDef(); }
};

TEST_F(DeviceEventTest, TheHeaderGivesChannelKindAndIdentifier) {
    struct Case {
        int32_t header;
        int16_t ch, kind, id;
    } cases[] = {
        {0x04EC, 0, 3, 39}, {0x05C6, 2, 1, 46}, {0xFA0C, 0, 3, 2000},
        {0x0161, 1, 0, 11}, {0x001F, 3, 7, 0},  {-2, 2, 7, 2047}, // a word a link stored signed
    };
    for (const Case& c : cases) {
        const DeviceEvent e = FromWords(c.header, 0, 0, 0, 0);
        EXPECT_EQ(e.Ch, c.ch) << c.header;
        EXPECT_EQ(e.Kind, c.kind) << c.header;
        EXPECT_EQ(e.Id, c.id) << c.header;
    }
    const DeviceEvent e = FromWords(0x04EC, 0x5180, 1, -1, 65535);
    EXPECT_EQ(e.TimeLo, 0x5180);
    EXPECT_EQ(e.TimeHi, 1);
    EXPECT_EQ(e.OldValue, 65535) << "the same word, whichever way it was stored";
    EXPECT_EQ(e.NewValue, 65535);
}

// Channel codes 0..3 under the three channel options, kinds 0..7 under the
// five kind options.
TEST_F(DeviceEventTest, FilterMatrix) {
    const bool channelPasses[4][3] = {
        // "Ch 1", "Ch 2", "Ch 1+2"
        {true, false, true},  // channel 1
        {false, true, true},  // channel 2
        {false, false, true}, // both channels
        {false, false, false} // code 3: never listed
    };
    for (int16_t ch = 0; ch < 4; ++ch)
        for (int option = 0; option < 3; ++option) {
            DeviceEvent e;
            e.Ch = ch;
            EXPECT_EQ(Passes(e, option, KindsAll), channelPasses[ch][option]) << ch << " " << option;
        }
    for (int16_t kind = 0; kind < 8; ++kind)
        for (int option = 0; option < 5; ++option) {
            DeviceEvent e;
            e.Kind = kind;
            EXPECT_EQ(Passes(e, ChannelsAll, option), option == KindsAll || option == kind)
                << kind << " " << option;
        }
}

TEST_F(DeviceEventTest, LineTexts) {
    struct Case {
        int32_t header;
        uint32_t time;
        int32_t oldValue, newValue;
        const char* line; // nullptr: not listed
    } cases[] = {
        {0x04EC, 0, 1, 2, "01/01/2000 00:00:00 Ch1 Position Err Mode: SSD1 --> SSD2"},
        {0x05C6, 86400, 0, 0, "01/02/2000 00:00:00 System Turned ON"},
        // Channel 2's error modes read as its own shut-downs.
        {(39 + 134) << 5 | 3 << 2 | 1, 0, 1, 2, "01/01/2000 00:00:00 Ch2 Position Err Mode: SSD4 --> SSD5"},
        {40 << 5 | 3 << 2, 669132309, 500, 510,
         "03/15/2021 14:05:09 Ch1 Error Position Tolerance: 5.0 --> 5.1"},
        {40 << 5 | 3 << 2, 0, 500, 500, nullptr},  // unchanged
        {40 << 5 | 3 << 2, 0, -1, 65535, nullptr}, // the same word
        {0xFA0C, 0, 1, 2, "01/01/2000 00:00:00 Ch1 Id2000: 1 --> 2"},
        {355 << 5 | 3 << 2 | 2, 0, 7, 8,
         "01/01/2000 00:00:00 Id355: 7 --> 8"},                               // the spare record has no name
        {42 << 5 | 3 << 2, 0, 3, 4, "01/01/2000 00:00:00 Ch1 Id42: 3 --> 4"}, // a parameter without a name
        // A signed parameter reads signed, whichever way the link stored the word.
        {63 << 5 | 3 << 2, 0, 65535, 10, "01/01/2000 00:00:00 Ch1 FisicAzioMan: -1 --> 10"},
        {63 << 5 | 3 << 2, 0, -1, 10, "01/01/2000 00:00:00 Ch1 FisicAzioMan: -1 --> 10"},
        // The operation mode's service state changed (field 4).
        {38 << 5 | 3 << 2, 0, 0x0400, 0x0440,
         "01/01/2000 00:00:00 Ch1 Operation Mode: Out Of Service --> In Service"},
        {11 << 5 | 1, 0, 0, 0, "01/01/2000 00:00:00 Ch2 Position Excess Warning"},
        {46 << 5 | 5 << 2, 0, 0, 0, "01/01/2000 00:00:00 Ch1 System Turned ON"}, // a kind without a name
        {2047 << 5 | 2 << 2 | 2, 0, 0, 0, "01/01/2000 00:00:00 Msg 2047"},
        {0 << 5 | 1 << 2 | 2, 4294967295u, 0, 0, "02/07/2136 06:28:15 No Errors"},
    };
    for (const Case& c : cases) {
        const DeviceEvent e = FromWords(c.header, static_cast<int32_t>(c.time & 0xFFFF),
                                        static_cast<int32_t>(c.time >> 16), c.oldValue, c.newValue);
        const auto line = LineText(e);
        if (c.line == nullptr)
            EXPECT_FALSE(line) << c.header << " " << *line;
        else
            EXPECT_EQ(line.value_or("(none)"), c.line) << c.header;
    }
}

TEST_F(DeviceEventTest, CampoModificatoNamesTheFieldThatChanged) {
    struct Case {
        int32_t address, oldValue, newValue;
        int16_t field;
    } cases[] = {
        {1, 0, 0x0001, 1},    {1, 0, 0x0400, 2},    {1, 0, 0x1000, 0},       {136, 0x0800, 0x0801, 1},
        {38, 0, 0x0001, 1},   {38, 0, 0x0008, 2},   {38, 0, 0x0010, 3},      {38, 0, 0x0040, 4},
        {38, 0, 0x0400, 5},   {172, 0, 0x0800, 0},  {38, 0x0041, 0x0442, 1}, // the lowest field decides
        {271, 0x10, 0x20, 5}, {276, 0x01, 0x02, 0}, {258, 0x040, 0x100, 5},  {259, 0x200, 0x000, 0},
        {39, 0x01, 0x11, 2},  {39, 0x01, 0x02, 1},  {47, 0x100, 0x000, 0},   {51, 0x00, 0x10, 2},
        {286, 0, 0x1000, 4},  {286, 0, 0x0100, 3},  {286, 0, 0x0020, 2},     {263, 0, 0x0001, 1},
        {286, 0, 0x2000, 0},  {40, 500, 510, 0},    {2000, 0, 1, 0},         {-1, 0, 1, 0},
        {356, 0, 1, 0},       {38, 0, 0x10000, 0}, // only the word's 16 bits count
    };
    for (const Case& c : cases)
        EXPECT_EQ(CampoModificato(c.address, c.oldValue, c.newValue), c.field)
            << c.address << " " << c.oldValue << " " << c.newValue;
}

} // namespace
