/*
 * Checks how parameter words reach the windows. StorePar keeps a word with its valid flag,
 * DataDef::Pars2Form redraws a range of addresses, and ShowPar does both for a single word. Each
 * parameter's definition picks its window, control and format, and many words are split into
 * fields that select list items, tick boxes or give text. Some values are drawn only when a later
 * word arrives, such as an identifier's high word or a text's last word. Tests therefore store the
 * earlier words first and then show the word that triggers the drawing.
 */
#include "BindingFixture.h"

namespace {

using ParameterDisplay = BindingTest;

TEST_F(ParameterDisplay, ShowsTheRangeAsClippedAndSkipsInvalidParameters) {
    // Each parameter shows 100 in its own format: "10.0" for parameters 1 and 2, "0.1" for
    // parameter 10.
    for (int a : {1, 2, 3, 5, 10})
        StorePar(a, 100);
    StorePar(353, 0);
    StorePar(354, 7);

    // When the last address is below the first, address 10 is drawn and address 5 is not.
    DataDef::Pars2Form(10, 5);
    EXPECT_EQ(Text(Main().TBoxPar[10]), "0.1");
    EXPECT_EQ(Text(Main().TBoxPar[5]), "");

    // A negative start is clipped to 0, so addresses 1 and 2 are drawn and address 3, past the
    // end, is not.
    DataDef::Pars2Form(-3, 2);
    EXPECT_EQ(Text(Main().TBoxPar[1]), "10.0");
    EXPECT_EQ(Text(Main().TBoxPar[2]), "10.0");
    EXPECT_EQ(Text(Main().TBoxPar[3]), "");

    // An end past the last parameter is clipped. Word 353, inside the range, draws identifier box
    // 352 from two zero words.
    DataDef::Pars2Form(350, 400);
    EXPECT_EQ(Text(Main().TBoxPar[354]), "7");
    EXPECT_EQ(Text(Main().TBoxPar[352]), "0");

    // An invalid word keeps what its box shows while its neighbours change.
    StorePar(3, 50, false);
    StorePar(4, 60);
    DataDef::Pars2Form(3, 4);
    EXPECT_EQ(Text(Main().TBoxPar[3]), "");
    EXPECT_EQ(Text(Main().TBoxPar[4]), "6.0");
    // Once box 3 shows "2.5", storing 99 as invalid and redrawing leaves that text in place.
    ShowPar(3, 25);
    StorePar(3, 99, false);
    DataDef::Pars2Form(3, 3);
    EXPECT_EQ(Text(Main().TBoxPar[3]), "2.5");
}

TEST_F(ParameterDisplay, TextBoxesShowTheWordSignedOrUnsignedByItsDataType) {
    VarDef& kp = DataDef::ParDefs[3];
    // Pinning the one-decimal format keeps the expected texts below meaningful.
    ASSERT_EQ(kp.Fmt, "0.0");
    // DataType 0 reads the word as signed: 65526 − 65536 = −10, shown as "-1.0". DataType 1 reads
    // it unsigned, giving 6552.6. The redraw reuses the stored word, so only the type changes
    // between the two checks.
    kp.DataType = 0;
    ShowPar(3, 65526);
    EXPECT_EQ(Text(Main().TBoxPar[3]), "-1.0");
    kp.DataType = 1;
    DataDef::Pars2Form(3, 3);
    EXPECT_EQ(Text(Main().TBoxPar[3]), "6552.6");
}

TEST_F(ParameterDisplay, TextBoxesGoToTheWindowOfTheirPage) {
    ShowPar(35, 12); // page 1: the advanced window
    EXPECT_FALSE(Advanced().TBoxPar[35]->text().isEmpty());
    // Parameter 61 has a label rather than a box. Any non-empty text shows that it reached the
    // advanced window.
    ShowPar(61, 5); // a label of page 1
    EXPECT_FALSE(Advanced().LbPar[61]->text().isEmpty());
    ShowPar(9, 50); // page 0: the main window
    EXPECT_EQ(Text(Main().TBoxPar[9]), "0.50");
}

struct PageCase {
    int Kind;
    int Page;
    const char* Main;     // frmMain.TBoxPar
    const char* Advanced; // FrmAdvanced.TBoxPar, then FrmAdvanced.LbPar
    const char* Label;
};

TEST_F(ParameterDisplay, KindAndPageChooseTheWindowOrNone) {
    // Parameter 9 given every kind and page that matters, with a box and a
    // label in the advanced window too.
    Advanced().TBoxPar.Add(9, new QLineEdit(&Advanced()));
    Advanced().LbPar.Add(9, new QLabel(&Advanced()));
    // Kind 2 writes the main box on pages 0, 5 and 7, and the advanced box on page 1. Kind 1
    // writes the advanced label, on page 1 only. Pages 2, 3, 4 and 6, and kinds 0, 5 and 6, write
    // nowhere.
    const PageCase cases[] = {{2, 0, "0.50", "", ""}, {2, 5, "0.50", "", ""}, {2, 7, "0.50", "", ""},
                              {2, 1, "", "0.50", ""}, {2, 2, "", "", ""},     {2, 3, "", "", ""},
                              {2, 4, "", "", ""},     {2, 6, "", "", ""},     {1, 1, "", "", "0.50"},
                              {1, 0, "", "", ""},     {1, 5, "", "", ""},     {0, 0, "", "", ""},
                              {5, 0, "", "", ""},     {6, 0, "", "", ""}};
    for (const PageCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.Kind << " page " << c.Page);
        // All three targets are cleared in each round, so an empty expectation means nothing was
        // written in that case.
        Main().TBoxPar[9]->clear();
        Advanced().TBoxPar[9]->clear();
        Advanced().LbPar[9]->clear();
        DataDef::ParDefs[9].Kind = c.Kind;
        DataDef::ParDefs[9].Page = c.Page;
        ShowPar(9, 50);
        EXPECT_EQ(Text(Main().TBoxPar[9]), c.Main);
        EXPECT_EQ(Text(Advanced().TBoxPar[9]), c.Advanced);
        EXPECT_EQ(Text(Advanced().LbPar[9]), c.Label);
    }
}

