/*
 * Drives the live-value display through the binding fixture and checks what each window's labels,
 * bars, check boxes and lamps show afterwards. Each test either writes a device word with
 * ShowLive, or stores it with StoreLive and redraws a range with DataDef::Vars2Form, and then
 * reads the widgets back. The fixture subclass replaces the warning window with a recorder, so
 * each warning code becomes an entry in warnings_ rather than a dialog. Some words change shared
 * state that later words in the same test read: DataDef::ModoMono, DataDef::PosInvalid,
 * General::HwExt and the firmware word 572. The order of calls within a test therefore matters.
 */
#include "BindingFixture.h"

#include "WarningMessage.h"

#include <utility>
#include <vector>

namespace {

// A position word as its bar shows it: the float scale of hundredths widened.
double Percent(int raw) {
    // With a double 0.01 the product would differ in the last bits for most raw values, and
    // EXPECT_DOUBLE_EQ would catch that difference.
    return raw * static_cast<double>(0.01f);
}

// Records what the warning window would have shown.
class LiveDisplay : public BindingTest {
protected:
    void SetUp() override {
        BindingTest::SetUp();
        // The lambda captures this, so TearDown must remove it before the fixture dies. Each call
        // appends the text and its command word.
        General::InstallWarMsgShower([this](const std::string& text, int32_t commandWord) {
            warnings_.emplace_back(text, commandWord);
        });
    }
    void TearDown() override {
        // Installing an empty function removes the recorder, so a warning raised after this test
        // cannot call into a destroyed fixture.
        General::InstallWarMsgShower({});
        BindingTest::TearDown();
    }
    // Warnings in the order they were shown, each as its message text and the command word it was
    // raised with.
    std::vector<std::pair<std::string, int32_t>> warnings_;
};

TEST_F(LiveDisplay, LabelsOfEachPageAndErrorTexts) {
    ShowLive(1, 12000); // page 5: the advanced window, then the main window
    // 12000 shows as "12.00", while 216 on word 572 shows as "2.16": each word's own definition
    // chooses its scale.
    EXPECT_EQ(Text(Advanced().LbVar[1]), "12.00");
    EXPECT_EQ(Text(Main().LbVar[1]), "12.00");
    ShowLive(9, 321); // page 1
    EXPECT_EQ(Text(Advanced().LbVar[9]), "321");
    ShowLive(572, 216); // page 2: the about box
    EXPECT_EQ(Text(About().LbVar[572]), "2.16");

    // Words 4, 279 and 5 show texts, not numbers. Code 3 on word 4 reads "Trip 3", code 0 on word
    // 279 reads "No Errors", and code 300 on word 5 reads "Msg 300".
    ShowLive(4, 3);
    EXPECT_EQ(Text(Main().LbVar[4]), "Trip 3");
    ShowLive(279, 0);
    EXPECT_EQ(Text(Main().LbVar[279]), "No Errors");
    ShowLive(5, 300);
    EXPECT_EQ(Text(Main().LbVar[5]), "Msg 300");

    // An invalid word keeps what its label shows.
    StoreLive(4, 0, false);
    // The range 0 to 10 covers word 4, so the skip comes from its stored flag and not from the
    // range.
    DataDef::Vars2Form(0, 10);
    EXPECT_EQ(Text(Main().LbVar[4]), "Trip 3");
}

TEST_F(LiveDisplay, KindOneLabelsGoToTheWindowsOfTheirPageOrNone) {
    struct Case {
        int Kind;
        int Page;
        const char* Main;
        const char* Advanced;
    };
    // Live word 6 given every page that matters: both windows have its label.
    const Case cases[] = {{1, 0, "12.3", ""}, {1, 1, "", "12.3"}, {1, 5, "12.3", "12.3"},
                          {1, 2, "", ""},     {1, 3, "", ""},     {1, 4, "", ""},
                          {1, 6, "", ""},     {0, 0, "", ""},     {2, 0, "", ""}};
    // Kind 1 reaches the main window on page 0, the advanced window on page 1 and both on page 5.
    // It reaches neither on pages 2, 3, 4 or 6. Kinds 0 and 2 reach neither window.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.Kind << " page " << c.Page);
        // Both labels are cleared before each case, so an empty expectation shows that nothing was
        // written in this case, not that text was left from the previous one.
        Main().LbVar[6]->clear();
        Advanced().LbVar[6]->clear();
        // The definition of word 6 is edited in place, so the next ShowLive routes the word by the
        // case's kind and page.
        DataDef::VarDefs[6].Kind = c.Kind;
        DataDef::VarDefs[6].Page = c.Page;
        ShowLive(6, 123);
        EXPECT_EQ(Text(Main().LbVar[6]), c.Main);
        EXPECT_EQ(Text(Advanced().LbVar[6]), c.Advanced);
    }
}

