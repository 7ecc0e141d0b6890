// The valve configuration window on kv7sim: opened from the main window's
// button, showing the device's valve, booster and zero-bleed words, enabling
// by the rules, and sending; what reached the device is read in the request
// log ("6 ADDRESS VALUE ok" for a write).
#include "EditingTestSupport.h"
#include "WindowTestSupport.h"

#include "FormState.h"
#include "FrmEVCfg.h"
#include "LongOperation.h"
#include "ParamBox.h"
#include "Settled.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <sstream>

namespace {

// Every test starts from the editing panel's simulated device with parameters 38 and 172 both set
// to 0x0400, which the window treats as editable. The helpers drive FrmEVCfg the way a user would,
// then read what reached the device from the request log. Sent() returns the requests made since
// its previous call, so a bare Sent() before an action empties the log and the next read shows
// only that action's traffic.
class ValvesOnSim : public EditingPanel {
protected:
    // AggiornaStatoControlli runs the enabling rules again on the words Give just wrote.
    // ReloadParRequest is then reset, so each test begins with that flag false.
    void SetUp() override {
        EditingPanel::SetUp();
        // Both channels calibrated and out of service: the valves may be edited.
        Give("par", 38, 0x0400);
        Give("par", 172, 0x0400);
        DataDef::AggiornaStatoControlli();
        DataDef::ReloadParRequest = false;
    }

    // The window is a singleton that outlives Cancel and Send. A later Open therefore shows the
    // same object again, and tests that need a newly built window delete it first.
    static FrmEVCfg& E() { return FrmEVCfg::instance(); }

    // The user presses the main window's "SOV Cfg" button.
    void Open() {
        W().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
        ASSERT_TRUE(W().CmdEVConfig->isEnabled());
        QTest::mouseClick(W().CmdEVConfig, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&E()));
    }
    // Send and Cancel click the window's real buttons, so they run the same slots a user's click
    // runs.
    static void Send() { QTest::mouseClick(E().CmdInvia, Qt::LeftButton); }
    static void Cancel() { QTest::mouseClick(E().CmdAnnulla, Qt::LeftButton); }
    // The user ticks or unticks a box.
    static void Click(QCheckBox* box) {
        // The click lands 6 pixels from the left edge at half height, where the indicator is
        // drawn, rather than at the centre of the widget. Each Click toggles the box, so the
        // result depends on the box's state before the click.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    }

    // A device of this kind: single channel, extended hardware, firmware x 100.
    static void DeviceKind(bool single, bool ext, int firmware = 216) {
        DataDef::VarDefs[572].Value = firmware;
        DataDef::ModoMono = single;
        General::HwExt = ext;
        DataDef::ApplicaLayoutCanali();
        DataDef::ReloadParRequest = false;
    }

    // The write requests only, taken or not: "ADDRESS VALUE".
    Strings Writes() {
        Strings writes;
        for (const std::string& request : Sent()) {
            std::istringstream words(request);
            std::string function, address, value;
            words >> function >> address >> value;
            if (function == "6") writes.push_back(address + " " + value);
        }
        return writes;
    }

    // The user clicks into a value box, selects what it shows and types text.
    static void Type(int address, const QString& text) {
        ParamBox* box = E().TBoxPar[address];
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, text);
    }
    // The user double-clicks a value box and sends text from the parameter
    // editor; an editor that refuses it says why and is cancelled.
    static std::string Edit(int address, const QString& text) {
        std::string refusal;
        AnswerModal([address] { QTest::mouseDClick(E().TBoxPar[address], Qt::LeftButton); },
                    [&refusal, text](QWidget*) {
                        FrmSendPar& editor = FrmSendPar::instance();
                        editor.TParGen->setText(text);
                        editor.CmdInvia->click();
                        if (editor.isVisible()) {
                            refusal = editor.LbErr->text().toStdString();
                            editor.CmdAnnulla->click();
                        }
                    });
        return refusal;
    }
    // The booster and the zero-bleed time of the boxes edited below are on,
    // so that their boxes are enabled.
    static void EnableValueBoxes() {
        EditingPanel::Choose(E().CmbBoostMode[79], 1);
        EditingPanel::Choose(E().CmbBoostMode[210], 1);
        Click(E().CkZBleedLEn[0]);
        Click(E().CkZBleedLEn[1]);
    }
    // Wrote goes through Writes and so consumes the log. Only one Wrote or Writes call per action
    // can see that action's requests.
    bool Wrote(const std::string& write) {
        const Strings writes = Writes();
        return std::find(writes.begin(), writes.end(), write) != writes.end();
    }

    static std::string Text(const QLabel* label) { return label->text().toStdString(); }
    // Gives the item texts in list order. The tests compare whole lists, so a missing, extra or
    // reordered item fails them.
    static std::vector<std::string> ItemsOf(const QComboBox* list) {
        std::vector<std::string> items;
        for (int i = 0; i < list->count(); ++i)
            items.push_back(list->itemText(i).toStdString());
        return items;
    }
    // Shown within the window (the window itself may be hidden).
    static bool Shown(const QWidget* control) { return control->isVisibleTo(&E()); }
};

// Every word Send writes, in its order, with the dual preset's values: an
// unchanged configuration goes back as it was read.
const Strings PresetWrites = {"271 16",   "272 80",   "273 160",  "274 224",  "275 0",    "276 0",
                              "258 0",    "259 0",    "76 0",     "79 0",     "82 0",     "210 0",
                              "213 0",    "216 0",    "77 7500",  "78 2500",  "80 7500",  "81 2500",
                              "83 7500",  "84 2500",  "86 30",    "211 7500", "212 2500", "214 7500",
                              "215 2500", "217 7500", "218 2500", "220 30",   "85 0",     "219 0"};

