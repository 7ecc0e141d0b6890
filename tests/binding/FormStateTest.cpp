#include "BindingFixture.h"

#include "ControlWrites.h"
#include "FormState.h"

#include <QPushButton>

#include <string>
#include <vector>

namespace {

// What the rules read of one channel.
struct Channel {
    int Service = 0; // 0 out of service, 1 in service, 2 manual
    bool CalibOK = false;
    bool Calibrating = false;
    bool Mono = false;
};

constexpr Channel Fresh{};
constexpr Channel InService{1};
constexpr Channel InServiceCalibrated{1, true};
constexpr Channel Calibrated{0, true};
constexpr Channel CalibrationRunning{0, false, true};
constexpr Channel ManualCalibrated{2, true};
constexpr Channel ManualUncalibrated{2};
constexpr Channel MonoTicked{0, false, false, true};

// Everything else the rules depend on.
struct Panel {
    int16_t Level = 0;
    bool FromFile = false;
    int16_t Link = General::LinkRS232;
    int Firmware = 216;
    bool ServiceMode = false;
    bool SingleChannel = false;
};

class FormState : public BindingTest {
protected:
    void SetUp() override {
        BindingTest::SetUp();
        // As at start-up: the first run lays the windows out.
        General::PwdLevel = 0;
        General::ModCom = General::LinkRS232;
        DataDef::LayoutHwExt = true;
        DataDef::AggiornaStatoControlli();
    }

    // Stores the device and panel state without showing it.
    void Set(const Panel& panel, const Channel& ch1, const Channel& ch2) {
        General::PwdLevel = panel.Level;
        DataDef::ParDaFile = panel.FromFile;
        General::ModCom = panel.Link;
        General::ServiceMode = panel.ServiceMode;
        DataDef::ModoMono = panel.SingleChannel;
        StoreLive(572, panel.Firmware);
        const std::array<Channel, 2> channels{ch1, ch2};
        for (int c = 0; c < 2; ++c) {
            StorePar(38 + 134 * c, channels[c].Service << 6 | (channels[c].CalibOK ? 0x0400 : 0));
            StoreLive(274 * c, channels[c].Calibrating ? 0x0004 : 0);
            Binding::SetChecked(Main().CckTuningMONO[c], channels[c].Mono);
        }
    }

