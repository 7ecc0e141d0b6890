/*
 * Tests the main window: how it is built, its design state before any device data, the lists
 * InitControls fills, saving and restoring the HART timing mode, the fit of its parts at its own
 * size and on a small screen, wheel handling, layout cost of the link counters, and the buttons
 * that open other windows. Each case gets a fresh settings file in a temporary folder,
 * DataDef::InitDataDef, and the window from frmMain::instance(). TearDown deletes the single
 * windows, uninstalls the start-up hooks, resets the run state and clears the settings path, so
 * every case starts with a new window. Lists hold items only after InitControls, and the layout
 * cases show the window and wait for Settle::Window before measuring.
 */
#include "OffscreenApp.h"

#include "CodeTexts.h"
#include "ControlRegistry.h"
#include "DataDef.h"
#include "FormState.h"
#include "RunState.h"
#include "Settings.h"
#include "Settled.h"
#include "SingleWindow.h"
#include "StartupHooks.h"
#include "TextFit.h"
#include "ValvecomLoader.h"
#include "frmAbout.h"
#include "frmMain.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <QFile>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

namespace {

// A fresh main window per case, on a settings file of its own.
class MainWindow : public ::testing::Test {
protected:
    void SetUp() override {
        OffscreenApp();
        Settings::SetFilePath(SettingsFile());
        // The data definitions are set up before the window is created.
        DataDef::InitDataDef();
        window_ = &frmMain::instance();
    }
    void TearDown() override {
        SingleWindows::DeleteAll();
        StartupHooks::Uninstall();
        ResetRunState();
        Settings::SetFilePath(QString());
    }

    // The same path holds for the whole case, so a window made by Renew reads what the earlier
    // window saved.
    QString SettingsFile() const { return dir_.filePath(QStringLiteral("valvepanel.conf")); }
    frmMain& W() { return *window_; }
    // A new window in place of the present one, as a new start would create it.
    frmMain& Renew() {
        // Depends on instance() building a new window once the present one has been deleted;
        // window_ is updated so W() never returns the deleted object.
        delete window_;
        window_ = &frmMain::instance();
        return *window_;
    }