// Every word is already valid when the window opens, so opening reads nothing. Send writes all 30
// words in the fixed order of PresetWrites, closes the window and clears DatiCaricati, so the next
// opening loads from the data again.
TEST_F(ValvesOnSim, AnUnchangedConfigurationGoesBackAsItWasReadThenEverythingIsReadAgain) {
    Open();
    EXPECT_EQ(E().windowTitle(), "SOV Configuration");
    // This Sent() also empties the log, so the Writes() after Send sees only the requests Send
    // made.
    EXPECT_EQ(Sent(), Strings{}); // every word known: nothing read
    EXPECT_EQ(E().CmbUseSOV[3]->currentText(), "Channel 2");
    EXPECT_EQ(E().TBoxPar[77]->text(), "75.00");
    EXPECT_EQ(E().TBoxPar[86]->text(), "30");
    ASSERT_TRUE(E().CmdInvia->isEnabled());
    Send();
    EXPECT_EQ(Writes(), PresetWrites);
    EXPECT_TRUE(E().isHidden());
    EXPECT_FALSE(E().DatiCaricati);
    EXPECT_TRUE(DataDef::DownloadInCorso); // the full read of the communication timer
}

// Each case gives the word of valve 3 and lists the boxes it must tick, as a row member and a
// cell. Cell 3 is the valve's channel-1 cell and cell 9 its channel-2 cell, which is valve number
// plus 6; valve 2 uses cells 2 and 8 further down.
TEST_F(ValvesOnSim, ShowsTheValveWordsBothCellsOfARowClearedFirst) {
    struct Case {
        int word;
        const char* assignment;
        std::vector<std::pair<ControlArray<QCheckBox> FrmEVCfg::*, int>> ticked;
    } cases[] = {
        {0x0025, "Channel 2", {{&FrmEVCfg::CkRun, 9}, {&FrmEVCfg::CkSd2, 9}}},
        {0x0021, "Channel 2", {{&FrmEVCfg::CkRun, 9}}},
        {0x0020, "Channel 2", {}},
        {0x001A, "Channel 1", {{&FrmEVCfg::CkSd1, 3}, {&FrmEVCfg::CkSd3, 3}}},
        {0x003F, "Direct Drived", {}},
    };
    // The window persists between cases, so the order matters. 0x0021 after 0x0025 shows that a
    // box ticked by the previous word is cleared. 0x001A after 0x0020 shows the valve's ticks
    // moving from the channel-2 cell to the channel-1 cell.
    for (const Case& c : cases) {
        Give("par", 273, c.word);
        Open();
        EXPECT_EQ(E().CmbUseSOV[3]->currentText().toStdString(), c.assignment) << c.word;
        for (auto row : {&FrmEVCfg::CkRun, &FrmEVCfg::CkSd1, &FrmEVCfg::CkSd2, &FrmEVCfg::CkSd3,
                         &FrmEVCfg::CkZBleedL, &FrmEVCfg::CkZBleedH})
            for (const int cell : {3, 9}) {
                // A cell is expected ticked only when its row and cell pair appears in the case's
                // list. Every other cell of the six rows must be clear.
                const bool expected =
                    std::find(c.ticked.begin(), c.ticked.end(), std::pair{row, cell}) != c.ticked.end();
                EXPECT_EQ((E().*row)[cell]->isChecked(), expected)
                    << c.word << " " << (E().*row)[cell]->objectName().toStdString();
            }
        Cancel();
    }
}

// With 80 and 259 invalid, opening reads whole blocks: 11 words from 76, which covers 76 to 86,
// and 2 words from 258, which covers 258 and 259. Once both reads answer, DatiLetti is set and
// Send is enabled.
TEST_F(ValvesOnSim, OpeningReadsEveryWordItWritesWhenOneIsNotKnown) {
    DataDef::ParDefs[80].Valid = false;
    DataDef::ParDefs[259].Valid = false;
    Open();
    EXPECT_EQ(Sent(), (Strings{"3 76 11 ok", "3 258 2 ok"}));
    EXPECT_TRUE(E().DatiLetti);
    EXPECT_TRUE(E().CmdInvia->isEnabled());
    Cancel();

    // Words that cannot be read are never written back: Send stays off.
    DataDef::ParDefs[211].Valid = false;
    Fault("refuse 4 fn=3 addr=210 count=4");
    Open();
    EXPECT_EQ(Sent().size(), 4u);
    EXPECT_FALSE(E().DatiLetti);
    EXPECT_FALSE(E().CmdInvia->isEnabled());
    EXPECT_EQ(Text(E().LbErr), "The configuration could not be read: Send is off");
    EXPECT_TRUE(E().CmdAnnulla->isEnabled());
}

// The window's own edits run its enabling again: during a long operation
// Send still waits for the operation's end.
TEST_F(ValvesOnSim, SendWaitsForALongOperationThroughTheWindowsOwnEdits) {
    // The LongOperation lives only inside the braces. While it exists, the window's own edit
    // reruns the rules, which disable Send and change its tooltip. When it is destroyed at the
    // closing brace, Send is enabled again with its earlier tooltip.
    DeviceKind(false, true);
    Open();
    ASSERT_TRUE(E().CmdInvia->isEnabled());
    const QString tip = E().CmdInvia->toolTip();
    {
        const LongOperation operation("Download");
        EditingPanel::Choose(E().CmbUseSOV[2], 3);
        EXPECT_FALSE(E().CmdInvia->isEnabled());
        EXPECT_EQ(E().CmdInvia->toolTip(), "Download running: available again when it ends");
        EXPECT_TRUE(E().CmdAnnulla->isEnabled()) << "Cancel needs no link";
    }
    EXPECT_TRUE(E().CmdInvia->isEnabled());
    EXPECT_EQ(E().CmdInvia->toolTip(), tip);
}

