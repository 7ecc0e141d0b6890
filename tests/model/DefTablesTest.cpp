// The definition tables against a golden dump written from the device's word
// list, and the rules that must hold across whole tables.
#include "DataDef.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <fstream>
#include <span>
#include <string>
#include <vector>

namespace {

// Each double quote and backslash gets a backslash in front, and the result is wrapped in quotes,
// so a"b becomes "a\"b" and an empty text still shows as "".
std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + '"';
}

// The float prints as the eight hex digits of its IEEE bit pattern, so the golden comparison is
// exact to the bit: 1.0f prints 3f800000, and 0.0f and -0.0f print differently. buf holds the
// eight digits plus the terminator.
std::string bits(float f) {
    char buf[9];
    std::snprintf(buf, sizeof buf, "%08x", std::bit_cast<uint32_t>(f));
    return buf;
}

// One line per record, every field in order: texts quoted so blanks show,
// floats as their bit patterns, everything else as a number.
std::string dumpLine(char area, int addr, const VarDef& r) {
    // Each line starts with the area letter and the record's index in its table, which dumpTables
    // passes as the address.
    std::string s = std::string(1, area) + ' ' + std::to_string(addr);
    // add puts one space before every field, so the order of the calls below is the column order
    // of the golden file; adding, dropping or moving one call changes every line of the dump.
    auto add = [&s](const std::string& field) { s += ' ' + field; };
    add(quoted(r.Name));
    add(quoted(r.Label));
    add(quoted(r.ToolTip));
    add(std::to_string(r.DataType));
    add(quoted(r.Unit));
    add(bits(r.Scale));
    add(quoted(r.Fmt));
    add(bits(r.MinVal));
    add(bits(r.MaxVal));
    add(bits(r.Step));
    add(std::to_string(r.Kind));
    add(std::to_string(r.Value));
    add(std::to_string(r.BitMask));
    add(std::to_string(r.BitShift));
    add(std::to_string(r.ModeMask));
    add(std::to_string(r.Valid));
    add(std::to_string(r.Page));
    add(std::to_string(r.AccessLevel));
    add(std::to_string(r.EditInCalib));
    add(std::to_string(r.EditInService));
    add(std::to_string(r.EditInMono));
    add(std::to_string(r.MonoPair));
    return s;
}

// Records are dumped live (V), then parameters (P), then diagnostics (D), each in address order;
// the golden file must keep this order because the test compares lines by position.
std::vector<std::string> dumpTables() {
    std::vector<std::string> lines;
    auto dump = [&lines](char area, std::span<const VarDef> table) {
        // The size is cast to int so the loop index has the same type as dumpLine's address.
        for (int a = 0; a < static_cast<int>(table.size()); ++a)
            lines.push_back(dumpLine(area, a, table[a]));
    };
    dump('V', DataDef::VarDefs);
    dump('P', DataDef::ParDefs);
    dump('D', DataDef::DiagDefs);
    return lines;
}

// SetUp rebuilds the tables before every test, so each test starts from what InitDefTables
// produces and not from values an earlier test wrote.
class DefTables : public ::testing::Test {
protected:
    void SetUp() override { DataDef::InitDefTables(); }
};

TEST_F(DefTables, MatchTheGoldenDumpOfAllRecords) {
    // MODEL_FIXTURES is a path supplied to the build; the file holds one line per record in
    // dumpLine's format.
    std::ifstream in(MODEL_FIXTURES "/def_tables.txt");
    ASSERT_TRUE(in) << "golden dump missing";
    std::vector<std::string> golden;
    for (std::string line; std::getline(in, line);)
        golden.push_back(line);

    const std::vector<std::string> actual = dumpTables();
    // The total (617 + 356 + 193 = 1166) is checked before the golden size, so a table that grows
    // or shrinks fails with the expected counts and not only as a mismatch against the file.
    ASSERT_EQ(actual.size(), 617u + 356u + 193u);
    ASSERT_EQ(golden.size(), actual.size());
    // shown stops the loop after 20 differing lines, so one inserted record, which shifts every
    // later line, does not report over a thousand failures.
    int shown = 0;
    for (size_t i = 0; i < actual.size() && shown < 20; ++i) {
        if (actual[i] != golden[i]) {
            ADD_FAILURE() << "expected: " << golden[i] << "\n  actual: " << actual[i];
            ++shown;
        }
    }
}

