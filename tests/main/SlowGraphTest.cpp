// The main window's slow trend: its samples from the device image, one for
// each live cycle the polling stores, timed by a steady clock, drawn once per
// turn of the event loop; its legend, trip boxes, "Roll" box and tools.
#include "SlowGraph.h"
#include "SlowSample.h"

#include "DataDef.h"
#include "DeviceWords.h"
#include "General.h"
#include "LiveCycle.h"
#include "OffscreenApp.h"
#include "RecordingSurface.h"
#include "RunState.h"
#include "Settings.h"
#include "SingleWindow.h"
#include "frmMain.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// A table of single words and the sample element each reaches.
struct WordCase {
    const char* what;
    int address; // live word
    int32_t value;
    bool invalid1, invalid2; // DataDef::PosInvalid
    int element;
    int64_t expected;
};

class SlowSampleTest : public ::testing::Test {
protected:
    void SetUp() override { DataDef::InitDataDef(); }
    void TearDown() override { ResetRunState(); }
};

TEST_F(SlowSampleTest, EachCurveTakesItsWordOfTheImage) {
    const std::vector<WordCase> cases{
        {"actual position, signed", 3, 0xFFF6, false, false, 1, -10},
        {"actual position, valid", 3, 5000, false, false, 1, 5000},
        {"actual position while invalid", 3, 5000, true, false, 1, 0},
        {"channel 2's flag leaves channel 1", 3, 5000, false, true, 1, 5000},
        {"requested position while invalid", 2, 4000, true, true, 2, 4000},
        {"analog input 1", 23, 12050, false, false, 3, 12050},
        {"analog input 3", 25, 7004, false, false, 5, 7004},
        {"valve 1", 12, 2113, false, false, 6, 2113},
        {"valve 2", 13, 1987, false, false, 7, 1987},
        {"error code as stored", 4, 0xFFFD, false, false, 8, 0xFFFD},
        {"channel 2 actual position", 277, 0x8000, false, false, 9, -32768},
        {"channel 2 actual position while invalid", 277, 2500, false, true, 9, 0},
        {"channel 2 requested position", 276, 2500, false, false, 10, 2500},
        {"analog input 4", 297, 12010, false, false, 11, 12010},
        {"analog input 6", 299, 4000, false, false, 13, 4000},
        {"channel 2 valve 1", 286, 2001, false, false, 14, 2001},
        {"channel 2 valve 2", 287, 1999, false, false, 15, 1999},
        {"channel 2 error code", 278, 107, false, false, 16, 107},
        {"trip word, unsigned", 550, 0x4041, false, false, 17, 0x4041},
        {"trip word, every bit", 550, 0xFFFF, false, false, 17, 0xFFFF},
    };
    for (const WordCase& c : cases) {
        DataDef::InitDataDef();
        DataDef::VarDefs[c.address].Value = c.value;
        DataDef::PosInvalid = {c.invalid1, c.invalid2};
        const TrendCurves::Sample sample = SlowGraph::BuildSample(1234);
        EXPECT_EQ(sample[0], 1234) << c.what;
        for (int e = 1; e < static_cast<int>(sample.size()); ++e)
            EXPECT_EQ(sample[e], e == c.element ? c.expected : 0) << c.what << ", element " << e;
    }
}

TEST_F(SlowSampleTest, BreakTimeByLink) {
    EXPECT_EQ(SlowGraph::BreakTimeFor(General::LinkHart), 20000);
    EXPECT_EQ(SlowGraph::BreakTimeFor(General::LinkRS232), 8000);
}

// The slow trend on a main window of its own, timed by a clock the test moves.
class SlowTrend : public ::testing::Test {
protected:
    void SetUp() override {
        OffscreenApp();
        Settings::SetFilePath(dir_.filePath(QStringLiteral("valvepanel.conf")));
        DataDef::InitDataDef();
        General::ModCom = General::LinkRS232;
        SlowGraph::SetClock([this] { return now; });
        SlowGraph::Install(W());
    }
    void TearDown() override {
        SlowGraph::Uninstall();
        SingleWindows::DeleteAll();
        SlowGraph::SetClock(clsGraph::SteadyMs);
        ResetRunState();
        Settings::SetFilePath(QString());
    }

    static frmMain& W() { return frmMain::instance(); }
    static clsGraph& G() { return SlowGraph::gSlowGraph(); }
    // The times of the samples held, oldest first.
    static std::vector<double> Times() {
        std::vector<double> times;
        std::vector<int64_t> values;
        for (bool first = true; G().GetNextPoint(first, values); first = false)
            times.push_back(double(values[0]));
        return times;
    }
    // Cycles stored at these clock times.
    void CyclesAt(std::initializer_list<int64_t> ticks) {
        for (const int64_t tick : ticks) {
            now = tick;
            Comm::LiveCycleStored();
        }
    }

    int64_t now = 1000;

private:
    QTemporaryDir dir_;
};

