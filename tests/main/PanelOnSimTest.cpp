// The started panel against kv7sim: the communication timer polls, shows the
// live words and reads the parameters, notices a lost link and recovers, and
// stands still in the parameters-from-file mode. What went on the wire is read
// from the simulator's request log.
#include "StartupTestSupport.h"

#include "LinkGuard.h"
#include "ParFileMode.h"
#include "ParFileTestSupport.h"
#include "PendingClicks.h"
#include "SlowGraph.h"
#include "frmLogin.h"

#include <QFile>
#include <QTest>
#include <QTimer>

#include <algorithm>

namespace {

// Words the tests give the simulated device before the panel starts.
void SeedLiveWords(SimProcess& sim) {
    SimSet(sim, "set live 1 16250");   // input 16.25 mA
    SimSet(sim, "set live 4 10");      // channel 1: "Position Excess Error"
    SimSet(sim, "set live 279 12");    // channel 2, last error: "Probe Error"
    SimSet(sim, "set live 548 386");   // 38.6 degrees, shown in whole degrees
    SimSet(sim, "set live 572 215");   // firmware 2.15
    SimSet(sim, "set live 570 44654"); // 2024-03-05 10:20:30, low word
    SimSet(sim, "set live 571 11641"); // high word
    SimSet(sim, "set live 580 0x1234");
    SimSet(sim, "set live 581 0xABCD");
    SimSet(sim, "set live 582 0x0001");
    SimSet(sim, "set live 583 0xFFFF");
    SimSet(sim, "set par 3 37"); // Kp IN channel 1: 3.7
}

// What the panel shows of those words.
void ExpectSeededWordsShown(frmMain& w) {
    EXPECT_EQ(w.LbVar[1]->text(), "16.25");
    EXPECT_EQ(w.LbVar[4]->text(), "Position Excess Error");
    EXPECT_EQ(w.LbVar[279]->text(), "Probe Error");
    EXPECT_EQ(w.LbVar[548]->text(), "39.0");
    EXPECT_EQ(frmAbout::instance().LbVar[572]->text(), "2.15");
    EXPECT_EQ(w.txtDate->text(), "03/05/2024");
    EXPECT_TRUE(w.txtTime->text().startsWith("10:2")) << w.txtTime->text().toStdString();
}

class ModbusPanel : public StartedPanel {
protected:
    void SetUp() override {
        StartedPanel::SetUp();
        SeedLiveWords(sim);
        // The panel is the only peer on the line.
        sim.closePort();
        ASSERT_TRUE(W().Start("0 " + sim.port()));
        ASSERT_TRUE(ModBusMng::Connesso);
        SlowGraph::AttivaSlowGraph(); // as the main window's first activation does
    }
    // Ticks until the full read has ended and then one whole cycle of the cyclic read.
    void ReadEverything() {
        ASSERT_TRUE(TickUntil([] { return ParametersRead(); }, 40));
        Ticks(10); // twice round the cycle: words of one step show with those of the next
    }
    SimProcess sim;
};

class HartPanel : public StartedPanel {
protected:
    HartPanel() = default;
    explicit HartPanel(const std::vector<std::string>& simArgs) : sim(simArgs) {}
    void SetUp() override {
        StartedPanel::SetUp();
        SeedLiveWords(sim);
        // The panel is the only peer on the line.
        sim.closePort();
        ASSERT_TRUE(W().Start("1 " + sim.port()));
        SlowGraph::AttivaSlowGraph(); // as the main window's first activation does
    }
    SimProcess sim{{"--hart"}};
};

const std::string SimLongAddress = "l268D013039";

// The samples the slow trend holds.
int32_t SlowSamples() {
    return SlowGraph::gSlowGraph().NumPunti();
}

} // namespace

