// The full read of the device over HART, against the simulator.
#include "HartSim.h"

namespace {

// Long-address lines start with "l"; the identification line starts with "s0".
const std::string Long = "l" + SimLongAddress + " ";

// The reads of a whole download, in order, as the simulator logs them.
std::vector<std::string> DownloadReads() {
    std::vector<std::string> reads{Long + "12 - - ok", Long + "13 - - ok"};
    // Each read asks for min(10, limit - a) words, so only the area end shortens a block. For
    // example, 151 from 348 with limit 355 reads 7; the 27 of the first 153 group still ends with
    // a full 10 from 20.
    const auto blocks = [&](int cmd, int first, int size, int limit) {
        for (int a = first; a < first + size; a += 10)
            reads.push_back(Long + std::to_string(cmd) + " " + std::to_string(a) + " " +
                            std::to_string(std::min(10, limit - a)) + " ok");
    };
    blocks(153, 0, 27, 616);
    reads.push_back(Long + "133 82 - ok");
    blocks(153, 274, 27, 616);
    reads.push_back(Long + "133 356 - ok");
    blocks(153, 548, 68, 616);
    blocks(155, 0, 64, 192);
    blocks(155, 64, 64, 192);
    blocks(155, 128, 64, 192);
    blocks(151, 0, 134, 355);
    blocks(151, 134, 134, 355);
    blocks(151, 268, 87, 355);
    return reads;
}

class HartDownload : public HartSimFixture {};

TEST_F(HartDownload, ReadsEverythingInOrderUnderTheWaitWindow) {
    // Set beforehand to show that the download clears it.
    view.warningShown = true;
    EXPECT_TRUE(engine->HARTGetRequests());

    std::vector<std::string> expected{"s0 0 - - ok"}; // the device is identified first
    const auto reads = DownloadReads();
    // 2 texts, 13 live blocks, 2 single reads, 21 diagnostic and 37 parameter blocks.
    ASSERT_EQ(reads.size(), 75u);
    expected.insert(expected.end(), reads.begin(), reads.end());
    EXPECT_EQ(Wire(expected.size()), expected);

    EXPECT_EQ(prompter.waitActivity, "Downloading");
    ASSERT_FALSE(prompter.progress.empty());
    EXPECT_EQ(prompter.progress.front(), 0.0f);
    EXPECT_TRUE(std::is_sorted(prompter.progress.begin(), prompter.progress.end()));
    EXPECT_EQ(prompter.progress.back(), 100.0f);
    // The bar fills with the fifth of the last nine blocks and stays full.
    EXPECT_EQ(std::count(prompter.progress.begin(), prompter.progress.end(), 100.0f), 5 + 1);
    ASSERT_EQ(prompter.results.size(), 1u);
    EXPECT_EQ(prompter.results[0].text, "Download ok");
    EXPECT_EQ(prompter.results[0].title, "auto");
    EXPECT_FALSE(prompter.waitShown);
    EXPECT_FALSE(view.warningShown);
    EXPECT_TRUE(view.timerEnabled);
    for (int a : {0, 82, 356, 615})
        EXPECT_TRUE(DataDef::VarDefs[a].Valid) << a;
    for (int a : {0, 191})
        EXPECT_TRUE(DataDef::DiagDefs[a].Valid) << a;
    for (int a : {0, 354})
        EXPECT_TRUE(DataDef::ParDefs[a].Valid) << a;
    EXPECT_TRUE(Log().empty());
}

// A block refused as not implemented is asked for again by the block read,
// then skipped.
TEST_F(HartDownload, ABlockTheDeviceDoesNotImplementIsSkipped) {
    Identify();
    ASSERT_EQ(sim.control("fault refuse 64 count=4 fn=153 addr=548"), "ok");
    EXPECT_TRUE(engine->HARTGetRequests());
    // Three reads more than a clean run: the three extra refusals of 548.
    const auto wire = Wire(75 + 3, logged);
    const auto refused = std::count(wire.begin(), wire.end(), Long + "153 548 10 fault refuse 64");
    EXPECT_EQ(refused, 4);
    const auto next = std::find(wire.begin(), wire.end(), Long + "153 558 10 ok");
    EXPECT_NE(next, wire.end());
    EXPECT_FALSE(DataDef::VarDefs[548].Valid);
    EXPECT_TRUE(DataDef::VarDefs[558].Valid);
    // Each refusal writes one log line and one box, yet the download still counts as ok.
    EXPECT_EQ(Log().size(), 4u);
    EXPECT_EQ(prompter.boxes.size(), 4u);
    EXPECT_EQ(prompter.results[0].text, "Download ok");
}

TEST_F(HartDownload, AnyOtherRefusalEndsIt) {
    Identify();
    ASSERT_EQ(sim.control("fault refuse 3 count=4 fn=153 addr=548"), "ok");
    EXPECT_FALSE(engine->HARTGetRequests());
    const auto wire = Wire(2 + 8 + 4, logged);
    EXPECT_EQ(wire.back(), Long + "153 548 10 fault refuse 3");
    // Waits 200 ms for more lines than were logged; none come.
    EXPECT_EQ(sim.logLines(logged + 14, std::chrono::milliseconds(200)).size(), logged + 14); // nothing after
    EXPECT_FALSE(DataDef::DiagDefs[0].Valid);
    EXPECT_FALSE(DataDef::ParDefs[0].Valid);
    EXPECT_EQ(prompter.results[0].text, "Download aborted");
    EXPECT_EQ(prompter.results[0].title, "auto");
}

TEST_F(HartDownload, AbortStopsAfterTheBlockInProgress) {
    Identify();
    // Bar updates: 0, the two texts, 3 + 1 + 3 + 1 + 7 live, 21 diagnostic,
    // then the parameters: abort comes with the second parameter block.
    prompter.abortAtStep = 1 + 2 + 15 + 21 + 2;
    EXPECT_FALSE(engine->HARTGetRequests());
    const auto wire = Wire(2 + 15 + 21 + 2, logged);
    // The abort lands during the block from 10, which completes, so 19 is valid and 20 is not.
    EXPECT_EQ(wire.back(), Long + "151 10 10 ok");
    EXPECT_EQ(sim.logLines(0, std::chrono::milliseconds(200)).size(), logged + wire.size());
    EXPECT_TRUE(DataDef::ParDefs[19].Valid);
    EXPECT_FALSE(DataDef::ParDefs[20].Valid);
    EXPECT_EQ(prompter.results[0].text, "Download aborted");
}

TEST_F(HartDownload, AMessageThatNeverComesEndsItBeforeAnyMemoryRead) {
    Identify();
    ASSERT_EQ(sim.control("fault silence count=5 fn=12"), "ok");
    EXPECT_FALSE(engine->HARTGetRequests());
    const auto wire = Wire(10, logged);
    // Five tries of the message all fail, so no block read is sent.
    EXPECT_EQ(std::count(wire.begin(), wire.end(), Long + "12 - - fault silence"), 5);
    EXPECT_EQ(sim.logLines(0, std::chrono::milliseconds(200)).size(), logged + 10);
    EXPECT_FALSE(DataDef::VarDefs[0].Valid);
    EXPECT_EQ(prompter.results[0].text, "Download aborted");
}

TEST_F(HartDownload, ATimerAlreadyOffStaysOff) {
    view.timerEnabled = false;
    ASSERT_EQ(sim.control("fault refuse 3 fn=12"), "ok");
    EXPECT_FALSE(engine->HARTGetRequests());
    // The download leaves an already disabled timer disabled, even when it ends in failure.
    EXPECT_FALSE(view.timerEnabled);
}

} // namespace
