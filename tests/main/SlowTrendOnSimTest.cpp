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
    QCoreApplication::processEvents();
    EXPECT_EQ(graph.NumPunti(), CyclesAnswered());
    EXPECT_GT(graph.Ring().LastTime, 0);
    EXPECT_FALSE(graph.DrawPending()); // each turn's samples are drawn

    if (folder.isEmpty()) return;
    // The last minute, with the first trip's lanes as a user would tick them.
    LogIn();
    W().SSTabMain->setCurrentIndex(0);
    W().CkT[1]->click();
    ASSERT_TRUE(W().grab().save(QDir(folder).filePath(QStringLiteral("slow-trend.png"))));
}

} // namespace
