// The trend window on kv7sim: opened from the main window's graph button, a
// live trend started, polled and stopped, the communication timer handed
// back, the device's trend faults, "Mov", and the legend; what reached the
// device is read in the request log.
#include "EditingTestSupport.h"

#include "ColorSwatch.h"
#include "FormState.h"
#include "FrmGraf.h"
#include "HartView.h"
#include "PlotWidget.h"
#include "TrendCurves.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace {

class GrafOnSim : public EditingPanel {
protected:
    void SetUp() override {
        EditingPanel::SetUp();
        // Both channels calibrated and in manual: both may be moved.
        Give("par", 38, 0x0400 | 2 << 6);
        Give("par", 172, 0x0400 | 2 << 6);
        DataDef::AggiornaStatoControlli();
        DataDef::ReloadParRequest = false;
        // The panel polls as it does when running.
        W().TimerComDSP->start();
    }

    static FrmGraf& G() { return FrmGraf::instance(); }

    // The user presses the main window's graph button.
    void Open() {
        W().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
        ASSERT_TRUE(W().CmdGraph->isEnabled());
        QTest::mouseClick(W().CmdGraph, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&G()));
    }
    void Start(const QString& period = QStringLiteral("25")) {
        G().TMsec->setText(period);
        QTest::mouseClick(G().CmdStartGraf, Qt::LeftButton);
    }
    // Waits until the plot holds at least n samples.
    static bool Samples(int n) {
        return QTest::qWaitFor([n] { return G().Graph.NumPunti() >= n; }, 20000);
    }
    static bool CommTimerOn() { return HartViews::Get().CommTimerEnabled(); }

    // The trend requests (functions 65 and 66) the device got since the last call.
    Strings TrendSent() {
        Strings trend;
        for (const std::string& r : Sent())
            if (r.rfind("65 ", 0) == 0 || r.rfind("66 ", 0) == 0) trend.push_back(r);
        return trend;
    }
    // The requests other than trend polls.
    static Strings WithoutPolls(const Strings& requests) {
        Strings rest;
        for (const std::string& r : requests)
            if (r.find(" poll ") == std::string::npos) rest.push_back(r);
        return rest;
    }

    // The plot's sample times, oldest first.
    static std::vector<int64_t> Times() {
        std::vector<int64_t> times;
        std::vector<int64_t> values;
        for (bool ok = G().Graph.GetNextPoint(true, values); ok; ok = G().Graph.GetNextPoint(false, values))
            times.push_back(values.at(0));
        return times;
    }
    static bool StrictlyIncreasingByPeriod(const std::vector<int64_t>& times, int64_t period) {
        for (std::size_t i = 1; i < times.size(); ++i)
            if (times[i] - times[i - 1] < period || (times[i] - times[i - 1]) % period != 0) return false;
        return !times.empty();
    }
};

TEST_F(GrafOnSim, TheGraphButtonOpensTheWindowWithItsCurveSetBuiltOnce) {
    Open();
    EXPECT_EQ(G().windowTitle(), "Position Graph");
    EXPECT_TRUE(G().isModal());
    EXPECT_TRUE(G().CurvesReady);
    EXPECT_EQ(G().Graph.NumCurve(), TrendCurves::Count);
    EXPECT_EQ(G().Graph.Curve(18).Name, "Delta P");
    EXPECT_GE(G().Graph.View().ScaleWidth, 30000); // and a label's width each side
    EXPECT_EQ(G().CmbUmGraph->count(), 3);
    EXPECT_EQ(G().CmbUmGraph->currentText(), "Position (%)");
    EXPECT_TRUE(G().TimerGraf->isActive());
    EXPECT_EQ(G().CmdStartGraf->text(), "Start");
    // The requested positions' dead bands come from parameters 9 and 143.
    EXPECT_DOUBLE_EQ(G().DeadBandValues[0], DataDef::ParDefs[9].Value);
    EXPECT_DOUBLE_EQ(G().Graph.Curve(10).DeadBand, DataDef::ParDefs[143].Value);
    // The trend files' menu entries; the day list waits for a long history file.
    EXPECT_TRUE(G().MnuFile->menuAction()->isEnabled());
    std::vector<std::string> entries;
    for (const QAction* entry : G().MnuFile->actions()) {
        entries.push_back(entry->text().toStdString());
        EXPECT_TRUE(entry->isEnabled());
    }
    EXPECT_EQ(entries, (std::vector<std::string>{"Save Image", "Save SnapShot File", "Load SnapShot File",
                                                 "Load History File", "Convert History File"}));
    EXPECT_TRUE(G().CmdLoadHis->isHidden());
    EXPECT_TRUE(G().CmbDate->isHidden());

    // A second showing keeps the curves, the colours and the zoom.
    G().PicColor[1]->setColor(Qt::darkGreen);
    G().AggiornaCurve();
    QTest::mouseClick(G().cmdZoomIn, Qt::LeftButton);
    const double width = G().Graph.View().ScaleWidth;
    QTest::mouseClick(G().CmdEsc, Qt::LeftButton);
    EXPECT_TRUE(G().isHidden());
    Open();
    EXPECT_DOUBLE_EQ(G().Graph.View().ScaleWidth, width);
    EXPECT_EQ(G().Graph.Curve(1).Colour, (General::Rgb{0, 128, 0}));
    EXPECT_EQ(TrendSent(), Strings{});
}