TEST_F(ModbusPanel, FirstTickPollsThenTheFullReadRunsBlockByBlockAndTheCyclicReadResumes) {
    EXPECT_EQ(W().TimerComDSP->interval(), 250);
    W().TimerComDSP_Timer();
    EXPECT_EQ(Requests(sim, 3), (std::vector<std::string>{"1 4 0 27 ok", "1 3 38 1 ok", "1 3 172 1 ok"}));
    // The link has just opened: the full read starts, one block every 10 ms.
    EXPECT_TRUE(DataDef::DownloadInCorso);
    EXPECT_EQ(W().TimerComDSP->interval(), 10);
    EXPECT_TRUE(W().TimerComDSP->isActive());

    ASSERT_TRUE(TickUntil([] { return ParametersRead(); }, 40));
    EXPECT_TRUE(W().CmdDownload->isEnabled());
    const size_t afterRead = Requests(sim).size();
    W().TimerComDSP_Timer();
    EXPECT_EQ(W().TimerComDSP->interval(), 250);
    // The cyclic read goes on with its next step, each followed by the operation modes.
    const std::vector<std::string> next = Requests(sim, afterRead + 3);
    EXPECT_EQ(std::vector<std::string>(next.begin() + afterRead, next.end()),
              (std::vector<std::string>{"1 4 274 28 ok", "1 3 38 1 ok", "1 3 172 1 ok"}));
    // Every parameter block was read once.
    const std::vector<std::string> all = Requests(sim);
    EXPECT_EQ(
        std::count_if(all.begin(), all.end(), [](const std::string& r) { return r.rfind("1 3 0 ", 0) == 0; }),
        1);
}

TEST_F(ModbusPanel, ShowsTheLiveWordsAndTheParametersAfterTheFullRead) {
    ReadEverything();
    ExpectSeededWordsShown(W());
    EXPECT_EQ(frmAbout::instance().TUniqueID->text(), "1234ABCD0001FFFF");
    EXPECT_EQ(ParText(3), "3.7");
    // In service the requested position follows the input: 16.25 mA is 76.5625 %.
    EXPECT_EQ(LiveCaption(2), "76.56");
    EXPECT_EQ(W().LbErr->text(), "0");
    EXPECT_GT(W().LBCounter->text().toInt(), 10);
}

TEST_F(ModbusPanel, RealTimerReadsTheParametersAndSettlesOnTheCyclicInterval) {
    EXPECT_TRUE(QTest::qWaitFor([] { return ParametersRead(); }, 10000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return W().TimerComDSP->interval() == 250; }, 2000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return W().LbVar[548]->text() == "39.0"; }, 3000));
    EXPECT_EQ(ParText(3), "3.7");
    EXPECT_TRUE(W().TimerComDSP->isActive());
}

TEST_F(ModbusPanel, LostLinkShowsAfterTheNinthFailedTickAndTheRestartedDeviceIsReadAgain) {
    ReadEverything();
    SimSet(sim, "set live 278 0"); // channel 2 shows "No Errors" before the loss
    Ticks(5);
    const int32_t samples = SlowSamples();
    EXPECT_GT(samples, 0);
    const std::string dir = sim.dir();
    sim.stop();

    ExpectLostAtTheNinthFailure(250, 2000);
    EXPECT_GE(W().LbErr->text().toInt(), 9);
    Ticks(3);
    EXPECT_EQ(W().TimerComDSP->interval(), 2000);
    EXPECT_EQ(SlowSamples(), samples); // no cycle came in: a gap, not the last values again

    // The same device comes back on the same port.
    SimProcess again({}, dir);
    again.closePort();
    SimSet(again, "set live 4 0");
    SimSet(again, "set par 3 42");
    W().TimerComDSP_Timer();
    EXPECT_TRUE(DataDef::DownloadInCorso);
    EXPECT_EQ(W().TimerComDSP->interval(), 10);
    ASSERT_TRUE(TickUntil([] { return ParametersRead(); }, 40));
    Ticks(5);
    EXPECT_EQ(ParText(3), "4.2");
    EXPECT_EQ(LiveCaption(4), "No Errors");
    EXPECT_EQ(W().TimerComDSP->interval(), 250);
    Ticks(5); // a whole cycle after the full read
    EXPECT_GT(SlowSamples(), samples);
    const std::vector<std::string> reads = Requests(again);
    EXPECT_NE(std::find(reads.begin(), reads.end(), "1 3 0 30 ok"), reads.end());
}