    static std::vector<std::string> Items(const QComboBox* list) {
        std::vector<std::string> items;
        for (int i = 0; i < list->count(); ++i)
            items.push_back(list->itemText(i).toStdString());
        return items;
    }
    // Reads each item's data as an int; a list with no data gives 0 for every item.
    static std::vector<int> Data(const QComboBox* list) {
        std::vector<int> data;
        for (int i = 0; i < list->count(); ++i)
            data.push_back(list->itemData(i).toInt());
        return data;
    }
    static std::vector<std::string> Tabs(const QTabWidget* tabs) {
        std::vector<std::string> captions;
        for (int i = 0; i < tabs->count(); ++i)
            captions.push_back(tabs->tabText(i).toStdString());
        return captions;
    }

private:
    QTemporaryDir dir_;
    frmMain* window_ = nullptr;
};

TEST_F(MainWindow, IsCreatedHiddenOnceWithItsCaptionAndTabs) {
    EXPECT_EQ(&frmMain::instance(), &W());
    EXPECT_FALSE(W().isVisible());
    // The caption has two blanks before the login level, which starts at 0.
    EXPECT_EQ(W().windowTitle().toStdString(), "Lumetra  (Pwd Level: 0)");
    EXPECT_EQ(Tabs(W().SSTabVar), (std::vector<std::string>{"CHANNEL 1", "CHANNEL 2", "CH 1 + CH 2"}));
    EXPECT_EQ(Tabs(W().SSTabMain),
              (std::vector<std::string>{"GRAPH", "CHANNEL 1 CFG", "CHANNEL 2 CFG", "HART"}));
}

TEST_F(MainWindow, MenusWithTheirMnemonics) {
    std::vector<std::string> menus;
    for (QAction* menu : W().menuBar()->actions()) {
        // Each menu becomes one string of its text and its items, with "-" for a separator,
        // keeping the ampersands so the mnemonics are checked too.
        std::string entry = menu->text().toStdString() + ":";
        for (QAction* item : menu->menu()->actions())
            entry += " " + (item->isSeparator() ? std::string("-") : item->text().toStdString());
        menus.push_back(entry);
    }
    EXPECT_EQ(menus, (std::vector<std::string>{"&File: &Load &Save &Report - &Exit", "&Device: D&ownload",
                                               "&Password: &Login &Change", "&?: &Info"}));
}

TEST_F(MainWindow, ControlsCarryTheirNamesAndAreRegistered) {
    struct Named {
        QWidget* Widget;
        const char* Name;
        Family Kind;
        int Index;
    };
    // An indexed control is expected to be named family_index, and a single control by its plain
    // name; a single control is registered under index 0.
    const Named controls[] = {{W().TBoxPar[9], "TBoxPar_9", Family::TBoxPar, 9},
                              {W().TBoxPar[352], "TBoxPar_352", Family::TBoxPar, 352},
                              {W().TTripErrMode[263], "TTripErrMode_263", Family::TTripErrMode, 263},
                              {W().CmbErrAck[185], "CmbErrAck_185", Family::CmbErrAck, 185},
                              {W().LbVar[548], "LbVar_548", Family::LbVar, 548},
                              {W().LbVar2[277], "LbVar2_277", Family::LbVar2, 277},
                              {W().ChkStato[280], "ChkStato_280", Family::ChkStato, 280},
                              {W().ChkStato2[173], "ChkStato2_173", Family::ChkStato2, 173},
                              {W().ProgBarActPos2[277], "ProgBarActPos2_277", Family::ProgBarActPos2, 277},
                              {W().ShTripErrSt[7], "ShTripErrSt_7", Family::ShTripErrSt, 7},
                              {W().CmdCalibration[1], "CmdCalibration_1", Family::CmdCalibration, 1},
                              {W().VettLabel[31], "VettLabel_31", Family::VettLabel, 31},
                              {W().txtDate, "txtDate", Family::txtDate, 0},
                              {W().SSTabVar, "SSTabVar", Family::SSTabVar, 0},
                              {W().ImageSdErr, "ImageSdErr", Family::ImageSdErr, 0},
                              {W().Line4, "Line4", Family::Line4, 0}};
    for (const Named& c : controls) {
        ASSERT_NE(c.Widget, nullptr) << c.Name;
        EXPECT_EQ(c.Widget->objectName().toStdString(), c.Name);
        EXPECT_EQ(ControlRegistry::Find(Window::Main, c.Kind, c.Index), c.Widget) << c.Name;
    }
    // Every parameter box the main window edits.
    std::vector<int> boxes = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 40, 41, 44, 45, 48, 49, 50};
    // The loop runs over a copy because push_back into boxes could invalidate the range being
    // iterated. Each of the first 18 indices also appears shifted by 134.
    for (int a : std::vector<int>(boxes))
        boxes.push_back(a + 134);
    for (int a : {261, 262, 264, 265, 287, 288, 290, 291, 293, 294, 296, 297, 299, 300, 302, 303, 352, 354})
        boxes.push_back(a);
    // Indices() must list exactly these 54 indices in ascending order, so no box is missing or
    // extra.
    std::sort(boxes.begin(), boxes.end());
    EXPECT_EQ(W().TBoxPar.Indices(), boxes);
}

