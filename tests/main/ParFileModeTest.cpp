/*
 * Tests entering and leaving the parameter-file mode and the warning banner, first on a bare
 * window and then on a panel connected to the kv7sim simulator. Each test sets the global DataDef
 * tables, calls ImpostaModoFile or EsciModoFile directly or goes through a load, a save or the
 * Download button, and then checks the Valid flags, the widgets and the comm timer. While the mode
 * is on, edits, reads and commands stay in the image and nothing is sent. Download leaves the
 * mode, and the full read that follows brings back the device's values. The report's placeholders
 * are compared with the screen texts before and after a load.
 */
#include "EditingTestSupport.h"
#include "ParFileTestSupport.h"

#include "DeviceWords.h"
#include "FormState.h"
#include "ParFileMode.h"
#include "ParReport.h"

namespace {

// Every device word valid, as a full read leaves the image.
void ValidEverywhere() {
    // The loops run over every record, spare ones past LastParAddr and LastVarAddr included, so
    // the tests below can show that entering the mode leaves those spare records valid.
    for (VarDef& r : DataDef::ParDefs)
        r.Valid = true;
    for (VarDef& r : DataDef::VarDefs)
        r.Valid = true;
    for (VarDef& r : DataDef::DiagDefs)
        r.Valid = true;
}

using ParFileMode = FilesWindowTest;

// ImpostaModoFile clears Valid only for addresses 0..LastParAddr and 0..LastVarAddr and leaves
// DiagDefs alone; ParDaFile is set at the same time.
TEST_F(ParFileMode, EnteringForgetsEveryParameterAndLiveWordButNotTheDiagnosticWords) {
    ValidEverywhere();
    DataDef::ImpostaModoFile();
    EXPECT_TRUE(DataDef::ParDaFile);
    for (int a = 0; a <= DataDef::LastParAddr; ++a)
        EXPECT_FALSE(DataDef::ParDefs[a].Valid) << a;
    for (int a = 0; a <= DataDef::LastVarAddr; ++a)
        EXPECT_FALSE(DataDef::VarDefs[a].Valid) << a;
    EXPECT_TRUE(DataDef::ParDefs[DataDef::LastParAddr + 1].Valid) << "the spare records are not device words";
    EXPECT_TRUE(DataDef::VarDefs[DataDef::LastVarAddr + 1].Valid);
    for (const VarDef& r : DataDef::DiagDefs)
        EXPECT_TRUE(r.Valid);
}

// ParDaFile starts false here, so EsciModoFile has nothing to leave: the banner, its text, the
// validity flags and the stopped timer must all survive.
TEST_F(ParFileMode, LeavingWhileOffChangesNothing) {
    ValidEverywhere();
    W().SetWarningMessage(true, "HART device reset");
    HartViews::Get().SetCommTimerEnabled(false);
    DataDef::EsciModoFile();
    EXPECT_FALSE(DataDef::ParDaFile);
    EXPECT_TRUE(W().LbWarning->isVisibleTo(&W()));
    EXPECT_EQ(W().LbWarning->text(), "HART device reset");
    EXPECT_TRUE(DataDef::ParDefs[9].Valid);
    EXPECT_TRUE(DataDef::VarDefs[4].Valid);
    EXPECT_FALSE(HartViews::Get().CommTimerEnabled());
}

// Loading the fixture enters the mode. VarDefs[4] is set valid afterwards to show that leaving
// forgets the live words as well as the file's parameters.
TEST_F(ParFileMode, LeavingHidesTheFileVersionAndTheBannerForgetsTheWordsAndRestartsTheTimer) {
    ASSERT_TRUE(W().CaricaParametriKV7(Fixture("known_image.kv7")));
    W().SetWarningMessage(true, "Press  DownLoad to go  On Line ");
    HartViews::Get().SetCommTimerEnabled(false);
    DataDef::VarDefs[4].Valid = true;
    DataDef::EsciModoFile();
    frmAbout& about = frmAbout::instance();
    EXPECT_FALSE(about.txtRCVersionFile->isVisibleTo(&about));
    EXPECT_FALSE(W().LbWarning->isVisibleTo(&W()));
    EXPECT_FALSE(W().PictureWarning->isVisibleTo(&W()));
    // Leaving empties the label's text, whereas SetWarningMessage(false, ...) only hides it and
    // keeps the text, as the banner test below shows.
    EXPECT_EQ(W().LbWarning->text(), "");
    EXPECT_FALSE(DataDef::ParDefs[1].Valid) << "the file's values are not the device's";
    EXPECT_FALSE(DataDef::VarDefs[4].Valid);
    EXPECT_FALSE(DataDef::ParDaFile);
    EXPECT_TRUE(HartViews::Get().CommTimerEnabled());
}

// Edits go to the device again as soon as the mode ends: so do its locks.
TEST_F(ParFileMode, LeavingLocksAtOnceWhatTheDevicesStateLocks) {
    // This level gives edit rights, so the box is enabled in file mode as asserted. The later
    // disabled state therefore comes from the device's state alone.
    General::PwdLevel = 2;
    ASSERT_TRUE(W().CaricaParametriKV7(Fixture("known_image.kv7")));
    // Kp IN of a channel in service: locked on line only.
    ASSERT_TRUE(DataDef::IsInService(0));
    // Parameter 3 may not be edited in service and channel 0 is in service in the image, so on
    // line its box must be locked.
    ASSERT_FALSE(DataDef::ParDefs[3].EditInService);
    ASSERT_TRUE(W().TBoxPar[3]->isEnabled()) << "a file's parameters whatever the device's state";
    // The lock has to apply as EsciModoFile returns, without waiting for a redisplay.
    DataDef::EsciModoFile();
    EXPECT_FALSE(W().TBoxPar[3]->isEnabled());
}

TEST_F(ParFileMode, TheBannerShowsOrHidesLabelAndPictureTogether) {
    W().SetWarningMessage(true, "shown");
    EXPECT_TRUE(W().LbWarning->isVisibleTo(&W()));
    EXPECT_TRUE(W().PictureWarning->isVisibleTo(&W()));
    EXPECT_EQ(W().LbWarning->text(), "shown");
    W().SetWarningMessage(false, "x");
    EXPECT_FALSE(W().LbWarning->isVisibleTo(&W()));
    EXPECT_FALSE(W().PictureWarning->isVisibleTo(&W()));
    EXPECT_EQ(W().LbWarning->text(), "x");
}

// The panel started on kv7sim over Modbus, its parameters read.
class ParFileModeOnSim : public EditingPanel {};

TEST_F(ParFileModeOnSim, ALoadedFileKeepsThePanelOffLineUntilDownload) {
    // The device's image is saved before the simulator's word 9 changes, so the file and the
    // device disagree on that word.
    ASSERT_TRUE(W().SalvaParametriKV7(Path("device.kv7")));
    Give("par", 9, 123); // the device moves on; the file keeps what it had

    ASSERT_TRUE(W().CaricaParametriKV7(Path("device.kv7")));
    // One comm tick in file mode puts "Off Line Mode" in the live labels, clears label 5 and stops
    // the timer.
    W().TimerComDSP_Timer();
    EXPECT_EQ(W().LbVar[4]->text(), "Off Line Mode");
    EXPECT_EQ(W().LbVar[278]->text(), "Off Line Mode");
    EXPECT_EQ(W().LbVar[5]->text(), "");
    EXPECT_TRUE(W().LbWarning->isVisibleTo(&W()));
    EXPECT_EQ(W().LbWarning->text(), "Press  DownLoad to go  On Line ");
    EXPECT_FALSE(W().TimerComDSP->isActive()) << "the tick stops itself off line";

    // Edits, read-backs and commands off line stay in the image.
    const int32_t fileValue = DataDef::ParDefs[9].Value;
    EXPECT_NE(fileValue, 123);
    // Off line, WriteWordPar returns false yet stores 77 in the image, and ReadBlock returns true
    // without any traffic.
    EXPECT_FALSE(DataDef::WriteWordPar(9, 77));
    EXPECT_TRUE(DataDef::ReadBlock(DataDef::AreaPar, 0, 20));
    W().CmdAck[0]->click();
    EXPECT_EQ(Sent(), Strings{}) << "nothing reaches the device off line";
    EXPECT_EQ(DataDef::ParDefs[9].Value, 77);
    EXPECT_EQ(Device("par", 9), 123);
    ASSERT_TRUE(W().SalvaParametriKV7(Path("edited.kv7")));
    // The save writes the edited value with the record's name after the semicolon.
    EXPECT_TRUE(ReadBytes(Path("edited.kv7")).contains("\r\n9 77   ;Dead Band\r\n"));

    // The click leaves the mode at once: parameters are forgotten and the timer restarts. The full
    // read itself runs over the ticks that follow.
    W().CmdDownload->click();
    EXPECT_FALSE(DataDef::ParDaFile);
    EXPECT_FALSE(W().LbWarning->isVisibleTo(&W()));
    frmAbout& about = frmAbout::instance();
    EXPECT_FALSE(about.txtRCVersionFile->isVisibleTo(&about));
    EXPECT_TRUE(W().TimerComDSP->isActive());
    EXPECT_FALSE(DataDef::ParDefs[9].Valid);
    // At most 20 ticks, so a download that never ends fails the test instead of hanging it.
    for (int tick = 0; tick < 20 && DataDef::DownloadInCorso; ++tick)
        W().TimerComDSP_Timer();
    EXPECT_FALSE(DataDef::DownloadInCorso);
    EXPECT_FALSE(Sent().empty()) << "on line again";
    EXPECT_TRUE(DataDef::ParDefs[9].Valid);
    EXPECT_EQ(DataDef::ParDefs[9].Value, 123) << "the device's value is back";
}

// While a full read runs the Download button is disabled. Loading a file enables it again so the
// mode can still be left.
TEST_F(ParFileModeOnSim, AFileLoadedWhileTheFullReadRunsCanStillBeLeftByTheButton) {
    ASSERT_TRUE(W().SalvaParametriKV7(Path("device.kv7")));
    W().CmdDownload->click();
    ASSERT_TRUE(DataDef::DownloadInCorso);
    ASSERT_FALSE(W().CmdDownload->isEnabled());
    ASSERT_TRUE(W().CaricaParametriKV7(Path("device.kv7")));
    EXPECT_TRUE(W().CmdDownload->isEnabled());
    W().CmdDownload->click();
    EXPECT_FALSE(DataDef::ParDaFile);
}

// The report prints the device's clock, identifier, firmware and temperature
// as the screen shows them: on line, and after File > Load, which forgets
// them (a file holds none of them), so that the screen no longer shows the
// device's beside the file's parameters.
TEST_F(ParFileModeOnSim, TheReportAndTheScreenAgreeOnTheDevicesOwnWordsAfterALoad) {
    using namespace DataDef::Live;
    // A block of 35 words ends inside the identifier: its last word comes apart.
    ASSERT_TRUE(DataDef::ReadBlock(DataDef::AreaLive, Temperature, UniqueId + UniqueIdWords - Temperature));
    frmAbout& about = frmAbout::instance();
    // The four screen texts, in the order of the placeholders below: date and time, identifier,
    // firmware and temperature.
    const auto screen = [&] {
        return std::vector<std::string>{
            W().txtDate->text().toStdString() + " " + W().txtTime->text().toStdString(),
            about.TUniqueID->text().toStdString(), about.LbVar[Firmware]->text().toStdString(),
            W().LbVar[Temperature]->text().toStdString()};
    };
    const auto report = [] {
        std::vector<std::string> texts;
        for (const char* placeholder : {"%p50100|", "%p50200|", "%p50300|", "%p50400|"}) {
            texts.push_back(ParReport::Fill(placeholder));
            texts.back().pop_back(); // the character after the placeholder
        }
        return texts;
    };
    const std::vector<std::string> online = screen();
    // The firmware shown for the simulator, which the report must print the same way.
    EXPECT_EQ(online[2], "2.16");
    EXPECT_EQ(report(), online);

    ASSERT_TRUE(W().SalvaParametriKV7(Path("device.kv7")));
    // Loading through the menu, with the file dialog answered, takes the user's path rather than
    // calling CaricaParametriKV7 directly.
    AnswerModals([&] { W().MnuLoad->trigger(); }, {::Choose(Path("device.kv7"))});
    ASSERT_TRUE(DataDef::ParDaFile);
    // An empty date and an empty time joined by one blank give " ".
    EXPECT_EQ(screen(), (std::vector<std::string>{" ", "", "", ""}));
    EXPECT_EQ(report(), std::vector<std::string>(4, std::string(ParReport::NotRead)));
}

} // namespace