// Each case edits some controls and looks for the one word it changes among the 30 that Send
// always writes. Word 258 belongs to valve 7, 272 to valve 2, 79 to booster 79's controls and 219
// to channel 2's zero-bleed enables.
TEST_F(ValvesOnSim, SendBuildsEachWordFromItsControls) {
    DeviceKind(false, true);
    struct Case {
        const char* what;
        std::function<void()> edit;
        const char* write;
    } cases[] = {
        {"valve 7 on channel 2, running, trip 3",
         [] {
             EditingPanel::Choose(E().CmbUseSOV[7], 2);
             Click(E().CkRun[15]);
             EditingPanel::Choose(E().CmbDDrive[7], 2);
         },
         "258 161"},
        {"valve 2 driven by trip 2",
         [] {
             EditingPanel::Choose(E().CmbUseSOV[2], 3);
             EditingPanel::Choose(E().CmbDDrive[2], 1);
         },
         "272 112"},
        {"booster 79 with enable, stem out, PV, trip 4",
         [] {
             EditingPanel::Choose(E().CmbBoostMode[79], 2);
             EditingPanel::Choose(E().CmbBoostTarget[79], 1);
             Click(E().CkUsePV[79]);
             EditingPanel::Choose(E().CmbTripNr[79], 3);
         },
         "79 62"},
        {"both zero-bleed enables of channel 2",
         [] {
             Click(E().CkZBleedLEn[1]);
             Click(E().CkZBleedHEn[1]);
         },
         "219 3"},
    };
    // After each Send, ReadBlock copies the device's words back, so the next case opens on the
    // state the previous one sent. The Sent() that follows removes those read requests from the
    // log.
    for (const Case& c : cases) {
        Open();
        c.edit();
        Send();
        const Strings writes = Writes();
        EXPECT_NE(std::find(writes.begin(), writes.end(), c.write), writes.end()) << c.what;
        EXPECT_TRUE(E().isHidden()) << c.what;
        EXPECT_EQ(writes.size(), PresetWrites.size()) << c.what;
        // The device now holds it: the next opening starts from there.
        ASSERT_TRUE(DataDef::ReadBlock(DataDef::AreaPar, 0, DataDef::LastParAddr + 1));
        Sent();
    }
    // Both enables cleared again.
    Open();
    Click(E().CkZBleedLEn[1]);
    Click(E().CkZBleedHEn[1]);
    Send();
    EXPECT_EQ(Writes().back(), "219 0");
}

// Text that is not a number leaves box 78's word out, so 29 words go. A value of 700 in box 214
// would be 70000 in hundredths, more than a 16-bit register can hold. Send then writes nothing,
// names the box, stays open and keeps the typed text.
TEST_F(ValvesOnSim, AValueBoxWithoutANumberKeepsItsWordAndOneTooLargeForItsWordStopsTheSend) {
    Open();
    E().TBoxPar[78]->setText("abc");
    Send();
    Strings writes = Writes();
    EXPECT_EQ(std::count_if(writes.begin(), writes.end(),
                            [](const std::string& w) { return w.rfind("78 ", 0) == 0; }),
              0);
    EXPECT_EQ(writes.size(), PresetWrites.size() - 1);

    Open();
    E().TBoxPar[214]->setText("700");
    Send();
    EXPECT_EQ(Writes(), Strings{});
    EXPECT_EQ(Text(E().LbErr), "Activation Threshold 2 (Channel 2): 700 is out of range, nothing sent");
    EXPECT_FALSE(E().isHidden());
    EXPECT_EQ(E().TBoxPar[214]->text(), "700");
}

// Valve words are written from 271 upwards, and 271 now goes as 18 instead of 16 because of the
// ticked box. When 274 is refused, the valve words after it, at PresetWrites positions 4 to 7, are
// skipped. The words from position 8 on are still written, and the window stays open with its
// edits.
TEST_F(ValvesOnSim, ARefusedValveEndsTheValvesWhileTheOtherWordsStillGo) {
    Open();
    Click(E().CkSd1[1]);
    Fault("refuse 4 fn=6 addr=274");
    Send();
    Strings expected = {"271 18", "272 80", "273 160", "274 224"};
    expected.insert(expected.end(), PresetWrites.begin() + 8, PresetWrites.end());
    EXPECT_EQ(Writes(), expected);
    EXPECT_EQ(Text(E().LbErr),
              "SOV4 not taken by the device; SOV5, SOV6, SOV7 and SOV8 not sent; the other words written");
    EXPECT_FALSE(E().isHidden());
    EXPECT_TRUE(E().DatiCaricati); // the edits stay
    EXPECT_TRUE(E().CkSd1[1]->isChecked());
    EXPECT_TRUE(DataDef::DownloadInCorso);
}