TEST_F(GrafOnSim, ALiveTrendStartsPollsAndStopsOnTheWire) {
    Open();
    Sent();
    Start(QStringLiteral("10"));
    EXPECT_TRUE(G().Running);
    EXPECT_EQ(G().CmdStartGraf->text(), "Stop");
    EXPECT_FALSE(CommTimerOn());
    EXPECT_FALSE(G().LbDateTime->isVisible());
    ASSERT_TRUE(Samples(20));
    Strings trend = TrendSent();
    ASSERT_GE(trend.size(), 3u);
    EXPECT_EQ(trend[0], "65 - start ok period=10");
    EXPECT_EQ(trend[1].rfind("65 - poll ok records=", 0), 0u) << trend[1];
    // Nothing but trend requests while the timer is off.
    EXPECT_TRUE(StrictlyIncreasingByPeriod(Times(), 10));

    QTest::mouseClick(G().CmdStartGraf, Qt::LeftButton);
    EXPECT_FALSE(G().Running);
    EXPECT_EQ(G().CmdStartGraf->text(), "Start");
    EXPECT_TRUE(CommTimerOn());
    EXPECT_FALSE(G().PollTimer->isActive());
    TrendSent();
    QTest::qWait(100);
    EXPECT_EQ(TrendSent(), Strings{});
}

TEST_F(GrafOnSim, TheSamplePeriodMustFitTheRequest) {
    Open();
    for (const char* refused : {"0", "128", "-5", "0.4"}) {
        prompter.boxes.clear();
        Sent();
        Start(QLatin1String(refused));
        EXPECT_FALSE(G().Running) << refused;
        EXPECT_EQ(G().CmdStartGraf->text(), "Start");
        ASSERT_EQ(prompter.boxes.size(), 1u) << refused;
        EXPECT_EQ(prompter.boxes[0].text, "Sample [ms]: the period must be from 1 to 127 ms");
        EXPECT_EQ(TrendSent(), Strings{}) << refused;
    }
    prompter.boxes.clear();
    // A text that is no number becomes the default; 127.4 rounds into range.
    struct Case {
        const char* Typed;
        const char* Shown;
        const char* Request;
    };
    for (const Case c :
         {Case{"abc", "25", "65 - start ok period=25"}, Case{"127.4", "127.4", "65 - start ok period=127"},
          Case{"1", "1", "65 - start ok period=1"}}) {
        Sent();
        Start(QLatin1String(c.Typed));
        EXPECT_EQ(G().TMsec->text().toStdString(), c.Shown);
        const Strings trend = TrendSent();
        ASSERT_FALSE(trend.empty()) << c.Typed;
        EXPECT_EQ(trend[0], c.Request);
        QTest::mouseClick(G().CmdStartGraf, Qt::LeftButton);
    }
    EXPECT_TRUE(prompter.boxes.empty());
}

