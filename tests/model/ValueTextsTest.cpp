/*
 * Checks DataDef::TestoValorePar, which turns a parameter address, a sub-field number and a raw
 * value into the short or long text the windows show. Addresses choose the rule: scaled numbers,
 * mode, choice, bit, limit, solenoid, digital-output and booster words, and the live device texts
 * at 500–504 and the packed names. A sub-field past a word's named fields, or an address outside
 * the parameters, gives the plain number. The fixture rebuilds the records for each test and
 * restores them afterwards, so tests may change masks and values. TestoStatoSD maps status codes
 * to texts.
 */
#include "ValueTexts.h"

#include "DataDef.h"
#include "DeviceTexts.h"
#include "ImageSnapshot.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

// One expected result: the address, the sub-field, the raw value, and the texts for both forms of
// the call.
struct Case {
    int addr;
    int sub;
    int32_t value;
    const char* shortText;
    const char* longText = nullptr; // when it differs from shortText
};

class ValueTextsTest : public ::testing::Test {
protected:
    void SetUp() override { DataDef::InitDataDef(); }

    // Runs the same case in short and long form. A null longText means both forms must match
    // shortText.
    static void check(const Case& c) {
        const char* longText = c.longText ? c.longText : c.shortText;
        EXPECT_EQ(DataDef::TestoValorePar(c.addr, c.sub, c.value, false), c.shortText)
            << "addr " << c.addr << " sub " << c.sub << " value " << c.value;
        EXPECT_EQ(DataDef::TestoValorePar(c.addr, c.sub, c.value, true), longText)
            << "addr " << c.addr << " sub " << c.sub << " value " << c.value << " (long)";
    }

    ImageSnapshot image;
};

TEST_F(ValueTextsTest, NumbersAreScaledAndFormatted) {
    const Case cases[] = {
        {3, 0, 123, "12.3"},   {40, 0, 5, "0.0"}, // 0.01f widened: 5 x 0.0099999998 is below 0.05
        {277, 0, 8576, "100"},                    // SOV power: raw 8576 is full power
        {120, 7, -5, "-5"},                       // kind 0: scale 1, pattern "0"
        {355, 0, 42, "0"},                        // the spare record: scale 0
        {355, 0, -42, "0"},                       // 0 x a negative value is no "-0"
    };
    for (const auto& c : cases)
        check(c);
}

// 499 and 505 lie just outside the live-text addresses 500–504, and 356 lies just past the spare
// record 355. All of them give the raw value whatever the sub-field.
TEST_F(ValueTextsTest, AddressesOutsideTheParametersGiveThePlainNumber) {
    for (int addr : {-1, 356, 499, 505, 32767, -32768})
        check({addr, 1, 1234, "1234"});
}

// The sub-field picks a field of the packed word. At 286, 0x1013 gives SSD3, SSD4, Auto and
// Energized for fields 1–4, while field 5 is past the names and gives 4115, which is 0x1013 as a
// number. Clearing bit 0x1000 turns field 4 into Not Energized.
TEST_F(ValueTextsTest, ErrorModeWords) {
    const Case cases[] = {
        {39, 1, 2, "SSD2", "Safety Shut Down 2"},
        {173, 1, 2, "SSD5", "Safety Shut Down 5"}, // channel 2 from 135 on
        {39, 2, 0x10, "Wait Ack"},
        {39, 2, 0x30, ""},
        {39, 3, 2, "2"},
        {47, 1, 0x24, "MV", "Modulation Valve"},
        {185, 1, 1, "SSD4", "Safety Shut Down 4"},
        {286, 1, 0x1013, "SSD3", "Safety Shut Down 3"},
        {286, 2, 0x1013, "SSD4", "Safety Shut Down 4"},
        {286, 3, 0x1013, "Auto"},
        {286, 4, 0x1013, "Energized"},
        {286, 4, 0x0013, "Not Energized"},
        {286, 5, 0x1013, "4115"},
        {260, 2, 0x70, "ES", "External SOV"},
        {260, 2, 0xF0, "Unknown 23"},
    };
    for (const auto& c : cases)
        check(c);
}