// A word the device refused is not taken; one it did not answer, or
// answered damaged, is not confirmed: the device may hold it all the same.
TEST_F(ValvesOnSim, TheMessageAfterAWordNotWrittenNamesWhatWentAndWhatDidNot) {
    // A refused write is reported as "not taken"; no answer, a bad checksum or a short answer are
    // reported as "not confirmed". The "not taken" group comes first, then "not confirmed", then
    // the valves that were not sent. Names are joined by commas and a final "and". When all 30
    // writes are refused, nothing was written, so the "other words written" ending is left out.
    struct Case {
        std::vector<const char*> faults;
        const char* message;
    } cases[] = {
        {{"silence fn=6 addr=274"},
         "SOV4 not confirmed by the device; SOV5, SOV6, SOV7 and SOV8 not sent; the other words written"},
        {{"badcheck fn=6 addr=79"},
         "Booster 2 (Channel 1) not confirmed by the device; the other words written"},
        {{"short fn=6 addr=86", "refuse 4 fn=6 addr=219"},
         "Zero Bleed Enabled (Channel 2) not taken by the device; Zero Bleed Time (sec) (Channel 1) not "
         "confirmed by the device; the other words written"},
        {{"refuse 4 fn=6 addr=79"}, "Booster 2 (Channel 1) not taken by the device; the other words written"},
        {{"refuse 4 fn=6 addr=86", "refuse 4 fn=6 addr=219"},
         "Zero Bleed Time (sec) (Channel 1) and Zero Bleed Enabled (Channel 2) not taken by the device; the "
         "other words written"},
        {{"refuse 4 fn=6 addr=271", "refuse 4 fn=6 addr=212"},
         "SOV1 and DisActivation Threshold 1 (Channel 2) not taken by the device; SOV2, SOV3, SOV4, SOV5, "
         "SOV6, SOV7 and SOV8 not sent; the other words written"},
        {{"refuse 4 count=30 fn=6"},
         "SOV1, Booster 1 (Channel 1), Booster 2 (Channel 1), Booster 3 (Channel 1), Booster 1 (Channel 2), "
         "Booster 2 (Channel 2), Booster 3 (Channel 2), Activation Threshold 1 (Channel 1), DisActivation "
         "Threshold 1 (Channel 1), Activation Threshold 2 (Channel 1), DisActivation Threshold 2 (Channel "
         "1), "
         "Activation Threshold 3 (Channel 1), DisActivation Threshold 3 (Channel 1), Zero Bleed Time (sec) "
         "(Channel 1), Activation Threshold 1 (Channel 2), DisActivation Threshold 1 (Channel 2), Activation "
         "Threshold 2 (Channel 2), DisActivation Threshold 2 (Channel 2), Activation Threshold 3 (Channel "
         "2), "
         "DisActivation Threshold 3 (Channel 2), Zero Bleed Time (sec) (Channel 2), Zero Bleed Enabled "
         "(Channel 1) and Zero Bleed Enabled (Channel 2) not taken by the device; SOV2, SOV3, SOV4, SOV5, "
         "SOV6, SOV7 and SOV8 not sent"},
    };
    // Clearing the faults, cancelling and emptying the log lets each case open on the same device
    // state, with no fault left over from the one before.
    for (const Case& c : cases) {
        Open();
        for (const char* fault : c.faults)
            Fault(fault);
        Send();
        EXPECT_EQ(Text(E().LbErr), c.message);
        EXPECT_FALSE(E().isHidden());
        SimSet(sim, "fault clear");
        Cancel();
        Sent();
    }
}

// A message, however long, changes no control's size or place: the window
// grows to give it room, and a click where Cancel was still cancels. The
// next opening, without a message, has the window's height again.
TEST_F(ValvesOnSim, ALongMessageMovesAndSqueezesNothing) {
    // Each part but the message as "name class: x,y widthxheight", in the
    // settled window the user sees.
    const auto places = [] {
        // Settle::Until waits for the layout to stop changing and collects each part's place. The
        // message label's own entries are removed by the prefix of its object name plus a space,
        // so only the other parts are compared.
        Strings where;
        EXPECT_TRUE(Settle::Until([] { return Settle::Layout(&E()); }, &where));
        const std::string message = E().LbErr->objectName().toStdString() + " ";
        std::erase_if(where, [&](const std::string& part) { return part.starts_with(message); });
        return where;
    };
    Open();
    const Strings before = places();
    const int height = E().height();
    // Cancel's centre is taken in window coordinates before the message appears. After the window
    // grows, whatever sits at that same point must still be Cancel.
    const QPoint cancel = E().CmdAnnulla->mapTo(&E(), E().CmdAnnulla->rect().center());
    Fault("refuse 4 count=30 fn=6");
    Send();
    ASSERT_GT(Text(E().LbErr).size(), 500u);
    const Strings after = places();
    ASSERT_EQ(after.size(), before.size());
    Strings moved;
    for (std::size_t i = 0; i < after.size(); ++i)
        if (after[i] != before[i]) moved.push_back(before[i] + " now " + after[i]);
    EXPECT_EQ(moved, Strings{});
    // The label must be at least as tall as its wrapped text needs at its current width, so no
    // line of the message is cut off.
    EXPECT_GE(E().LbErr->height(), E().LbErr->heightForWidth(E().LbErr->width()));
    EXPECT_LE(E().height(), 768 - 40);
    QWidget* there = E().childAt(cancel);
    ASSERT_NE(there, nullptr);
    QTest::mouseClick(there, Qt::LeftButton, {}, there->mapFrom(&E(), cancel));
    EXPECT_TRUE(E().isHidden());
    Open();
    EXPECT_EQ(places(), before);
    EXPECT_EQ(E().height(), height);
}

// Thresholds are sent in hundredths, so "25,5" with a comma becomes 2550 and 12.5 from the editor
// becomes 1250. In the last case the editor's 33 replaces the typed 99 and goes out as 3300.
// Values of 600 and 0 sit exactly on the limits and are accepted.
TEST_F(ValvesOnSim, ValueBoxesTakeTypedTextAndTheEditorsValueWithinTheSameLimits) {
    struct Case {
        const char* what;
        std::function<void()> edit;
        const char* write;
    } cases[] = {
        {"typed over the shown 30", [] { Type(86, "45"); }, "86 45"},
        {"typed with a comma", [] { Type(80, "25,5"); }, "80 2550"},
        {"typed at the upper limit", [] { Type(220, "600"); }, "220 600"},
        {"typed at the lower limit", [] { Type(211, "0"); }, "211 0"},
        {"from the editor", [] { EXPECT_EQ(Edit(81, "12.5"), ""); }, "81 1250"},
        {"typed, then from the editor",
         [] {
             Type(212, "99");
             EXPECT_EQ(Edit(212, "33"), "");
         },
         "212 3300"},
    };
    for (const Case& c : cases) {
        Open();
        EnableValueBoxes();
        c.edit();
        Send();
        EXPECT_TRUE(Wrote(c.write)) << c.what;
        EXPECT_TRUE(E().isHidden()) << c.what;
        ASSERT_TRUE(DataDef::ReadBlock(DataDef::AreaPar, 0, DataDef::LastParAddr + 1));
        Sent();
    }
}

