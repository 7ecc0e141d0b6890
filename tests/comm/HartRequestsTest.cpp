// Requests against the simulated device.
#include "HartSim.h"

#include <sys/resource.h>
#include <unistd.h>

namespace {

const std::string Long = "l" + SimLongAddress + " ";

class HartRequests : public HartSimFixture {};

// The engine starts without the device's unique id, so the first request is preceded by a short
// frame to polling address 0 ("s0 0 - - ok"). After that the block read and the word read both go
// out as long frames. Function 153 from 0 with 10 words fills live words 0-9, and 131 on 38 fills
// parameter 38.
TEST_F(HartRequests, IdentifiesAtThePollingAddressThenSendsLongFrames) {
    EXPECT_TRUE(engine->HARTRunRequest(153, 0, " 10", 5, RequestKind::Command));
    EXPECT_EQ(view.longAddress, SimLongAddress);
    EXPECT_TRUE(engine->HARTRunRequest(131, 38, "", 5, RequestKind::Command));
    EXPECT_EQ(Wire(3), (std::vector<std::string>{"s0 0 - - ok", Long + "153 0 10 ok", Long + "131 38 - ok"}));
    for (int a = 0; a < 10; ++a) {
        EXPECT_TRUE(DataDef::VarDefs[a].Valid);
        // The simulator reports words unsigned while the image may hold them signed, so both sides
        // are compared as 16-bit unsigned values.
        EXPECT_EQ(static_cast<uint16_t>(DataDef::VarDefs[a].Value), SimWord("live", a)) << a;
    }
    EXPECT_EQ(DataDef::ParDefs[38].Value, SimWord("par", 38));
}

TEST_F(HartRequests, AParameterWriteIsEchoedIntoTheImage) {
    Identify();
    // Cleared so that only the redraw caused by this write is seen.
    display.ranges.clear();
    EXPECT_TRUE(engine->HARTRunRequest(130, 9, " 123", 5, RequestKind::Command));
    EXPECT_EQ(Wire(1, logged), std::vector<std::string>{Long + "130 9 123 ok"});
    EXPECT_EQ(SimWord("par", 9), 123);
    EXPECT_EQ(DataDef::ParDefs[9].Value, 123);
    EXPECT_TRUE(DataDef::ParDefs[9].Valid);
    // The write stores the word into the image itself and asks the display to redraw just that one
    // parameter, 'p' from 9 to 9.
    EXPECT_EQ(display.ranges, (std::vector<RecordingDisplay::Range>{{'p', 9, 9}}));
}

// 151, 153 and 155 read blocks of the parameter, live and diagnostic areas.
TEST_F(HartRequests, BlockReadsOfTheThreeAreasAreStoredValid) {
    Identify();
    EXPECT_TRUE(engine->HARTRunRequest(151, 322, " 10", 5, RequestKind::Command));
    EXPECT_TRUE(engine->HARTRunRequest(153, 548, " 10", 5, RequestKind::Command));
    EXPECT_TRUE(engine->HARTRunRequest(155, 64, " 10", 5, RequestKind::Command));
    EXPECT_EQ(Wire(3, logged), (std::vector<std::string>{Long + "151 322 10 ok", Long + "153 548 10 ok",
                                                         Long + "155 64 10 ok"}));
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(DataDef::ParDefs[322 + i].Valid);
        EXPECT_EQ(static_cast<uint16_t>(DataDef::ParDefs[322 + i].Value), SimWord("par", 322 + i));
        EXPECT_TRUE(DataDef::VarDefs[548 + i].Valid);
        EXPECT_TRUE(DataDef::DiagDefs[64 + i].Valid);
        EXPECT_EQ(static_cast<uint16_t>(DataDef::DiagDefs[64 + i].Value), SimWord("diag", 64 + i));
    }
    // Parameter 332 and diagnostic word 74 lie just past the ten words read from 322 and from 64:
    // a block marks nothing beyond its count valid.
    EXPECT_FALSE(DataDef::ParDefs[332].Valid);
    EXPECT_FALSE(DataDef::DiagDefs[74].Valid);
}

// Each fault the device can show, on a read of live words 0-9 with two tries:
// the wire, the outcome, the first log line, and whether the image got the words.
struct FaultCase {
    // outcome is the engine's GetError value after the request, and 0 means it succeeded.
    const char* name;
    std::string fault;
    std::vector<std::string> wire;
    int16_t outcome;
    std::string logLine;
};

// Google Test prints a parameter with PrintTo in failure messages, so only the case's name is
// shown.
void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}

const std::string Read = Long + "153 0 10 ";
const std::string Req = "for CMD 153 (CMDIN = ";

