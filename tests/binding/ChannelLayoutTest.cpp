/*
 * Tests the channel layout that DataDef applies when the reported device type changes between
 * single and dual channel, with or without extended hardware. SetUp repeats the start-up's first
 * pass through AggiornaStatoControlli and records the designed minimum widths of the controls that
 * a single-channel layout widens. Device() then writes the status words with redisplay, which
 * triggers the layout. Lists of main-window controls, looked up through ControlRegistry, are
 * checked as shown or hidden for each device type. Side effects are checked as well: ticked boxes,
 * tab visibility, analog-output items, the valve count and ReloadParRequest.
 */
#include "BindingFixture.h"

#include "FormState.h"
#include "FrmOpzErrMode2.h"

#include <QPushButton>

#include <string>
#include <utility>
#include <vector>

namespace {

// Channel-2 and trip controls of the main window by family and index.
using Controls = std::vector<std::pair<Family, int>>;

// Main-window controls shown only on a two-channel device.
const Controls DualOnly = {
    {Family::VettLabel, 22},
    {Family::VettLabel, 32},
    {Family::VettLabel, 31},
    {Family::VettLabel, 7},
    {Family::Line1, 0},
    {Family::Line2, 0},
    {Family::Line3, 0},
    {Family::Line4, 0},
    {Family::Cmb0CtrlSignal, 172},
    {Family::Cmb0Position, 172},
    {Family::CmbOpzLim, 135},
    {Family::CmbOpzLim, 136},
    {Family::CckTuningMONO, 1},
    {Family::TBoxPar, 135},
    {Family::TBoxPar, 139},
    {Family::TBoxPar, 143},
    {Family::LbC1C2, 0},
    {Family::TTripErrMode, 298},
    {Family::CmbErrAck, 298},
    {Family::CmbTripOnStatus, 301},
    {Family::ShTripErrSt, 4},
    {Family::ShTripHwSt, 5},
    {Family::LbVar, 278},
    {Family::LbVar, 279},
    {Family::CmdAck, 1},
    {Family::CkT, 5},
    {Family::CkT, 6},
    {Family::PicColor, 9},
    {Family::CkDraw, 15},
    {Family::LbGrafAI, 3},
    {Family::LbGrafAI, 5},
    {Family::LbAIName, 3},
    {Family::LbVar, 281},
    {Family::LbAIUM, 5},
};

// Shown only on a two-channel device with extended hardware: the rows of trips 7 and 8 and their
// valves.
const Controls DualAndExtOnly = {
    {Family::TTripErrMode, 260}, {Family::CmbErrAck, 263}, {Family::CmbTripOnStatus, 260},
    {Family::ShTripErrSt, 6},    {Family::ShTripHwSt, 7},  {Family::LbTrip, 6},
    {Family::LbTrip, 7},         {Family::CkT, 7},         {Family::CkT, 8},
};

// Channel 1 keeps these whatever the device.
const Controls Always = {
    {Family::Cmb0CtrlSignal, 38}, {Family::TBoxPar, 3},     {Family::CckTuningMONO, 0}, {Family::LbVar, 4},
    {Family::TTripErrMode, 286},  {Family::ShTripErrSt, 3}, {Family::CkT, 4},           {Family::CmdAck, 0},
    {Family::LbAIName, 2},        {Family::LbVar, 8},       {Family::LbAIUM, 2},
};

// The channel-1 travel and tuning controls that widen on a single-channel device.
const Controls Widened = {{Family::Cmb0CtrlSignal, 38}, {Family::Cmb0Position, 38}, {Family::CmbOpzLim, 1},
                          {Family::CmbOpzLim, 2},       {Family::TBoxPar, 1},       {Family::TBoxPar, 5},
                          {Family::TBoxPar, 9}};

class ChannelLayout : public BindingTest {
protected:
    void SetUp() override {
        BindingTest::SetUp();
        General::PwdLevel = 1;
        General::ModCom = General::LinkRS232;
        // The start-up pass finds a device without extended hardware, so it lays out and leaves
        // the flag false, as the first case checks.
        DataDef::LayoutHwExt = true; // as at start-up
        DataDef::AggiornaStatoControlli();
        // Taken after the start-up layout, so these are the widths of the dual design.
        for (auto [family, index] : Widened)
            designedWidths_.push_back(Control(family, index)->minimumWidth());
    }

    QWidget* Control(Family family, int index) { return ControlRegistry::Find(Window::Main, family, index); }

    // Uses isHidden, which reports an explicit hide whether or not the window is on screen;
    // isVisible would also depend on the parent windows being shown.
    void ExpectShown(const Controls& controls, bool shown, const std::string& when) {
        for (auto [family, index] : controls)
            EXPECT_EQ(!Control(family, index)->isHidden(), shown)
                << when << ": family " << static_cast<int>(family) << " index " << index;
    }