TEST_F(GrafOnSim, AOneChannelDeviceGetsItsOwnFunctionAndLegend) {
    SimSet(sim, "preset single");
    ASSERT_TRUE(DataDef::ReadWord(DataDef::AreaLive, 0));
    ASSERT_TRUE(DataDef::ModoMono);
    Open();
    EXPECT_TRUE(G().LayoutMono);
    EXPECT_TRUE(G().TPosGraf[1]->isHidden());
    for (int trip = 5; trip <= 8; ++trip)
        EXPECT_TRUE(G().CkT[trip]->isHidden()) << trip;
    for (int curve = 9; curve <= 15; ++curve) {
        EXPECT_TRUE(G().CkDraw[curve]->isHidden()) << curve;
        EXPECT_FALSE(G().CkDraw[curve]->isChecked()) << curve;
    }
    EXPECT_TRUE(G().LbGrafAI[3]->isHidden());
    Sent();
    Start();
    ASSERT_TRUE(Samples(5));
    const Strings trend = TrendSent();
    EXPECT_EQ(trend.at(0), "66 - start ok period=25");
    EXPECT_EQ(trend.at(1).rfind("66 - poll ok records=", 0), 0u);
    // Channel 2's curves get nothing from a one-channel record.
    std::vector<int64_t> values;
    ASSERT_TRUE(G().Graph.GetNextPoint(true, values));
    for (int curve = 9; curve <= 16; ++curve)
        EXPECT_EQ(values.at(std::size_t(curve)), 0) << curve;
    EXPECT_NE(values.at(1), 0);
}

TEST_F(GrafOnSim, TheCommunicationTimerComesBackAfterNineSecondsOfTrendOrTwoQuietTicks) {
    Open();
    Start();
    ASSERT_TRUE(Samples(3));
    EXPECT_FALSE(CommTimerOn());
    // Samples from 10 s on: the panel's own reads go on between the polls.
    SimSet(sim, "trend counter 400");
    ASSERT_TRUE(QTest::qWaitFor([] { return CommTimerOn(); }, 20000));
    EXPECT_GT(G().Graph.Ring().LastTime, 9000);
    // One exchange at a time on the line: every request, polls and reads, is answered.
    Sent();
    Strings interleaved;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (const std::string& r : Sent())
                interleaved.push_back(r);
            return WithoutPolls(interleaved).size() >= 6;
        },
        5000));
    for (const std::string& r : interleaved)
        EXPECT_NE(r.find(" ok"), std::string::npos) << r;
    EXPECT_GT(interleaved.size(), WithoutPolls(interleaved).size());
    EXPECT_TRUE(G().Running);

    // A new start takes the timer off again; a silent device gives it back.
    QTest::mouseClick(G().CmdStartGraf, Qt::LeftButton);
    Start();
    ASSERT_TRUE(Samples(3));
    EXPECT_FALSE(CommTimerOn());
    Fault("silence count=1000 fn=65");
    ASSERT_TRUE(QTest::qWaitFor([] { return CommTimerOn(); }, 20000));
    EXPECT_TRUE(G().Running);
    EXPECT_LT(G().Graph.Ring().LastTime, 9000);
    SimSet(sim, "fault clear");
}

TEST_F(GrafOnSim, SpoiltTrendAnswersAreDroppedAndTheTrendGoesOn) {
    Open();
    Start();
    ASSERT_TRUE(Samples(3));
    const auto failures = [this] { return std::stoi(W().LbErr->text().toStdString()); };
    const int before = failures();
    Fault("overcount 3");
    Fault("function 66 fn=65");
    Fault("empty count=5");
    Fault("short fn=65");
    Fault("badcheck fn=65");
    Fault("silence count=3 fn=65");
    ASSERT_TRUE(QTest::qWaitFor([&] { return failures() >= before + 6; }, 20000));
    const int n = G().Graph.NumPunti();
    ASSERT_TRUE(Samples(n + 20));
    EXPECT_TRUE(StrictlyIncreasingByPeriod(Times(), 25));
    EXPECT_TRUE(G().Running);
}

TEST_F(GrafOnSim, TimeGoesOnAcrossTheCounterWrap) {
    Open();
    Start();
    ASSERT_TRUE(Samples(2));
    SimSet(sim, "trend counter 65530");
    ASSERT_TRUE(QTest::qWaitFor([] { return G().Graph.Ring().LastTime > 65540LL * 25; }, 5000));
    const std::vector<int64_t> times = Times();
    EXPECT_TRUE(StrictlyIncreasingByPeriod(times, 25));
    EXPECT_GT(times.back(), 65536LL * 25);
}