// Modes is the text expected in TTripErrMode. Ack and Out are the indexes expected in CmbErrAck
// and CmbTripOnStatus, where −1 means no item is selected.
struct TripCase {
    int Word;
    bool Mono;
    const char* Modes;
    int Ack;
    int Out;
};

TEST_F(ParameterDisplay, TripErrorModesShowBothChannelsTheAckAndTheOutputState) {
    // 0x1231 shows both channels' modes, or only channel 1's when ModoMono is set. 0x0F00 selects
    // no acknowledge item. Only 0x1231 sets the output list to index 1.
    const TripCase cases[] = {{0x1231, false, "SSD1/SSD6", 2, 1},
                              {0x1231, true, "SSD1", 2, 1},
                              {0x0000, false, "Off/Off", 0, 0},
                              {0x0117, false, "ES/SSD4", 1, 0},
                              {0x0F00, false, "Off/Off", -1, 0}};
    for (const TripCase& c : cases) {
        SCOPED_TRACE(c.Word);
        DataDef::ModoMono = c.Mono;
        // Words 286 and 263 decode alike, so every case is checked on both.
        for (int a : {286, 263}) {
            ShowPar(a, c.Word);
            EXPECT_EQ(Text(Main().TTripErrMode[a]), c.Modes);
            EXPECT_EQ(Main().CmbErrAck[a]->currentIndex(), c.Ack);
            EXPECT_EQ(Main().CmbTripOnStatus[a]->currentIndex(), c.Out);
        }
    }
    // Output index 0 reads "nE" and index 1 reads "E". 0x1231 on word 289 shows acknowledge item
    // "Wait No Err".
    EXPECT_EQ(Shown(Main().CmbTripOnStatus[286]), "nE");
    ShowPar(289, 0x1231);
    EXPECT_EQ(Shown(Main().CmbErrAck[289]), "Wait No Err");
    EXPECT_EQ(Shown(Main().CmbTripOnStatus[289]), "E");
}

TEST_F(ParameterDisplay, ErrorModesShowTheChannelsOwnNames) {
    // Words 39 and 173 hold the same code 3, yet read "SSD3" and "SSD6": each channel names its
    // modes in its own way.
    ShowPar(39, 3);
    EXPECT_EQ(Text(Main().TErrMode[39]), "SSD3");
    ShowPar(173, 3);
    EXPECT_EQ(Text(Main().TErrMode[173]), "SSD6");

    // Words 47, 181 and 185 also carry an acknowledge field. 0x0021 gives "Wait No Err" and 0x0012
    // gives "Wait Ack". 0x0035, whose mode reads "Fr", selects no item.
    ShowPar(47, 0x0021);
    EXPECT_EQ(Text(Main().TErrMode[47]), "SSD1");
    EXPECT_EQ(Shown(Main().CmbErrAck[47]), "Wait No Err");
    ShowPar(181, 0x0012);
    EXPECT_EQ(Text(Main().TErrMode[181]), "SSD5");
    EXPECT_EQ(Shown(Main().CmbErrAck[181]), "Wait Ack");
    ShowPar(185, 0x0035);
    EXPECT_EQ(Text(Main().TErrMode[185]), "Fr");
    EXPECT_EQ(Main().CmbErrAck[185]->currentIndex(), -1);
}

