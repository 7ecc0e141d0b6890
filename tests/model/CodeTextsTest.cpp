/*
 * Checks the code-to-text lookups: error texts, trip-mode texts in short and long form, device
 * message texts, and the per-setting choice texts together with the choice lists built from them.
 * Each test probes the last filled code, the first code past it and negative codes, which pins
 * down the fallback for each family. Error codes from 107 up and negative ones become "Msg N",
 * device messages "Warning N", trip modes "Unknown N", and every choice getter returns an empty
 * string. The choice lists are checked against their getters, so a list and its getter cannot
 * drift apart.
 */
#include "CodeTexts.h"

#include <gtest/gtest.h>

namespace {

class CodeTextsTest : public ::testing::Test {
protected:
    // Both tables are refilled before every test, so a test that rebuilds or reads them starts
    // from the same contents.
    void SetUp() override {
        DataDef::InitErrorTexts();
        DataDef::InitDeviceMsgTexts();
    }
};

// Filled entries may hold only the bare number, as 15 and 40 do. Codes 47 to 106 are empty slots
// and come back as "". Codes from 107 up and negative codes get the "Msg N" fallback instead.
TEST_F(CodeTextsTest, ErrorTextsAtAndPastTheirEnds) {
    const struct {
        int code;
        const char* text;
    } cases[] = {
        {0, "No Errors"},
        {1, "Trip 1"},
        {15, "15"},
        {27, "Err Nr. 27"},
        {32, "Prop. EV Wrong Type"},
        {40, "40"},
        {46, "System Turned ON"},
        {47, ""},
        {106, ""},
        {107, "Msg 107"},
        {-1, "Msg -1"},
        {200, "Msg 200"},
        {-32768, "Msg -32768"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DataDef::GetErrorText(c.code), c.text) << c.code;
    // The table has 201 slots and the last one is empty, yet GetErrorText(200) answers "Msg 200"
    // and not "". So the getter's fallback does not follow the table size alone.
    EXPECT_EQ(DataDef::ErrText.size(), 201u);
    EXPECT_EQ(DataDef::ErrText[200], "");
}

// Modes 8 and 15 give the same texts as 0 and 7, but 9 and 11 have their own SSD texts, so codes
// past 7 are not a plain repeat of 0 to 7. Codes outside 0 to 15 give "Unknown N" in both the
// short and the long form.
TEST_F(CodeTextsTest, TripModeTextsShortAndLong) {
    const struct {
        int mode;
        const char* shortText;
        const char* longText;
    } cases[] = {
        {0, "Off", "Off"},
        {3, "SSD3", "Safety Shut Down 3"},
        {4, "MV", "Modulation Valve"},
        {5, "Fr", "Freeze"},
        {7, "ES", "External SOV"},
        {8, "Off", "Off"},
        {9, "SSD4", "Safety Shut Down 4"},
        {11, "SSD6", "Safety Shut Down 6"},
        {15, "ES", "External SOV"},
        {16, "Unknown 16", "Unknown 16"},
        {-3, "Unknown -3", "Unknown -3"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DataDef::GetTripModeText(c.mode, false), c.shortText) << c.mode;
        EXPECT_EQ(DataDef::GetTripModeText(c.mode, true), c.longText) << c.mode;
    }
}

// Code 0 is an empty slot and returns "". Code 12 returns "Warning 12" even though DevMsgText[12]
// exists and is also empty, so the fallback starts after the last message and not at the first
// empty slot.
TEST_F(CodeTextsTest, DeviceMessageTextsAtAndPastTheirEnds) {
    EXPECT_EQ(DataDef::GetDeviceMsgText(0), "");
    EXPECT_EQ(DataDef::GetDeviceMsgText(3), "AO Calibration Refused: out of Range");
    EXPECT_EQ(DataDef::GetDeviceMsgText(11), "Upload Completed");
    EXPECT_EQ(DataDef::GetDeviceMsgText(12), "Warning 12");
    EXPECT_EQ(DataDef::GetDeviceMsgText(-2), "Warning -2");
    EXPECT_EQ(DataDef::DevMsgText[12], "");
}

// All these getters share the signature std::string(int), so one table of cases drives them all.
// An out-of-range code, negative or past the end, always gives "" and never a numbered fallback.
// The trailing space in "Stem In " is part of the expected text.
TEST_F(CodeTextsTest, ChoiceTextsAtAndPastTheirEnds) {
    using Getter = std::string (*)(int);
    const struct {
        Getter get;
        int code;
        const char* text;
    } cases[] = {
        {DataDef::GetStemText, 0, "Stem In "},
        {DataDef::GetStemText, 1, "Stem Out"},
        {DataDef::GetStemText, 2, ""},
        {DataDef::GetStemText, -1, ""},
        {DataDef::GetServiceText, 2, "Manual"},
        {DataDef::GetServiceText, 3, ""},
        {DataDef::GetServiceText, 15, ""},
        {DataDef::GetProbeTypeText, 1, "4-20mA"},
        {DataDef::GetProbeTypeText, 2, ""},
        {DataDef::GetPropValveTypeText, 3, "Rexroth 2.5A"},
        {DataDef::GetPropValveTypeText, 4, ""},
        {DataDef::GetChannelAssignText, 3, "Direct Drived"},
        {DataDef::GetChannelAssignText, 4, ""},
        {DataDef::GetAnalogOutSourceText, 7, "Temp"},
        {DataDef::GetAnalogOutSourceText, 13, "AI 6"},
        {DataDef::GetAnalogOutSourceText, 14, ""},
        {DataDef::GetAnalogOutSourceText, -1, ""},
        {DataDef::GetAckModeText, 0, "Auto"},
        {DataDef::GetAckModeText, 2, "Wait No Err"},
        {DataDef::GetAckModeText, 3, ""},
        {DataDef::GetAckModeText, 6, ""},
        {DataDef::GetEnableModeText, 2, "With Enable"},
        {DataDef::GetEnableModeText, 3, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.get(c.code), c.text) << c.code;
}

// The concatenated text must come out the same after each of 100 refills of the error table.
// Repeated InitErrorTexts calls therefore leave the looked-up entries unchanged.
TEST_F(CodeTextsTest, TextsStayTheSameOverManyCallsAndRefills) {
    const std::string first = DataDef::GetTripModeText(9, true) + DataDef::GetErrorText(46);
    for (int i = 0; i < 100; ++i) {
        DataDef::InitErrorTexts();
        EXPECT_EQ(DataDef::GetTripModeText(9, true) + DataDef::GetErrorText(46), first);
    }
}

using Items = std::vector<DataDef::ChoiceItem>;

// Each ChoiceItem pairs the shown Text with the device code Data. These lists run from code 0
// upward with no gaps, and PropValveType is checked only for its count of four.
TEST_F(CodeTextsTest, ChoiceListsCarryTheirCodes) {
    EXPECT_EQ(DataDef::Choices(DataDef::ChoiceList::Stem), (Items{{"Stem In ", 0}, {"Stem Out", 1}}));
    EXPECT_EQ(DataDef::Choices(DataDef::ChoiceList::Service),
              (Items{{"Out Of Service", 0}, {"In Service", 1}, {"Manual", 2}}));
    EXPECT_EQ(DataDef::Choices(DataDef::ChoiceList::AckMode),
              (Items{{"Auto", 0}, {"Wait Ack", 1}, {"Wait No Err", 2}}));
    EXPECT_EQ(DataDef::Choices(DataDef::ChoiceList::EnableMode),
              (Items{{"No", 0}, {"Normal", 1}, {"With Enable", 2}}));
    EXPECT_EQ(DataDef::Choices(DataDef::ChoiceList::ProbeType), (Items{{"MicroPulse", 0}, {"4-20mA", 1}}));
    EXPECT_EQ(DataDef::Choices(DataDef::ChoiceList::PropValveType).size(), 4u);
}

// Every item of every list, taken with the default second argument, must show exactly the text its
// getter returns for the item's code.
TEST_F(CodeTextsTest, ChoiceListsEveryItemMatchesItsGetter) {
    const struct {
        DataDef::ChoiceList list;
        std::string (*get)(int);
    } lists[] = {
        {DataDef::ChoiceList::Stem, DataDef::GetStemText},
        {DataDef::ChoiceList::Service, DataDef::GetServiceText},
        {DataDef::ChoiceList::ProbeType, DataDef::GetProbeTypeText},
        {DataDef::ChoiceList::PropValveType, DataDef::GetPropValveTypeText},
        {DataDef::ChoiceList::ChannelAssign, DataDef::GetChannelAssignText},
        {DataDef::ChoiceList::AnalogOutSource, DataDef::GetAnalogOutSourceText},
        {DataDef::ChoiceList::AckMode, DataDef::GetAckModeText},
        {DataDef::ChoiceList::EnableMode, DataDef::GetEnableModeText},
    };
    for (const auto& l : lists)
        for (const auto& item : DataDef::Choices(l.list))
            EXPECT_EQ(item.Text, l.get(item.Data)) << item.Data;
}

// Passing true drops the second-channel entries but keeps the codes of the items that remain. The
// codes then have gaps: ChannelAssign gives 0, 1, 3, and AnalogOutSource gives eight items coded
// 0, 1, 3, 5, 7, 8, 9, 10. A list position is therefore not a device code, and callers must store
// item.Data. In the 14-item dual list, position and code coincide, for example dual[13] has code
// 13.
TEST_F(CodeTextsTest, SingleChannelListsKeepTheDeviceCodes) {
    EXPECT_EQ(DataDef::Choices(DataDef::ChoiceList::ChannelAssign, false),
              (Items{{"Disconnected", 0}, {"Channel 1", 1}, {"Channel 2", 2}, {"Direct Drived", 3}}));
    EXPECT_EQ(DataDef::Choices(DataDef::ChoiceList::ChannelAssign, true),
              (Items{{"Disconnected", 0}, {"Channel 1", 1}, {"Direct Drived", 3}}));
    EXPECT_EQ(DataDef::Choices(DataDef::ChoiceList::AnalogOutSource, true), (Items{{"Off", 0},
                                                                                   {"ReqPos", 1},
                                                                                   {"ActPos", 3},
                                                                                   {"Input", 5},
                                                                                   {"Temp", 7},
                                                                                   {"AI 1", 8},
                                                                                   {"AI 2", 9},
                                                                                   {"AI 3", 10}}));
    const Items dual = DataDef::Choices(DataDef::ChoiceList::AnalogOutSource, false);
    ASSERT_EQ(dual.size(), 14u);
    EXPECT_EQ(dual[2], (DataDef::ChoiceItem{"ReqPos Ch2", 2}));
    EXPECT_EQ(dual[13], (DataDef::ChoiceItem{"AI 6", 13}));
}

} // namespace
