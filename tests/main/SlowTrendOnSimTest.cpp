// The slow trend of the started panel, fed by the real timers while kv7sim's
// plant waves move its words: one sample for each cycle whose reads all came
// in. With VALVEPANEL_SCREENSHOT_DIR set it polls for three minutes and keeps
// a picture of the main window's graph tab for the documentation.
#include "StartupTestSupport.h"

#include "SlowGraph.h"

#include <QDir>
#include <QTest>

#include <algorithm>

namespace {

class SlowTrendOnSim : public StartedPanel {
protected:
    void SetUp() override {
        StartedPanel::SetUp();
        ASSERT_EQ(sim.control("wave on"), "ok");
        sim.closePort(); // the panel is the only peer on the line
        ASSERT_TRUE(W().Start("0 " + sim.port()));
        SlowGraph::AttivaSlowGraph(); // as the main window's first activation does
    }
    // The channel-2 reads the device answered: the end of each cycle.
    long CyclesAnswered() {
        const auto lines = sim.logLines(0);
        return std::count_if(lines.begin(), lines.end(),
                             [](const std::string& line) { return line.ends_with(" 4 274 28 ok"); });
    }
    SimProcess sim;
};

TEST_F(SlowTrendOnSim, TheRunningPanelTakesOneSamplePerCycle) {
    const QString folder = qEnvironmentVariable("VALVEPANEL_SCREENSHOT_DIR");
    const int32_t wanted = folder.isEmpty() ? 3 : 150; // three minutes at a cycle every 1.25 s
    const clsGraph& graph = SlowGraph::gSlowGraph();
    ASSERT_TRUE(QTest::qWaitFor([&] { return graph.NumPunti() >= wanted; }, 2000 * wanted));
    W().TimerComDSP->stop();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !graph.DrawPending(); })); // each turn's samples are drawn
    // Each sample is a cycle the device answered; the simulator may log its
    // last answer a moment after the panel took it. An answer that came after
    // the panel had given the read up (a busy machine) spoils its cycle, and
    // the panel counts that exchange as failed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return CyclesAnswered() >= graph.NumPunti(); }))
        << graph.NumPunti() << " samples, " << CyclesAnswered() << " cycles answered";
    const int failed = W().LbErr->text().toInt();
    EXPECT_GE(graph.NumPunti(), CyclesAnswered() - failed) << failed << " failed exchanges";
    EXPECT_GT(graph.Ring().LastTime, 0);

    if (folder.isEmpty()) return;
    // The last minute, with the first trip's lanes as a user would tick them.
    LogIn();
    W().SSTabMain->setCurrentIndex(0);
    W().CkT[1]->click();
    ASSERT_TRUE(W().grab().save(QDir(folder).filePath(QStringLiteral("slow-trend.png"))));
}

} // namespace