TEST_F(ParameterDisplay, OperationModeSetsItsListsLabelsAndBoxes) {
    // 0x0455 puts both stem lists on "Stem Out", the cam label on "Inverted" and the service list
    // on "In Service". It also ticks ChkStato[38] and ChkStato2 at 38 and 39.
    ShowPar(38, 0x0455);
    EXPECT_EQ(Shown(Main().Cmb0CtrlSignal[38]), "Stem Out");
    EXPECT_EQ(Shown(Main().Cmb0Position[38]), "Stem Out");
    EXPECT_EQ(Text(Advanced().LbCamMode[38]), "Inverted");
    EXPECT_EQ(Shown(Main().CmbStatoServ[38]), "In Service");
    EXPECT_TRUE(Main().ChkStato[38]->isChecked());
    EXPECT_TRUE(Main().ChkStato2[38]->isChecked());
    EXPECT_TRUE(Main().ChkStato2[39]->isChecked());

    // 0x0000 gives the opposite texts and clears the same three boxes, so each control is driven
    // in both directions.
    ShowPar(38, 0x0000);
    EXPECT_EQ(Shown(Main().Cmb0CtrlSignal[38]), "Stem In ");
    EXPECT_EQ(Shown(Main().Cmb0Position[38]), "Stem In ");
    EXPECT_EQ(Text(Advanced().LbCamMode[38]), "Normal");
    EXPECT_EQ(Shown(Main().CmbStatoServ[38]), "Out Of Service");
    EXPECT_FALSE(Main().ChkStato[38]->isChecked());
    EXPECT_FALSE(Main().ChkStato2[38]->isChecked());
    EXPECT_FALSE(Main().ChkStato2[39]->isChecked());

    // Channel 2, manual, a service state past the list and a cam code of 2.
    ShowPar(172, 0x04A3);
    // On channel 2, 0x04A3 leaves the control-signal list with no selection. The position list
    // still shows "Stem In ", and box 173 stays clear.
    EXPECT_EQ(Main().Cmb0CtrlSignal[172]->currentIndex(), -1);
    EXPECT_EQ(Shown(Main().Cmb0Position[172]), "Stem In ");
    EXPECT_EQ(Text(Advanced().LbCamMode[172]), "Inverted");
    EXPECT_EQ(Shown(Main().CmbStatoServ[172]), "Manual");
    EXPECT_TRUE(Main().ChkStato2[172]->isChecked());
    EXPECT_FALSE(Main().ChkStato2[173]->isChecked());
    // 0x0140 holds a service state past the end of the list, so no item is selected and the
    // placeholder "- Unknown -" is shown.
    ShowPar(172, 0x0140);
    EXPECT_EQ(Main().CmbStatoServ[172]->currentIndex(), -1);
    EXPECT_EQ(Main().CmbStatoServ[172]->placeholderText(), "- Unknown -");
}

TEST_F(ParameterDisplay, PositionLimitsShowTheModeAndTheMaskedLimit) {
    // Bits 0 to 9 hold the limit in tenths, and the bits above select the mode. 0x0C7B is mode 3,
    // which has no item, with limit 0x07B = 123, "12.3". 0x087B is mode 2, "Cut Off". 0x07E8 is
    // mode 1, "Limit", with limit 0x3E8 = 1000, "100.0".
    ShowPar(1, 0x0C7B);
    EXPECT_EQ(Text(Main().TBoxPar[1]), "12.3");
    EXPECT_EQ(Main().CmbOpzLim[1]->currentIndex(), -1);
    ShowPar(1, 0x087B);
    EXPECT_EQ(Shown(Main().CmbOpzLim[1]), "Cut Off");
    EXPECT_EQ(Text(Main().TBoxPar[1]), "12.3");
    ShowPar(136, 0x07E8);
    EXPECT_EQ(Shown(Main().CmbOpzLim[136]), "Limit");
    EXPECT_EQ(Text(Main().TBoxPar[136]), "100.0");
}