TEST_F(LiveDisplay, TheAboutBoxIsCreatedHiddenByTheFirstValueItShows) {
    // After the delete no instance exists, so showing the firmware word has to build the about box
    // through frmAbout::instance(). The box is created hidden, and a value arriving does not show
    // it.
    delete &About();
    ShowLive(572, 215);
    EXPECT_EQ(Text(frmAbout::instance().LbVar[572]), "2.15");
    EXPECT_FALSE(frmAbout::instance().isVisible());
}

TEST_F(LiveDisplay, StatusWordsTickTheStatusBoxesAndSetTheRunState) {
    // 0x0014 sets bits 2 and 4 only, and boxes 2 and 4 are the only status boxes ticked.
    ShowLive(0, 0x0014);
    for (int b = 1; b <= 6; ++b)
        EXPECT_EQ(Main().ChkStato[b]->isChecked(), b == 2 || b == 4) << b;
    EXPECT_FALSE(DataDef::ModoMono);

    // 0x0801 sets bits 0 and 11. The test expects ModoMono and PosInvalid[0] to be set, with none
    // of boxes 1 to 6 ticked.
    ShowLive(0, 0x0801);
    EXPECT_TRUE(DataDef::ModoMono);
    EXPECT_TRUE(DataDef::PosInvalid[0]);
    EXPECT_FALSE(DataDef::PosInvalid[1]);
    for (int b = 1; b <= 6; ++b)
        EXPECT_FALSE(Main().ChkStato[b]->isChecked()) << b;

    // Channel 2's word says nothing about the device type.
    ShowLive(274, 0x087E);
    // 0x087E sets bits 1 to 6 and bit 11. Channel 2's boxes sit at the word's address plus the
    // bit, so boxes 275 to 280 are ticked, and PosInvalid[1] is set.
    EXPECT_TRUE(DataDef::PosInvalid[1]);
    EXPECT_TRUE(DataDef::ModoMono);
    for (int b = 1; b <= 6; ++b)
        EXPECT_TRUE(Main().ChkStato[274 + b]->isChecked()) << b;
    // Clearing word 0 resets ModoMono and PosInvalid[0]. It leaves PosInvalid[1] as word 274 set
    // it.
    ShowLive(0, 0x0000);
    EXPECT_FALSE(DataDef::ModoMono);
    EXPECT_FALSE(DataDef::PosInvalid[0]);
    EXPECT_TRUE(DataDef::PosInvalid[1]);
}

TEST_F(LiveDisplay, RequestedPositionFillsBothTabsAndKeepsFractions) {
    // Word 1 is shown as "4.00" and then overwritten in storage by an invalid 9999. The label and
    // the stored word now disagree, which the check on LbVar2[1] below depends on.
    ShowLive(1, 4000);
    StoreLive(1, 9999, false);
    // 3750 fills the label and bar on both tabs: "37.50" and a bar of 37.5. The second tab's bar
    // equals the first exactly.
    ShowLive(2, 3750);
    EXPECT_EQ(Text(Main().LbVar[2]), "37.50");
    EXPECT_DOUBLE_EQ(Main().ProgBarReqPos[2]->value(), Percent(3750));
    EXPECT_EQ(Text(Main().LbVar2[2]), "37.50");
    EXPECT_DOUBLE_EQ(Main().ProgBarReqPos2[2]->value(), Main().ProgBarReqPos[2]->value());
    // The input signal is copied as its label shows it, valid or not.
    EXPECT_EQ(Text(Main().LbVar2[1]), "4.00");

    // Word 276 is channel 2's requested position and drives the second tab's bar at its own
    // address.
    ShowLive(276, 4250);
    EXPECT_DOUBLE_EQ(Main().ProgBarReqPos2[276]->value(), Percent(4250));
    // A negative word stops the bar at 0, one past 100 % at 100.
    ShowLive(276, 65036);
    EXPECT_EQ(Text(Main().LbVar[276]), "-5.00");
    EXPECT_EQ(Main().ProgBarReqPos[276]->value(), 0.0);
    ShowLive(276, 10500);
    EXPECT_EQ(Main().ProgBarReqPos[276]->value(), 100.0);
}

