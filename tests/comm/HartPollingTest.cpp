// The device search and the cyclic group refresh.
#include "HartSim.h"

namespace {

const std::string Long = "l" + SimLongAddress + " ";

class HartPolling : public HartSimFixture {};

// The addresses without a device time out before the device answers. An
// answer handed on before its request could have left the line is taken only
// on a line that has answered that way from the start, never after a time-out
// (it may be the late answer of the request before): so the simulator keeps
// the wire times of its 1200-baud line.
class HartPollingOnAPacedLine : public HartSimFixture {
protected:
    HartPollingOnAPacedLine() : HartSimFixture({"--hart", "--baud", "1200"}) {}
};

TEST_F(HartPollingOnAPacedLine, FindsTheDeviceAtItsPollingAddress) {
    ASSERT_EQ(sim.control("set par 354 2"), "ok");
    EXPECT_TRUE(engine->HARTPollDevice(0, 63));

    EXPECT_EQ(Wire(5), (std::vector<std::string>{"s0 0 - - ignored", "s0 0 - - ignored", "s1 0 - - ignored",
                                                 "s1 0 - - ignored", "s2 0 - - ok"}));
    EXPECT_EQ(DataDef::ParDefs[354].Value, 2);
    EXPECT_EQ(view.longAddress, SimLongAddress);
    EXPECT_EQ(prompter.waitActivity, "Device Polling");
    ASSERT_FALSE(prompter.progress.empty());
    EXPECT_FLOAT_EQ(prompter.progress.back(), 3 * 100.0f / 64);
    ASSERT_EQ(prompter.results.size(), 1u);
    EXPECT_EQ(prompter.results[0].text, "Field Device found at polling address 2");
    EXPECT_EQ(prompter.results[0].title, "stays");
    EXPECT_FALSE(prompter.waitShown);
    // Addresses that did not answer are logged, without message boxes.
    const auto log = Log();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0], "1) TIMEOUT for CMD POLL 0 (CMDIN = -1 IDOUT = 0)");
    EXPECT_EQ(log[1], "2) TIMEOUT for CMD POLL 0 (CMDIN = -1 IDOUT = 0)");
    EXPECT_TRUE(prompter.boxes.empty());
    // The timer is given back as it was.
    EXPECT_TRUE(view.timerEnabled);

    // The device found is then addressed by its unique id.
    EXPECT_TRUE(engine->HARTRunRequest(131, 38, "", 5, RequestKind::Command));
    EXPECT_EQ(Wire(1, 5), std::vector<std::string>{Long + "131 38 - ok"});
}

// The simulator's answers in order for groups 6, 5, 4, 3, 2, 1 and 5 again,
// as the communication timer asks for them.
TEST_F(HartPolling, GroupsRefreshTheStatusBlocksAndTheirWords) {
    Identify();
    const std::vector<int16_t> groups{6, 5, 4, 3, 2, 1, 5};
    for (int16_t g : groups) {
        const int before = cycles.count;
        EXPECT_TRUE(engine->HARTRefreshGroup(g)) << g;
        EXPECT_EQ(view.groupCounter, std::to_string(g));
        EXPECT_EQ(cycles.count, before + 1) << g; // each tick's refresh is a cycle of the live words
    }
    const std::vector<std::string> status{Long + "153 0 10 ok", Long + "153 274 10 ok"};
    const std::map<int, std::vector<std::string>> reads{
        {6, {Long + "151 322 10 ok", Long + "151 332 10 ok", Long + "151 342 10 ok"}},
        {5, {Long + "131 38 - ok", Long + "131 172 - ok"}},
        {4, {Long + "153 10 8 ok", Long + "153 284 8 ok"}},
        {3, {Long + "153 20 7 ok", Long + "153 294 7 ok"}},
        {2, {Long + "153 569 5 ok"}},
        {1, {Long + "153 548 3 ok"}}};
    std::vector<std::string> expected;
    for (int16_t g : groups) {
        expected.insert(expected.end(), status.begin(), status.end());
        expected.insert(expected.end(), reads.at(g).begin(), reads.at(g).end());
    }
    EXPECT_EQ(Wire(expected.size(), logged), expected);
    EXPECT_TRUE(DataDef::ParDefs[351].Valid);
    EXPECT_TRUE(DataDef::VarDefs[573].Valid);
}