// Choice lists are indexed by the value, and an index past the list gives an empty text (306 with
// 14). For the bit option at 85, value 2 shows Off for sub 1 and On for sub 2. Sub 3 gives the
// number.
TEST_F(ValueTextsTest, ChoiceAndBitOptionWords) {
    const Case cases[] = {
        {12, 0, 0, "Linear"}, {146, 3, 1, "Customer"}, {12, 0, 7, "Customer"}, {306, 0, 7, "Temp"},
        {307, 0, 13, "AI 6"}, {306, 0, 14, ""},        {85, 1, 2, "Off"},      {85, 2, 2, "On"},
        {85, 3, 2, "2"},      {219, 1, 1, "On"},
    };
    for (const auto& c : cases)
        check(c);
}

// Sub 1 of a limit word is the scaled limit and sub 2 its mode. Later subs give mode flags or
// names until one past the last, which gives the raw number, as at 38 sub 6 and 2 sub 3.
TEST_F(ValueTextsTest, LimitAndOperationModeWords) {
    const Case cases[] = {
        {1, 1, 3572, "50.0"},
        {1, 2, 3572, "Unknown"},
        {136, 1, 1274, "25.0"},
        {136, 2, 1274, "Limit"},
        {2, 2, 0x800, "Cut Off"},
        {2, 2, 0, "Off"},
        {2, 3, 3572, "3572"},
        {38, 1, 1105, "Stem Out"},
        {38, 2, 1105, "Stem In "},
        {38, 3, 1105, "Inverted"},
        {38, 4, 1105, "In Service"},
        {38, 5, 1105, "Calibrated"},
        {38, 6, 1105, "1105"},
        {172, 3, 0, "Normal"},
        {172, 4, 0x3C0, ""},
        {172, 5, 0, "Not Calibrated"},
        {37, 1, 0x12, "WandFluh 24V 1.15A"},
        {171, 2, 0x12, "4-20mA"},
        {37, 2, 0xF0, ""},
        {37, 3, 0x12, "18"},
        {284, 0, 0, "Off"},
        {284, 9, 3, "On"},
    };
    for (const auto& c : cases)
        check(c);
}

// The limit is taken through the record's own BitMask and BitShift rather than a fixed mask. The
// snapshot undoes the change.
TEST_F(ValueTextsTest, LimitWordsHonourTheRecordsShift) {
    DataDef::ParDefs[1].BitMask = 0xFF0;
    DataDef::ParDefs[1].BitShift = 4;
    check({1, 1, 0x1F5, "3.1"}); // 0x1F0 >> 4 = 31
}

// Each solenoid address has its own fields. Sub-fields without a meaning, such as 0, 8, 15 and 18
// at 271, give the raw value 0x21, which is 33.
TEST_F(ValueTextsTest, SolenoidValveWords) {
    const Case cases[] = {
        {271, 1, 0x21, "--"},        {271, 11, 0x21, "On"},
        {271, 12, 0x21, "Off"},      {272, 1, 0x11, "On"},
        {272, 11, 0x11, "--"},       {273, 6, 0x210, "On"},
        {273, 7, 0x210, "Off"},      {258, 17, 0x420, "On"},
        {259, 4, 0x18, "On"},        {271, 5, 176, "Direct Drived On Trip 3"},
        {271, 5, 0x10, "Channel 1"}, {276, 5, 0, "Disconnected"},
        {271, 15, 0x21, "33"},       {271, 8, 0x21, "33"},
        {271, 0, 0x21, "33"},        {271, 18, 0x21, "33"},
    };
    for (const auto& c : cases)
        check(c);
}