TEST_F(MainWindow, DesignStateBeforeTheFirstRedisplay) {
    // Buttons of windows still to come, and the advanced window's button below level 2.
    for (QWidget* opener : {static_cast<QWidget*>(W().CmdGraph), static_cast<QWidget*>(W().CmdDOSetting),
                            static_cast<QWidget*>(W().CmdEVConfig), static_cast<QWidget*>(W().CmdDiagnostic),
                            static_cast<QWidget*>(W().CmdTable[0]), static_cast<QWidget*>(W().CmdTable[1]),
                            static_cast<QWidget*>(W().CmdAdvanced)})
        EXPECT_FALSE(opener->isEnabled()) << opener->objectName().toStdString();
    EXPECT_EQ(W().CmdAdvanced->text(), "Orvan");
    EXPECT_FALSE(W().CmdAdvanced->isVisibleTo(&W()));
    EXPECT_EQ(W().CmdDiagnostic->text(), "History And Diagnostic");
    EXPECT_FALSE(W().CmdRefreshHART->isVisibleTo(&W()));
    EXPECT_TRUE(W().CmdGraph->isVisibleTo(&W()));
    EXPECT_FALSE(W().LbWarning->isVisibleTo(&W()));
    EXPECT_FALSE(W().PictureWarning->isVisibleTo(&W()));

    // Six valves, six trips until the device says otherwise.
    for (int k = 0; k < 8; ++k) {
        // Per k: the first six valves and trips are visible and the last two are hidden. The trip
        // index is 286 + 3k for k below 6 (k = 2 gives 292) and 260 + 3(k - 6) for the last two (k
        // = 7 gives 263).
        EXPECT_EQ(W().ShEvState[k]->isVisibleTo(&W()), k < 6) << k;
        EXPECT_EQ(W().TTripErrMode[k < 6 ? 286 + 3 * k : 260 + 3 * (k - 6)]->isVisibleTo(&W()), k < 6) << k;
        EXPECT_EQ(W().CkT[k + 1]->isVisibleTo(&W()), k < 6) << k;
    }
    EXPECT_EQ(W().LbChanDesc[0]->text(), "Channel 1");
    EXPECT_EQ(W().LbChanDesc[1]->text(), "Channel 2");
    EXPECT_EQ(W().CmdCalibration[0]->text(), "Start Calibration  Ch1");
    EXPECT_EQ(W().CmdCalib4mA[1]->text(), "Calibrate 4mA");
    EXPECT_EQ(W().CmdCalib20mA[1]->text(), "Calibrate 20mA");
    EXPECT_EQ(W().CmdPos[0]->text(), "Set");
    EXPECT_EQ(W().CmdAck[1]->text(), "Ack");
    EXPECT_EQ(W().CmdDescChan[0]->text(), "Change Description");
    EXPECT_EQ(W().CckTuningMONO[1]->text(), "MONO");
    EXPECT_EQ(W().CmdPoll->text(), "Poll Device");
    EXPECT_EQ(W().Command1->text(), "Ack");

    const std::vector<std::pair<int, const char*>> status = {
        {1, "Start Cal."},        {2, "Cal. in prog."},   {3, "Param. ok"}, {4, "Test P.EV OK"},
        {5, "Testing P.EV"},      {6, "Start Test P.EV"}, {38, "Cal. OK"},  {275, "Start Cal."},
        {280, "Start Test P.EV"}, {172, "Cal. OK"}};
    for (const auto& [index, caption] : status)
        EXPECT_EQ(W().ChkStato[index]->text().toStdString(), caption);
    EXPECT_EQ(W().ChkStato2[39]->text(), "In Service");
    EXPECT_EQ(W().ChkStato2[172]->text(), "Cal. OK");
    // The status boxes show the device's state; a click does not change them.
    QTest::mouseClick(W().ChkStato[3], Qt::LeftButton);
    EXPECT_FALSE(W().ChkStato[3]->isChecked());
}

struct ListCase {
    const char* Name;
    // The list family to check, as a pointer to the frmMain member, so a single loop covers every
    // family.
    ControlArray<QComboBox> frmMain::*Array;
    std::vector<int> Indices;
    std::vector<std::string> Items;
    const char* Placeholder;
};