// A new channel layout asks for the parameters again: the next good tick
// starts the full read.
TEST_F(ModbusPanel, ReloadRequestStartsTheFullReadAtTheNextGoodTick) {
    ReadEverything();
    DataDef::ReloadParRequest = true;
    W().TimerComDSP_Timer();
    EXPECT_FALSE(DataDef::ReloadParRequest);
    EXPECT_TRUE(DataDef::DownloadInCorso);
    EXPECT_EQ(W().TimerComDSP->interval(), 10);
    ASSERT_TRUE(TickUntil([] { return ParametersRead(); }, 40));
}

TEST_F(ModbusPanel, SingleChannelDeviceShowsTheLostLinkOnChannelOneOnly) {
    ReadEverything();
    SimSet(sim, "preset single");
    Ticks(5);
    ASSERT_TRUE(DataDef::ModoMono);
    W().LbVar[278]->setText("untouched");
    sim.stop();
    Ticks(9);
    EXPECT_EQ(LiveCaption(4), "Communication Lost");
    EXPECT_EQ(LiveCaption(278), "untouched");
}

TEST_F(ModbusPanel, DeviceWarningOpensTheWarningWindowWhoseOkAcknowledgesOnTheChannelCommandWord) {
    ReadEverything();
    SimSet(sim, "warn ch2 2");
    FrmWarMsg& warning = FrmWarMsg::instance();
    ASSERT_TRUE(TickUntil([&] { return warning.isVisible(); }, 5));
    EXPECT_EQ(warning.LbWarMsg->text(), "Calibration 20mA out of Range");
    const size_t before = Requests(sim).size();
    warning.CmdOK->click();
    EXPECT_FALSE(warning.isVisible());
    const std::vector<std::string> after = Requests(sim, before + 1);
    EXPECT_EQ(after[before], "1 6 199 14 ok");
    // The device has cleared its warning: polling does not bring the window back.
    Ticks(5);
    EXPECT_FALSE(warning.isVisible());
}

TEST_F(ModbusPanel, StartedCalibrationChangesTheFormStateAtTheTickThatSeesIt) {
    SimSet(sim, "set par 38 1024"); // out of service: the device calibrates only then
    ReadEverything();
    ASSERT_EQ(W().CmdCalibration[0]->text(), "Start Calibration  Ch1");
    const size_t before = Requests(sim).size();
    W().StartCalibration(0);
    const std::vector<std::string> sent = Requests(sim, before + 2);
    EXPECT_EQ(std::vector<std::string>(sent.begin() + before, sent.begin() + before + 2),
              (std::vector<std::string>{"1 6 65 9 ok", "1 4 15 1 ok"}));
    ASSERT_TRUE(TickUntil([&] { return W().CmdCalibration[0]->text() == "Stop Calibration  Ch 1"; }, 5));
}