// The pairs 312/313 and 314/315 form 32-bit masks. Subs 1–16 test the given value, and subs 17–32
// test the next record's stored Value. So 312 sub 17 is On from ParDefs[313] bit 0, and 314 sub 32
// is On from bit 15 of ParDefs[315]. Subs outside 1–32, and 316, show Off.
TEST_F(ValueTextsTest, DigitalOutputMasksReadBothWordsAndNothingBeyond) {
    DataDef::ParDefs[313].Value = 0x0001;
    DataDef::ParDefs[315].Value = 0x8000;
    const Case cases[] = {
        {312, 1, 0x0001, "On"},   {312, 2, 0x0001, "Off"},  {312, 16, 0x8000, "On"},  {312, 17, 0, "On"},
        {312, 18, 0, "Off"},      {314, 32, 0, "On"},       {314, 33, 0xFFFF, "Off"}, {312, 0, 0xFFFF, "Off"},
        {312, -4, 0xFFFF, "Off"}, {316, 99, 0xFFFF, "Off"},
    };
    for (const auto& c : cases)
        check(c);
}

// Booster addresses give the same kind of field texts, and sub 5 at 79 is past them, so it shows
// the number.
TEST_F(ValueTextsTest, BoosterWords) {
    const Case cases[] = {
        {76, 1, 94, "With Enable"}, {76, 2, 94, "Stem Out"}, {76, 3, 94, "Yes"},
        {76, 4, 94, "Trip 6"},      {216, 1, 3, ""},         {216, 2, 0, "Stem In "},
        {216, 3, 0, "No"},          {216, 4, 0, "Trip 1"},   {79, 5, 94, "94"},
    };
    for (const auto& c : cases)
        check(c);
}

TEST_F(ValueTextsTest, OnlyKind10WordsUseTheAddressRules) {
    // 278 lies among the valve words but is a plain number (Kind 2).
    check({278, 1, 8576, "100"});
}

// The live words behind 501-504 and some packed names, as a device would send them.
void fillShownWords() {
    // Live words go into VarDefs and name words into ParDefs, each marked valid. The name words
    // cover records 68–75 and 202–209 for channel descriptions, 322–324 and 347–349 for
    // analog-input names, and 325–326 and 350–351 for units.
    const std::pair<int, int32_t> live[] = {{548, 251},    {570, 0x2615}, {571, 0x27E2}, {572, 216},
                                            {580, 0x1234}, {581, 0xAB},   {582, 0},      {583, 0xFFFF}};
    for (const auto& [addr, value] : live) {
        DataDef::VarDefs[addr].Value = value;
        DataDef::VarDefs[addr].Valid = true;
    }
    const std::pair<int, int32_t> pars[] = {{68, 0x5661},  {69, 0x6C76},  {70, 0x6520},  {71, 0x4120},
                                            {202, 0x2042}, {322, 0x5072}, {323, 0x6573}, {324, 0x7300},
                                            {350, 0x6C2F}, {351, 0x6D20}};
    // The texts' other words as read: 0.
    for (int a : {72, 73, 74, 75, 203, 204, 205, 206, 207, 208, 209, 325, 326, 347, 348, 349}) {
        DataDef::ParDefs[a].Value = 0;
        DataDef::ParDefs[a].Valid = true;
    }
    for (const auto& [addr, value] : pars) {
        DataDef::ParDefs[addr].Value = value;
        DataDef::ParDefs[addr].Valid = true;
    }
}