    // The device type as the status words report it: bit 0 of live word 0
    // and live word 614 (firmware 2.16).
    void Device(bool single, bool ext) {
        StoreLive(572, 216);
        ShowLive(614, ext ? 1 : 0);
        ShowLive(0, single ? 1 : 0);
    }

    // Each item is written as "text=data", so one comparison checks both the caption and the code
    // it stands for.
    std::vector<std::string> AnalogOutItems(int a) {
        std::vector<std::string> items;
        for (int i = 0; i < Main().CmbOpzAnalogOut[a]->count(); ++i)
            items.push_back(Main().CmbOpzAnalogOut[a]->itemText(i).toStdString() + "=" +
                            std::to_string(Main().CmbOpzAnalogOut[a]->itemData(i).toInt()));
        return items;
    }

    std::vector<int> designedWidths_;
};

TEST_F(ChannelLayout, FirstRunAfterStartUpLaysOutTheDesignedDualLayout) {
    // The start-up layout leaves six valves, a pending parameter read and the dual, no-extension
    // layout.
    EXPECT_EQ(DataDef::NumEV, 6);
    EXPECT_TRUE(DataDef::ReloadParRequest);
    EXPECT_FALSE(DataDef::LayoutHwExt);
    EXPECT_FALSE(DataDef::LayoutModoMono);
    ExpectShown(DualOnly, true, "dual");
    ExpectShown(DualAndExtOnly, false, "dual, six valves");
}

TEST_F(ChannelLayout, UnchangedDeviceTypeLaysNothingOut) {
    // Cleared first, so the case can tell whether a layout raised the request again.
    DataDef::ReloadParRequest = false;
    Main().CkT[5]->setVisible(false); // a layout would show it again
    Device(false, false);
    DataDef::ApplicaLayoutCanali();
    EXPECT_FALSE(DataDef::ReloadParRequest);
    EXPECT_TRUE(Main().CkT[5]->isHidden());
}

TEST_F(ChannelLayout, SingleChannelDeviceHidesChannel2AndWidensChannel1) {
    DataDef::ReloadParRequest = false;
    Main().CkT[5]->setChecked(true);
    Main().SSTabVar->setCurrentIndex(1);
    // Gives channel 2's live label some text, so the case can check that the single-channel layout
    // clears it.
    ShowLive(278, 3);
    ASSERT_FALSE(Text(Main().LbVar[278]).empty());

    Device(true, false);
    ExpectShown(DualOnly, false, "single");
    ExpectShown(DualAndExtOnly, false, "single");
    ExpectShown(Always, true, "single");
    for (std::size_t i = 0; i < Widened.size(); ++i) {
        // A designed width of 0 counts as 1, so the check still asks for a real width; a designed
        // width of 40 must become at least 80.
        const int designed = designedWidths_[i] > 0 ? designedWidths_[i] : 1;
        EXPECT_GE(Control(Widened[i].first, Widened[i].second)->minimumWidth(), 2 * designed) << i;
    }
    EXPECT_FALSE(Main().CkT[5]->isChecked());
    EXPECT_EQ(Text(Main().LbVar[278]), "");
    EXPECT_FALSE(Main().SSTabVar->isTabVisible(1));
    EXPECT_FALSE(Main().SSTabVar->isTabVisible(2));
    EXPECT_EQ(Main().SSTabVar->currentIndex(), 0);
    EXPECT_FALSE(Main().SSTabMain->isTabVisible(2));
    EXPECT_TRUE(Main().SSTabMain->isTabVisible(1));
    EXPECT_TRUE(FrmOpzErrMode2::instance().Frame2->isHidden());
    EXPECT_FALSE(FrmOpzErrMode2::instance().Frame1->isHidden());
    // On a single channel the analog-output list keeps eight items: codes 2, 4 and 6 are gone, and
    // the inputs stop at AI 3. The dual list has fourteen items, ending in AI 6.
    EXPECT_EQ(AnalogOutItems(306), (std::vector<std::string>{"Off=0", "ReqPos=1", "ActPos=3", "Input=5",
                                                             "Temp=7", "AI 1=8", "AI 2=9", "AI 3=10"}));
    EXPECT_EQ(AnalogOutItems(307), AnalogOutItems(306));
    EXPECT_TRUE(DataDef::ReloadParRequest);
    EXPECT_EQ(DataDef::NumEV, 6);
    EXPECT_TRUE(DataDef::LayoutModoMono);
}

// The slow-trend legend: channel 2's row goes whole, its caption with it.
TEST_F(ChannelLayout, LegendCaptionOfChannelTwoGoesWithItsRow) {
    // The legend is the parent of the labels; captions are found by their text among its direct
    // children.
    QWidget* legend = Main().LbGrafAI[3]->parentWidget();
    const auto caption = [&](const QString& text) -> QLabel* {
        for (QLabel* label : legend->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            if (label->text() == text) return label;
        return nullptr;
    };
    QLabel* channelTwo = caption("CH 2");
    ASSERT_NE(channelTwo, nullptr);
    Device(true, false);
    EXPECT_TRUE(channelTwo->isHidden());
    EXPECT_TRUE(Main().CkDraw[9]->isHidden());
    EXPECT_FALSE(caption("CH 1")->isHidden());
    Device(false, false);
    EXPECT_FALSE(channelTwo->isHidden());
}

// The layout shows and enables channel 2's MONO box; the rules that follow it
// lock the box again for a user who may not use it.
TEST_F(ChannelLayout, ChannelTwoMonoBoxStaysLockedBelowItsLevel) {
    // Level 0 is below the level that may use channel 2's MONO box.
    General::PwdLevel = 0;
    Device(true, false);
    Device(false, false);
    EXPECT_FALSE(Main().CckTuningMONO[1]->isHidden());
    EXPECT_FALSE(Main().CckTuningMONO[1]->isEnabled());
}

TEST_F(ChannelLayout, BackToDualRestoresTheDesignAndLeavesUntickedBoxesUnticked) {
    // Ticked before the change to a single channel, which unticks it; going back to dual leaves it
    // unticked.
    Main().CkT[5]->setChecked(true);
    Device(true, false);
    DataDef::ReloadParRequest = false;
    Device(false, false);
    ExpectShown(DualOnly, true, "dual again");
    ExpectShown(DualAndExtOnly, false, "dual again");
    for (std::size_t i = 0; i < Widened.size(); ++i)
        EXPECT_EQ(Control(Widened[i].first, Widened[i].second)->minimumWidth(), designedWidths_[i]) << i;
    EXPECT_FALSE(Main().CkT[5]->isChecked());
    EXPECT_TRUE(Main().SSTabVar->isTabVisible(1));
    EXPECT_TRUE(Main().SSTabVar->isTabVisible(2));
    EXPECT_TRUE(Main().SSTabMain->isTabVisible(2));
    EXPECT_FALSE(FrmOpzErrMode2::instance().Frame2->isHidden());
    EXPECT_EQ(Main().CmbOpzAnalogOut[306]->count(), 14);
    EXPECT_EQ(Main().CmbOpzAnalogOut[306]->itemText(13).toStdString(), "AI 6");
    EXPECT_TRUE(DataDef::ReloadParRequest);
    EXPECT_TRUE(Main().CckTuningMONO[1]->isEnabled()); // level 1, channel out of service
}

TEST_F(ChannelLayout, ExtendedHardwareShowsTripsSevenAndEightOnlyWithTwoChannels) {
    struct Case {
        bool Single, Ext;
        bool TripsSevenEight;
        int Valves;
    };
    // Every case differs from the device type before it (the setup leaves dual without extension),
    // so each one lays out again and raises the read request. The last case repeats the first,
    // after a single-channel device.
    for (const Case& c :
         {Case{false, true, true, 8}, Case{true, true, false, 8}, Case{false, false, false, 6},
          Case{true, false, false, 6}, Case{false, true, true, 8}}) {
        DataDef::ReloadParRequest = false;
        Device(c.Single, c.Ext);
        const std::string when = std::string(c.Single ? "single" : "dual") + (c.Ext ? ", ext" : "");
        ExpectShown(DualAndExtOnly, c.TripsSevenEight, when);
        ExpectShown(DualOnly, !c.Single, when);
        EXPECT_EQ(DataDef::NumEV, c.Valves) << when;
        EXPECT_TRUE(DataDef::ReloadParRequest) << when;
        // The position boxes of a trip row go with it.
        EXPECT_EQ(!Main().TBoxPar[261]->isHidden(), c.TripsSevenEight) << when;
        EXPECT_EQ(!Main().TBoxPar[302]->isHidden(), !c.Single) << when;
    }
}

TEST_F(ChannelLayout, FileModeLayoutClearsTheReadRequest) {
    // With parameters from a file, the layout follows ModoMono rather than a device's status
    // words.
    DataDef::ParDaFile = true;
    DataDef::ReloadParRequest = true;
    DataDef::ModoMono = true; // from the file's "Mono = " line
    DataDef::AggiornaStatoControlli();
    // The layout clears the read request here instead of raising it.
    EXPECT_FALSE(DataDef::ReloadParRequest);
    EXPECT_TRUE(Main().CmdAck[1]->isHidden());
}

} // namespace