// Before the set-up of the first activation nothing is taken and its
// controls, which would act on nothing, stay off.
TEST_F(SlowTrend, NothingIsTakenBeforeTheMainWindowWasActive) {
    CyclesAt({1000, 1250});
    EXPECT_EQ(G().NumPunti(), 0);
    EXPECT_FALSE(W().CkAllinea->isEnabled());
    EXPECT_FALSE(W().CkDraw[1]->isEnabled());
    SlowGraph::AttivaSlowGraph();
    CyclesAt({2500});
    EXPECT_EQ(G().NumPunti(), 1);
    EXPECT_TRUE(W().CkAllinea->isEnabled());
}

TEST_F(SlowTrend, OneSamplePerStoredCycleTimedFromTheFirst) {
    SlowGraph::AttivaSlowGraph();
    DataDef::VarDefs[DataDef::Live::ActualPosition].Value = 4321;
    CyclesAt({1000, 1250, 2500, 2501});
    EXPECT_EQ(Times(), (std::vector<double>{0, 250, 1500, 1501}));
    std::vector<int64_t> newest;
    ASSERT_TRUE(G().GetPoint(3, newest));
    EXPECT_EQ(newest[1], 4321);
}

// The set-up runs once: a later activation keeps the samples, the curves and the view.
TEST_F(SlowTrend, ASecondActivationChangesNothing) {
    SlowGraph::AttivaSlowGraph();
    EXPECT_EQ(G().NumCurve(), TrendCurves::Count);
    EXPECT_EQ(G().BreakTime(), 8000);
    EXPECT_EQ(W().CmbUmGraph->count(), 3);
    EXPECT_EQ(W().CmbUmGraph->currentIndex(), 0);
    CyclesAt({1000, 2000});
    G().ZoomPiu();
    const ViewRect view = G().View();
    SlowGraph::AttivaSlowGraph();
    EXPECT_EQ(G().NumPunti(), 2);
    EXPECT_EQ(W().CmbUmGraph->count(), 3);
    EXPECT_EQ(G().View().ScaleWidth, view.ScaleWidth);
    EXPECT_EQ(G().View().ScaleLeft, view.ScaleLeft);
}

TEST_F(SlowTrend, TheBreakTimeFollowsTheLinkAtTheSetUp) {
    for (const auto& [link, breakTime] : {std::pair{General::LinkHart, 20000}, {General::LinkRS232, 8000}}) {
        General::ModCom = link;
        SlowGraph::Install(W());
        SlowGraph::AttivaSlowGraph();
        EXPECT_EQ(G().BreakTime(), breakTime) << link;
    }
}

// The samples of one turn of the event loop are drawn together, after it.
TEST_F(SlowTrend, SamplesAreDrawnOncePerTurnOfTheEventLoop) {
    SlowGraph::AttivaSlowGraph();
    const int32_t drawn = G().LastDrawn();
    CyclesAt({1000, 1250, 1500});
    EXPECT_EQ(G().NumPunti(), 3);
    EXPECT_EQ(G().LastDrawn(), drawn); // no pass inside the polling
    QCoreApplication::processEvents();
    EXPECT_EQ(G().LastDrawn(), 2);
    EXPECT_FALSE(G().DrawPending());
}

// The polling runs all day: a new sample draws its own segment only. A
// scroll of the view, or a changed dead band, draws everything again.
TEST_F(SlowTrend, ANewSampleDrawsOnlyItsSegmentUnlessTheViewScrolls) {
    SlowGraph::AttivaSlowGraph();
    ASSERT_TRUE(W().CkAllinea->isChecked()); // "Roll"
    RecordingSurface plot;
    G().SetPicture(&plot);
    const auto cycleAt = [&](int64_t tick) {
        CyclesAt({tick});
        QCoreApplication::processEvents();
    };
    cycleAt(1000); // the first sample sets the view up: a full pass
    const int clears = plot.Clears();
    const ViewRect view = G().View();

    plot.Forget();
    cycleAt(1250);
    EXPECT_EQ(plot.Clears(), clears);
    EXPECT_EQ(G().View().ScaleLeft, view.ScaleLeft);
    EXPECT_FALSE(plot.Drawings().empty());
    for (const RecordingSurface::Drawn& d : plot.Drawings()) {
        EXPECT_GE(std::min(d.Line.X1, d.Line.X2), 0);
        EXPECT_LE(std::max(d.Line.X1, d.Line.X2), 250);
    }
    EXPECT_EQ(plot.TextStrings(), std::vector<std::string>{}); // no grid labels again

    DataDef::ParDefs[DataDef::Par::DeadBand].Value = 120;
    cycleAt(1500);
    EXPECT_EQ(plot.Clears(), clears + 1);

    // Past the right edge the view moves on, and the whole plot is drawn again.
    cycleAt(1000 + int64_t(view.Right()) + 1000);
    EXPECT_GT(G().View().ScaleLeft, view.ScaleLeft);
    EXPECT_EQ(plot.Clears(), clears + 2);
    G().SetPicture(nullptr);
}