TEST_F(GrafOnSim, MovWritesTheSetPointThenTheMoveCode) {
    General::PwdLevel = 1;
    DataDef::AggiornaStatoControlli();
    Open();
    ASSERT_TRUE(G().TPosGraf[0]->isEnabled());
    ASSERT_TRUE(G().CmdMoveGraf->isEnabled());
    W().TimerComDSP->stop();
    struct Case {
        const char* Channel1;
        const char* Channel2;
        Strings Sent;
    };
    const Case cases[] = {
        {"55.5", "", {"6 66 5550 ok", "6 65 5 ok"}},
        {"55,5", "150", {"6 66 5550 ok", "6 65 5 ok", "6 200 10000 ok", "6 199 5 ok"}},
        {"-3", "0", {"6 200 0 ok", "6 199 5 ok"}},
        {"abc", "0.125", {"6 200 12 ok", "6 199 5 ok"}}, // a half to the even neighbour
    };
    for (const Case& c : cases) {
        Sent();
        G().TPosGraf[0]->setText(QLatin1String(c.Channel1));
        G().TPosGraf[1]->setText(QLatin1String(c.Channel2));
        QTest::mouseClick(G().CmdMoveGraf, Qt::LeftButton);
        EXPECT_EQ(WithoutPolls(Sent()), c.Sent) << c.Channel1 << " / " << c.Channel2;
    }
    // A refused set-point sends no move code.
    Fault("refuse 2 fn=6 addr=66");
    Sent();
    G().TPosGraf[0]->setText(QStringLiteral("40"));
    G().TPosGraf[1]->clear();
    QTest::mouseClick(G().CmdMoveGraf, Qt::LeftButton);
    EXPECT_EQ(Sent(), Strings{"6 66 4000 fault refuse 2"});
}

TEST_F(GrafOnSim, PositionBoxesFollowManualModeAndAreEmptiedByTheGraphButton) {
    General::PwdLevel = 1;
    Give("par", 172, 0x0400); // channel 2 out of manual
    DataDef::AggiornaStatoControlli();
    Open();
    EXPECT_TRUE(G().TPosGraf[0]->isEnabled());
    EXPECT_FALSE(G().TPosGraf[1]->isEnabled());
    EXPECT_TRUE(G().CmdMoveGraf->isEnabled());
    G().TPosGraf[0]->setText(QStringLiteral("12"));
    QTest::mouseClick(G().CmdEsc, Qt::LeftButton);
    Open();
    EXPECT_EQ(G().TPosGraf[0]->text(), "");
    General::PwdLevel = 0;
    DataDef::AggiornaStatoControlli();
    EXPECT_FALSE(G().TPosGraf[0]->isEnabled());
    EXPECT_FALSE(G().CmdMoveGraf->isEnabled());
}

TEST_F(GrafOnSim, ClosingTheWindowDuringATrendDoesWhatExitDoes) {
    for (const auto& close : std::vector<std::function<void()>>{
             [] { G().close(); }, [] { QTest::keyClick(&G(), Qt::Key_Escape); },
             [] { QTest::mouseClick(G().CmdEsc, Qt::LeftButton); }}) {
        Open();
        Start();
        ASSERT_TRUE(Samples(3));
        ASSERT_FALSE(CommTimerOn());
        close();
        EXPECT_TRUE(G().isHidden());
        EXPECT_FALSE(G().Running);
        EXPECT_FALSE(G().PollTimer->isActive());
        EXPECT_FALSE(G().TimerGraf->isActive());
        EXPECT_TRUE(CommTimerOn());
        TrendSent();
        QTest::qWait(100);
        EXPECT_EQ(TrendSent(), Strings{});
    }
}