// Each quoted address must show exactly what the matching DeviceTexts helper produces, in both
// forms.
TEST_F(ValueTextsTest, QuotedTextsAreTheOnesTheWindowsShow) {
    fillShownWords();
    const auto clock = DataDef::DeviceClockTexts();
    const struct {
        int addr;
        std::string text;
    } cases[] = {
        {501, clock.Date + " " + clock.Time},
        {502, DataDef::UniqueIdText()},
        {503, DataDef::FirmwareVersionText()},
        {504, DataDef::TemperatureText()},
        {75, DataDef::ChannelDescriptionText(0)},
        {209, DataDef::ChannelDescriptionText(1)},
        {322, DataDef::AINameText(0)},
        {347, DataDef::AINameText(5)},
        {325, DataDef::AIUnitText(0)},
        {350, DataDef::AIUnitText(5)},
    };
    // For these addresses the text depends only on the address, so sub 3 and value 7 change
    // nothing.
    for (const auto& c : cases)
        check({c.addr, 3, 7, c.text.c_str()});
    // The texts themselves are the device's, not blanks (DeviceTextsTest covers their forms).
    EXPECT_EQ(DataDef::TestoValorePar(501, 0, 0, true), "03/15/2021 14:05:09");
    // Records 580–583 each become four hex digits: 1234, 00AB, 0000 and FFFF.
    EXPECT_EQ(DataDef::TestoValorePar(502, 0, 0, true), "123400AB0000FFFF");
    EXPECT_EQ(DataDef::TestoValorePar(503, 0, 0, true), "2.16");
    EXPECT_EQ(DataDef::TestoValorePar(504, 0, 0, true), "25.0");
    // The words spell "Valve A " and the description comes back trimmed. The unit at 350 keeps its
    // trailing blank as "l/m ".
    EXPECT_EQ(DataDef::TestoValorePar(75, 0, 0, true), "Valve A");
    EXPECT_EQ(DataDef::TestoValorePar(209, 0, 0, true), "B");
    EXPECT_EQ(DataDef::TestoValorePar(322, 0, 0, true), "Press");
    // Record 327 is not filled here, so its name keeps its default text.
    EXPECT_EQ(DataDef::TestoValorePar(327, 0, 0, true), "AI2");
    EXPECT_EQ(DataDef::TestoValorePar(350, 0, 0, true), "l/m ");
    // Unit words that hold only zeros give an empty unit.
    EXPECT_EQ(DataDef::TestoValorePar(325, 0, 0, true), "");
}

// Without read words, the clock shows only the blank between an empty date and an empty time. The
// ID, firmware and temperature texts are empty, and the names show their defaults.
TEST_F(ValueTextsTest, BeforeTheFirstReadTheLiveTextsAreEmpty) {
    check({501, 0, 7, " "});
    check({502, 0, 7, ""});
    check({503, 0, 7, ""});
    check({504, 0, 7, ""});
    check({75, 0, 7, "Channel 1"});
    check({209, 0, 7, "Channel 2"});
    check({347, 0, 7, "AI6"});
}

// 500 shows the PC's current time, not a device word.
TEST_F(ValueTextsTest, Address500IsThePcClock) {
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    const std::string text = DataDef::TestoValorePar(500, 0, 0, true);
    const QDateTime shownTime =
        QDateTime::fromString(QString::fromStdString(text), QStringLiteral("MM/dd/yyyy hh:mm:ss"));
    ASSERT_TRUE(shownTime.isValid()) << text;
    // The text has whole seconds only, so the lower bound drops its milliseconds, and it starts
    // one second early to allow for a tick between the two reads.
    EXPECT_GE(shownTime, before.addMSecs(-before.time().msec()));
    EXPECT_LE(shownTime, QDateTime::currentDateTime());
}

// Codes 0 to 17 have texts, some with leading or trailing blanks. Codes past either end give the
// number.
TEST(TestoStatoSD, TextsAtAndPastTheirEnds) {
    const struct {
        int code;
        const char* text;
    } cases[] = {{0, " No Errors"},    {10, " Pos Error "}, {13, " Disk Full"},
                 {17, " Reset Error"}, {18, "18"},          {-1, "-1"}};
    for (const auto& c : cases)
        EXPECT_EQ(DataDef::TestoStatoSD(c.code), c.text) << c.code;
}

} // namespace