TEST_F(LiveDisplay, ActualPositionShowsDashesWhileItIsNotValid) {
    // While the position is valid, 4987 reaches both windows' labels, the second tab's label and
    // both bars as 49.87.
    ShowLive(3, 4987);
    EXPECT_EQ(Text(Main().LbVar[3]), "49.87");
    EXPECT_EQ(Text(Advanced().LbVar[3]), "49.87");
    EXPECT_DOUBLE_EQ(Main().ProgBarActPos[3]->value(), Percent(4987));
    EXPECT_EQ(Text(Main().LbVar2[3]), "49.87");
    EXPECT_DOUBLE_EQ(Main().ProgBarActPos2[3]->value(), Percent(4987));

    // Status 0x0801 marks channel 1's position invalid. The same 4987 then draws "--" in every
    // label and drops both bars to 0 instead of showing a stale number.
    ShowLive(0, 0x0801);
    ShowLive(3, 4987);
    EXPECT_EQ(Text(Main().LbVar[3]), "--");
    EXPECT_EQ(Text(Advanced().LbVar[3]), "--");
    EXPECT_EQ(Text(Main().LbVar2[3]), "--");
    EXPECT_EQ(Main().ProgBarActPos[3]->value(), 0.0);
    EXPECT_EQ(Main().ProgBarActPos2[3]->value(), 0.0);

    // Channel 2 follows its own flag.
    ShowLive(277, 1234);
    EXPECT_EQ(Text(Main().LbVar[277]), "12.34");
    ShowLive(274, 0x0800);
    ShowLive(277, 1234);
    EXPECT_EQ(Text(Main().LbVar2[277]), "--");
}

TEST_F(LiveDisplay, TemperatureIsShownInWholeDegrees) {
    // Raw tenths round to whole degrees, with halves going up: 244 gives 24.0, 245 gives 25.0, 251
    // gives 25.0 and 255 gives 26.0. The ".0" stays in the text.
    const std::pair<int, const char*> cases[] = {{244, "24.0"}, {245, "25.0"}, {251, "25.0"}, {255, "26.0"}};
    for (const auto& [raw, shown] : cases) {
        ShowLive(548, raw);
        EXPECT_EQ(Text(Main().LbVar[548]), shown) << raw;
    }
    EXPECT_EQ(Main().LbUITemp->text(), QStringLiteral("[°C]"));
}

TEST_F(LiveDisplay, WarningNumbersOpenTheWarningWindowWithTheirCommandWord) {
    // Code 0 on a warning word raises nothing. Codes from 1 upward open the warning window.
    ShowLive(15, 0);
    EXPECT_TRUE(warnings_.empty());
    // Each warning word carries its own command word: 15 gives 65, 289 gives 199 and 573 gives
    // 309. The text depends on both the code and the command word.
    ShowLive(15, 3);
    ShowLive(289, 8);
    ShowLive(573, 11);
    // Storing 5 as invalid and redrawing word 289 adds no entry, so exactly three entries are
    // expected.
    StoreLive(289, 5, false);
    DataDef::Vars2Form(289, 289);
    const std::vector<std::pair<std::string, int32_t>> expected = {
        {"AO Calibration Refused: out of Range", 65},
        {"Parameter change refused", 199},
        {"Upload Completed", 309}};
    EXPECT_EQ(warnings_, expected);
    // Code 40 shows the generic "Warning 40" with the same command word, 309.
    ShowLive(573, 40);
    EXPECT_EQ(warnings_.back(), std::make_pair(std::string("Warning 40"), 309));
}

TEST_F(LiveDisplay, TripAndOutputIndicators) {
    // 0x4041 sets bits 0, 6 and 14. Hardware lamp 0 and error lamps 0 and 6 turn green, and every
    // other trip lamp is black.
    ShowLive(550, 0x4041);
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(Main().ShTripHwSt[k]->color(), Colour(k == 0 ? General::ColorGreen : General::ColorBlack))
            << k;
        EXPECT_EQ(Main().ShTripErrSt[k]->color(),
                  Colour(k == 0 || k == 6 ? General::ColorGreen : General::ColorBlack))
            << k;
    }
    // 0x3000 sets bits 12 and 13 and lights hardware lamps 6 and 7. Error lamp 6 goes back to
    // black now that bit 6 is clear.
    ShowLive(550, 0x3000);
    EXPECT_EQ(Main().ShTripHwSt[6]->color(), Colour(General::ColorGreen));
    EXPECT_EQ(Main().ShTripHwSt[7]->color(), Colour(General::ColorGreen));
    EXPECT_EQ(Main().ShTripErrSt[6]->color(), Colour(General::ColorBlack));

    // 0x5 sets bits 0 and 2, so outputs 0 and 2 turn yellow and output 1 stays black.
    ShowLive(569, 0x5);
    EXPECT_EQ(Main().ShDigOut[0]->color(), Colour(General::ColorYellow));
    EXPECT_EQ(Main().ShDigOut[1]->color(), Colour(General::ColorBlack));
    EXPECT_EQ(Main().ShDigOut[2]->color(), Colour(General::ColorYellow));
}