TEST_F(GrafOnSim, TheLegendSetsTheCurvesAndACancelledColourKeepsItsColour) {
    Open();
    QTest::mouseClick(G().CkDraw[3], Qt::LeftButton);
    EXPECT_TRUE(G().Graph.Curve(3).Enabled);
    QTest::mouseClick(G().CkT[2], Qt::LeftButton);
    EXPECT_EQ(G().Graph.Ring().MaxPunti, 2000); // the legend touches no sample

    const auto chooseColour = [](bool accept) {
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            poll.stop();
            dialog->setCurrentColor(QColor(10, 20, 30));
            accept ? dialog->accept() : dialog->reject();
        });
        poll.start();
        G().PicColor_Click(4);
    };
    chooseColour(false);
    EXPECT_EQ(G().PicColor[4]->color(), QColor(255, 255, 128));
    EXPECT_EQ(G().Graph.Curve(4).Colour, (General::Rgb{255, 255, 128}));
    chooseColour(true);
    EXPECT_EQ(G().PicColor[4]->color(), QColor(10, 20, 30));
    EXPECT_EQ(G().Graph.Curve(4).Colour, (General::Rgb{10, 20, 30}));
}

TEST_F(GrafOnSim, LayoutForOneChannelAndBackAndTripsSevenAndEightWithExtendedHardware) {
    Open();
    EXPECT_TRUE(G().CkT[7]->isHidden());
    G().CkT[5]->setChecked(true);
    G().CkDraw[9]->setChecked(true);
    G().SetInterfaBiMono(true);
    EXPECT_FALSE(G().CkT[5]->isChecked());
    EXPECT_FALSE(G().CkDraw[9]->isChecked());
    EXPECT_TRUE(G().CkDraw[9]->isHidden());
    // The same flags again change nothing.
    G().CkDraw[9]->setChecked(true);
    G().SetInterfaBiMono(true);
    EXPECT_TRUE(G().CkDraw[9]->isChecked());
    General::HwExt = true;
    G().SetInterfaBiMono(false);
    EXPECT_FALSE(G().CkDraw[9]->isHidden());
    EXPECT_FALSE(G().TPosGraf[1]->isHidden());
    EXPECT_FALSE(G().CkT[5]->isChecked());
    EXPECT_FALSE(G().CkT[7]->isHidden());
    EXPECT_FALSE(G().CkT[8]->isHidden());
    G().SetInterfaBiMono(true);
    EXPECT_TRUE(G().CkT[7]->isHidden());
}

class GrafOnHart : public EditingPanel {
protected:
    GrafOnHart() : EditingPanel(true) {}
};

TEST_F(GrafOnHart, TheLiveTrendAndMovAreModbusOnly) {
    FrmGraf::Open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&FrmGraf::instance()));
    EXPECT_TRUE(FrmGraf::instance().CmdStartGraf->isHidden());
    EXPECT_TRUE(FrmGraf::instance().CmdMoveGraf->isHidden());
}

} // namespace

