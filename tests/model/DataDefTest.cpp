// Start-up of the device image, the parameter store and the redisplay entry points.
#include "DataDef.h"
#include "CodeTexts.h"
#include "Redisplay.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <span>
#include <tuple>
#include <type_traits>
#include <vector>

namespace {

using Call = std::tuple<char, int, int>; // area ('V', 'P', 'D'), first, last

// Stands in for the windows while installed.
class RecordingDisplay : public DataDef::ImageDisplay {
public:
    // Installing in the constructor and clearing in the destructor keeps the global from pointing
    // at a destroyed object. The destructor installs nullptr rather than restoring any earlier
    // display, so nested instances leave no display installed.
    RecordingDisplay() { DataDef::InstallImageDisplay(this); }
    ~RecordingDisplay() override { DataDef::InstallImageDisplay(nullptr); }

    void Vars2Form(int first, int last) override { calls.emplace_back('V', first, last); }
    void Pars2Form(int first, int last) override {
        calls.emplace_back('P', first, last);
        // ModoMono is captured at the moment of the redisplay, which lets a test tell whether it
        // was reset before or after the parameter was shown.
        modoMonoWhenShown = DataDef::ModoMono;
    }
    void AggiornaDiagnostica(int first, int last) override { calls.emplace_back('D', first, last); }

