// Editing parameters from the main window on the "RS232" link: what reached
// the device, checked in kv7sim's request log.
#include "EditingTestSupport.h"

#include "WindowHelpers.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalBlocker>

#include <algorithm>

namespace {

// Fixture for edits on the RS232 link; Sent() gives the requests since its previous call, as each
// loop case expects only its own.
class EditParameters : public EditingPanel {
protected:
    // Double-clicks the box and sends typed in the parameter editor; the
    // editor's error line when it stayed open (and was then cancelled).
    std::string EditParameter(int address, const std::string& typed) {
        // Stays empty when the editor closed on Send, which the tests take as an accepted value.
        std::string error;
        AnswerModal([&] { emit W().TBoxPar[address]->doubleClicked(); },
                    [&](QWidget*) {
                        FrmSendPar& editor = FrmSendPar::instance();
                        editor.TParGen->setText(QString::fromStdString(typed));
                        editor.CmdInvia->click();
                        // The editor closes on an accepted value; still visible means it refused
                        // the text and tells why in LbErr.
                        if (!editor.isVisible()) return;
                        error = editor.LbErr->text().toStdString();
                        // Cancel closes the editor that stayed open, so the modal ends.
                        editor.CmdAnnulla->click();
                    });
        return error;
    }
    // Text the main window's box shows for the word after the read-back.
    std::string Box(int address) { return W().TBoxPar[address]->text().toStdString(); }
};

// The scale is a 32-bit float: 0.55 / 0.1f is 5.4999999, 0.125 / 0.01f is 12.5000003.
TEST_F(EditParameters, EditorWritesTheRawWordAndReadsItBack) {
    struct Case {
        int address;
        const char* typed;
        Strings sent;
        const char* shown;
    } cases[] = {
        {3, "0.55", {"6 3 5 ok", "3 3 1 ok", "3 4 1 ok"}, "0.5"},
        {3, "12,3", {"6 3 123 ok", "3 3 1 ok", "3 4 1 ok"}, "12.3"},
        {9, "0.125", {"6 9 13 ok", "3 9 1 ok"}, "0.13"},
        {7, "2.5", {"6 7 2 ok", "3 7 1 ok", "3 8 1 ok"}, "2"},
        {7, "3.5", {"6 7 4 ok", "3 7 1 ok", "3 8 1 ok"}, "4"},
    };
    // 0.55 becomes 5 (5.4999999 rounds down) and shows 0.5; the comma in 12,3 counts as a decimal
    // point; 0.125 becomes 13 and shows 0.13; the exact halves 2.5 and 3.5 go to the even words 2
    // and 4. Words 3 and 7 are read back with the next word, word 9 alone.
    for (const Case& c : cases) {
        EXPECT_EQ(EditParameter(c.address, c.typed), "") << c.typed;
        EXPECT_EQ(Sent(), c.sent) << c.typed;
        EXPECT_EQ(Box(c.address), c.shown) << c.typed;
    }
}

TEST_F(EditParameters, DeviceIdentifierGoesAsOneDoubleWrite) {
    // 70000 is 1 * 65536 + 4464: the low word goes to 352, the high word to 353, and both are read
    // back in one request of two words.
    EXPECT_EQ(EditParameter(352, "70000"), "");
    EXPECT_EQ(Sent(), (Strings{"6 352 4464 ok", "6 353 1 ok", "3 352 2 ok"}));
    EXPECT_EQ(Device("par", 352), 4464);
    EXPECT_EQ(Device("par", 353), 1);
}

TEST_F(EditParameters, OutOfRangeWritesNothingButTheValueIsReadBack) {
    // 0.05 is outside the range of word 3: the editor stays open with its error and writes
    // nothing, yet the read-back of words 3 and 4 still goes out.
    EXPECT_EQ(EditParameter(3, "0.05"), "Data out of range");
    EXPECT_EQ(Sent(), (Strings{"3 3 1 ok", "3 4 1 ok"}));
}

TEST_F(EditParameters, LimitGoesIntoItsTenBitsAndTheModeBitsStay) {
    Give("par", 1, 2148); // 0x0864: limit mode 2, limit 100
    // Worked: 0x0864 keeps 0x0800 above the ten-bit field; 12.3 is 123 = 0x07B, so 0x0800 | 0x07B
    // = 0x087B = 2171 goes out.
    EXPECT_EQ(EditParameter(1, "12.3"), "");
    EXPECT_EQ(Sent(), (Strings{"6 1 2171 ok", "3 1 1 ok"})); // 0x087B
}

TEST_F(EditParameters, WordNotInTheImageIsReadBeforeTheEditor) {
    // With the word not valid the editor reads it first; 1 at a scale of 0.01 is written as 100.
    DataDef::ParDefs[9].Valid = false;
    EXPECT_EQ(EditParameter(9, "1"), "");
    EXPECT_EQ(Sent(), (Strings{"3 9 1 ok", "6 9 100 ok", "3 9 1 ok"}));
    // A 32-bit item with its two words.
    DataDef::ParDefs[352].Valid = false;
    EXPECT_EQ(EditParameter(352, "5"), "");
    // Word 352 is read with its high word, and 5 goes out as 5 in the low word and 0 in the high
    // word.
    EXPECT_EQ(Sent(), (Strings{"3 352 2 ok", "6 352 5 ok", "6 353 0 ok", "3 352 2 ok"}));
}

// The bits outside the limit's mask are the device's: with the word not read
// they are unknown, and the edit is refused rather than writing zeros there.
TEST_F(EditParameters, MaskedWordThatCouldNotBeReadIsNotWritten) {
    DataDef::ParDefs[1].Valid = false;
    // The simulator refuses the read of word 1 with code 4, so the bits outside the limit field
    // stay unknown.
    Fault("refuse 4 fn=3 addr=1");
    EXPECT_EQ(EditParameter(1, "12.3"), "LowLimit: value not read, nothing written");
    // The refused read, no write, then a read that succeeds.
    EXPECT_EQ(Sent(), (Strings{"3 1 1 fault refuse 4", "3 1 1 ok"}));
}

// A bit mask of 0 is the whole word: a word with error-mode options but no
// field of its own, edited as a number, takes the number typed.
TEST_F(EditParameters, WordWithoutFieldTakesTheWholeNumber) {
    // 0x0102 is 258, the text in the standalone box handed to OpenParamEditor.
    Give("par", 39, 0x0102);
    QLineEdit box("258");
    AnswerModal([&] { General::OpenParamEditor(&box, 39, true); },
                [](QWidget*) {
                    FrmSendPar::instance().TParGen->setText("3");
                    FrmSendPar::instance().CmdInvia->click();
                });
    // The typed 3 replaces all of 0x0102 rather than a field of it.
    EXPECT_EQ(Sent(), (Strings{"6 39 3 ok", "3 39 1 ok"}));
}

TEST_F(EditParameters, MonoBoxSendsTheSameWordToTheOutPartner) {
    {
        // Ticks MONO with its signals blocked, so the copy that a click makes (next test) does not
        // go out here.
        const QSignalBlocker quiet(W().CckTuningMONO[0]);
        W().CckTuningMONO[0]->setChecked(true);
    }
    EXPECT_EQ(EditParameter(3, "12.3"), "");
    // With MONO ticked, word 3 is written to its partner 4 as well, then both are read back.
    EXPECT_EQ(Sent(), (Strings{"6 3 123 ok", "6 4 123 ok", "3 3 1 ok", "3 4 1 ok"}));
    // The other channel's box decides for its parameters.
    EXPECT_EQ(EditParameter(137, "12.3"), "");
    // Word 137 belongs to the other channel, whose MONO box is not ticked, so only 137 is written.
    EXPECT_EQ(Sent(), (Strings{"6 137 123 ok", "3 137 1 ok", "3 138 1 ok"}));
}

TEST_F(EditParameters, TickingMonoCopiesTheInTuningToItsOutPartners) {
    Give("par", 38, 0x0401); // channel 1 out of service
    Give("par", 3, 77);
    Give("par", 5, 55);
    Give("par", 7, 33);
    // click() emits the signal: words 3, 5 and 7 are copied to 4, 6 and 8, each write followed by
    // a read of the word written.
    W().CckTuningMONO[0]->click();
    EXPECT_EQ(Sent(), (Strings{"6 4 77 ok", "3 4 1 ok", "6 6 55 ok", "3 6 1 ok", "6 8 33 ok", "3 8 1 ok"}));
}

TEST_F(EditParameters, OptionListsWriteTheirFieldIntoTheWordRead) {
    struct Case {
        QComboBox* list;
        int address, before, item, written;
    } cases[] = {
        {W().Cmb0Position[38], 38, 0x0441, 1, 0x0445},
        {W().Cmb0CtrlSignal[172], 172, 0x0441, 0, 0x0440},
        {W().CmbStatoServ[38], 38, 0x0441, 2, 0x0481},
        {W().CmbOpzLim[1], 1, 0x0864, 1, 0x0464},
        {W().CmbErrAck[286], 286, 0x1013, 2, 0x1213},
        {W().CmbErrAck[47], 47, 0x0005, 2, 0x0025},
        {W().CmbTripOnStatus[263], 263, 0x0000, 1, 0x1000},
        // The sign of a 16-bit word does not disturb the merge.
        {W().CmbErrAck[286], 286, 0x8013, 2, 0x8213},
    };
    // Each case merges the list's field into the device's word: 0x0864 with item 1 of the limit
    // list becomes 0x0464, keeping the limit 100; 0x8013 becomes 0x8213 just as 0x1013 becomes
    // 0x1213, bit 15 untouched.
    for (const Case& c : cases) {
        Give("par", c.address, c.before);
        Choose(c.list, c.item);
        const std::string a = std::to_string(c.address);
        EXPECT_EQ(Sent(), (Strings{"6 " + a + " " + std::to_string(c.written) + " ok", "3 " + a + " 1 ok"}))
            << c.list->objectName().toStdString();
        EXPECT_EQ(Device("par", c.address), c.written);
    }
    // None of the choices raised a message box.
    EXPECT_TRUE(prompter.boxes.empty());
}

TEST_F(EditParameters, WholeWordListsAndTheAnalogOutputSource) {
    // A whole-word list writes the number of its item as the word.
    Choose(W().CmbInput[146], 1);
    EXPECT_EQ(Sent(), (Strings{"6 146 1 ok", "3 146 1 ok"}));

    QComboBox* source = W().CmbOpzAnalogOut[306];
    Choose(source, source->findText("Temp"));
    // Source Temp writes 7 to word 306, then code 8 to word 309 and the command 4 573 1, before
    // reading 306 back.
    EXPECT_EQ(Sent(), (Strings{"6 306 7 ok", "6 309 8 ok", "4 573 1 ok", "3 306 1 ok"}));
    EXPECT_EQ(DataDef::ParDefs[306].Value, 7);
    // The code only follows a source the device took, and the list goes
    // back to the source the device holds.
    Give("par", 307, 0);
    Fault("refuse 4 fn=6 addr=307");
    // After the refused source, 309 is not written; the read-back of 307 returns 0, and the list
    // shows that source again.
    Choose(W().CmbOpzAnalogOut[307], 1);
    EXPECT_EQ(Sent(), (Strings{"6 307 1 fault refuse 4", "3 307 1 ok"}));
    EXPECT_EQ(General::GetComboData(W().CmbOpzAnalogOut[307]), 0);
}

TEST_F(EditParameters, RedisplayOfTheOperationModeWritesNothing) {
    Give("par", 38, 0x0445);
    // Refreshing the list from 0x0445 selects item 1 without any write going out.
    DataDef::Pars2Form(38, 38);
    EXPECT_EQ(W().Cmb0Position[38]->currentIndex(), 1);
    EXPECT_TRUE(Sent().empty());
}

// The read before the merge shows the device's word, and with it the device's
// choice in the list: the user's choice is the one written all the same.
TEST_F(EditParameters, OptionOfAWordNotInTheImageIsReadThenTheChoiceWritten) {
    // The device holds 0x0441 while the image holds 0, marked not valid.
    SimSet(sim, "set par 38 1089"); // 0x0441
    DataDef::ParDefs[38].Value = 0;
    DataDef::ParDefs[38].Valid = false;
    Choose(W().Cmb0Position[38], 1);
    // The read brings 0x0441, item 1 is merged into it and 0x0445 is written, then read back.
    EXPECT_EQ(Sent(), (Strings{"3 38 1 ok", "6 38 1093 ok", "3 38 1 ok"})); // 0x0445
    EXPECT_EQ(W().Cmb0Position[38]->currentIndex(), 1);
}

TEST_F(EditParameters, OptionOfAWordThatCouldNotBeReadIsRefusedAndShowsNoChoice) {
    DataDef::ParDefs[38].Valid = false;
    Fault("refuse 4 fn=3 addr=38");
    Choose(W().Cmb0Position[38], 1);
    EXPECT_EQ(Sent(), Strings{"3 38 1 fault refuse 4"});
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].text, "Operation Mode: value not read, nothing written");
    // With the word unknown, the list is left with no item selected.
    EXPECT_EQ(W().Cmb0Position[38]->currentIndex(), -1);
}