TEST_F(ModbusPanel, FileModeStopsTheTickOffLineUntilTheDownloadEndsIt) {
    ReadEverything();
    DataDef::ImpostaModoFile();
    const size_t before = Requests(sim).size();
    W().TimerComDSP_Timer();
    EXPECT_EQ(LiveCaption(4), "Off Line Mode");
    EXPECT_EQ(LiveCaption(278), "Off Line Mode");
    EXPECT_EQ(LiveCaption(5), "");
    EXPECT_EQ(LiveCaption(279), "");
    EXPECT_TRUE(W().LbWarning->isVisible());
    EXPECT_EQ(W().LbWarning->text(), "Press  DownLoad to go  On Line ");
    EXPECT_FALSE(W().TimerComDSP->isActive());
    EXPECT_EQ(Requests(sim).size(), before);

    // "Download": the mode ends, the timer runs again and the full read starts.
    W().CmdDownload->click();
    EXPECT_FALSE(DataDef::ParDaFile);
    EXPECT_FALSE(W().LbWarning->isVisible());
    EXPECT_TRUE(W().TimerComDSP->isActive());
    EXPECT_FALSE(W().CmdDownload->isEnabled());
    ASSERT_TRUE(TickUntil([] { return ParametersRead(); }, 40));
    EXPECT_EQ(ParText(3), "3.7");
    // The tick that ended the read gave the button back.
    EXPECT_TRUE(W().CmdDownload->isEnabled());
}

// A file loaded from the window events that the first tick lets run (the
// click waited behind the tick's exchange) stays shown: the read that the
// opened link starts would end the mode and read the device over the file.
TEST_F(ModbusPanel, FileLoadedInTheWindowEventsOfTheFirstTickIsNotReadOver) {
    const QString file = Fixture("known_image.kv7");
    bool loaded = false;
    QTimer::singleShot(0, [&] { loaded = W().CaricaParametriKV7(file); });
    W().TimerComDSP_Timer();
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(DataDef::ParDaFile);
    EXPECT_FALSE(DataDef::DownloadInCorso);
    EXPECT_EQ(DataDef::ParDefs[1].Value, 2148);
    const size_t before = Requests(sim).size();
    W().TimerComDSP_Timer();
    EXPECT_EQ(LiveCaption(4), "Off Line Mode");
    EXPECT_FALSE(W().TimerComDSP->isActive());
    EXPECT_EQ(Requests(sim).size(), before);
    EXPECT_EQ(DataDef::ParDefs[1].Value, 2148);
}

TEST_F(ModbusPanel, AckResetsTheLinkCounters) {
    ReadEverything();
    sim.stop();
    W().TimerComDSP_Timer();
    ASSERT_NE(W().LbError->text(), "");
    W().Command1->click();
    EXPECT_EQ(W().LBCounter->text(), "0");
    EXPECT_EQ(W().LbErr->text(), "0");
    EXPECT_EQ(W().LbError->text(), "");
}

TEST_F(HartPanel, GroupsRotateSixFirstThenFiveToOneAndTheLiveWordsShow) {
    EXPECT_EQ(W().TimerComDSP->interval(), 250);
    W().TimerComDSP_Timer();
    EXPECT_EQ(Requests(sim, 6), (std::vector<std::string>{
                                    "s0 0 - - ok", SimLongAddress + " 153 0 10 ok",
                                    SimLongAddress + " 153 274 10 ok", SimLongAddress + " 151 322 10 ok",
                                    SimLongAddress + " 151 332 10 ok", SimLongAddress + " 151 342 10 ok"}));
    EXPECT_EQ(W().TimerComDSP->interval(), 2500);
    EXPECT_EQ(W().LBCounter->text(), "6");
    EXPECT_EQ(W().txtLongAddress->text(), "268D013039");
    EXPECT_EQ(SlowSamples(), 1); // each good refresh is a sample of the slow trend

    std::vector<std::string> groups;
    for (int i = 0; i < 6; ++i) {
        W().TimerComDSP_Timer();
        groups.push_back(W().LBCounter->text().toStdString());
    }
    EXPECT_EQ(groups, (std::vector<std::string>{"5", "4", "3", "2", "1", "5"}));
    EXPECT_EQ(SlowSamples(), 7);
    EXPECT_EQ(W().TimerComDSP->interval(), 2500);
    ExpectSeededWordsShown(W());
    EXPECT_TRUE(prompter.boxes.empty());
}

