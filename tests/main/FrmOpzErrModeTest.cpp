// The two error-mode dialogs: what the caller sets, what OK and Cancel give back.
#include "WindowTestSupport.h"

#include "FrmOpzErrMode.h"
#include "FrmOpzErrMode2.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <string>
#include <vector>

namespace {

// Returns the indices of the enabled options, in order. The parameter is auto, so the same helper
// works for both dialogs' option containers; for example, a mask that enables only the first four
// options gives {0, 1, 2, 3}.
std::vector<int> Enabled(const auto& options) {
    std::vector<int> enabled;
    for (size_t i = 0; i < options.size(); ++i)
        if (options[i]->isEnabled()) enabled.push_back(static_cast<int>(i));
    return enabled;
}

// Returns the indices of the checked options, in the same way. An empty result means no option is
// chosen, and the no-option test depends on that.
std::vector<int> Checked(const auto& options) {
    std::vector<int> checked;
    for (size_t i = 0; i < options.size(); ++i)
        if (options[i]->isChecked()) checked.push_back(static_cast<int>(i));
    return checked;
}

class ErrorModeDialogs : public ::testing::Test {
protected:
    // Fresh dialogs: the ones other tests used keep what they were set to.
    void SetUp() override {
        // An application object must exist before any dialog widget is built.
        OffscreenApp();
        SingleWindows::DeleteAll();
    }
    void TearDown() override { SingleWindows::DeleteAll(); }
    FrmOpzErrMode& One() { return FrmOpzErrMode::instance(); }
    FrmOpzErrMode2& Trip() { return FrmOpzErrMode2::instance(); }
};

TEST_F(ErrorModeDialogs, ChannelDialogCaptionsMaskAndStemChoice) {
    FrmOpzErrMode& d = One();
    EXPECT_EQ(d.windowTitle().toStdString(), "Error Mode");
    std::vector<std::string> captions;
    for (QRadioButton* option : d.OpzErrMode)
        captions.push_back(option->text().toStdString());
    EXPECT_EQ(captions, (std::vector<std::string>{"Off", "Safety Shut Down 1", "Safety Shut Down 2",
                                                  "Safety Shut Down 3", "Modulation Valve", "Freeze", "Ack",
                                                  "External SOV"}));
    EXPECT_EQ(d.OpzErrMode[0]->toolTip().toStdString(), "This Option ignores the error");
    EXPECT_EQ(d.OpzErrMode[3]->toolTip().toStdString(), "Do safety shut down using Ev1 And Ev2");

    // Channel 1 renumbers the shut-down captions by three: option 1 becomes "Safety Shut Down 4"
    // and option 3 becomes "Safety Shut Down 6". Channel 0 puts the original numbers back.
    d.SetCanale(1);
    EXPECT_EQ(d.OpzErrMode[1]->text().toStdString(), "Safety Shut Down 4");
    EXPECT_EQ(d.OpzErrMode[3]->text().toStdString(), "Safety Shut Down 6");
    d.SetCanale(0);
    EXPECT_EQ(d.OpzErrMode[2]->text().toStdString(), "Safety Shut Down 2");

    // The mask works bit by bit: 15 sets bits 0 to 3, so only options 0 to 3 are enabled. -1 has
    // every bit set, so all eight are enabled.
    d.SetMask(15);
    EXPECT_EQ(Enabled(d.OpzErrMode), (std::vector<int>{0, 1, 2, 3}));
    d.SetMask(-1);
    EXPECT_EQ(Enabled(d.OpzErrMode).size(), 8u);

    // 256 (bit 8) checks the second option and 0 checks the first. After OK, the same choice comes
    // back as the index 1, not as 256.
    d.SetPosInOut(256);
    EXPECT_TRUE(d.OpzPosInOut[1]->isChecked());
    d.SetPosInOut(0);
    EXPECT_TRUE(d.OpzPosInOut[0]->isChecked());
    d.ShowStemInStemOut(false);
    EXPECT_TRUE(d.FrameStemInStemOut->isHidden());
    d.ShowStemInStemOut(true);
    EXPECT_FALSE(d.FrameStemInStemOut->isHidden());
}

TEST_F(ErrorModeDialogs, ChannelDialogOkGivesTheChoicesAndCancelKeepsThem) {
    FrmOpzErrMode& d = One();
    d.SetErrMode(5);
    d.SetPosInOut(256);
    d.CmdOK->click();
    EXPECT_FALSE(d.Cancelled);
    EXPECT_EQ(d.ErrMode, 5);
    EXPECT_EQ(d.PosInOut, 1);

    d.SetErrMode(2);
    d.CmdCancel->click();
    EXPECT_TRUE(d.Cancelled);
    EXPECT_EQ(d.ErrMode, 5);

    // The close box cancels too.
    d.show();
    // OK clears Cancelled first, so only the close that follows can set it true again.
    d.CmdOK->click();
    d.show();
    d.close();
    EXPECT_TRUE(d.Cancelled);
}

// A mode the dialog has no option for must not show, nor give back, the
// reaction chosen for another word at the last use.
TEST_F(ErrorModeDialogs, ModeWithoutOptionLeavesNoneChosenRatherThanTheLastOne) {
    FrmOpzErrMode& d = One();
    // Mode 6 is accepted first so that an option is left checked. Mode 9 has no option among the
    // eight, so nothing stays checked and OK gives back 0.
    d.SetErrMode(6);
    d.CmdOK->click();
    d.SetErrMode(9);
    EXPECT_TRUE(Checked(d.OpzErrMode).empty());
    d.CmdOK->click();
    EXPECT_EQ(d.ErrMode, 0);

    FrmOpzErrMode2& t = Trip();
    // 0x54 checks channel 1's option 4 and channel 2's option 13. 0x94 keeps the low nibble 4, but
    // its high nibble 9 has no option in channel 2, so only option 4 stays checked.
    t.SetErrMode(0x54);
    t.SetErrMode(0x94);
    EXPECT_EQ(Checked(t.OpzErrMode), (std::vector<int>{4}));
}

// The trip dialog has sixteen options: 0 to 7 for channel 1 and 8 to 15 for channel 2. Channel 2's
// shut-downs are numbered from 4.
TEST_F(ErrorModeDialogs, TripDialogCaptionsAndMask) {
    FrmOpzErrMode2& t = Trip();
    EXPECT_EQ(t.windowTitle().toStdString(), "Error Mode");
    EXPECT_EQ(t.OpzErrMode[0]->text().toStdString(), "Off / Direct Drive Mode / ");
    EXPECT_EQ(t.OpzErrMode[8]->text().toStdString(), "Off / Direct Drive Mode /");
    EXPECT_EQ(t.OpzErrMode[9]->text().toStdString(), "Safety Shut Down 4");
    EXPECT_EQ(t.OpzErrMode[3]->text().toStdString(), "Safety Shut Down 3");
    EXPECT_EQ(t.OpzErrMode[12]->text().toStdString(), "Modulation Valve");
    EXPECT_EQ(t.OpzErrMode[11]->toolTip().toStdString(), "Do safety shut down using Ev1 And Ev2");
    EXPECT_EQ(t.TPosition[1]->toolTip().toStdString(), "Req. Position When Trip Mode is \"Spool\"");
    EXPECT_EQ(t.LbWarning->text().toStdString(),
              "Warning: Trip Used In Direct Drive Mode Or Booster Enable Mode");
    EXPECT_EQ(t.Frame2->title().toStdString(), "Channel 2");

    // 257 sets bits 0 and 8, so the first option of each channel is enabled; -1 enables all
    // sixteen.
    t.SetMask(257);
    EXPECT_EQ(Enabled(t.OpzErrMode), (std::vector<int>{0, 8}));
    t.SetMask(-1);
    EXPECT_EQ(Enabled(t.OpzErrMode).size(), 16u);
}

TEST_F(ErrorModeDialogs, TripPositionBoxFollowsModulationValveAlsoWhenTheCallerSelects) {
    FrmOpzErrMode2& t = Trip();
    // Mode 4 is channel 1's modulation valve, so only channel 1's position box and its label are
    // usable.
    t.SetErrMode(4);
    EXPECT_TRUE(t.TPosition[0]->isEnabled());
    EXPECT_FALSE(t.LbPosTrip[0]->isHidden());
    EXPECT_FALSE(t.TPosition[1]->isEnabled());
    EXPECT_TRUE(t.LbPosTrip[1]->isHidden());

    // The boxes follow clicks as well. Option 12 (channel 2's modulation valve) enables box 1, and
    // option 5 (channel 1's freeze) disables box 0.
    t.OpzErrMode[12]->click();
    t.OpzErrMode[5]->click();
    EXPECT_FALSE(t.TPosition[0]->isEnabled());
    EXPECT_TRUE(t.TPosition[1]->isEnabled());
}

TEST_F(ErrorModeDialogs, TripOkPacksBothChannelsAndPositions) {
    FrmOpzErrMode2& t = Trip();
    t.SetErrMode(0);
    t.OpzErrMode[4]->click();  // channel 1 "Modulation Valve"
    t.OpzErrMode[13]->click(); // channel 2 "Freeze"
    // A comma is accepted as the decimal point. Positions are kept in hundredths, so "100" gives
    // 10000.
    t.TPosition[0]->setText("37,125");
    t.TPosition[1]->setText("100");
    t.CmdOK->click();
    EXPECT_FALSE(t.Cancelled);
    // 84 is 0x54: channel 1's option 4 goes in the low nibble and channel 2's freeze, 13 - 8 = 5,
    // goes in the high nibble.
    EXPECT_EQ(t.ErrMode, 84);
    EXPECT_EQ(t.SpoolPos1, 3712); // 3712.5 goes to the even neighbour
    EXPECT_EQ(t.SpoolPos2, 10000);
}

TEST_F(ErrorModeDialogs, TripPositionTexts) {
    struct Case {
        const char* text;
        int16_t position;
    } cases[] = {{"0", 0}, {"", 0}, {"37.5", 3750}, {"0.005", 0}, {"0.015", 2}, {"abc", 0}};
    FrmOpzErrMode2& t = Trip();
    for (const Case& c : cases) {
        t.TPosition[0]->setText(c.text);
        // Channel 2's box holds a valid value, so it cannot keep OK from finishing.
        t.TPosition[1]->setText("1");
        t.CmdOK->click();
        EXPECT_EQ(t.SpoolPos1, c.position) << c.text;
    }
}

TEST_F(ErrorModeDialogs, PositionOutOfRangeKeepsTheDialogOpenEvenInAnUnusableBox) {
    // Both values fall outside the accepted 0 to 100.
    for (const char* bad : {"100.01", "-1"}) {
        FrmOpzErrMode2& t = Trip();
        t.SetErrMode(0); // neither position box is usable
        // Cancelled and the error label are set beforehand, so the checks below can only see what
        // the failed OK did.
        t.Cancelled = true;
        t.LbErr->hide();
        t.TPosition[0]->setText("12");
        t.TPosition[1]->setText(bad);
        bool stayedOpen = false;
        // The answer runs inside exec's loop. OK must leave the dialog visible, and Cancel then
        // ends exec.
        AnswerModal([&] { t.exec(); },
                    [&](QWidget*) {
                        t.CmdOK->click();
                        stayedOpen = t.isVisible();
                        t.CmdCancel->click();
                    });
        EXPECT_TRUE(stayedOpen) << bad;
        EXPECT_FALSE(t.LbErr->isHidden());
        EXPECT_EQ(t.LbErr->text().toStdString(), "Data out of range");
        // The rejected text is left selected in its box, ready to be retyped.
        EXPECT_EQ(t.TPosition[1]->selectedText().toStdString(), bad);
        // The first position was already taken; the caller reads nothing after Cancel.
        EXPECT_EQ(t.SpoolPos1, 1200);
        EXPECT_TRUE(t.Cancelled);
    }
}

} // namespace