TEST_F(EditParameters, ErrorModeWithTheStemChoiceFromFirmware214) {
    // Firmware 216 in VarDefs[572] is past 214, so the stem choice shows.
    DataDef::VarDefs[572].Value = 216;
    Give("par", 51, 0x0025);
    bool stemShown = false;
    AnswerModal([&] { emit W().TErrMode[51]->doubleClicked(); },
                [&](QWidget*) {
                    FrmOpzErrMode& d = FrmOpzErrMode::instance();
                    stemShown = !d.FrameStemInStemOut->isHidden();
                    EXPECT_TRUE(d.OpzErrMode[5]->isChecked());
                    EXPECT_TRUE(d.OpzPosInOut[0]->isChecked());
                    d.OpzErrMode[3]->click();
                    d.OpzPosInOut[1]->click();
                    d.CmdOK->click();
                });
    EXPECT_TRUE(stemShown);
    // Worked: 0x0025 holds mode 5 in the low bits plus 0x0020; mode 3 and the second stem option
    // give 0x0100 | 0x0020 | 0x0003 = 0x0123.
    EXPECT_EQ(Sent(), (Strings{"6 51 291 ok", "3 51 1 ok"})); // 0x0123: acknowledge mode kept

    // Word 47 has no stem choice.
    AnswerModal([&] { emit W().TErrMode[47]->doubleClicked(); },
                [&](QWidget*) {
                    stemShown = !FrmOpzErrMode::instance().FrameStemInStemOut->isHidden();
                    FrmOpzErrMode::instance().CmdCancel->click();
                });
    EXPECT_FALSE(stemShown);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(EditParameters, BeforeFirmware214TheStemBitKeepsItsValue) {
    // Firmware 210 is below 214.
    DataDef::VarDefs[572].Value = 210;
    Give("par", 173, 0x0102);
    AnswerModal([&] { emit W().TErrMode[173]->doubleClicked(); },
                [&](QWidget*) {
                    FrmOpzErrMode& d = FrmOpzErrMode::instance();
                    EXPECT_EQ(d.OpzErrMode[1]->text().toStdString(), "Safety Shut Down 4");
                    d.OpzErrMode[1]->click();
                    d.OpzPosInOut[0]->click();
                    d.CmdOK->click();
                });
    // 0x0102 with mode 1 gives 0x0101: bit 0x0100 stays set even though PosInOut[0] was clicked.
    EXPECT_EQ(Sent(), (Strings{"6 173 257 ok", "3 173 1 ok"})); // 0x0101
}

TEST_F(EditParameters, TripDrivingAValveOffersOnlyOff) {
    Give("par", 272, 0x0070); // valve 2: direct drive by trip 2
    std::vector<bool> warning;
    std::vector<int> enabled;
    // Box 289 is trip 2, the valve's driver, and shows the warning with two options enabled; box
    // 286 shows no warning and 16 options enabled.
    for (int box : {289, 286}) {
        AnswerModal([&] { emit W().TTripErrMode[box]->doubleClicked(); },
                    [&](QWidget*) {
                        FrmOpzErrMode2& d = FrmOpzErrMode2::instance();
                        warning.push_back(!d.LbWarning->isHidden());
                        enabled.push_back(static_cast<int>(
                            std::count_if(d.OpzErrMode.begin(), d.OpzErrMode.end(),
                                          [](const QRadioButton* option) { return option->isEnabled(); })));
                        d.CmdCancel->click();
                    });
    }
    EXPECT_EQ(warning, (std::vector<bool>{true, false}));
    EXPECT_EQ(enabled, (std::vector<int>{2, 16}));
    EXPECT_TRUE(Sent().empty());
}

// Trips 7 and 8 (words 260, 263) are trip fields 6 and 7 of a valve word;
// valves 7 and 8 (words 258, 259) count on the extended hardware only.
TEST_F(EditParameters, TripsSevenAndEightAndValvesSevenAndEightInTheDirectDriveTest) {
    struct Case {
        bool hwExt;
        int valve, word, trip;
        bool warning;
    } cases[] = {
        {true, 258, 0x01B0, 260, true},   // valve 7 driven by trip 7
        {false, 258, 0x01B0, 260, false}, // valve 7 without the extended hardware
        {true, 271, 0x01F0, 263, true},   // valve 1 driven by trip 8
        {true, 271, 0x01F0, 260, false},
    };
    for (const Case& c : cases) {
        // HwExt is global: each case sets it, and it is reset after the loop for the later tests.
        General::HwExt = c.hwExt;
        // Clears every valve word except the case's, so only that valve can drive a trip.
        for (int valve : {258, 259, 271, 272, 273, 274, 275, 276})
            DataDef::ParDefs[valve].Value = valve == c.valve ? c.word : 0;
        bool warning = false;
        AnswerModal([&] { emit W().TTripErrMode[c.trip]->doubleClicked(); },
                    [&](QWidget*) {
                        warning = !FrmOpzErrMode2::instance().LbWarning->isHidden();
                        FrmOpzErrMode2::instance().CmdCancel->click();
                    });
        EXPECT_EQ(warning, c.warning) << c.valve << " " << c.trip << " " << c.hwExt;
    }
    General::HwExt = false;
    EXPECT_TRUE(Sent().empty());
}

TEST_F(EditParameters, TripWritesItsModeAndBothPositionsThenReadsThemAsOneBlock) {
    Give("par", 286, 0x1013);
    Give("par", 287, 2500);
    Give("par", 288, 7500);
    AnswerModal([&] { emit W().TTripErrMode[286]->doubleClicked(); },
                [&](QWidget*) {
                    FrmOpzErrMode2& d = FrmOpzErrMode2::instance();
                    // Positions are hundredths of a percent: 2500 shows as 25.0 and 7500 as 75.0.
                    EXPECT_EQ(d.TPosition[0]->text().toStdString(), "25.0");
                    EXPECT_EQ(d.TPosition[1]->text().toStdString(), "75.0");
                    d.OpzErrMode[1]->click();
                    d.OpzErrMode[10]->click();
                    d.TPosition[0]->setText("12.34");
                    d.TPosition[1]->setText("56,78");
                    d.CmdOK->click();
                });
    // The mode word becomes 4129 (0x1021), 12.34 goes out as 1234 and 56,78 as 5678, then words
    // 286 to 288 are read back in one request of three.
    EXPECT_EQ(Sent(), (Strings{"6 286 4129 ok", "6 287 1234 ok", "6 288 5678 ok", "3 286 3 ok"}));
}

// The boxes show a trip position to the tenth of a percent; one the device
// holds to the hundredth is not rounded by an edit of the trip's mode.
TEST_F(EditParameters, TripPositionsLeftAloneKeepTheirHundredths) {
    Give("par", 289, 0x0011);
    Give("par", 290, 1234);
    Give("par", 291, 5000);
    // The main box shows 1234 as 12.3, while the dialog below shows 12.34.
    ASSERT_EQ(W().TBoxPar[290]->text().toStdString(), "12.3");
    AnswerModal([&] { emit W().TTripErrMode[289]->doubleClicked(); },
                [&](QWidget*) {
                    FrmOpzErrMode2& d = FrmOpzErrMode2::instance();
                    EXPECT_EQ(d.TPosition[0]->text().toStdString(), "12.34");
                    EXPECT_EQ(d.TPosition[1]->text().toStdString(), "50.0");
                    d.OpzErrMode[2]->click();
                    d.CmdOK->click();
                });
    // Mode 2 turns 0x0011 into 0x0012 = 18; the positions go out unchanged as 1234 and 5000.
    EXPECT_EQ(Sent(), (Strings{"6 289 18 ok", "6 290 1234 ok", "6 291 5000 ok", "3 289 3 ok"}));
}

TEST_F(EditParameters, TripWordsNotInTheImageAreReadFirst) {
    for (int a : {263, 264, 265})
        DataDef::ParDefs[a].Valid = false;
    AnswerModal([&] { emit W().TTripErrMode[263]->doubleClicked(); },
                [&](QWidget*) { FrmOpzErrMode2::instance().CmdCancel->click(); });
    // The three trip words are read in one request; Cancel writes nothing.
    EXPECT_EQ(Sent(), Strings{"3 263 3 ok"});
}

// The error-mode dialogs rewrite only some bits of their words (and the trip
// dialog both positions): with a word that could not be read, no dialog opens.
TEST_F(EditParameters, ErrorModeWordsThatCouldNotBeReadOpenNoDialog) {
    const std::string refused = " fault refuse 4";
    struct Case {
        ParamBox* box;
        int invalid;
        int tries; // a block is read up to four times
        Strings sent;
        const char* message;
    } cases[] = {
        {W().TErrMode[51], 51, 1, {"3 51 1" + refused}, "Probe Err Mode: value not read, nothing written"},
        {W().TTripErrMode[289], 291, 4, Strings(4, "3 289 3" + refused),
         "Trip 2 Err Mode: value not read, nothing written"},
    };
    for (const Case& c : cases) {
        DataDef::ParDefs[c.invalid].Valid = false;
        // count matches the tries, one read for word 51 and four for the trip block, so every try
        // is refused.
        Fault("refuse 4 fn=3 count=" + std::to_string(c.tries));
        // Cleared for each case, so each case expects a single message box.
        prompter.boxes.clear();
        bool opened = false;
        AnswerModal([&] { emit c.box->doubleClicked(); },
                    [&](QWidget* modal) {
                        opened = true;
                        // If a dialog opens anyway, rejecting it lets the case end and the check
                        // of opened fail.
                        static_cast<QDialog*>(modal)->reject();
                    });
        EXPECT_FALSE(opened) << c.invalid;
        EXPECT_EQ(Sent(), c.sent) << c.invalid;
        ASSERT_EQ(prompter.boxes.size(), 1u) << c.invalid;
        EXPECT_EQ(prompter.boxes[0].text, c.message);
    }
}

TEST_F(EditParameters, ChannelDescriptionIsPackedIntoItsEightWords) {
    AnswerModal([&] { emit W().CmdDescChan[0]->clicked(); },
                [&](QWidget*) {
                    FrmSendStr& d = FrmSendStr::instance();
                    EXPECT_EQ(d.LbNomePar->text().toStdString(), "Channel 1 Description");
                    EXPECT_EQ(d.TStrGen->text(), W().LbChanDesc[0]->text());
                    d.TStrGen->setText("PUMP A");
                    d.CmdInvia->click();
                });
    // PUMP A is packed two characters per word, high byte first: 20565 = 0x5055 holds P and U, and
    // the rest of the sixteen characters are blanks, 8224 = 0x2020 each; the eight words are then
    // read back in one request.
    EXPECT_EQ(Sent(), (Strings{"6 68 20565 ok", "6 69 19792 ok", "6 70 8257 ok", "6 71 8224 ok",
                               "6 72 8224 ok", "6 73 8224 ok", "6 74 8224 ok", "6 75 8224 ok", "3 68 8 ok"}));
    EXPECT_EQ(W().LbChanDesc[0]->text().toStdString(), "PUMP A");
}

TEST_F(EditParameters, DeviceClockFromTheTypedDateAndTime) {
    std::string prefilled;
    AnswerModal([&] { emit W().txtDate->doubleClicked(); },
                [&](QWidget*) {
                    FrmSendStr& d = FrmSendStr::instance();
                    EXPECT_EQ(d.LbNomePar->text().toStdString(), "System Date & Time [mm/dd/yyyy hh:mm:ss]");
                    // The dialog comes prefilled in the mm/dd/yyyy hh:mm:ss form that the pattern
                    // below checks.
                    prefilled = d.TStrGen->text().toStdString();
                    d.TStrGen->setText("03/15/2021 14:05:09");
                    d.CmdInvia->click();
                });
    EXPECT_TRUE(QRegularExpression("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d$")
                    .match(QString::fromStdString(prefilled))
                    .hasMatch())
        << prefilled;
    // Words 310 and 311 go out, then 20 to word 309 and the command 4 570 2; the box afterwards
    // shows only the date.
    EXPECT_EQ(Sent(), (Strings{"6 310 9749 ok", "6 311 10210 ok", "6 309 20 ok", "4 570 2 ok"}));
    EXPECT_EQ(W().txtDate->text().toStdString(), "03/15/2021");
}

TEST_F(EditParameters, BoxTextWrittenAsItsRawWord) {
    QLineEdit box;
    // Empty text, non-numeric text and 1e9 send nothing.
    for (const char* nothing : {"", "abc", "1e9"}) {
        box.setText(nothing);
        General::WriteParamFromText(&box, 9);
    }
    EXPECT_TRUE(Sent().empty());
    box.setText("0,125");
    General::WriteParamFromText(&box, 9);
    // 0,125 at a scale of 0.01 is written as 13, and this call reads nothing back.
    EXPECT_EQ(Sent(), Strings{"6 9 13 ok"});
}

TEST_F(EditParameters, HartBoxesDoNothingOnTheModbusLink) {
    W().txtHARTMessage->setText("");
    // On this link the HART identity boxes open no dialog and send nothing.
    emit W().txtHARTMessage->doubleClicked();
    emit W().txtHARTTag->doubleClicked();
    EXPECT_FALSE(FrmSendStr::instance().isVisible());
    EXPECT_TRUE(Sent().empty());
}

} // namespace