// The last slot of each table (its size minus one: 616, 355, 192) must equal a value-initialised
// VarDef.
TEST_F(DefTables, SpareRecordsAreEmptyAndZero) {
    EXPECT_EQ(DataDef::VarDefs[616], VarDef{});
    EXPECT_EQ(DataDef::ParDefs[355], VarDef{});
    EXPECT_EQ(DataDef::DiagDefs[192], VarDef{});
    EXPECT_EQ(DataDef::ParDefs[355].Scale, 0.0f);
}

// An address with no named row keeps its area's defaults: Label is the address as text and ToolTip
// is "ToolTip " plus the address. Live words are DataType 0 with MaxVal 32768. Parameters are
// DataType 1, EditInMono with no partner. Diagnostics are DataType 1 on page 0.
TEST_F(DefTables, UnnamedWordsKeepTheirAreaDefaults) {
    const VarDef& live = DataDef::VarDefs[100];
    EXPECT_EQ(live.Name, "");
    EXPECT_EQ(live.Label, "100");
    EXPECT_EQ(live.ToolTip, "ToolTip 100");
    EXPECT_EQ(live.DataType, 0);
    EXPECT_EQ(live.Kind, 0);
    EXPECT_EQ(live.MaxVal, 32768.0f);
    EXPECT_FALSE(live.EditInMono);
    EXPECT_EQ(live.MonoPair, 0);

    const VarDef& par = DataDef::ParDefs[120];
    EXPECT_EQ(par.Label, "120");
    EXPECT_EQ(par.DataType, 1);
    EXPECT_EQ(par.Kind, 0);
    EXPECT_TRUE(par.EditInMono);
    EXPECT_EQ(par.MonoPair, -1);

    const VarDef& diag = DataDef::DiagDefs[11];
    EXPECT_EQ(diag.DataType, 1);
    EXPECT_EQ(diag.Page, 0);
}

// A live word that is not listed equals an unnamed neighbour but for its address.
TEST_F(DefTables, UnlistedLiveWordsAreAllDefault) {
    // Label and ToolTip are overwritten with word 100's before the whole-record comparison, so
    // every other field must match; word 27, for example, may differ from word 100 only in "27"
    // and "ToolTip 27".
    for (int a : {27, 81, 83, 273, 301, 355, 357, 547, 551, 568, 574, 599, 604, 615}) {
        VarDef r = DataDef::VarDefs[a];
        EXPECT_EQ(r.Label, std::to_string(a));
        EXPECT_EQ(r.ToolTip, "ToolTip " + std::to_string(a));
        r.Label = DataDef::VarDefs[100].Label;
        r.ToolTip = DataDef::VarDefs[100].ToolTip;
        EXPECT_EQ(r, DataDef::VarDefs[100]) << "live word " << a;
    }
    // Only the data type differs for the other words of the unique identifier.
    for (int a : {581, 582, 583}) {
        // These three words have DataType 1 while word 100 has 0, so the type is reset as well
        // before comparing.
        VarDef r = DataDef::VarDefs[a];
        EXPECT_EQ(r.DataType, 1);
        r.DataType = 0;
        r.Label = DataDef::VarDefs[100].Label;
        r.ToolTip = DataDef::VarDefs[100].ToolTip;
        EXPECT_EQ(r, DataDef::VarDefs[100]) << "live word " << a;
    }
}