TEST_F(HartPanel, DownloadShowsTheParameters) {
    Ticks(2);
    W().CmdDownload->click();
    EXPECT_EQ(ParText(3), "3.7");
    EXPECT_TRUE(W().TimerComDSP->isActive());
}

TEST_F(HartPanel, LostLinkShowsAfterTheNinthFailedTickAndRecovers) {
    Ticks(2);
    const std::string dir = sim.dir();
    sim.stop();
    ExpectLostAtTheNinthFailure(2500, 5000);
    EXPECT_EQ(SlowSamples(), 2); // the failed refreshes gave none: a gap, not the last values again
    // The failed refresh and the port that cannot be reopened are told.
    EXPECT_FALSE(prompter.boxes.empty());
    // A port lost while running never ends the program, however often the window is activated.
    ASSERT_LT(General::HartPacket->GetPortHandle(), 0);
    W().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
    EXPECT_TRUE(W().isVisible());
    EXPECT_TRUE(QFile::exists(LockPath()));

    SimProcess again({"--hart"}, dir);
    again.closePort();
    SimSet(again, "set live 4 0");
    ASSERT_TRUE(TickUntil([&] { return W().TimerComDSP->interval() == 2500; }, 3));
    Ticks(4); // a group that reads the status blocks again
    EXPECT_EQ(LiveCaption(4), "No Errors");
    EXPECT_GT(SlowSamples(), 2);
}

// The group refresh keeps the words coming: a reload request is only cleared.
TEST_F(HartPanel, ReloadRequestIsOnlyCleared) {
    Ticks(2);
    DataDef::ReloadParRequest = true;
    const size_t before = Requests(sim).size();
    W().TimerComDSP_Timer();
    EXPECT_FALSE(DataDef::ReloadParRequest);
    EXPECT_EQ(W().LBCounter->text(), "4");
    // The status blocks and group 4, no parameter read.
    const std::vector<std::string> sent = Requests(sim, before + 4);
    EXPECT_EQ(std::vector<std::string>(sent.begin() + before, sent.end()),
              (std::vector<std::string>{SimLongAddress + " 153 0 10 ok", SimLongAddress + " 153 274 10 ok",
                                        SimLongAddress + " 153 10 8 ok", SimLongAddress + " 153 284 8 ok"}));
    EXPECT_EQ(W().TimerComDSP->interval(), 2500);
}

TEST_F(HartPanel, RefreshButtonReadsTheStatusBlocksOnly) {
    W().TimerComDSP_Timer();
    const size_t before = Requests(sim).size();
    W().CmdRefreshHART->click();
    const std::vector<std::string> sent = Requests(sim, before + 2);
    EXPECT_EQ(std::vector<std::string>(sent.begin() + before, sent.end()),
              (std::vector<std::string>{SimLongAddress + " 153 0 10 ok", SimLongAddress + " 153 274 10 ok"}));
    EXPECT_EQ(W().LBCounter->text(), "6");
}

// The requests of the device from index from on.
std::vector<std::string> From(const std::vector<std::string>& requests, size_t from) {
    return std::vector<std::string>(requests.begin() + static_cast<std::ptrdiff_t>(from), requests.end());
}

// Clicks the control once the tick's exchange has begun and lets window events
// run (the first of them runs inside the tick); true when it was clicked there.
void ClickDuringTheTick(frmMain& w, const std::function<void()>& click) {
    bool inside = false;
    QTimer::singleShot(0, [&] {
        inside = LinkGuard::busy();
        click();
    });
    w.TimerComDSP_Timer();
    EXPECT_TRUE(inside) << "the click came while the exchange let window events run";
}

