/*
 * Checks that names and units of the analog inputs, and the channel descriptions, reach every
 * control that shows them once they are stored as packed text in parameter words. Those controls
 * are the advanced window's edit boxes, the main window's labels and tab captions, the trend
 * legends and the frame titles. Most cases store words with StorePar or StoreText and redisplay a
 * single address through Pars2Form. The last two cases call the update functions directly, to
 * cover channel numbers out of range and a trend window that is not registered.
 */
#include "BindingFixture.h"

#include "Captions.h"

namespace {

using Captions = BindingTest;

// One case: the three words of the first input's name (322 to 324), the text expected in the
// advanced window's edit box, and the caption expected everywhere else.
struct NameCase {
    std::array<int, 3> Words;
    const char* Box;   // the editing box: the field as it stands
    const char* Shown; // labels and legends
};

TEST_F(Captions, AnalogInputNamesReachEveryWindowThatNamesTheInput) {
    // All zeros give an empty box and the default caption "AI1", and so do all blanks. Words
    // 0x5000, 0x0054 give bytes P, 0, 0, T: the zero bytes are dropped, so both the box and the
    // captions read "PT" plus the two blanks of the last word.
    const NameCase cases[] = {{{0, 0, 0}, "", "AI1"},
                              {{0x2020, 0x2020, 0x2020}, "      ", "AI1"},
                              {{0x5000, 0x0054, 0x2020}, "PT  ", "PT  "},
                              {{0x5054, 0x3120, 0x2020}, "PT1   ", "PT1   "}};
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.Box);
        for (int k = 0; k < 3; ++k)
            StorePar(322 + k, c.Words[k]);
        // Only the name's last word is redisplayed, yet the whole name changes, because the name
        // is rebuilt from all three words.
        DataDef::Pars2Form(324, 324);
        EXPECT_EQ(Text(Advanced().TAIName[0]), c.Box);
        EXPECT_EQ(Text(Main().LbAIName[0]), c.Shown);
        EXPECT_EQ(Text(Main().LbGrafAI[0]), c.Shown);
        EXPECT_EQ(Text(Trend().LbGrafAI[0]), c.Shown);
        // Both frame titles are the shown caption with a suffix, so a blank name gives "AI1
        // Calibration".
        EXPECT_EQ(Advanced().FrameCalibAI[0]->title().toStdString(), std::string(c.Shown) + " Calibration");
        EXPECT_EQ(Advanced().FrameActValAI[0]->title().toStdString(),
                  std::string(c.Shown) + " - Actual Value");
    }
    // The sixth input's words are 347 to 351; its unit words are 350 and 351.
    StoreText(347, "FT6", 6);
    StoreText(350, "m3/h", 4);
    // One range covers the name and unit words of the sixth input.
    DataDef::Pars2Form(347, 351);
    EXPECT_EQ(Text(Main().LbAIName[5]), "FT6   ");
    EXPECT_EQ(Text(Main().LbAIUM[5]), "m3/h");
}

TEST_F(Captions, AnalogInputUnitsOfOnlyBlanksShowNothing) {
    // Unit words 325 and 326 belong to the first input: four blanks fill the edit box, but the
    // label shows nothing.
    StoreText(325, "", 4);
    DataDef::Pars2Form(326, 326);
    EXPECT_EQ(Text(Advanced().TAIUM[0]), "    ");
    EXPECT_EQ(Text(Main().LbAIUM[0]), "");
    StoreText(330, "bar", 4);
    DataDef::Pars2Form(331, 331);
    // A unit with text keeps its trailing blank, so only a unit made of blanks alone is emptied.
    EXPECT_EQ(Text(Main().LbAIUM[1]), "bar ");
}

TEST_F(Captions, ChannelDescriptionsNameTheLabelAndTheTab) {
    // Channel 1's description takes words 68 to 75 (sixteen characters); channel 2's takes 202 to
    // 209.
    StoreText(68, "PUMP A", 16);
    DataDef::Pars2Form(75, 75);
    EXPECT_EQ(Text(Main().LbChanDesc[0]), "PUMP A");
    EXPECT_EQ(Main().SSTabVar->tabText(0).toStdString(), "CH 1: PUMP A");

    StoreText(202, "", 16);
    DataDef::Pars2Form(209, 209);
    // An empty description falls back to "Channel N", and the tab caption is built from that
    // fallback.
    EXPECT_EQ(Text(Main().LbChanDesc[1]), "Channel 2");
    EXPECT_EQ(Main().SSTabVar->tabText(1).toStdString(), "CH 2: Channel 2");
    EXPECT_EQ(Main().SSTabVar->tabText(2).toStdString(), "CH 1 + CH 2");

    // A device text is shown as it stands: "&" marks no shortcut, and the
    // Windows-1252 byte 0x80 is the euro sign.
    StoreText(68, "A&B \x80", 16);
    DataDef::Pars2Form(75, 75);
    EXPECT_EQ(Main().LbChanDesc[0]->text(), QStringLiteral("A&B €"));
    // Only the tab caption doubles the ampersand: in a Qt tab caption a single & marks a shortcut,
    // while the label shows the text unchanged.
    EXPECT_EQ(Main().SSTabVar->tabText(0), QStringLiteral("CH 1: A&&B €"));
}

TEST_F(Captions, AHiddenChannelTabKeepsItsCaptionAndTheSelection) {
    // Tab 2 is selected and tab 1 hidden before the redisplay, so the case can see that updating a
    // caption leaves both as they were.
    Main().SSTabVar->setCurrentIndex(2);
    Main().SSTabVar->setTabVisible(1, false);
    StoreText(202, "BYPASS", 16);
    DataDef::Pars2Form(209, 209);
    EXPECT_EQ(Text(Main().LbChanDesc[1]), "BYPASS");
    // A hidden tab keeps its designed caption; only the label takes the new description.
    EXPECT_EQ(Main().SSTabVar->tabText(1).toStdString(), "CHANNEL 2");
    EXPECT_EQ(Main().SSTabVar->currentIndex(), 2);

    StoreText(68, "FEED", 16);
    DataDef::Pars2Form(75, 75);
    EXPECT_EQ(Main().SSTabVar->tabText(0).toStdString(), "CH 1: FEED");
    EXPECT_EQ(Main().SSTabVar->currentIndex(), 2);
}

TEST_F(Captions, OnlyChannelsOneAndTwoHaveADescription) {
    // Channel numbers 2 and -1 fall outside channels 0 and 1, so nothing changes and the start-up
    // captions remain.
    DataDef::AggiornaDescrizioneCanale(2);
    DataDef::AggiornaDescrizioneCanale(-1);
    EXPECT_EQ(Text(Main().LbChanDesc[0]), "Channel 1");
    EXPECT_EQ(Text(Main().LbChanDesc[1]), "Channel 2");
    EXPECT_EQ(Main().SSTabVar->tabText(0).toStdString(), "CHANNEL 1");
}

TEST_F(Captions, ATrendWindowThatDoesNotExistIsSkipped) {
    ControlRegistry::Forget(Window::Graf);
    StoreText(322, "PT", 6);
    DataDef::AggiornaNomeAI(0);
    EXPECT_EQ(Text(Main().LbAIName[0]), "PT    ");
    EXPECT_EQ(Text(Trend().LbGrafAI[0]), "");
}

} // namespace