TEST_F(MainWindow, InitControlsFillsEveryListInCodeOrderAndSelectsNothing) {
    W().InitControls();
    const std::vector<std::string> ack = {"Auto", "Wait Ack", "Wait No Err"};
    const std::vector<std::string> stem = {"Stem In ", "Stem Out"};
    const ListCase cases[] = {
        {"CmbStatoServ",
         &frmMain::CmbStatoServ,
         {38, 172},
         {"Out Of Service", "In Service", "Manual"},
         "- Unknown -"},
        {"CmbOpzLim", &frmMain::CmbOpzLim, {1, 2, 135, 136}, {"Off", "Limit", "Cut Off"}, "Not Def."},
        {"CmbInput", &frmMain::CmbInput, {12, 146}, {"Linear", "Customer"}, "Not Def."},
        {"CmbErrAck",
         &frmMain::CmbErrAck,
         {286, 289, 292, 295, 298, 301, 260, 263, 47, 181, 51, 185},
         ack,
         "Not Def."},
        {"CmbTripOnStatus",
         &frmMain::CmbTripOnStatus,
         {286, 289, 292, 295, 298, 301, 260, 263},
         {"nE", "E"},
         "??"},
        {"Cmb0CtrlSignal", &frmMain::Cmb0CtrlSignal, {38, 172}, stem, "Not Def."},
        {"Cmb0Position", &frmMain::Cmb0Position, {38, 172}, stem, "Not Def."}};
    for (const ListCase& c : cases) {
        // The count of indices is compared first, so a family holding lists beyond those named
        // fails.
        EXPECT_EQ((W().*c.Array).Indices().size(), c.Indices.size()) << c.Name;
        for (int a : c.Indices) {
            SCOPED_TRACE(std::string(c.Name) + " " + std::to_string(a));
            const QComboBox* list = (W().*c.Array)[a];
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(Items(list), c.Items);
            // Item data must be the codes 0 to n - 1 in item order, for example Auto 0, Wait Ack
            // 1, Wait No Err 2.
            std::vector<int> codes(c.Items.size());
            std::iota(codes.begin(), codes.end(), 0);
            EXPECT_EQ(Data(list), codes);
            // Nothing is selected, so the placeholder shows until the device sends a value.
            EXPECT_EQ(list->currentIndex(), -1);
            EXPECT_EQ(list->placeholderText().toStdString(), c.Placeholder);
        }
    }
    EXPECT_EQ(W().CmbTripOnStatus[301]->toolTip(), "Energized / Not Energized");
}

TEST_F(MainWindow, AnalogOutputSourcesForOneOrTwoChannels) {
    W().InitControls();
    const std::vector<std::string> dual = {
        "Off",  "ReqPos Ch1", "ReqPos Ch2", "ActPos Ch1", "ActPos Ch2", "Input Ch1", "Input Ch2",
        "Temp", "AI 1",       "AI 2",       "AI 3",       "AI 4",       "AI 5",      "AI 6"};
    std::vector<int> dualCodes(14);
    std::iota(dualCodes.begin(), dualCodes.end(), 0);
    for (int a : {306, 307}) {
        EXPECT_EQ(Items(W().CmbOpzAnalogOut[a]), dual);
        EXPECT_EQ(Data(W().CmbOpzAnalogOut[a]), dualCodes);
        EXPECT_EQ(W().CmbOpzAnalogOut[a]->currentIndex(), -1);
    }
    // A selection made before the refill must not survive it. In the single-channel list the codes
    // skip the Ch2 entries: ReqPos keeps 1, ActPos 3, Input 5, Temp 7, AI 1 to AI 3 keep 8 to 10,
    // the same codes their Ch1 entries carry in the two-channel list.
    W().CmbOpzAnalogOut[306]->setCurrentIndex(3);
    W().FillCmbOpzAnalogOut(true);
    for (int a : {306, 307}) {
        EXPECT_EQ(Items(W().CmbOpzAnalogOut[a]), (std::vector<std::string>{"Off", "ReqPos", "ActPos", "Input",
                                                                           "Temp", "AI 1", "AI 2", "AI 3"}));
        EXPECT_EQ(Data(W().CmbOpzAnalogOut[a]), (std::vector<int>{0, 1, 3, 5, 7, 8, 9, 10}));
        EXPECT_EQ(W().CmbOpzAnalogOut[a]->currentIndex(), -1);
    }
    // Filling with false brings back the full two-channel list.
    W().FillCmbOpzAnalogOut(false);
    EXPECT_EQ(Items(W().CmbOpzAnalogOut[307]), dual);
}