TEST_F(SlowTrend, DeadBandsFollowTheirParametersWithTheNextSample) {
    SlowGraph::AttivaSlowGraph();
    DataDef::ParDefs[DataDef::Par::DeadBand].Value = 50;
    DataDef::ParDefs[DataDef::Ch2Par(DataDef::Par::DeadBand)].Value = 75;
    CyclesAt({1000});
    EXPECT_EQ(G().Curve(2).DeadBand, 50);
    EXPECT_EQ(G().Curve(10).DeadBand, 75);
    DataDef::ParDefs[DataDef::Par::DeadBand].Value = 200;
    EXPECT_EQ(G().Curve(2).DeadBand, 50);
    CyclesAt({2250});
    EXPECT_EQ(G().Curve(2).DeadBand, 200);
}

// Thirty days of polling: the time keeps counting whole milliseconds past
// 2^31 ms, with no step lost to rounding.
TEST_F(SlowTrend, ThirtyDaysOnAFakeClock) {
    SlowGraph::AttivaSlowGraph();
    constexpr int64_t Step = 3600007; // an hour and a few odd milliseconds
    constexpr int Samples = 721;
    for (int k = 0; k < Samples; ++k)
        CyclesAt({1000 + k * Step});
    const std::vector<double> times = Times();
    ASSERT_EQ(times.size(), size_t(Samples));
    for (int k = 0; k < Samples; ++k)
        ASSERT_EQ(times[size_t(k)], double(k * Step)) << k;
    EXPECT_GE(times.back(), 30.0 * 24 * 3600 * 1000);
    EXPECT_GT(times.back(), double(INT32_MAX)); // past the 24.8 days a 32-bit sum holds
}

TEST_F(SlowTrend, ItsControlsAreOnAndActOnThePlot) {
    SlowGraph::AttivaSlowGraph();
    for (QWidget* control : std::initializer_list<QWidget*>{
             W().CmbUmGraph, W().CkAllinea, W().CmdRefresh, W().CmdZall, W().CmdZallVert, W().cmdZoomIn,
             W().cmdZoomOut, W().PicColor[1], W().CkDraw[15], W().CkT[8]})
        EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();

    // The legend: the design's colours and ticks; a click applies every box.
    EXPECT_TRUE(G().Curve(1).Enabled);
    EXPECT_EQ(G().Curve(1).Colour, (General::Rgb{0, 0, 255}));
    EXPECT_FALSE(G().Curve(3).Enabled);
    W().PicColor[3]->setColor(QColor(1, 2, 3));
    W().CkDraw[3]->click();
    W().CkDraw[1]->click();
    EXPECT_TRUE(G().Curve(3).Enabled);
    EXPECT_EQ(G().Curve(3).Colour, (General::Rgb{1, 2, 3}));
    EXPECT_FALSE(G().Curve(1).Enabled);

    // With six valves trip 2 shows bits 1 and 7 of the trip word: lanes T2 and T8.
    DataDef::NumEV = 6;
    W().CkT[2]->click();
    for (int lane = 0; lane < 8; ++lane)
        EXPECT_EQ(W().txtTrip[lane]->isVisibleTo(&W()), lane == 1 || lane == 7) << lane;
    DataDef::NumEV = 8;
    W().CkT[2]->click(); // off
    W().CkT[1]->click();
    for (int lane = 0; lane < 8; ++lane)
        EXPECT_EQ(W().txtTrip[lane]->isVisibleTo(&W()), lane == 0) << lane; // bit 8 has no lane

    // "Roll" moves the view with the samples; unticked it stays.
    CyclesAt({1000});
    const double left = G().View().ScaleLeft;
    W().CkAllinea->click();
    CyclesAt({200000});
    EXPECT_EQ(G().View().ScaleLeft, left);
    W().CkAllinea->click();
    CyclesAt({400000});
    EXPECT_GT(G().View().ScaleLeft, left);

    // The tools.
    const double whole = G().View().ScaleWidth;
    W().cmdZoomIn->click();
    EXPECT_LT(G().View().ScaleWidth, whole);
    const double zoomedIn = G().View().ScaleWidth;
    W().cmdZoomOut->click();
    EXPECT_GT(G().View().ScaleWidth, zoomedIn);
    W().CmdZall->click();
    EXPECT_LE(G().View().ScaleLeft, 0);
    EXPECT_GE(G().View().Right(), 399000);
}

TEST_F(SlowTrend, UninstalledItsControlsAreOffAgainAndHearNoCycle) {
    SlowGraph::AttivaSlowGraph();
    SlowGraph::Uninstall();
    EXPECT_EQ(Comm::InstalledLiveCycleListener(), nullptr);
    for (QWidget* control : std::initializer_list<QWidget*>{W().CmbUmGraph, W().CkAllinea, W().CmdZall,
                                                            W().PicColor[1], W().CkDraw[1], W().CkT[1]})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    W().CkDraw[1]->click(); // nothing to act on, nothing breaks
    EXPECT_THROW(SlowGraph::gSlowGraph(), std::logic_error);
}

} // namespace
