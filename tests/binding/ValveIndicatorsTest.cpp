/*
 * Checks the valve lamps. The main window has one lamp per valve; the advanced window has state
 * lamps 0 to 7 and feedback lamps 8 to 15. State and feedback come from live word 549, and the
 * fault word 612 counts only from firmware 101. Configure marks a valve as configured through its
 * parameter word and has to run before the live word is shown.
 */
#include "BindingFixture.h"

#include "ValveIndicators.h"

namespace {

// The configuration word of valve k: 271-276 for valves 1-6, 258 and 259 for 7 and 8.
int valveWord(int k) {
    // k counts valves from 0, so 0 to 5 give 271 to 276, and 6 and 7 give 258 and 259.
    return k < 6 ? 271 + k : 258 + k - 6;
}

class ValveIndicators : public BindingTest {
protected:
    // Valve k assigned to channel 1: bits 4-5 of its word.
    static void Configure(std::initializer_list<int> valves) {
        for (int k : valves)
            StorePar(valveWord(k), 0x10);
    }
    QColor MainValve(int k) { return Main().ShEvState[k]->color(); }
    QColor AdvancedLamp(int k) { return Advanced().ShEvState[k]->color(); }
};

TEST_F(ValveIndicators, StateFeedbackAndConfiguration) {
    Configure({1});
    // 0x0101 sets the state and feedback bits of valve 0 only. Its lamps are yellow and feedback
    // lamp 8 is green, although valve 0 is not configured.
    ShowLive(549, 0x0101);
    EXPECT_EQ(MainValve(0), Colour(General::ColorYellow));
    EXPECT_EQ(AdvancedLamp(0), Colour(General::ColorYellow));
    EXPECT_EQ(AdvancedLamp(8), Colour(General::ColorGreen));
    // Valve 2 is configured and its feedback is missing.
    EXPECT_EQ(MainValve(1), Colour(General::ColorRed));
    EXPECT_EQ(AdvancedLamp(1), Colour(General::ColorRed));
    EXPECT_EQ(AdvancedLamp(9), Colour(General::ColorBlack));
    // Valves 3 to 8 are neither switched on nor configured, so they stay black.
    for (int k = 2; k < 8; ++k) {
        EXPECT_EQ(MainValve(k), Colour(General::ColorBlack)) << k;
        EXPECT_EQ(AdvancedLamp(k + 8), Colour(General::ColorBlack)) << k;
    }
}

TEST_F(ValveIndicators, EveryConfiguredValveWithoutFeedbackIsAFault) {
    ShowLive(549, 0x0000);
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ(AdvancedLamp(k), Colour(General::ColorBlack)) << k;
    Configure({0, 1, 2, 3, 4, 5, 6, 7});
    // With all eight valves configured and every state bit set but no feedback bit, every main
    // lamp turns red and every feedback lamp stays black.
    ShowLive(549, 0x00FF);
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(MainValve(k), Colour(General::ColorRed)) << k;
        EXPECT_EQ(AdvancedLamp(k + 8), Colour(General::ColorBlack)) << k;
    }
}

TEST_F(ValveIndicators, FaultsCountFromFirmwareOneOhOne) {
    // Fault bit 0 is stored first. At firmware 100, valve 0 still shows its state colour.
    StoreLive(612, 0x0001);
    StoreLive(572, 100);
    ShowLive(549, 0x0101);
    EXPECT_EQ(MainValve(0), Colour(General::ColorYellow));
    // The fault word itself is not shown on that firmware.
    ShowLive(549, 0x0000);
    ShowLive(612, 0x0001);
    EXPECT_EQ(MainValve(0), Colour(General::ColorBlack));

    // From firmware 101, fault bit 0 turns valve 0 red in both windows.
    StoreLive(572, 101);
    ShowLive(612, 0x0001);
    EXPECT_EQ(MainValve(0), Colour(General::ColorRed));
    EXPECT_EQ(AdvancedLamp(0), Colour(General::ColorRed));
}

TEST_F(ValveIndicators, ValvesSevenAndEightShowOnExtendedHardwareOnly) {
    StoreLive(549, 0x00C0);
    // AggiornaLedEV redraws from the stored word, so lamps 6 and 7 get their colours even while
    // they stay hidden without extended hardware.
    DataDef::AggiornaLedEV();
    EXPECT_FALSE(Main().ShEvState[6]->isVisibleTo(&Main()));
    EXPECT_FALSE(Main().ShEvState[7]->isVisibleTo(&Main()));
    EXPECT_EQ(MainValve(6), Colour(General::ColorYellow));
    EXPECT_EQ(AdvancedLamp(7), Colour(General::ColorYellow));
    EXPECT_TRUE(Main().ShEvState[5]->isVisibleTo(&Main()));

    General::HwExt = true;
    DataDef::AggiornaLedEV();
    EXPECT_TRUE(Main().ShEvState[6]->isVisibleTo(&Main()));
    EXPECT_TRUE(Main().ShEvState[7]->isVisibleTo(&Main()));
}

} // namespace