TEST_F(MainWindow, PositionBarsRunFromZeroToOneHundredAndKeepFractions) {
    W().InitControls();
    for (ControlArray<PercentBar>* bars :
         {&W().ProgBarReqPos, &W().ProgBarReqPos2, &W().ProgBarActPos, &W().ProgBarActPos2}) {
        ASSERT_EQ(bars->Indices().size(), 2u);
        for (int a : bars->Indices()) {
            EXPECT_EQ((*bars)[a]->minimum(), 0.0);
            EXPECT_EQ((*bars)[a]->maximum(), 100.0);
            EXPECT_EQ((*bars)[a]->value(), 0.0);
        }
    }
    // The bar keeps a fractional value such as 42.5, and a value over the maximum, 150, is clamped
    // to 100.
    W().ProgBarReqPos[2]->setValue(42.5);
    EXPECT_EQ(W().ProgBarReqPos[2]->value(), 42.5);
    W().ProgBarReqPos[2]->setValue(150);
    EXPECT_EQ(W().ProgBarReqPos[2]->value(), 100.0);
}

TEST_F(MainWindow, HartTimingModeIsRestoredAndStoredBack) {
    struct Case {
        const char* Stored; // nullptr: no value
        int Selected;
        const char* StoredAfter;
    };
    // A missing, out-of-range (5, -1, 99999) or non-numeric value selects 0. "0,6" selects 1 while
    // "1,5" selects 0. In every case the setting is written back as the selected index.
    const Case cases[] = {{nullptr, 0, "0"}, {"1", 1, "1"},   {"5", 0, "0"},   {"-1", 0, "0"},
                          {"abc", 0, "0"},   {"0,6", 1, "1"}, {"1,5", 0, "0"}, {"99999", 0, "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Stored ? c.Stored : "none");
        // The file is removed so a case without a stored value really starts without one; Renew
        // then builds a window that reads the file fresh.
        QFile::remove(SettingsFile());
        if (c.Stored)
            Settings::SaveSetting(QStringLiteral("HART"), QStringLiteral("SendReceiveMode"), c.Stored);
        frmMain& window = Renew();
        window.InitControls();
        EXPECT_EQ(Items(window.CmbHARTMode),
                  (std::vector<std::string>{"Time Management", "Time Management (Performance)"}));
        EXPECT_EQ(window.CmbHARTMode->currentIndex(), c.Selected);
        EXPECT_EQ(
            Settings::GetSetting(QStringLiteral("HART"), QStringLiteral("SendReceiveMode")).toStdString(),
            c.StoredAfter);
    }
}

TEST_F(MainWindow, ChoosingAHartTimingModeStoresIt) {
    W().InitControls();
    W().show();
    // Index 3 is the HART tab, so the list is shown and can take focus; one Down key chooses index
    // 1, and that choice alone must store "1".
    W().SSTabMain->setCurrentIndex(3);
    W().CmbHARTMode->setFocus();
    QTest::keyClick(W().CmbHARTMode, Qt::Key_Down);
    EXPECT_EQ(W().CmbHARTMode->currentIndex(), 1);
    EXPECT_EQ(Settings::GetSetting(QStringLiteral("HART"), QStringLiteral("SendReceiveMode")), "1");
}

TEST_F(MainWindow, TheAboutBoxShowsTheLibraryVersionWithAPoint) {
    // The German locale is in force only while InitControls runs; the version must still read with
    // a point. The C locale is restored before the checks so no later case inherits German
    // formatting.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    W().InitControls();
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(frmAbout::instance().txtValvecomVersion->text(), "1.12");
    EXPECT_FALSE(frmAbout::instance().isVisible());
}

TEST_F(MainWindow, WithoutTheLibraryTheVersionBoxKeepsItsText) {
    frmAbout::instance().txtValvecomVersion->setText(QStringLiteral("n/a"));
    // With the library file name pointing at a missing file, the version box must keep its earlier
    // text and InitControls must still fill the HART list; the real name is restored at once.
    Valvecom::setLibraryFileName(QStringLiteral("libvalvecom-missing.so"));
    W().InitControls();
    Valvecom::setLibraryFileName(QStringLiteral("libvalvecom.so"));
    EXPECT_EQ(frmAbout::instance().txtValvecomVersion->text(), "n/a");
    EXPECT_EQ(W().CmbHARTMode->count(), 2);
}

// Whatever the device reports, the actual and last error boxes show it whole.
TEST_F(MainWindow, ErrorBoxesShowEveryErrorTextWhole) {
    W().InitControls();
    W().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&W()));
    ASSERT_TRUE(Settle::Window(&W()));
    for (int a : {4, 5, 278, 279}) {
        QLabel* box = W().LbVar[a];
        for (const std::string& text : DataDef::ErrText) {
            box->setText(QString::fromStdString(text));
            // Each error text of DataDef::ErrText must fit: the label's width may not fall below
            // its size hint for that text.
            EXPECT_GE(box->width(), box->sizeHint().width()) << a << " " << text;
        }
    }
}