// Each value is just past a limit: 601 above a time limit of 600, 100.01 above 100, and -0,5 below
// 0. The editor refuses with its own message and leaves the box unchanged. The same text typed
// into the box is kept, and Send then refuses by name and writes nothing.
TEST_F(ValvesOnSim, AValueOutsideItsLimitsIsRefusedTypedOrEditedAndNothingIsWritten) {
    struct Case {
        int box;
        const char* text;
        const char* message;
    } cases[] = {
        {86, "601", "Zero Bleed Time (sec) (Channel 1): 601 is out of range, nothing sent"},
        {80, "100.01", "Activation Threshold 2 (Channel 1): 100.01 is out of range, nothing sent"},
        {212, "-0,5", "DisActivation Threshold 1 (Channel 2): -0,5 is out of range, nothing sent"},
    };
    for (const Case& c : cases) {
        Open();
        EnableValueBoxes();
        const QString shown = E().TBoxPar[c.box]->text();
        // The editor keeps its box as it was.
        EXPECT_EQ(Edit(c.box, c.text), "Data out of range") << c.box;
        EXPECT_EQ(E().TBoxPar[c.box]->text(), shown) << c.box;
        Type(c.box, c.text);
        Send();
        EXPECT_EQ(Text(E().LbErr), c.message);
        EXPECT_EQ(Writes(), Strings{}) << c.box;
        EXPECT_FALSE(E().isHidden()) << c.box;
        EXPECT_EQ(E().TBoxPar[c.box]->text(), c.text) << c.box;
        Cancel();
    }
}

// Each word holds a field that no list item matches, so its list shows index -1. Send must then
// write the word exactly as it was stored instead of rebuilding it from empty lists.
TEST_F(ValvesOnSim, AFieldWithoutAListItemKeepsItsStoredValue) {
    struct Case {
        int address;
        int word;
    } cases[] = {
        {76, 0x0003},  // mode 3
        {82, 0x0077},  // mode 3, stem out, trip 8 without the extended hardware
        {271, 0x0130}, // directly driven by trip 5 on a single-channel device
        {272, 0x0025}, // channel 2 on a single-channel device
    };
    DeviceKind(true, false);
    for (const Case& c : cases)
        Give("par", c.address, c.word);
    Open();
    EXPECT_EQ(E().CmbBoostMode[76]->currentIndex(), -1);
    EXPECT_EQ(E().CmbUseSOV[2]->currentIndex(), -1);
    EXPECT_EQ(E().CmbDDrive[1]->currentIndex(), -1);
    Send();
    const Strings writes = Writes();
    for (const Case& c : cases) {
        const std::string write = std::to_string(c.address) + " " + std::to_string(c.word);
        EXPECT_NE(std::find(writes.begin(), writes.end(), write), writes.end()) << write;
    }
}

// Firmware 1.90 hides the boosters and all zero-bleed controls. Send still writes their words as
// stored, so word 79 goes out as 0x0019, which is 25, at its place at index 9 in the send order.
TEST_F(ValvesOnSim, OldFirmwareHidesTheBoostersYetSendWritesTheirWordsUnchanged) {
    Give("par", 79, 0x0019); // normal, stem in, trip 2
    DeviceKind(false, false, 190);
    Open();
    EXPECT_FALSE(Shown(E().FrameBoosterCh1));
    EXPECT_FALSE(Shown(E().FrameBoosterCh2));
    EXPECT_FALSE(Shown(E().CkZBleedLEn[0])); // zero bleed from 2.12
    EXPECT_FALSE(Shown(E().TBoxPar[86]));
    EXPECT_FALSE(Shown(E().CkZBleedL[1]));
    Send();
    Strings expected = PresetWrites;
    expected[9] = "79 25";
    EXPECT_EQ(Writes(), expected);
}

// The three cases are: logged out; logged in with channel 1 at 0x0440; logged in with channel 2 at
// 0x0440. In each, every list, check box, value box and Send found under the window is disabled,
// and only Cancel stays usable.
TEST_F(ValvesOnSim, NothingIsEditableWithoutALoginOrWithAChannelInService) {
    struct Case {
        int16_t level;
        int mode1;
        int mode2;
    } cases[] = {{0, 0x0400, 0x0400}, {1, 0x0440, 0x0400}, {1, 0x0400, 0x0440}};
    for (const Case& c : cases) {
        General::PwdLevel = c.level;
        Give("par", 38, c.mode1);
        Give("par", 172, c.mode2);
        Open();
        EXPECT_FALSE(E().ModificaAbilitata);
        for (const QWidget* control : E().findChildren<QWidget*>()) {
            if (qobject_cast<const QComboBox*>(control) || qobject_cast<const QCheckBox*>(control) ||
                qobject_cast<const ParamBox*>(control) || control == E().CmdInvia) {
                EXPECT_FALSE(control->isEnabled()) << c.level << " " << control->objectName().toStdString();
            }
        }
        EXPECT_TRUE(E().CmdAnnulla->isEnabled());
        Cancel();
    }
    // Logged in, both out of service: the lists and Send come back.
    General::PwdLevel = 1;
    // The last case left channel 2 at 0x0440, so only 172 is reset here. Parameter 38 is already
    // 0x0400 again from that case.
    Give("par", 172, 0x0400);
    Open();
    EXPECT_TRUE(E().CmbUseSOV[1]->isEnabled());
    EXPECT_TRUE(E().CmdInvia->isEnabled());
}