    QWidget* Par(Family family, int a) { return ControlRegistry::Find(Window::Main, family, a); }
};

// Representative editing controls: boxes of channel 1 (IN and OUT tuning, one
// editable in service), of channel 2, and common ones (analog output, trip).
struct ParameterCase {
    const char* Name;
    Panel P;
    Channel Ch1, Ch2;
    bool KpIn1, KpOut1, Warning1, KpIn2, KpOut2, AnalogOut, TripMode, TripPosition;
};

TEST_F(FormState, ParameterControlsFollowLoginStateFileModeAndMono) {
    const Panel L0{0}, L1{1}, L2{2};
    const Panel L0File{0, true}, L1File{1, true};
    const Panel L1HartOldFwService{1, false, General::LinkHart, 100, true};
    const Panel L2Hart{2, false, General::LinkHart};
    const Panel L1Single{1, false, General::LinkRS232, 216, false, true};
    // clang-format off
    const std::vector<ParameterCase> cases = {
        //                                                            KpIn1  KpOut1 Warn1  KpIn2  KpOut2 AnaOut TripM  TripPos
        {"not logged in",               L0, Fresh, Fresh,                 false, false, false, false, false, false, false, true},
        {"user",                        L1, Fresh, Fresh,                 true,  true,  true,  true,  true,  true,  true,  true},
        {"service level",               L2, Fresh, Fresh,                 true,  true,  true,  true,  true,  true,  true,  true},
        {"channel 1 in service",        L1, InService, Fresh,             false, false, true,  true,  true,  true,  true,  true},
        {"channel 2 in service, cal.",  L1, Fresh, InServiceCalibrated,   true,  true,  true,  false, false, true,  false, false},
        {"channel 2 calibrated",        L1, Fresh, Calibrated,            true,  true,  true,  true,  true,  true,  true,  false},
        {"channel 2 calibrating",       L1, Fresh, CalibrationRunning,    true,  true,  true,  true,  true,  true,  true,  false},
        {"file mode lifts device locks",L1File, InServiceCalibrated, InServiceCalibrated,
                                                                          true,  true,  true,  true,  true,  true,  true,  true},
        {"file mode keeps login",       L0File, InServiceCalibrated, InServiceCalibrated,
                                                                          false, false, false, false, false, false, false, true},
        {"MONO channel 1",              L1, MonoTicked, Fresh,            true,  false, true,  true,  true,  true,  true,  true},
        {"MONO channel 2",              L1, Fresh, MonoTicked,            true,  true,  true,  true,  false, true,  true,  true},
        {"MONO in file mode",           L1File, MonoTicked, Fresh,        true,  false, true,  true,  true,  true,  true,  true},
        {"HART, firmware 1.00, service",L1HartOldFwService, Fresh, Fresh, true,  true,  true,  true,  true,  true,  true,  true},
        {"HART, channel 1 in service",  L2Hart, InService, Fresh,         false, false, true,  true,  true,  true,  true,  true},
        {"single channel, ch1 in serv.",L1Single, InService, Fresh,       false, false, true,  true,  true,  true,  true,  true},
    };
    // clang-format on
    for (const ParameterCase& c : cases) {
        Set(c.P, c.Ch1, c.Ch2);
        DataDef::AggiornaStatoControlli();
        EXPECT_EQ(Par(Family::TBoxPar, 3)->isEnabled(), c.KpIn1) << c.Name;
        EXPECT_EQ(Par(Family::TBoxPar, 4)->isEnabled(), c.KpOut1) << c.Name;
        EXPECT_EQ(Par(Family::TBoxPar, 44)->isEnabled(), c.Warning1) << c.Name;
        EXPECT_EQ(Par(Family::TBoxPar, 137)->isEnabled(), c.KpIn2) << c.Name;
        EXPECT_EQ(Par(Family::TBoxPar, 138)->isEnabled(), c.KpOut2) << c.Name;
        EXPECT_EQ(Par(Family::CmbOpzAnalogOut, 306)->isEnabled(), c.AnalogOut) << c.Name;
        EXPECT_EQ(Par(Family::CmbOpzAnalogOut, 307)->isEnabled(), c.AnalogOut) << c.Name;
        EXPECT_EQ(Par(Family::TTripErrMode, 286)->isEnabled(), c.TripMode) << c.Name;
        EXPECT_EQ(Par(Family::CmbErrAck, 286)->isEnabled(), c.TripMode) << c.Name;
        EXPECT_EQ(Par(Family::CmbTripOnStatus, 286)->isEnabled(), c.TripMode) << c.Name;
        EXPECT_EQ(Par(Family::TBoxPar, 287)->isEnabled(), c.TripPosition) << c.Name;
        // The other kinds of channel 1 follow the same rule as its Kp IN box.
        EXPECT_EQ(Par(Family::TBoxPar, 1)->isEnabled(), c.KpIn1) << c.Name;
        EXPECT_EQ(Par(Family::CmbOpzLim, 1)->isEnabled(), c.KpIn1) << c.Name;
        EXPECT_EQ(Par(Family::CmbInput, 12)->isEnabled(), c.KpIn1) << c.Name;
        EXPECT_EQ(Par(Family::TErrMode, 39)->isEnabled(), c.KpIn1) << c.Name;
        EXPECT_EQ(Par(Family::TErrMode, 47)->isEnabled(), c.KpIn1) << c.Name;
        EXPECT_EQ(Par(Family::CmbErrAck, 47)->isEnabled(), c.KpIn1) << c.Name;
    }
}

// The channel commands, with both channels in the same state.
struct CommandCase {
    const char* Name;
    Panel P;
    Channel Ch;
    bool Calibrate, Position, Mono, ServiceList, StemLists, Description, Clock, Advanced;
};

TEST_F(FormState, ChannelCommandsClockAndAdvancedButton) {
    const Panel L0{0}, L1{1}, L2{2};
    const Panel L0File{0, true}, L1File{1, true};
    const Panel L2HartOldFwService{2, false, General::LinkHart, 100, true};
    // clang-format off
    const std::vector<CommandCase> cases = {
        //                                                 Calib  Pos    Mono   Serv   Stem   Desc   Clock  Adv
        {"not logged in",             L0, Fresh,              false, false, false, false, false, false, false, false},
        {"user",                      L1, Fresh,              true,  false, true,  false, true,  true,  true,  false},
        {"service level",             L2, Fresh,              true,  false, true,  false, true,  true,  true,  true},
        {"in service, calibrated",    L1, InServiceCalibrated,false, false, false, true,  false, true,  true,  false},
        {"manual, calibrated",        L1, ManualCalibrated,   true,  true,  true,  true,  true,  true,  true,  false},
        {"manual, not calibrated",    L1, ManualUncalibrated, true,  false, true,  false, true,  true,  true,  false},
        {"calibrating",               L1, CalibrationRunning, true,  false, true,  false, true,  true,  true,  false},
        {"file mode, in service",     L1File, InServiceCalibrated,
                                                              false, false, true,  true,  false, true,  false, false},
        {"file mode, manual, cal.",   L1File, ManualCalibrated,
                                                              false, false, true,  true,  true,  true,  false, false},
        {"file mode, not logged in",  L0File, ManualCalibrated,
                                                              false, false, false, false, false, false, false, false},
        {"HART, firmware 1.00, serv.",L2HartOldFwService, Fresh,
                                                              true,  false, true,  false, true,  true,  true,  true},
    };
    // clang-format on
    for (const CommandCase& c : cases) {
        Set(c.P, c.Ch, c.Ch);
        DataDef::AggiornaStatoControlli();
        for (int ch = 0; ch < 2; ++ch) {
            const std::string where = std::string(c.Name) + ", channel " + std::to_string(ch + 1);
            const int op = 38 + 134 * ch;
            EXPECT_EQ(Main().CmdCalibration[ch]->isEnabled(), c.Calibrate) << where;
            EXPECT_EQ(Main().CmdCalib4mA[ch]->isEnabled(), c.Calibrate) << where;
            EXPECT_EQ(Main().CmdCalib20mA[ch]->isEnabled(), c.Calibrate) << where;
            EXPECT_EQ(Main().CmdPos[ch]->isEnabled(), c.Position) << where;
            EXPECT_EQ(Main().TPos[ch]->isEnabled(), c.Position) << where;
            EXPECT_EQ(Main().CckTuningMONO[ch]->isEnabled(), c.Mono) << where;
            EXPECT_EQ(Main().CmbStatoServ[op]->isEnabled(), c.ServiceList) << where;
            EXPECT_EQ(Main().Cmb0CtrlSignal[op]->isEnabled(), c.StemLists) << where;
            EXPECT_EQ(Main().Cmb0Position[op]->isEnabled(), c.StemLists) << where;
            EXPECT_EQ(Main().CmdDescChan[ch]->isEnabled(), c.Description) << where;
        }
        EXPECT_EQ(Main().txtDate->isEnabled(), c.Clock) << c.Name;
        EXPECT_EQ(Main().txtTime->isEnabled(), c.Clock) << c.Name;
        EXPECT_EQ(Main().CmdAdvanced->isVisibleTo(&Main()), c.Advanced) << c.Name;
        EXPECT_EQ(Main().CmdAdvanced->isEnabled(), c.Advanced) << c.Name;
    }
}

TEST_F(FormState, CalibrationCaptionsFollowTheRunningBit) {
    EXPECT_EQ(Main().CmdCalibration[0]->text().toStdString(), "Start Calibration  Ch1");
    EXPECT_EQ(Main().CmdCalibration[1]->text().toStdString(), "Start Calibration  Ch2");
    ShowLive(0, 0x0004);
    EXPECT_EQ(Main().CmdCalibration[0]->text().toStdString(), "Stop Calibration  Ch 1");
    EXPECT_EQ(Main().CmdCalibration[1]->text().toStdString(), "Start Calibration  Ch2");
    ShowLive(274, 0x0004);
    EXPECT_EQ(Main().CmdCalibration[1]->text().toStdString(), "Stop Calibration  Ch 2");
    ShowLive(0, 0x0000);
    EXPECT_EQ(Main().CmdCalibration[0]->text().toStdString(), "Start Calibration  Ch1");
}

TEST_F(FormState, SetPointBoxIsEmptiedWhenItEndsUpDisabled) {
    General::PwdLevel = 1;
    ShowPar(38, 2 << 6 | 0x0400); // manual, calibrated
    ASSERT_TRUE(Main().TPos[0]->isEnabled());
    Main().TPos[0]->setText(QStringLiteral("42.5"));
    ShowPar(38, 1 << 6 | 0x0400); // in service
    EXPECT_FALSE(Main().TPos[0]->isEnabled());
    EXPECT_FALSE(Main().CmdPos[0]->isEnabled());
    EXPECT_EQ(Text(Main().TPos[0]), "");
}

TEST_F(FormState, ParametersFromThreeHundredFiftyThreeOnAreNotTouched) {
    Main().TBoxPar[354]->setEnabled(false);
    General::PwdLevel = 2;
    StorePar(172, 0x0400); // channel 2 calibrated: would lock both if they were ruled
    DataDef::AggiornaStatoControlli();
    EXPECT_FALSE(Main().TBoxPar[354]->isEnabled());
    EXPECT_TRUE(Main().TBoxPar[352]->isEnabled()); // kind 10, not ruled: as designed
}

TEST_F(FormState, PredicatesReadTheWordsWhateverTheirValidFlag) {
    StorePar(38, 0x0440, false);
    StorePar(172, 0x0080, false);
    StoreLive(274, 0x0004, false);
    EXPECT_TRUE(DataDef::IsInService(0));
    EXPECT_TRUE(DataDef::IsCalibOK(0));
    EXPECT_FALSE(DataDef::IsManual(0));
    EXPECT_FALSE(DataDef::IsCalibInCorso(0));
    EXPECT_TRUE(DataDef::IsManual(1));
    EXPECT_FALSE(DataDef::IsInService(1));
    EXPECT_FALSE(DataDef::IsCalibOK(1));
    EXPECT_TRUE(DataDef::IsCalibInCorso(1));
    EXPECT_TRUE(DataDef::IsCalibInCorso(7)); // any channel but 0 is channel 2
    StorePar(38, 0x03C0);                    // service state 15: none of the named ones
    EXPECT_FALSE(DataDef::IsInService(0));
    EXPECT_FALSE(DataDef::IsManual(0));
}

// Leaving the parameters-from-file mode: the device's read-back words equal
// the file's, so no watched word changes, yet the device locks must return.
TEST_F(FormState, LeavingFileModeRestoresTheDeviceLocksWhenTheWordsAreUnchanged) {
    General::PwdLevel = 1;
    ShowPar(38, 0x0440); // in service, calibrated
    ASSERT_FALSE(Main().TBoxPar[3]->isEnabled());
    ASSERT_TRUE(Main().txtDate->isEnabled());

    DataDef::ParDaFile = true; // a file with the same operation mode is loaded
    DataDef::AggiornaStatoControlli();
    DataDef::Pars2Form(0, 354);
    ASSERT_TRUE(Main().TBoxPar[3]->isEnabled());
    ASSERT_FALSE(Main().txtDate->isEnabled());

    DataDef::ParDaFile = false; // the mode ends; the next poll shows the same words
    ShowLive(0, 0);
    EXPECT_FALSE(Main().TBoxPar[3]->isEnabled());
    EXPECT_FALSE(Main().CckTuningMONO[0]->isEnabled());
    EXPECT_TRUE(Main().txtDate->isEnabled());
}

// A lower login level locks at once everything the old level opened, and the
// polling alone would lock it too if the caller forgot to run the rules.
TEST_F(FormState, DroppingTheLoginLevelLocksEverythingItOpened) {
    Set({2}, ManualCalibrated, ManualCalibrated);
    DataDef::AggiornaStatoControlli();
    Main().TPos[1]->setText(QStringLiteral("10"));
    ASSERT_TRUE(Main().CmdAdvanced->isEnabled());
    ASSERT_TRUE(Main().TBoxPar[3]->isEnabled());

    const auto lockedAtLevel0 = [&] {
        for (int a : Main().TBoxPar.Indices()) {
            const bool needsLogin = a < 353 && DataDef::ParDefs[static_cast<std::size_t>(a)].AccessLevel > 0;
            EXPECT_FALSE(needsLogin && Main().TBoxPar[a]->isEnabled()) << a;
        }
        for (const ControlArrayBase* family : std::initializer_list<const ControlArrayBase*>{
                 &Main().CmdCalibration, &Main().CmdCalib4mA, &Main().CmdCalib20mA, &Main().CmdPos,
                 &Main().TPos, &Main().CckTuningMONO, &Main().CmdDescChan, &Main().CmbStatoServ,
                 &Main().Cmb0CtrlSignal, &Main().Cmb0Position, &Main().CmbOpzLim, &Main().CmbInput,
                 &Main().CmbOpzAnalogOut, &Main().CmbErrAck, &Main().CmbTripOnStatus, &Main().TErrMode,
                 &Main().TTripErrMode})
            for (int i : family->Indices())
                EXPECT_FALSE(family->Widget(i)->isEnabled()) << family->Name() << " " << i;
        EXPECT_FALSE(Main().CmdAdvanced->isEnabled());
        EXPECT_FALSE(Main().CmdAdvanced->isVisibleTo(&Main()));
        EXPECT_FALSE(Main().txtDate->isEnabled());
        EXPECT_EQ(Text(Main().TPos[1]), "");
    };

    General::PwdLevel = 0; // the login window's Abort
    DataDef::AggiornaStatoControlli();
    lockedAtLevel0();

    General::PwdLevel = 2;
    DataDef::AggiornaStatoControlli();
    General::PwdLevel = 0;
    ShowLive(274, 0); // the next status word of the polling
    lockedAtLevel0();
}

TEST_F(FormState, TheRulesRunAgainOnlyWhenAnInputChanged) {
    General::PwdLevel = 1;
    DataDef::AggiornaStatoControlli();
    Main().TBoxPar[3]->setEnabled(false); // marks whether the rules ran
    ShowLive(0, 0);
    ShowPar(38, 0);
    EXPECT_FALSE(Main().TBoxPar[3]->isEnabled());
    General::ModCom = General::LinkHart; // a new link
    ShowLive(0, 0);
    EXPECT_TRUE(Main().TBoxPar[3]->isEnabled());

    Main().TBoxPar[3]->setEnabled(false);
    ShowLive(572, 101); // a new firmware version
    EXPECT_TRUE(Main().TBoxPar[3]->isEnabled());
}

TEST_F(FormState, RunningTheRulesTwiceChangesNothing) {
    Set({1}, ManualCalibrated, InService);
    DataDef::AggiornaStatoControlli();
    const QPixmap first = Main().grab();
    std::vector<bool> enabled;
    for (int a : Main().TBoxPar.Indices())
        enabled.push_back(Main().TBoxPar[a]->isEnabled());
    DataDef::AggiornaStatoControlli();
    std::vector<bool> again;
    for (int a : Main().TBoxPar.Indices())
        again.push_back(Main().TBoxPar[a]->isEnabled());
    EXPECT_EQ(enabled, again);
    EXPECT_EQ(first.toImage(), Main().grab().toImage());
}

// MONO ticked: the OUT boxes lock and take the IN values; unticked: they
// unlock and nothing is written. In the file mode the copy stays in the image.
TEST_F(FormState, MonoBoxLocksTheOutTuningAndCopiesTheInValues) {
    General::PwdLevel = 1;
    DataDef::ParDaFile = true;
    for (auto [a, v] : {std::pair{3, 123}, {4, 1}, {5, 65496}, {6, 2}, {7, 9}, {8, 3}, {9, 50}})
        StorePar(a, v);
    DataDef::AggiornaStatoControlli();

    Main().CckTuningMONO[0]->click();
    EXPECT_FALSE(Main().TBoxPar[4]->isEnabled());
    EXPECT_FALSE(Main().TBoxPar[6]->isEnabled());
    EXPECT_FALSE(Main().TBoxPar[8]->isEnabled());
    EXPECT_TRUE(Main().TBoxPar[3]->isEnabled());
    EXPECT_EQ(General::WordToInt(DataDef::ParDefs[4].Value), 123);
    EXPECT_EQ(General::WordToInt(DataDef::ParDefs[6].Value), -40);
    EXPECT_EQ(General::WordToInt(DataDef::ParDefs[8].Value), 9);
    EXPECT_EQ(Text(Main().TBoxPar[4]), "12.3"); // shown again after the copy
    EXPECT_EQ(DataDef::ParDefs[138].Value, 0);  // the other channel is not copied

    StorePar(4, 77);
    Main().CckTuningMONO[0]->click();
    EXPECT_TRUE(Main().TBoxPar[4]->isEnabled());
    EXPECT_EQ(DataDef::ParDefs[4].Value, 77);
}

// In the file mode nothing answers the copy on either link: the OUT boxes
// show what the file will be saved with, not the values before the copy.
TEST_F(FormState, MonoCopyInFileModeIsShownOnEitherLink) {
    for (const int16_t link : {General::LinkRS232, General::LinkHart}) {
        General::ModCom = link;
        General::PwdLevel = 1;
        DataDef::ParDaFile = true;
        Binding::SetChecked(Main().CckTuningMONO[0], false);
        for (auto [a, v] : {std::pair{3, 123}, {4, 1}, {5, 300}, {6, 2}})
            ShowPar(a, v);
        DataDef::AggiornaStatoControlli();
        ASSERT_EQ(Text(Main().TBoxPar[4]), "0.1");

        Main().CckTuningMONO[0]->click();
        EXPECT_EQ(Text(Main().TBoxPar[4]), "12.3") << "link " << link;
        EXPECT_EQ(Text(Main().TBoxPar[6]), "30.0") << "link " << link;
    }
}

// The copy on the device skipping a channel in service: FormStateOnSim.
TEST_F(FormState, MonoCopyInFileModeSkipsWhatTheLevelForbidsButNotTheServiceState) {
    DataDef::ParDaFile = true;
    StorePar(3, 123);
    StorePar(4, 1);
    StorePar(38, 1 << 6 | 0x0400); // in service, calibrated
    Binding::SetChecked(Main().CckTuningMONO[0], true);
    General::PwdLevel = 0; // below the tuning's access level
    DataDef::CopiaTuningMono(0);
    EXPECT_EQ(DataDef::ParDefs[4].Value, 1);

    General::PwdLevel = 1; // the MONO box is open to this level in the file mode
    DataDef::AggiornaStatoControlli();
    ASSERT_TRUE(Main().CckTuningMONO[0]->isEnabled());
    DataDef::CopiaTuningMono(0);
    EXPECT_EQ(DataDef::ParDefs[4].Value, 123);
}

// A file that does not hold an IN word gives the copy nothing to copy: its
// partner keeps the file's value, and the others are copied.
TEST_F(FormState, MonoCopyLeavesThePartnerOfAWordNeverReadAsItWas) {
    General::PwdLevel = 1;
    DataDef::ParDaFile = true;
    StorePar(3, 123, false);
    StorePar(4, 1);
    StorePar(5, 300);
    StorePar(6, 2);
    Binding::SetChecked(Main().CckTuningMONO[0], true);
    DataDef::CopiaTuningMono(0);
    EXPECT_EQ(DataDef::ParDefs[4].Value, 1);
    EXPECT_EQ(DataDef::ParDefs[6].Value, 300);
}

} // namespace