// A click that comes while a tick's exchange lets window events run is not
// lost: it runs as soon as the exchange has ended, after the tick's requests.
TEST_F(HartPanel, DownloadClickedDuringATickRunsAfterItsExchange) {
    W().TimerComDSP_Timer();
    const size_t before = Requests(sim).size();
    ClickDuringTheTick(W(), [&] { W().CmdDownload->click(); });
    ASSERT_TRUE(QTest::qWaitFor([] { return !PendingClicks::Waiting(); }, 20000));
    const std::vector<std::string> sent = From(Requests(sim), before);
    // The tick's status blocks and group, then the whole download.
    const auto download = std::find(sent.begin(), sent.end(), SimLongAddress + " 12 - - ok");
    ASSERT_NE(download, sent.end()) << "the download never ran";
    EXPECT_EQ(std::vector<std::string>(sent.begin(), download),
              (std::vector<std::string>{SimLongAddress + " 153 0 10 ok", SimLongAddress + " 153 274 10 ok",
                                        SimLongAddress + " 131 38 - ok", SimLongAddress + " 131 172 - ok"}));
    EXPECT_EQ(*(download + 1), SimLongAddress + " 13 - - ok");
    EXPECT_EQ(sent.back(), SimLongAddress + " 151 348 7 ok") << "the last block of the parameters";
    EXPECT_EQ(ParText(3), "3.7");
    ASSERT_FALSE(prompter.boxes.empty());
}

// Each click waits for the exchange it came in: none of six is lost.
TEST_F(HartPanel, EveryClickDuringTicksRunsOnceItsTickHasEnded) {
    W().TimerComDSP_Timer();
    const size_t before = Requests(sim).size();
    for (int i = 0; i < 6; ++i) {
        ClickDuringTheTick(W(), [&] { W().CmdRefreshHART->click(); });
        ASSERT_TRUE(QTest::qWaitFor([] { return !PendingClicks::Waiting(); }, 5000));
    }
    const std::vector<std::string> sent = From(Requests(sim), before);
    // Every tick reads the status blocks and one group; every click the status blocks again.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), SimLongAddress + " 153 0 10 ok"), 12);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), SimLongAddress + " 153 274 10 ok"), 12);
}

// Two clicks of one button in one exchange ask for one thing: it runs once.
TEST_F(HartPanel, ClicksOfOneButtonInOneExchangeRunOnce) {
    W().TimerComDSP_Timer();
    const size_t before = Requests(sim).size();
    ClickDuringTheTick(W(), [&] {
        W().CmdRefreshHART->click();
        W().CmdRefreshHART->click();
    });
    ASSERT_TRUE(QTest::qWaitFor([] { return !PendingClicks::Waiting(); }, 5000));
    const std::vector<std::string> sent = From(Requests(sim), before);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), SimLongAddress + " 153 0 10 ok"), 2);
}

// The login window opened from inside an exchange held the exchange up (and
// a second login click then found it open). It opens once the exchange has ended.
TEST_F(HartPanel, LoginClickedDuringATickOpensItsWindowAfterTheExchange) {
    W().TimerComDSP_Timer();
    const size_t before = Requests(sim).size();
    bool linkFreeAtLogin = false;
    size_t sentAtLogin = 0;
    int shown = 0;
    QTimer answer;
    answer.setInterval(5);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (QApplication::activeModalWidget() != &frmLogin::instance()) return;
        ++shown;
        linkFreeAtLogin = !LinkGuard::busy();
        sentAtLogin = Requests(sim).size();
        frmLogin::instance().txtPassword->setText(UserPw);
        frmLogin::instance().CmdOK->click();
    });
    answer.start();
    ClickDuringTheTick(W(), [&] {
        W().CmdLogin->click();
        W().MnuLogin->trigger();
    });
    ASSERT_TRUE(QTest::qWaitFor([] { return !PendingClicks::Waiting() && General::PwdLevel == 1; }, 10000));
    EXPECT_TRUE(linkFreeAtLogin);
    // The tick's exchange had ended: its status blocks and group were all sent.
    EXPECT_EQ(sentAtLogin, before + 4);
    // The button and the menu item are two clicks: the second logs in again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown == 2; }, 5000));
    EXPECT_EQ(W().windowTitle(), "Lumetra  (Pwd Level: 1)");
}