// Word 85 set to 3 turns both zero-bleed enables of channel 1 on. Valve 2 on channel 1 leaves its
// channel-1 cells, column 2, editable and its channel-2 cells, column 8, disabled.
TEST_F(ValvesOnSim, TheCellsFollowTheAssignmentAndTheZeroBleedEnables) {
    Give("par", 85, 0x0003);
    Give("par", 272, 0x0611); // valve 2 on channel 1: running, both zero-bleed rows
    Open();
    for (auto row : {&FrmEVCfg::CkRun, &FrmEVCfg::CkSd1, &FrmEVCfg::CkSd2, &FrmEVCfg::CkSd3}) {
        EXPECT_TRUE((E().*row)[2]->isEnabled());
        EXPECT_FALSE((E().*row)[8]->isEnabled());
    }
    EXPECT_TRUE(E().CkZBleedL[2]->isChecked());
    EXPECT_TRUE(E().CkZBleedH[2]->isChecked());
    EXPECT_FALSE(E().CkZBleedL[8]->isEnabled());

    // Without the enable at 100 % the row is cleared and off; the time stays.
    Click(E().CkZBleedHEn[0]);
    // Cells 1 to 6 are the channel-1 cells of valves 1 to 6. Clearing the high enable clears and
    // disables all of them, while the low row and the time box 86 stay usable until the low enable
    // is cleared too.
    for (int c : {1, 2, 3, 4, 5, 6}) {
        EXPECT_FALSE(E().CkZBleedH[c]->isChecked()) << c;
        EXPECT_FALSE(E().CkZBleedH[c]->isEnabled()) << c;
    }
    EXPECT_TRUE(E().CkZBleedL[2]->isEnabled());
    EXPECT_TRUE(E().TBoxPar[86]->isEnabled());
    Click(E().CkZBleedLEn[0]);
    EXPECT_FALSE(E().TBoxPar[86]->isEnabled());
    EXPECT_FALSE(E().CkZBleedL[2]->isChecked());

    // A valve moved to channel 2 leaves its channel-1 cells clear.
    ASSERT_TRUE(E().CkRun[2]->isChecked());
    // In the dual list, index 2 is "Channel 2". The valve's channel-1 cell is cleared and
    // disabled, and its channel-2 cell is enabled but left unticked.
    EditingPanel::Choose(E().CmbUseSOV[2], 2);
    EXPECT_FALSE(E().CkRun[2]->isChecked());
    EXPECT_FALSE(E().CkRun[8]->isChecked());
    EXPECT_TRUE(E().CkRun[8]->isEnabled());
    EXPECT_FALSE(E().CkRun[2]->isEnabled());
}

// The trip is given as a 0-based list index, so 1 is trip 2 and 6 is trip 7. A non-zero value in
// that trip's error-mode word shows the warning; the 0x0100 case on trip 8 shows that an
// acknowledge mode alone does not. The label's text is checked whether or not the label is shown.
TEST_F(ValvesOnSim, ADirectlyDrivenValveWarnsWhenItsTripIsUsedByTheErrorModes) {
    DeviceKind(false, true);
    struct Case {
        int trip; // position in the valve's list
        int word; // the trip's error-mode word
        int value;
        bool warning;
    } cases[] = {
        {1, 289, 0x0010, true}, // trip 2, channel 2 mode 1
        {1, 289, 0x0000, false},
        {6, 260, 0x0001, true},  // trip 7
        {7, 263, 0x0100, false}, // trip 8: an acknowledge mode alone
    };
    for (const Case& c : cases) {
        Give("par", c.word, c.value);
        Open();
        EditingPanel::Choose(E().CmbUseSOV[1], 3);
        EditingPanel::Choose(E().CmbDDrive[1], c.trip);
        EXPECT_TRUE(Shown(E().CmbDDrive[1]));
        EXPECT_EQ(Shown(E().ImgTripWar[1]), c.warning) << c.word;
        EXPECT_EQ(Shown(E().ImgTripWar[0]), c.warning) << c.word;
        EXPECT_EQ(Shown(E().LbTripWar), c.warning) << c.word;
        EXPECT_EQ(Text(E().LbTripWar), "Trip Used in fails configuration");
        Cancel();
    }
    // Cancel discarded the edits, so valve 1 opens on channel 1 again and its trip list is hidden.
    Open();
    EXPECT_FALSE(Shown(E().CmbDDrive[1])); // channel 1 again: no trip list
}

// Booster 213 is checked at each mode in turn. Mode 0 leaves only the mode list enabled. Mode 1
// enables the target, PV and the two threshold boxes 214 and 215. The trip list waits for mode 2,
// "With Enable".
TEST_F(ValvesOnSim, ABoostersModeEnablesItsOtherControls) {
    Open();
    const int w = 213;
    struct Case {
        int mode;
        bool others;
        bool trip;
    } cases[] = {{0, false, false}, {1, true, false}, {2, true, true}};
    for (const Case& c : cases) {
        EditingPanel::Choose(E().CmbBoostMode[w], c.mode);
        EXPECT_TRUE(E().CmbBoostMode[w]->isEnabled());
        EXPECT_EQ(E().CmbBoostTarget[w]->isEnabled(), c.others) << c.mode;
        EXPECT_EQ(E().CkUsePV[w]->isEnabled(), c.others) << c.mode;
        EXPECT_EQ(E().TBoxPar[w + 1]->isEnabled(), c.others) << c.mode;
        EXPECT_EQ(E().TBoxPar[w + 2]->isEnabled(), c.others) << c.mode;
        EXPECT_EQ(E().CmbTripNr[w]->isEnabled(), c.trip) << c.mode;
    }
}