// A 1366 x 768 laptop, less its title bar and task bar: the window fits, and
// its parts scroll there instead of being squeezed.
TEST_F(MainWindow, FitsASmallScreenWithItsPartsWhole) {
    W().InitControls();
    // The minimum size hint must fit within 1024 x 600, or the resize to that size could not take
    // full effect and the exact size check would fail.
    EXPECT_LE(W().minimumSizeHint().width(), 1024);
    EXPECT_LE(W().minimumSizeHint().height(), 600);
    W().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&W()));
    W().resize(1024, 600);
    ASSERT_TRUE(Settle::Window(&W()));
    EXPECT_EQ(W().size(), QSize(1024, 600));
    for (QWidget* part :
         std::initializer_list<QWidget*>{W().LbVar[4], W().LbVar[279], W().CmbOpzAnalogOut[307],
                                         W().CmdDiagnostic, W().TTripErrMode[301]}) {
        EXPECT_GE(part->width(), part->minimumSizeHint().width()) << part->objectName().toStdString();
        EXPECT_GE(part->height(), part->minimumSizeHint().height()) << part->objectName().toStdString();
    }
    // A long text set after the layout has settled must widen the label to its new size hint.
    W().LbVar[4]->setText(QStringLiteral("Position Excess Warning"));
    ASSERT_TRUE(Settle::Window(&W()));
    EXPECT_GE(W().LbVar[4]->width(), W().LbVar[4]->sizeHint().width());
}

// Whatever item the device selects, an option list shows it whole, at the
// window's own size and on a small screen alike.
TEST_F(MainWindow, OptionListsShowTheirLongestItemWhole) {
    W().InitControls();
    W().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&W()));
    for (const QSize size : {W().size(), QSize(1024, 600)}) {
        W().resize(size);
        ASSERT_TRUE(Settle::Window(&W()));
        for (QComboBox* list : W().findChildren<QComboBox*>()) {
            if (list->count() == 0) continue;
            // Each list is set to its last item and must be at least as wide as its size hint,
            // first at the window's own size, then at 1024 x 600.
            list->setCurrentIndex(list->count() - 1);
            EXPECT_GE(list->width(), list->sizeHint().width())
                << list->objectName().toStdString() << " at " << size.width() << "x" << size.height();
        }
    }
}