TEST_F(LiveDisplay, DeviceClockAndUniqueIdentifier) {
    // 5184000 s after 2000-01-01: 1 March 2000; the low word's flag is not asked.
    StoreLive(570, 5184000 % 65536, false);
    ShowLive(571, 5184000 / 65536);
    EXPECT_EQ(Text(Main().txtDate), "03/01/2000");
    EXPECT_EQ(Text(Main().txtTime), "00:00:00");

    // The ID is drawn when word 580 arrives, from word 580 and the stored words 581 to 583 in that
    // order. Each word is written as four upper-case hex digits with leading zeros kept: 1234,
    // 00AB, 0000, FFFF.
    StoreLive(581, 0x00AB, false);
    StoreLive(582, 0x0000, false);
    StoreLive(583, 0xFFFF, false);
    ShowLive(580, 0x1234);
    EXPECT_EQ(Text(About().TUniqueID), "123400AB0000FFFF");
}

TEST_F(LiveDisplay, SdCardStatus) {
    struct Case {
        int Word;
        bool Present, Ok, ShowsOk, ShowsErr;
        const char* Text;
    };
    // The cases fit this layout: bit 0 means the card is present, bit 1 means it is healthy, and
    // bits 4 to 11 hold an error code. 0x0031 is code 3, " Write Error". 0x0FF1 is code 255, which
    // is shown as a bare number. The OK picture needs a present, healthy card and the error
    // picture a present, unhealthy one. An absent card (0x0002) shows neither picture.
    const Case cases[] = {{0x0031, true, false, false, true, " Write Error"},
                          {0x0003, true, true, true, false, " No Errors"},
                          {0x0002, false, true, false, false, " No Errors"},
                          {0x0FF1, true, false, false, true, "255"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Word);
        ShowLive(602, c.Word);
        EXPECT_EQ(Advanced().CkSd[0]->isChecked(), c.Present);
        EXPECT_EQ(Advanced().CkSd[1]->isChecked(), c.Ok);
        EXPECT_EQ(Text(Advanced().LbVar[602]), c.Text);
        EXPECT_EQ(Main().ImageSdOK->isVisibleTo(&Main()), c.ShowsOk);
        EXPECT_EQ(Main().ImageSdErr->isVisibleTo(&Main()), c.ShowsErr);
    }
}

TEST_F(LiveDisplay, MemoryDiagnosticsAndExtendedHardwareFollowTheFirmware) {
    // At firmware 150, the value 0x9F still leaves memory box 0 unticked, and box 5 stays hidden.
    StoreLive(572, 150);
    ShowLive(613, 0x9F);
    EXPECT_FALSE(Advanced().CkMem[0]->isChecked());
    EXPECT_TRUE(Advanced().CkMem[5]->isHidden());

    // At 205 the same word ticks boxes 0 to 5, yet box 5 stays hidden and word 614 does not set
    // HwExt.
    StoreLive(572, 205);
    ShowLive(613, 0x9F);
    for (int k = 0; k < 6; ++k)
        EXPECT_TRUE(Advanced().CkMem[k]->isChecked()) << k;
    EXPECT_TRUE(Advanced().CkMem[5]->isHidden());
    ShowLive(614, 1);
    EXPECT_FALSE(General::HwExt);

    // From 215 onward, box 5 is shown and follows word 613, and word 614 both sets and clears
    // HwExt and the MCP box.
    StoreLive(572, 215);
    ShowLive(613, 0x01);
    EXPECT_FALSE(Advanced().CkMem[5]->isChecked());
    EXPECT_FALSE(Advanced().CkMem[5]->isHidden());
    ShowLive(614, 1);
    EXPECT_TRUE(General::HwExt);
    EXPECT_TRUE(Advanced().CkMCP->isChecked());
    ShowLive(614, 0);
    EXPECT_FALSE(General::HwExt);
    EXPECT_FALSE(Advanced().CkMCP->isChecked());

    // A firmware not yet read counts as new.
    StoreLive(572, 0);
    // Firmware 0 takes the newest rules, so word 614 sets HwExt.
    ShowLive(614, 7);
    EXPECT_TRUE(General::HwExt);
}

} // namespace