TEST_F(ValvesOnSim, TheListsOfferWhatTheDeviceHas) {
    using Items = std::vector<std::string>;
    DeviceKind(true, false);
    Open();
    EXPECT_EQ(ItemsOf(E().CmbUseSOV[1]), (Items{"Disconnected", "Channel 1", "Direct Drived"}));
    // Each item carries its field code as item data. With no channel 2, "Direct Drived" sits at
    // index 2 but still stands for code 3.
    EXPECT_EQ(E().CmbUseSOV[1]->itemData(2).toInt(), 3);
    EXPECT_EQ(ItemsOf(E().CmbDDrive[1]), (Items{"Trip 1", "Trip 2", "Trip 3", "Trip 4"}));
    EXPECT_EQ(E().CmbDDrive[4]->count(), 6);
    EXPECT_FALSE(Shown(E().FrameSovCh2));
    EXPECT_FALSE(Shown(E().CmbUseSOV[4]));
    EXPECT_FALSE(Shown(E().CkRun[4]));
    EXPECT_FALSE(Shown(E().CkZBleedL[4]));
    EXPECT_FALSE(Shown(E().CmbUseSOV[7]));
    EXPECT_EQ(ItemsOf(E().CmbBoostMode[76]), (Items{"No", "Normal", "With Enable"}));
    EXPECT_EQ(ItemsOf(E().CmbBoostTarget[76]), (Items{"Stem In ", "Stem Out"}));
    EXPECT_EQ(E().CmbTripNr[76]->count(), 6);
    Cancel();

    // Extended hardware on a device of firmware 2.11: valves 7 and 8 without
    // their zero-bleed rows.
    DeviceKind(false, true, 211);
    Open();
    EXPECT_EQ(E().CmbUseSOV[1]->count(), 4);
    EXPECT_EQ(E().CmbDDrive[1]->itemText(7), "Trip 8");
    EXPECT_EQ(E().CmbTripNr[216]->count(), 8);
    for (int c = 13; c <= 16; ++c) {
        EXPECT_TRUE(Shown(E().CkRun[c])) << c;
        EXPECT_TRUE(Shown(E().CkSd3[c])) << c;
        EXPECT_TRUE(Shown(E().LbNSov[c])) << c;
        EXPECT_FALSE(Shown(E().CkZBleedL[c])) << c;
        EXPECT_FALSE(Shown(E().CkZBleedH[c])) << c;
    }
    EXPECT_FALSE(Shown(E().CkZBleedL[1]));
    EXPECT_TRUE(Shown(E().FrameSovCh2));
    EXPECT_TRUE(Shown(E().CmbUseSOV[8]));
}

// The same opening is checked on a dual device and then on a single one. Every listed channel-2
// part must be shown only on the dual device, while channel 1's boosters and time box stay shown
// on both.
TEST_F(ValvesOnSim, ASingleChannelDeviceShowsNoneOfChannel2) {
    const QString folder = qEnvironmentVariable("VALVEPANEL_SCREENSHOT_DIR");
    for (const bool single : {false, true}) {
        DeviceKind(single, false);
        Open();
        for (const QWidget* control :
             {static_cast<QWidget*>(E().FrameSovCh2), static_cast<QWidget*>(E().FrameBoosterCh2),
              static_cast<QWidget*>(E().LbBooster[7]), static_cast<QWidget*>(E().CmbBoostMode[210]),
              static_cast<QWidget*>(E().TBoxPar[211]), static_cast<QWidget*>(E().LbZBleed[5]),
              static_cast<QWidget*>(E().TBoxPar[220])})
            EXPECT_EQ(Shown(control), !single) << single << " " << control->objectName().toStdString();
        EXPECT_TRUE(Shown(E().FrameBoosterCh1));
        EXPECT_TRUE(Shown(E().TBoxPar[86]));
        // The window keeps the width of the dual layout: the "Use PV" header
        // stays over its boxes all the same.
        for (const auto& [header, w] : {std::pair{5, 76}, std::pair{9, 210}}) {
            // Header 9 belongs to channel 2, so it is skipped when hidden. Header 5 must span the
            // Use PV boxes of boosters 76, 79 and 82, and header 9 those of 210, 213 and 216.
            if (!Shown(E().LbBooster[header])) continue;
            // The header's extent comes from its size hint, so the check is against the caption
            // text itself and not a label stretched by the layout.
            const QRect caption(E().LbBooster[header]->mapTo(&E(), QPoint(0, 0)),
                                E().LbBooster[header]->sizeHint());
            for (const int booster : {w, w + 3, w + 6}) {
                const QCheckBox* box = E().CkUsePV[booster];
                const int middle = box->mapTo(&E(), box->rect().center()).x();
                EXPECT_TRUE(middle >= caption.left() && middle <= caption.right())
                    << single << " " << booster << ": " << middle << " not under " << caption.left() << ".."
                    << caption.right();
            }
        }
        if (!folder.isEmpty()) {
            const QString name = single ? QStringLiteral("sov-single.png") : QStringLiteral("sov-dual.png");
            ASSERT_TRUE(E().grab().save(QDir(folder).filePath(name)));
        }
        Cancel();
    }
}