// Window events run between the tries of a device operation: a tick that
// comes then leaves the link and the timer to that operation, and a Poll
// click waits for the operation's end.
TEST_F(HartPanel, TickAndPollDuringAnotherOperationWaitAndCountNoFailure) {
    W().TimerComDSP_Timer();
    const size_t before = Requests(sim).size();
    const QString counter = W().LBCounter->text();
    {
        LinkGuard running;
        ASSERT_TRUE(running.acquired());
        W().TimerComDSP->stop();
        W().CmdPoll->setEnabled(true);
        W().CmdPoll->click();
        EXPECT_FALSE(W().TimerComDSP->isActive());

        W().TimerComDSP->start();
        for (int i = 0; i < 10; ++i)
            W().TimerComDSP_Timer();
        EXPECT_NE(LiveCaption(4), "Communication Lost");
        EXPECT_TRUE(W().TimerComDSP->isActive());
        EXPECT_EQ(W().TimerComDSP->interval(), 2500);
    }
    EXPECT_EQ(Requests(sim).size(), before);
    EXPECT_EQ(W().LBCounter->text(), counter);
    EXPECT_TRUE(prompter.boxes.empty());
    // The operation has ended: the Poll click runs.
    EXPECT_TRUE(PendingClicks::Waiting());
    ASSERT_TRUE(QTest::qWaitFor([] { return !PendingClicks::Waiting(); }, 10000));
    const std::vector<std::string> sent = Requests(sim);
    EXPECT_EQ(sent.back(), "s0 0 - - ok") << "the search found the device at polling address 0";
}

TEST_F(HartPanel, PollAndRefreshSendNothingWhileAFileIsShown) {
    W().TimerComDSP_Timer();
    DataDef::ImpostaModoFile();
    DataDef::ParDefs[354].Value = 7; // the file's polling address
    DataDef::ParDefs[354].Valid = true;
    const size_t before = Requests(sim).size();
    W().CmdPoll->setEnabled(true);
    W().CmdPoll->click();
    W().CmdRefreshHART->setVisible(true);
    W().CmdRefreshHART->click();
    EXPECT_EQ(Requests(sim).size(), before);
    EXPECT_EQ(DataDef::ParDefs[354].Value, 7);
}

// The link's first answers come after time-outs, and an answer handed on
// before its request could have left the line is then taken for a late one:
// the simulator keeps the wire times of its 1200-baud line.
class HartPanelOnAPacedLine : public HartPanel {
protected:
    HartPanelOnAPacedLine() : HartPanel({"--hart", "--baud", "1200"}) {}
};

// The button is enabled once a try has gone unanswered: here the device
// listens at polling address 5 while the panel asks at 0.
TEST_F(HartPanelOnAPacedLine, PollButtonFindsTheDeviceWithTheTimerStoppedAndStartsTheTimerAgain) {
    SimSet(sim, "set par 354 5");
    W().TimerComDSP_Timer();
    ASSERT_TRUE(W().CmdPoll->isEnabled());
    prompter.boxes.clear();
    const size_t before = Requests(sim).size();
    W().CmdPoll->click();
    const std::vector<std::string> sent = Requests(sim, before + 11);
    EXPECT_EQ(std::vector<std::string>(sent.begin() + before, sent.end()),
              (std::vector<std::string>{"s0 0 - - ignored", "s0 0 - - ignored", "s1 0 - - ignored",
                                        "s1 0 - - ignored", "s2 0 - - ignored", "s2 0 - - ignored",
                                        "s3 0 - - ignored", "s3 0 - - ignored", "s4 0 - - ignored",
                                        "s4 0 - - ignored", "s5 0 - - ok"}));
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].text, "Field Device found at polling address 5");
    EXPECT_EQ(W().txtLongAddress->text(), "268D013039");
    EXPECT_TRUE(W().TimerComDSP->isActive());
}