// Each time-out is followed by a short frame to address 0 before the next try. A damaged or short
// answer is tried again at once. Refusals 64 and 3 end the request after one answer, while 136 is
// tried again.
const FaultCase FaultCases[] = {
    {"silence",
     "silence count=2",
     {Read + "fault silence", "s0 0 - - ok", Read + "fault silence", "s0 0 - - ok"},
     2,
     "1) TIMEOUT " + Req + "-1 IDOUT = 0)"},
    {"silence_once",
     "silence",
     {Read + "fault silence", "s0 0 - - ok", Read + "ok"},
     0,
     "1) TIMEOUT " + Req + "-1 IDOUT = 0)"},
    {"badcheck",
     "badcheck",
     {Read + "fault badcheck", Read + "ok"},
     0,
     "1) INVALID CRC in Rensponse " + Req + "153 IDOUT = 0)"},
    {"short",
     "short",
     {Read + "fault short", Read + "ok"},
     0,
     "1) INVALID Response " + Req + "153 IDOUT = 0) (-1)"},
    {"refuse_64",
     "refuse 64",
     {Read + "fault refuse 64"},
     1,
     "Field Device Response on CMD 153 (CMDIN = 153 IDOUT = 0)  Error 0x40 = Command Not Implemented"},
    {"refuse_3",
     "refuse 3",
     {Read + "fault refuse 3"},
     1,
     "Field Device Response on CMD 153 (CMDIN = 153 IDOUT = 0)  Error 0x03 = Passed Parameter Too Large"},
    {"refuse_136_then_good",
     "refuse 136",
     {Read + "fault refuse 136", Read + "ok"},
     0,
     "1) Field Device Response on CMD 153 (CMDIN = 153 IDOUT = 0)  Error 0x88 = Longitudinal Parity Error "
     "(CRC)"},
    {"refuse_136_twice",
     "refuse 136 count=2",
     {Read + "fault refuse 136", Read + "fault refuse 136"},
     1,
     "1) Field Device Response on CMD 153 (CMDIN = 153 IDOUT = 0)  Error 0x88 = Longitudinal Parity Error "
     "(CRC)"},
};

class HartFaults : public HartSimFixture, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(HartFaults, EndInTheirOutcomeAndStoreNothingWrong) {
    const FaultCase& c = GetParam();
    Identify();
    ASSERT_EQ(sim.control("fault " + c.fault + " fn=153"), "ok");

    // With two tries, a fault with count=2 uses up every try, while a single fault leaves the
    // second try to succeed.
    const bool result = engine->HARTRunRequest(153, 0, " 10", 2, RequestKind::Command);

    EXPECT_EQ(Wire(c.wire.size(), logged), c.wire);
    EXPECT_EQ(engine->GetError(), c.outcome);
    EXPECT_EQ(result, c.outcome == 0);
    // The live words are valid exactly when the request succeeded, so no failure leaves part of a
    // faulty answer stored as valid.
    for (int a = 0; a < 10; ++a)
        EXPECT_EQ(DataDef::VarDefs[a].Valid, c.outcome == 0) << a;
    const auto log = Log();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log[0], c.logLine);
    // A message box comes only when the request failed in the end; a fault that a later try
    // recovered from is only logged.
    EXPECT_EQ(prompter.boxes.size(), c.outcome == 0 ? 0u : 1u);
}

// The name lambda gives each instance its case name, for example
// Hart/HartFaults.EndInTheirOutcomeAndStoreNothingWrong/badcheck.
INSTANTIATE_TEST_SUITE_P(Hart, HartFaults, ::testing::ValuesIn(FaultCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An answer that comes after the time-out is thrown away, never taken for
// the answer to the next request.
TEST_F(HartRequests, ALateAnswerIsNotTakenForTheNextOne) {
    Identify();
    // The answer to the read of parameter 38 is delayed 700 ms, and with one try the request times
    // out. The following read of 40 must succeed with only word 40 valid, so the late answer to 38
    // was stored neither as 40 nor as 38.
    ASSERT_EQ(sim.control("fault delay 700 fn=131 addr=38"), "ok");
    EXPECT_FALSE(engine->HARTRunRequest(131, 38, "", 1, RequestKind::Command));
    EXPECT_EQ(engine->GetError(), HartError::TimeOut);
    EXPECT_TRUE(engine->HARTRunRequest(131, 40, "", 1, RequestKind::Command));
    EXPECT_TRUE(DataDef::ParDefs[40].Valid);
    EXPECT_FALSE(DataDef::ParDefs[38].Valid);
}

TEST_F(HartRequests, APortThatCannotBeOpenedIsLogged) {
    engine->HARTDeInitPort();
    // The path does not exist in the simulator's directory: opening fails, the error is logged
    // with that path, and the port handle reads -1.
    EXPECT_FALSE(engine->HARTInitPort(sim.dir() + "/no-such-port"));
    EXPECT_EQ(Log(), std::vector<std::string>{"Error on port characteristics setting (" + sim.dir() +
                                              "/no-such-port)"});
    EXPECT_EQ(engine->GetPortHandle(), -1);
}

// While the HART port is open the process runs at a raised priority when the
// system allows it, and gets its own back when the port closes.
TEST_F(HartRequests, ThePortRaisesTheProcessPriorityUntilItCloses) {
    engine->HARTDeInitPort();
    // getpriority gives the process's nice value, and a lower value means a higher priority.
    const int base = ::getpriority(PRIO_PROCESS, 0);
    ASSERT_TRUE(engine->HARTInitPort(sim.port()));
    const int during = ::getpriority(PRIO_PROCESS, 0);
    engine->HARTDeInitPort();
    EXPECT_EQ(::getpriority(PRIO_PROCESS, 0), base);
    // Normally only root can lower a nice value, so for other users an unchanged priority is
    // accepted as well.
    if (::geteuid() == 0)
        EXPECT_LT(during, base);
    else
        EXPECT_LE(during, base);
}

} // namespace