// A wheel turned over a list the user has not entered chooses nothing, so
// nothing is written; entered, the list turns as usual.
TEST_F(MainWindow, TheWheelChoosesInAListOnlyOnceTheUserHasEnteredIt) {
    W().InitControls();
    W().show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
    QComboBox* list = W().CmbStatoServ[38];
    list->setCurrentIndex(0);
    // Cutting the list's connections to the window means no choice is written anywhere, so only
    // the index and the activated signal are observed.
    list->disconnect(&W()); // what a choice writes is not this case's concern
    QSignalSpy chosen(list, &QComboBox::activated);
    const auto turn = [list] {
        const QPointF at(list->width() / 2.0, list->height() / 2.0);
        // A vertical delta of -120 is one notch turned downwards, which moves a list to its next
        // item.
        QWheelEvent wheel(at, list->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(list, &wheel);
    };
    // With the focus on another control, a turn must change nothing and emit nothing; once the
    // list has the focus, one turn moves it from 0 to 1 and emits activated once.
    W().CmdLogin->setFocus();
    turn();
    EXPECT_EQ(list->currentIndex(), 0);
    EXPECT_EQ(chosen.count(), 0);

    list->setFocus();
    ASSERT_TRUE(list->hasFocus());
    turn();
    EXPECT_EQ(list->currentIndex(), 1);
    EXPECT_EQ(chosen.count(), 1);
}

// The link's long texts are shown whole: the received bytes of a failed HART
// answer, as many as the answer buffer holds, and a port's error with a long
// port name and the system's reason. They wrap instead of being cut off.
TEST_F(MainWindow, LongLinkTextsAreShownWhole) {
    W().InitControls();
    W().show();
    W().SSTabMain->setCurrentIndex(3);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&W()));
    QString bytes;
    for (int i = 0; i < 101; ++i)
        bytes += QStringLiteral("%1 ").arg(i, 2, 16, QLatin1Char('0')).toUpper();
    const std::pair<QLabel*, QString> cases[] = {
        {W().lblDebugBuf, bytes},
        {W().LbError, QStringLiteral("2001Cannot open serial port /dev/serial/by-id/usb-FTDI_FT232R_USB_UART_"
                                     "A50285BI-if00-port0: Permission denied")}};
    for (const auto& [label, text] : cases) {
        label->setText(text);
        ASSERT_TRUE(Settle::Window(&W()));
        // No line of the label may be cut, and its whole rectangle must lie within its visible
        // region.
        EXPECT_EQ(TextFit::WrappedCut(label), std::vector<std::string>{});
        EXPECT_TRUE(label->visibleRegion().boundingRect().contains(label->rect()))
            << label->objectName().toStdString();
    }
}

// The link counters change at every exchange. Their new texts must not lay
// the whole window out again: that pass, once an exchange, was most of what
// polling cost.
TEST_F(MainWindow, TheLinkCountersChangeWithoutLayingTheWindowOutAgain) {
    W().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&W()));
    // The layout passes caused by the showing are settled first, so only requests caused by the
    // counters are counted.
    ASSERT_TRUE(Settle::Window(&W())); // the showing's own layout passes
    struct LayoutRequests : QObject {
        int Count = 0;
        // Counts every LayoutRequest sent anywhere in the application and returns false, so the
        // event still reaches its target.
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::LayoutRequest) ++Count;
            return false;
        }
    } requests;
    qApp->installEventFilter(&requests);
    for (int i = 1; i <= 5; ++i) {
        // The counter text grows to seven digits (5 x 1234567 = 6172835) without a single layout
        // request being posted.
        W().LBCounter->setText(QString::number(i * 1234567));
        W().LbErr->setText(QString::number(i * 7));
        ASSERT_TRUE(Settle::Window(&W()));
    }
    qApp->removeEventFilter(&requests);
    EXPECT_EQ(requests.Count, 0);
    for (QLabel* counter : {W().LBCounter, W().LbErr})
        EXPECT_EQ(TextFit::CutTexts(counter, {QStringLiteral("4294967295")}), std::vector<std::string>{});
}