TEST_F(ParameterDisplay, ListsSelectByPositionOrByItemData) {
    // The one word 0x0013 on 37 fills two advanced lists, probe type and valve type.
    ShowPar(37, 0x0013);
    EXPECT_EQ(Shown(Advanced().CmbProbeType[37]), "4-20mA");
    EXPECT_EQ(Shown(Advanced().CmbPropValveType[37]), "Rexroth 2.5A");

    // The input list selects by position: 1 gives "Customer", and 2, past the end, selects
    // nothing.
    ShowPar(12, 1);
    EXPECT_EQ(Shown(Main().CmbInput[12]), "Customer");
    ShowPar(146, 2);
    EXPECT_EQ(Main().CmbInput[146]->currentIndex(), -1);

    // The analog-output list selects by item data: 7 gives "Temp" and 4 gives "ActPos Ch2". 99
    // matches no item and selects nothing.
    ShowPar(306, 7);
    EXPECT_EQ(Shown(Main().CmbOpzAnalogOut[306]), "Temp");
    ShowPar(307, 4);
    EXPECT_EQ(Shown(Main().CmbOpzAnalogOut[307]), "ActPos Ch2");
    ShowPar(306, 99);
    EXPECT_EQ(Main().CmbOpzAnalogOut[306]->currentIndex(), -1);

    // After the list is refilled with true, 7 still finds "Temp" and 3 finds "ActPos", so the
    // lookup follows item data rather than row.
    Main().FillCmbOpzAnalogOut(true);
    ShowPar(306, 7);
    EXPECT_EQ(Shown(Main().CmbOpzAnalogOut[306]), "Temp");
    ShowPar(306, 3);
    EXPECT_EQ(Shown(Main().CmbOpzAnalogOut[306]), "ActPos");
}

TEST_F(ParameterDisplay, DeviceIdentifierIsDrawnWhenItsHighWordArrives) {
    // The low word alone draws nothing. When high word 1 arrives, 1 × 65536 + 4464 = 70000 is
    // shown in the low word's box.
    StorePar(352, 4464);
    DataDef::Pars2Form(352, 352);
    EXPECT_EQ(Text(Main().TBoxPar[352]), "");
    ShowPar(353, 1);
    EXPECT_EQ(Text(Main().TBoxPar[352]), "70000");
    // The low word's own flag is not asked.
    StorePar(352, 65535, false);
    // 255 × 65536 + 65535 = 16777215.
    ShowPar(353, 255);
    EXPECT_EQ(Text(Main().TBoxPar[352]), "16777215");
}

TEST_F(ParameterDisplay, ValveFeedbackAndForcedValves) {
    // The feedback box follows word 284: 2 ticks it and 0 clears it.
    ShowPar(284, 2);
    EXPECT_TRUE(Advanced().CkFeedBackEV->isChecked());
    ShowPar(284, 0);
    EXPECT_FALSE(Advanced().CkFeedBackEV->isChecked());

    // 0x85 sets bits 0, 2 and 7, and only forced boxes 0, 2 and 7 are ticked.
    ShowPar(285, 0x85);
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(Advanced().ForceEVSt[k]->isChecked(), k == 0 || k == 2 || k == 7) << k;
}

TEST_F(ParameterDisplay, TextsAreRedrawnByTheirLastWordOnly) {
    // Each text is spread over the words from its address. The labels keep "AI1" and "Channel 1"
    // until the last word, 324 or 75, is redrawn. "PT" comes back padded to six characters.
    StoreText(322, "PT", 6);
    StoreText(68, "PUMP A", 16);
    DataDef::Pars2Form(322, 323);
    DataDef::Pars2Form(68, 74);
    EXPECT_EQ(Text(Main().LbAIName[0]), "AI1");
    EXPECT_EQ(Text(Main().LbChanDesc[0]), "Channel 1");
    DataDef::Pars2Form(324, 324);
    DataDef::Pars2Form(75, 75);
    EXPECT_EQ(Text(Main().LbAIName[0]), "PT    ");
    EXPECT_EQ(Text(Main().LbChanDesc[0]), "PUMP A");
}

TEST_F(ParameterDisplay, AWindowThatIsMissingIsSkippedAndTheRangeGoesOn) {
    // Without an advanced window the hardware configuration shows nowhere,
    // and the parameters after it are still shown.
    ControlRegistry::Forget(Window::Advanced);
    StorePar(37, 0x0013);
    StorePar(38, 0x0455);
    DataDef::Pars2Form(37, 38);
    EXPECT_EQ(Advanced().CmbProbeType[37]->currentIndex(), -1);
    EXPECT_EQ(Shown(Main().CmbStatoServ[38]), "In Service");
}

} // namespace