// A switch between one channel and two, while the window is hidden or open,
// gives it the size a fresh opening on that device has: no empty area where
// channel 2 was, nothing squeezed when it comes back.
TEST_F(ValvesOnSim, AfterASwitchOfTheChannelCountItTakesTheSizeOfAFreshOpening) {
    // freshSize deletes the singleton so that Open builds a new window for that device kind, and
    // records its size. The single-channel window must come out shorter than the dual one.
    const auto size = [] { return std::pair{E().width(), E().height()}; };
    const auto freshSize = [&](bool single) {
        DeviceKind(single, false);
        delete &E();
        Open();
        const auto opened = size();
        Cancel();
        return opened;
    };
    const auto dual = freshSize(false);
    const auto single = freshSize(true);
    ASSERT_LT(single.second, dual.second);
    // When open is true, the window is already shown at the moment the channel count switches.
    // Otherwise it opens after the switch. Both paths must end at the fresh size for the new
    // device kind.
    for (const bool open : {false, true})
        for (const bool toSingle : {false, true}) {
            if (open) Open();
            DeviceKind(toSingle, false);
            if (!open) Open();
            EXPECT_EQ(size(), toSingle ? single : dual) << open << " " << toSingle;
            Cancel();
        }
}

// A value the editor accepts goes only into the box and sends nothing. Activating the window again
// does not reload it, so the earlier tick survives. Cancel then throws everything away, and the
// next opening shows the device's 75.00 again.
TEST_F(ValvesOnSim, EditsSurviveTheParameterEditorAndCancelDiscardsThem) {
    Open();
    Click(E().CkSd1[1]);
    EditingPanel::Choose(E().CmbBoostMode[79], 1);
    AnswerModal([] { QTest::mouseDClick(E().TBoxPar[80], Qt::LeftButton); },
                [](QWidget*) {
                    FrmSendPar::instance().TParGen->setText("12.5");
                    FrmSendPar::instance().CmdInvia->click();
                });
    // Back in the window: the activation shows nothing again.
    E().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&E()));
    EXPECT_EQ(E().TBoxPar[80]->text(), "12.5");
    EXPECT_TRUE(E().CkSd1[1]->isChecked());
    EXPECT_EQ(Sent(), Strings{});

    Cancel();
    EXPECT_TRUE(E().isHidden());
    EXPECT_EQ(Sent(), Strings{});
    Open();
    EXPECT_FALSE(E().CkSd1[1]->isChecked());
    EXPECT_EQ(E().TBoxPar[80]->text(), "75.00");
}

// The rules rerun while the window is open when the login changes. Send checks the conditions
// again itself: a channel put in service without rerunning the rules, or a logout, is refused with
// a message. Nothing is sent and the window stays open.
TEST_F(ValvesOnSim, TheRulesRunAgainWhileTheWindowIsOpenAndSendAsksAgain) {
    Open();
    General::PwdLevel = 0;
    DataDef::AggiornaStatoControlli();
    EXPECT_FALSE(E().CmdInvia->isEnabled());
    EXPECT_FALSE(E().CmbUseSOV[1]->isEnabled());
    General::PwdLevel = 1;
    DataDef::AggiornaStatoControlli();
    EXPECT_TRUE(E().CmdInvia->isEnabled());

    // A channel went into service; the rules have not run since.
    DataDef::ParDefs[172].Value = 0x0440;
    Send();
    EXPECT_EQ(Text(E().LbErr), "Not sent: a channel is In Service");
    DataDef::ParDefs[172].Value = 0x0400;
    General::PwdLevel = 0;
    Send();
    EXPECT_EQ(Text(E().LbErr), "Not sent: log in first");
    EXPECT_EQ(Sent(), Strings{});
    EXPECT_FALSE(E().isHidden());
}

// In file mode, Send writes into the parameter image instead of the device. Valve 6's word 276
// becomes 0x0011 from its Channel 1 choice and ticked Run box, while 259 keeps its 0. No download
// starts and the image is marked as edited.
TEST_F(ValvesOnSim, InTheFileModeEveryWordGoesIntoTheImageAndTheFileModeStays) {
    DataDef::ParDaFile = true;
    Open();
    EditingPanel::Choose(E().CmbUseSOV[6], 1);
    Click(E().CkRun[6]);
    Send();
    EXPECT_EQ(Sent(), Strings{});
    EXPECT_EQ(DataDef::ParDefs[276].Value, 0x0011);
    EXPECT_EQ(DataDef::ParDefs[259].Value, 0);
    EXPECT_TRUE(DataDef::ParDaFile);
    EXPECT_FALSE(DataDef::DownloadInCorso);
    EXPECT_TRUE(DataDef::ParFileEdited);
    EXPECT_TRUE(E().isHidden());
}

// The fullest layout, with dual channels, extended hardware, bleed rows and a trip warning, must
// still fit within 1366 by 728 pixels. The picture is saved only when the folder variable is set.
TEST_F(ValvesOnSim, ShowsTheWholeConfigurationInAWindowThatFitsALaptopScreen) {
    DeviceKind(false, true);
    Give("par", 85, 0x0003);
    Give("par", 219, 0x0001);
    Give("par", 271, 0x0613); // channel 1: running, safety shut-down 1, both zero bleeds
    Give("par", 274, 0x00F0); // driven by trip 4
    Give("par", 298, 0x0002); // trip 5 used by the error modes
    Give("par", 275, 0x0225); // channel 2: running, safety shut-down 2, zero bleed at 0 %
    Give("par", 76, 0x003E);
    Give("par", 213, 0x0005);
    Open();
    EditingPanel::Choose(E().CmbDDrive[4], 4); // now trip 5
    EXPECT_TRUE(Shown(E().ImgTripWar[4]));
    EXPECT_LE(E().width(), 1366);
    EXPECT_LE(E().height(), 768 - 40);
    const QString folder = qEnvironmentVariable("VALVEPANEL_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        ASSERT_TRUE(E().grab().save(QDir(folder).filePath("sov-configuration.png")));
    }
}

} // namespace