namespace {

// The plant moving: both channels in service follow their stepping input
// signals, the error codes change, trip 1 falls now and then. The picture of
// the window goes into VALVEPANEL_SCREENSHOT_DIR when it is set.
TEST_F(GrafOnSim, DrawsTheLivePlantAsItComes) {
    Give("par", 38, 0x0400 | 1 << 6);
    Give("par", 172, 0x0400 | 1 << 6);
    SimSet(sim, "set live 550 0x0003");
    SimSet(sim, "wave on");
    Open();
    for (const int curve : {3, 6, 11})
        QTest::mouseClick(G().CkDraw[curve], Qt::LeftButton);
    QTest::mouseClick(G().CkT[1], Qt::LeftButton);
    Start();
    ASSERT_TRUE(QTest::qWaitFor([] { return G().Graph.Ring().LastTime >= 7000; }, 15000));
    QTest::mouseClick(G().CmdZall, Qt::LeftButton);
    QTest::mouseClick(G().CmdStartGraf, Qt::LeftButton);

    // The positions moved and the error codes changed while the trend ran.
    float low = 1e9f, high = -1e9f;
    const CurveRec& position = G().Graph.Curve(1);
    for (int i = 0; i < G().Graph.NumPunti(); ++i) {
        low = std::min(low, position.Values[std::size_t(i)]);
        high = std::max(high, position.Values[std::size_t(i)]);
    }
    EXPECT_GT(high - low, 1000);
    EXPECT_GT(G().Graph.EventCount(), 0);
    EXPECT_TRUE(StrictlyIncreasingByPeriod(Times(), 25));

    const QString folder = qEnvironmentVariable("VALVEPANEL_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        ASSERT_TRUE(G().grab().save(QDir(folder).filePath(QStringLiteral("trend-window.png"))));
    }
}

// While records wait in the device the next poll goes out at once and the
// window's timer draws what came; a trend the line keeps up with is drawn
// poll by poll.
TEST_F(GrafOnSim, ABacklogIsPolledWithoutWaitingForTheDrawing) {
    const auto newestDrawn = [] {
        const int32_t slot = G().Graph.LastDrawn();
        return slot >= 0 &&
               std::llround(G().Graph.Ring().Times[std::size_t(slot)]) == G().Graph.Ring().LastTime;
    };
    Open();
    Start(QStringLiteral("1"));
    ASSERT_TRUE(Samples(20));
    G().PollTimer->stop();
    G().TimerGraf_Timer();
    G().TimerGraf->stop();
    ASSERT_TRUE(newestDrawn());

    // Records pile up; one pass of the event loop runs one poll.
    QTest::qWait(50);
    const int before = G().Graph.NumPunti();
    G().PollTimer->start(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return G().Graph.NumPunti() != before; }));
    G().PollTimer->stop();
    ASSERT_GT(G().Graph.NumPunti(), before + 1);
    EXPECT_FALSE(newestDrawn());
    G().TimerGraf_Timer();
    G().TimerGraf->stop();
    EXPECT_TRUE(newestDrawn());
    // Stopped in the middle of a backlog, the plot shows every record that came.
    const int atStop = G().Graph.NumPunti();
    G().PollTimer->start(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return G().Graph.NumPunti() != atStop; }));
    ASSERT_FALSE(newestDrawn());
    QTest::mouseClick(G().CmdStartGraf, Qt::LeftButton);
    EXPECT_TRUE(newestDrawn());

    Start();
    G().TimerGraf->stop();
    ASSERT_TRUE(Samples(3));
    const int from = G().Graph.NumPunti();
    EXPECT_TRUE(QTest::qWaitFor([&] { return G().Graph.NumPunti() >= from + 3 && newestDrawn(); }, 5000));
}

} // namespace

namespace {

// Answers as the exchange hands them over, straight to the window.
TEST_F(GrafOnSim, AnAnswerIsAddedOnlyWhenItAgreesWithItsRecordCount) {
    Open();
    Start();
    ASSERT_TRUE(Samples(1));
    QTest::mouseClick(G().CmdStartGraf, Qt::LeftButton); // stopped: the test hands the answers
    G().Running = true;
    HartViews::Get().SetCommTimerEnabled(false);
    const auto failures = [this] { return std::stoi(W().LbErr->text().toStdString()); };
    std::vector<uint8_t> answer{1, 0x41, 1};
    for (int w = 0; w < 18; ++w) {
        answer.push_back(0);
        answer.push_back(w == 0 ? 100 : 0); // counter 100: 2.5 s of trend
    }
    const int before = failures();
    const int samples = G().Graph.NumPunti();

    G().TickCount = 1;
    EXPECT_EQ(G().AggiungiPunto(std::vector<uint8_t>(answer.begin(), answer.begin() + 11)), 0u);
    EXPECT_EQ(G().TickCount, 1); // too short to count as an answer
    std::vector<uint8_t> overcount = answer;
    overcount[2] = 2;
    EXPECT_EQ(G().AggiungiPunto(overcount), 0u);
    EXPECT_EQ(G().TickCount, 1);
    EXPECT_EQ(failures(), before + 1);
    EXPECT_EQ(W().LbError->text(), "Msg Len Error");
    EXPECT_EQ(G().Graph.NumPunti(), samples);
    EXPECT_FALSE(CommTimerOn());

    EXPECT_EQ(G().AggiungiPunto(answer), 1u);
    EXPECT_EQ(G().TickCount, 0);
    EXPECT_EQ(G().Graph.NumPunti(), samples + 1);
    EXPECT_FALSE(CommTimerOn());
    // Counter 400 at 25 ms: past 9 s, the panel's reads come back.
    answer[3] = 0x01;
    answer[4] = 0x90;
    EXPECT_EQ(G().AggiungiPunto(answer), 1u);
    EXPECT_EQ(G().Graph.Ring().LastTime, 10000);
    EXPECT_TRUE(CommTimerOn());
    G().Running = false;
}

} // namespace