TEST_F(DefTables, TextsKeepTheirSpellingAndBlanks) {
    struct Case {
        const std::string& actual;
        const char* expected;
    };
    // Texts are compared exactly, including end blanks and double blanks ("PEV Aperture ", "AI 1
    // Name"). Copied records keep the copied texts: live 294 = 274 + 20 keeps "ToolTip 20", and
    // parameters 176, 210 and 258 (134 + 42, 76, 124) keep the labels "42", "76" and "124".
    const Case cases[] = {
        {DataDef::VarDefs[3].Name, "Actual Posistion"},
        {DataDef::VarDefs[3].ToolTip, "Actual Position"},
        {DataDef::VarDefs[17].ToolTip, "PEV Aperture "},
        {DataDef::VarDefs[18].Name, "ma ReqPos "},
        {DataDef::VarDefs[18].Label, "ma ReqPos "},
        {DataDef::VarDefs[548].Unit, "[°C]"},
        {DataDef::VarDefs[571].Name, ""},
        {DataDef::VarDefs[571].Label, "Date & Time"},
        {DataDef::VarDefs[294].ToolTip, "ToolTip 20"},
        {DataDef::ParDefs[106].Name, ""},
        {DataDef::ParDefs[106].Label, "106"},
        {DataDef::ParDefs[101].Name, "PwmMaxP"},
        {DataDef::ParDefs[13].Name, "XCurvePoint 1"},
        {DataDef::ParDefs[23].Label, "X(11)"},
        {DataDef::ParDefs[24].Name, "YCurvePoint 2"},
        {DataDef::ParDefs[34].Label, "Y(12)"},
        {DataDef::ParDefs[176].Label, "42"},
        {DataDef::ParDefs[210].Label, "76"},
        {DataDef::ParDefs[258].Name, "SOV7"},
        {DataDef::ParDefs[258].Label, "124"},
        {DataDef::ParDefs[263].Name, "Trip 8 Err Mode"},
        {DataDef::ParDefs[322].Label, "AI 1  Name"},
        {DataDef::ParDefs[350].Name, "AI 6 Meas. Unit"},
        {DataDef::ParDefs[350].Label, "AI 6  Meas. Unit"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expected);
    // The six parameters 277 to 282 share one name and one label.
    for (int a = 277; a <= 282; ++a) {
        EXPECT_EQ(DataDef::ParDefs[a].Name, "SOV PWM");
        EXPECT_EQ(DataDef::ParDefs[a].Label, "SOV Power Reduction");
    }
}

TEST_F(DefTables, ScalesAndLimitsAreTheExactFloats) {
    // This scale is pinned by its bit pattern. The other checks compare against float literals,
    // which is exact because both sides are the same float. For example, 16777215.0f is 2^24 − 1,
    // the largest float up to which every integer is exact.
    EXPECT_EQ(std::bit_cast<uint32_t>(DataDef::ParDefs[277].Scale), 0x3C3F0B76u); // 100 / 8576
    EXPECT_EQ(DataDef::ParDefs[352].MinVal, 1.0f);
    EXPECT_EQ(DataDef::ParDefs[352].MaxVal, 16777215.0f);
    EXPECT_EQ(DataDef::ParDefs[353].MinVal, -32768.0f);
    EXPECT_EQ(DataDef::ParDefs[353].MaxVal, 32768.0f);
    EXPECT_EQ(DataDef::VarDefs[1].Scale, 0.001f);
    EXPECT_EQ(DataDef::DiagDefs[170].Scale, 0.1f);
}

// Live words 274 to 300 equal words 0 to 26 in every field, Label and ToolTip included, and word
// 356 equals word 82.
TEST_F(DefTables, ChannelTwoLiveWordsCopyChannelOne) {
    for (int i = 0; i <= 26; ++i)
        EXPECT_EQ(DataDef::VarDefs[274 + i], DataDef::VarDefs[i]) << "live word " << i;
    EXPECT_EQ(DataDef::VarDefs[356], DataDef::VarDefs[82]);
}

TEST_F(DefTables, ChannelTwoParametersCopyChannelOneWithPairsMoved) {
    // These channel-two parameters get rows of their own after the copy, so the loop skips them.
    const std::vector<int> setAfterCopy = {202, 258, 259, 260, 261, 262, 263, 264, 265};
    // Parameter 134 + i copies parameter i. A MonoPair of 0 or more moves by 134 (3 → 4 becomes
    // 137 → 138) and is reset to the original's before the whole-record comparison.
    for (int i = 0; i <= 133; ++i) {
        if (std::find(setAfterCopy.begin(), setAfterCopy.end(), 134 + i) != setAfterCopy.end()) continue;
        VarDef copy = DataDef::ParDefs[134 + i];
        const VarDef& original = DataDef::ParDefs[i];
        if (original.MonoPair >= 0) {
            EXPECT_EQ(copy.MonoPair, original.MonoPair + 134) << "parameter " << i;
            copy.MonoPair = original.MonoPair;
        }
        EXPECT_EQ(copy, original) << "parameter " << i;
    }
    EXPECT_EQ(DataDef::ParDefs[137].MonoPair, 138);
    EXPECT_EQ(DataDef::ParDefs[138].MonoPair, -1);
    EXPECT_FALSE(DataDef::ParDefs[138].EditInMono);
    // Set over their copies: what their rows do not name stays copied.
    EXPECT_EQ(DataDef::ParDefs[202].ToolTip, "ToolTip 68");
    EXPECT_EQ(DataDef::ParDefs[261].ToolTip, "ToolTip 127");
}

TEST_F(DefTables, ChannelTwoDiagnosticWordsCopyChannelOneWithCountersMoved) {
    // Diagnostic word 64 + i copies word i with BitMask raised by 64, even where it was 0: word 12
    // holds 0 and its copy 76 holds 64, and word 16, with 2, becomes 66 at 80.
    for (int i = 0; i <= 63; ++i) {
        VarDef copy = DataDef::DiagDefs[64 + i];
        EXPECT_EQ(copy.BitMask, DataDef::DiagDefs[i].BitMask + 64) << "diagnostic word " << i;
        copy.BitMask = DataDef::DiagDefs[i].BitMask;
        EXPECT_EQ(copy, DataDef::DiagDefs[i]) << "diagnostic word " << i;
    }
    EXPECT_EQ(DataDef::DiagDefs[12].BitMask, 0);
    EXPECT_EQ(DataDef::DiagDefs[76].BitMask, 64);
    EXPECT_EQ(DataDef::DiagDefs[80].BitMask, 66);
}

TEST_F(DefTables, MonoPairsAreOutPartnersInTheSameChannel) {
    std::vector<std::pair<int, int>> pairs;
    // The pairs are collected in address order. A partner must lie in the same 134-word channel (3
    // / 134 = 0, 137 / 134 = 1), be not editable in mono, and have no partner of its own. The
    // ASSERT ends the test at the first partner beyond the table.
    for (int a = 0; a <= DataDef::LastParAddr; ++a) {
        const int partner = DataDef::ParDefs[a].MonoPair;
        if (partner < 0) continue;
        pairs.emplace_back(a, partner);
        ASSERT_LE(partner, DataDef::LastParAddr);
        EXPECT_EQ(a / 134, partner / 134) << "parameter " << a << " pairs across channels";
        EXPECT_FALSE(DataDef::ParDefs[partner].EditInMono) << "partner " << partner;
        EXPECT_EQ(DataDef::ParDefs[partner].MonoPair, -1) << "partner " << partner;
        EXPECT_TRUE(DataDef::ParDefs[a].EditInMono) << "parameter " << a;
    }
    const std::vector<std::pair<int, int>> expected = {{3, 4},     {5, 6},     {7, 8},
                                                       {137, 138}, {139, 140}, {141, 142}};
    EXPECT_EQ(pairs, expected);
    // EditInMono must be true for every parameter that is not an out-partner, including parameters
    // that have no partner at all.
    for (int a = 0; a <= DataDef::LastParAddr; ++a) {
        const bool outPartner =
            std::find_if(pairs.begin(), pairs.end(), [a](auto p) { return p.second == a; }) != pairs.end();
        EXPECT_EQ(DataDef::ParDefs[a].EditInMono, !outPartner) << "parameter " << a;
    }
}

// Both halves of a 32-bit value carry its type; the second word of a diagnostic
// date or total is a plain unshown word.
TEST_F(DefTables, DoubleWordsAreWholePairs) {
    // Types 2 and 3 need the next word to have the same type. Types 4 and 5 need the next word to
    // be type 1 with Kind 0. The ++a skips that second word so it is not read as the start of a
    // new pair: 570, of type 3, requires 571 to be type 3, and the scan resumes at 572. A pair
    // type in the last slot is not checked.
    auto checkPairs = [](std::span<const VarDef> table, const char* area) {
        for (int a = 0; a + 1 < static_cast<int>(table.size()); ++a) {
            const int type = table[a].DataType;
            if (type == 2 || type == 3) {
                EXPECT_EQ(table[a + 1].DataType, type) << area << " " << a;
                ++a;
            } else if (type == 4 || type == 5) {
                EXPECT_EQ(table[a + 1].DataType, 1) << area << " " << a;
                EXPECT_EQ(table[a + 1].Kind, 0) << area << " " << a;
                ++a;
            }
        }
    };
    checkPairs(DataDef::VarDefs, "live");
    checkPairs(DataDef::ParDefs, "parameter");
    checkPairs(DataDef::DiagDefs, "diagnostic");
    for (int a : {570, 595})
        EXPECT_EQ(DataDef::VarDefs[a].DataType, 3) << a;
    EXPECT_EQ(DataDef::ParDefs[352].DataType, 2);
    // Each of the three LSW/MSW pairs at 312, 314 and 316 has the same type in both of its words.
    for (int a : {312, 314, 316}) {
        EXPECT_EQ(DataDef::ParDefs[a].Label, "DIGOUTs LSW");
        EXPECT_EQ(DataDef::ParDefs[a + 1].Label, "DIGOUTs MSW");
        EXPECT_EQ(DataDef::ParDefs[a].DataType, DataDef::ParDefs[a + 1].DataType);
    }
}

// A date (type 4) holds in BitMask the address of an earlier counter in the same 64-word block;
// the counter must be type 1 on page 3. The ASSERTs stop the test before a negative or forward
// address is used as an index.
TEST_F(DefTables, DiagnosticDatesPointAtCountersOfTheirBlock) {
    int dates = 0;
    for (int a = 0; a <= DataDef::LastDiagAddr; ++a) {
        const VarDef& r = DataDef::DiagDefs[a];
        if (r.DataType != 4) continue;
        ++dates;
        ASSERT_GE(r.BitMask, 0) << a;
        ASSERT_LT(r.BitMask, a) << a;
        EXPECT_EQ(r.BitMask / 64, a / 64) << "date " << a << " points outside its block";
        const VarDef& counter = DataDef::DiagDefs[r.BitMask];
        EXPECT_EQ(counter.DataType, 1) << a;
        EXPECT_EQ(counter.Page, 3) << a;
    }
    // The expected count is 2 × 11 + 14 + 4 = 40 dates across the table.
    EXPECT_EQ(dates, 2 * 11 + 14 + 4);
    // Word 1 and its date stamp 14 are kept but not shown; so are their copies.
    for (int a : {1, 14, 65, 78}) {
        EXPECT_EQ(DataDef::DiagDefs[a].Kind, 0) << a;
        EXPECT_EQ(DataDef::DiagDefs[a].Page, 3) << a;
    }
    // Date 14 points at word 1, and its copy 78 points at 65, which is 1 + 64 as the copy rule
    // moves it.
    EXPECT_EQ(DataDef::DiagDefs[14].BitMask, 1);
    EXPECT_EQ(DataDef::DiagDefs[78].BitMask, 65);
}

// Right after InitDefTables no record holds a value: Value is 0 and Valid is false everywhere.
// BitShift is always 0, AccessLevel lies in 0 to 2, and BitMask fits in 16 bits, which also holds
// for dates that use it as an address.
TEST_F(DefTables, LevelsMasksAndShiftsAreInRange) {
    auto check = [](std::span<const VarDef> table, const char* area) {
        for (size_t a = 0; a < table.size(); ++a) {
            const VarDef& r = table[a];
            EXPECT_GE(r.AccessLevel, 0) << area << " " << a;
            EXPECT_LE(r.AccessLevel, 2) << area << " " << a;
            EXPECT_EQ(r.BitShift, 0) << area << " " << a;
            EXPECT_GE(r.BitMask, 0) << area << " " << a;
            EXPECT_LE(r.BitMask, 0xFFFF) << area << " " << a;
            EXPECT_EQ(r.Value, 0) << area << " " << a;
            EXPECT_FALSE(r.Valid) << area << " " << a;
        }
    };
    check(DataDef::VarDefs, "live");
    check(DataDef::ParDefs, "parameter");
    check(DataDef::DiagDefs, "diagnostic");
    for (int a = 0; a <= DataDef::LastParAddr; ++a) {
        const int mask = DataDef::ParDefs[a].BitMask;
        // Only the first three parameters of each channel (a % 134 ≤ 2, so 0–2 and 134–136) may
        // carry mask 1023; every other parameter has mask 0.
        EXPECT_TRUE(mask == 0 || (a % 134 <= 2 && mask == 1023)) << "parameter " << a;
    }
}

} // namespace