    std::vector<Call> calls;
    bool modoMonoWhenShown = false;
};

class DataDefTest : public ::testing::Test {
protected:
    void SetUp() override { DataDef::InitDataDef(); }
};

// After start-up, only parameter 354 is valid and its value is 0, while every live and diagnostic
// word is invalid.
TEST_F(DataDefTest, StartUpLeavesOnlyThePollingAddressValid) {
    for (int a = 0; a < DataDef::NumVarDefs; ++a)
        EXPECT_FALSE(DataDef::VarDefs[a].Valid) << "live word " << a;
    for (int a = 0; a < DataDef::NumDiagDefs; ++a)
        EXPECT_FALSE(DataDef::DiagDefs[a].Valid) << "diagnostic word " << a;
    for (int a = 0; a < DataDef::NumParDefs; ++a)
        EXPECT_EQ(DataDef::ParDefs[a].Valid, a == 354) << "parameter " << a;
    EXPECT_EQ(DataDef::ParDefs[354].Value, 0);
}

// Start-up shows exactly one range, parameter 354 alone. ModoMono is cleared only after that
// redisplay, so the display sees true and the state afterwards is false. InitDataDef also fills
// ErrText and DevMsgText.
TEST_F(DataDefTest, StartUpShowsThePollingAddressThenTakesATwoChannelDevice) {
    DataDef::ModoMono = true;
    DataDef::ParDefs[354].Value = 9;
    RecordingDisplay display;

    DataDef::InitDataDef();

    EXPECT_EQ(display.calls, (std::vector<Call>{{'P', 354, 354}}));
    EXPECT_TRUE(display.modoMonoWhenShown); // the device type is reset last
    EXPECT_FALSE(DataDef::ModoMono);
    EXPECT_EQ(DataDef::ParDefs[354].Value, 0);
    EXPECT_EQ(DataDef::ErrText[0], "No Errors");
    EXPECT_EQ(DataDef::DevMsgText[11], "Upload Completed");
}

// InitDefTables resets both Value and Valid. Entry 616, which lies past the last live word the
// redisplay accepts, is returned to a default-constructed VarDef as well.
TEST_F(DataDefTest, RebuildForgetsStoredValues) {
    DataDef::VarDefs[3].Value = 1234;
    DataDef::VarDefs[3].Valid = true;
    DataDef::VarDefs[616].Value = 7;
    DataDef::InitDefTables();
    EXPECT_EQ(DataDef::VarDefs[3].Value, 0);
    EXPECT_FALSE(DataDef::VarDefs[3].Valid);
    EXPECT_EQ(DataDef::VarDefs[616], VarDef{});
}

// Text built with NL ends its lines with LF then CR, the reverse of the usual CR LF pair.
TEST_F(DataDefTest, LineBreakIsLineFeedThenCarriageReturn) {
    ASSERT_EQ(DataDef::NL.size(), 2u);
    EXPECT_EQ(DataDef::NL[0], '\n');
    EXPECT_EQ(DataDef::NL[1], '\r');
}

// A successful store returns true, marks the parameter valid and redisplays only that one
// parameter.
TEST_F(DataDefTest, StoringAParameterMarksItValidAndShowsIt) {
    RecordingDisplay display;
    EXPECT_TRUE(DataDef::MemorizzaValorePar(354, 5));
    EXPECT_EQ(DataDef::ParDefs[354].Value, 5);
    EXPECT_TRUE(DataDef::ParDefs[354].Valid);
    EXPECT_EQ(display.calls, (std::vector<Call>{{'P', 354, 354}}));
}

// Addresses 355 and above, negative ones and the int32 minimum all return false. They leave
// ParDefs unchanged and trigger no redisplay, which shows that 354 is the last parameter.
TEST_F(DataDefTest, StoringOutsideTheParametersChangesNothing) {
    for (int32_t address : {355, -1, 356, 2000, std::numeric_limits<int32_t>::min()}) {
        const auto before = DataDef::ParDefs;
        RecordingDisplay display;
        EXPECT_FALSE(DataDef::MemorizzaValorePar(address, 5)) << address;
        EXPECT_TRUE(display.calls.empty()) << address;
        EXPECT_EQ(DataDef::ParDefs, before) << address;
    }
}

// Values are clamped and not wrapped into -32768 to 65535, so both signed and unsigned word
// readings fit. For example, 65536 becomes 65535, -32769 becomes -32768, and the int64 maximum
// becomes 65535.
TEST_F(DataDefTest, StoredValuesStayWithinAWord) {
    struct Case {
        int64_t stored;
        int32_t held;
    };
    const Case cases[] = {
        {-32768, -32768}, {-1, -1},         {65535, 65535},
        {65536, 65535},   {-32769, -32768}, {std::numeric_limits<int64_t>::max(), 65535},
    };
    for (const Case& c : cases) {
        DataDef::VarDefs[1].Value = c.stored;
        EXPECT_EQ(DataDef::VarDefs[1].Value, c.held) << c.stored;
    }
    // The uint64 maximum also clamps to 65535 rather than turning into -1, and MemorizzaValorePar
    // applies the same limit, storing 100000 as 65535.
    DataDef::VarDefs[1].Value = std::numeric_limits<uint64_t>::max();
    EXPECT_EQ(DataDef::VarDefs[1].Value, 65535);
    EXPECT_TRUE(DataDef::MemorizzaValorePar(10, 100000));
    EXPECT_EQ(DataDef::ParDefs[10].Value, 65535);
    // A computed value has to be rounded by its caller before it is stored.
    static_assert(!std::is_constructible_v<WordValue, double>);
    static_assert(!std::is_constructible_v<WordValue, float>);
}

// Each case gives the requested range, whether any redisplay is expected, and the clipped range it
// should arrive as.
struct RangeCase {
    int first, last;
    bool shown;
    int shownFirst, shownLast;
};

// A fresh display per case means each case expects at most one recorded call.
void expectRanges(void (*redisplay)(int, int), char area, std::span<const RangeCase> cases) {
    for (const RangeCase& c : cases) {
        RecordingDisplay display;
        redisplay(c.first, c.last);
        const std::vector<Call> expected =
            c.shown ? std::vector<Call>{{area, c.shownFirst, c.shownLast}} : std::vector<Call>{};
        EXPECT_EQ(display.calls, expected) << area << " (" << c.first << ", " << c.last << ")";
    }
}

// Live words run 0 to 615. A reversed range such as (10, 4) collapses to its first value, a
// negative first clips to 0, a range wholly outside shows nothing, and (600, 700) arrives as (600,
// 615).
TEST(Redisplay, ClipsRangesToTheLiveWords) {
    const RangeCase cases[] = {
        {3, 3, true, 3, 3},         {10, 4, true, 10, 10},   {-4, 20, true, 0, 20},  {-5, -9, false, 0, 0},
        {600, 700, true, 600, 615}, {616, 616, false, 0, 0}, {0, 615, true, 0, 615},
    };
    expectRanges(DataDef::Vars2Form, 'V', cases);
}

// Parameters run 0 to 354, so (300, 400) arrives as (300, 354), (5, 2) as (5, 5), and (-1, 0) as
// (0, 0).
TEST(Redisplay, ClipsRangesToTheParameters) {
    const RangeCase cases[] = {
        {354, 354, true, 354, 354}, {355, 355, false, 0, 0}, {300, 400, true, 300, 354},
        {5, 2, true, 5, 5},         {-1, -1, false, 0, 0},   {-1, 0, true, 0, 0},
    };
    expectRanges(DataDef::Pars2Form, 'P', cases);
}

// Diagnostic words run 0 to 191, so 192 alone shows nothing.
TEST(Redisplay, ClipsRangesToTheDiagnosticWords) {
    const RangeCase cases[] = {
        {0, 191, true, 0, 191},
        {190, 300, true, 190, 191},
        {192, 192, false, 0, 0},
        {-3, 5, true, 0, 5},
    };
    expectRanges(DataDef::AggiornaDiagnostica, 'D', cases);
}

// The inner block installs and then removes a display, leaving none installed. Calls made then are
// dropped without error, and a display installed afterwards sees only the later calls.
TEST(Redisplay, ShowsNothingWithoutADisplay) {
    { RecordingDisplay removed; }
    DataDef::Vars2Form(0, 615);
    DataDef::Pars2Form(0, 354);
    DataDef::AggiornaDiagnostica(0, 191);
    RecordingDisplay display;
    DataDef::Pars2Form(1, 1);
    EXPECT_EQ(display.calls, (std::vector<Call>{{'P', 1, 1}}));
}

} // namespace