TEST_F(MainWindow, InfoShowsTheAboutBoxModal) {
    bool shownModal = false;
    // A zero-delay timer can only fire while trigger has not yet returned if the dialog runs its
    // own modal loop, so shownModal becomes true only for a modal showing; clicking OK ends that
    // loop.
    QTimer::singleShot(0, [&] {
        frmAbout& about = frmAbout::instance();
        shownModal = about.isVisible() && about.isModal();
        about.CmdOK->click();
    });
    W().MnuInfo->trigger();
    EXPECT_TRUE(shownModal);
    EXPECT_FALSE(frmAbout::instance().isVisible());
}

// The slow trend does not draw yet: nothing on its tab may look usable, for
// any login level or device type the rules and the layout see.
TEST_F(MainWindow, TheGraphTabsControlsStayOffUntilTheSlowTrendDrivesThem) {
    std::vector<QWidget*> controls = {W().CmbUmGraph,  W().CkAllinea, W().CmdRefresh, W().CmdZall,
                                      W().CmdZallVert, W().cmdZoomIn, W().cmdZoomOut};
    for (const ControlArrayBase* legend :
         {static_cast<const ControlArrayBase*>(&W().PicColor),
          static_cast<const ControlArrayBase*>(&W().CkDraw), static_cast<const ControlArrayBase*>(&W().CkT)})
        for (const int k : legend->Indices())
            controls.push_back(legend->Widget(k));
    // 7 single controls plus the 16, 16 and 8 widgets of the three legend arrays.
    ASSERT_EQ(controls.size(), 7u + 16 + 16 + 8);
    const auto allOff = [&](const char* when) {
        for (const QWidget* control : controls)
            EXPECT_FALSE(control->isEnabled()) << when << ": " << control->objectName().toStdString();
    };
    allOff("designed");
    // Each step (login level 2, extended hardware, single channel) reapplies the rules or the
    // channel layout, and every control must stay disabled after each of them.
    General::PwdLevel = 2;
    DataDef::AggiornaStatoControlli();
    allOff("level 2");
    General::HwExt = true;
    DataDef::ApplicaLayoutCanali();
    allOff("extended hardware");
    DataDef::ModoMono = true;
    DataDef::ApplicaLayoutCanali();
    allOff("single channel");
}

// A window of another area is opened through the opener the start-up gives
// it: its button is on once the panel has it, and a click runs the opener.
TEST_F(MainWindow, EachOpeningButtonOpensItsWindowOnceThePanelHasIt) {
    struct Case {
        QAbstractButton* Button;
        Window Opens;
        int16_t Index;
    };
    const Case cases[] = {{W().CmdAdvanced, Window::Advanced, 0},   {W().CmdDiagnostic, Window::Diagno, 0},
                          {W().CmdDOSetting, Window::DigOutCfg, 0}, {W().CmdEVConfig, Window::EVCfg, 0},
                          {W().CmdGraph, Window::Graf, 0},          {W().CmdTable[0], Window::Table, 0},
                          {W().CmdTable[1], Window::Table, 1}};
    General::PwdLevel = 2; // the advanced window's button is for the second level only
    DataDef::AggiornaStatoControlli();
    // Without any opener registered, every button stays disabled, even at level 2.
    for (const Case& c : cases)
        EXPECT_FALSE(c.Button->isEnabled()) << c.Button->objectName().toStdString();

    std::vector<std::pair<Window, int16_t>> opened;
    for (const Case& c : cases)
        ControlRegistry::SetOpener(c.Opens,
                                   [&opened, c](int16_t index) { opened.emplace_back(c.Opens, index); });
    // The controls' state is computed again so the buttons see the openers now registered.
    DataDef::AggiornaStatoControlli();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Button->objectName().toStdString());
        ASSERT_TRUE(c.Button->isEnabled());
        opened.clear();
        c.Button->click();
        // Each click must call exactly one opener, once, with its window and index; the second
        // table button passes index 1.
        EXPECT_EQ(opened, (std::vector<std::pair<Window, int16_t>>{{c.Opens, c.Index}}));
    }
}

} // namespace