TEST_F(HartPolling, GroupZeroReadsTheStatusBlocksOnly) {
    Identify();
    view.groupCounter = "4";
    EXPECT_TRUE(engine->HARTRefreshGroup(0));
    EXPECT_EQ(Wire(2, logged), (std::vector<std::string>{Long + "153 0 10 ok", Long + "153 274 10 ok"}));
    EXPECT_EQ(view.groupCounter, "4");
    EXPECT_EQ(cycles.count, 0); // the refresh button's read is no cycle
}

TEST_F(HartPolling, AFailedReadEndsTheGroupAndKeepsWhatWasRead) {
    Identify();
    view.groupCounter = "1";
    ASSERT_EQ(sim.control("fault silence count=2 fn=151 addr=332"), "ok");
    EXPECT_FALSE(engine->HARTRefreshGroup(6));
    EXPECT_EQ(cycles.count, 0);
    for (int p = 322; p <= 331; ++p)
        EXPECT_TRUE(DataDef::ParDefs[p].Valid) << p;
    EXPECT_FALSE(DataDef::ParDefs[342].Valid);
    const auto wire = Wire(7, logged);
    EXPECT_EQ(wire.back(), "s0 0 - - ok"); // the resynchronisation after the second time-out, nothing after
    EXPECT_EQ(view.groupCounter, "1");
    const auto log = Log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1], "2) TIMEOUT for CMD REFR 151 (CMDIN = -1 IDOUT = 332)");
    EXPECT_EQ(prompter.boxes.size(), 1u);
}

class HartPollingScripted : public HartFixture {
protected:
    void SetUp() override {
        HartFixture::SetUp();
        UseScriptedLink();
    }
};

TEST_F(HartPollingScripted, NoDeviceInTheRange) {
    view.longAddress = "268D010203";
    EXPECT_FALSE(engine->HARTPollDevice(0, 3));
    EXPECT_EQ(link.sent.size(), 8u);
    EXPECT_EQ(DataDef::ParDefs[354].Value, 3);
    EXPECT_EQ(view.longAddress, "");
    EXPECT_FLOAT_EQ(prompter.progress.back(), 100.0f);
    ASSERT_EQ(prompter.results.size(), 1u);
    EXPECT_EQ(prompter.results[0].text, "No Field Device found");
    EXPECT_TRUE(prompter.resultOverWait == false && !prompter.waitShown);
}

TEST_F(HartPollingScripted, AbortStopsAfterTheAddressBeingTried) {
    prompter.abortAtStep = 2; // the bar at 0, then after address 0
    EXPECT_FALSE(engine->HARTPollDevice(0, 63));
    EXPECT_EQ(link.sent.size(), 2u); // address 0, two tries
    ASSERT_EQ(prompter.results.size(), 1u);
    EXPECT_EQ(prompter.results[0].text, "Device Polling aborted");
}

TEST_F(HartPollingScripted, AnEmptyRangeSendsNothing) {
    EXPECT_FALSE(engine->HARTPollDevice(5, 4));
    EXPECT_TRUE(link.sent.empty());
    ASSERT_EQ(prompter.results.size(), 1u);
    EXPECT_EQ(prompter.results[0].text, "No Field Device found");
}

TEST_F(HartPollingScripted, ATimerAlreadyOffStaysOff) {
    view.timerEnabled = false;
    engine->HARTPollDevice(0, 0);
    EXPECT_FALSE(view.timerEnabled);
}

TEST_F(HartPollingScripted, WithoutAPortNothingIsShown) {
    engine->HARTDeInitPort();
    ASSERT_FALSE(engine->HARTInitPort(""));
    EXPECT_FALSE(engine->HARTPollDevice(0, 63));
    EXPECT_FALSE(engine->HARTRefreshGroup(1));
    EXPECT_TRUE(prompter.results.empty());
    EXPECT_EQ(prompter.waitActivity, "");
}

} // namespace
