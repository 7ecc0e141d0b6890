// Tries of a request, their log lines and message boxes, and the recovery of
// the link after a time-out, on a scripted link.
#include "HartFakes.h"
#include "LinkGuard.h"

#include <QCoreApplication>
#include <QTimer>

namespace {

const Bytes Uid{0x26, 0x8D, 0x01, 0x02, 0x03};
// An answer with no bytes; a try given it ends in a time-out.
const ScriptedLink::Answer Silence{2, {}};

ScriptedLink::Answer ParAnswer(uint8_t code) {
    // Only code 0 carries data: address 38 and value 5.
    return {0, LongAnswer(Uid, 131, code, code == 0 ? Bytes{0x00, 0x26, 0x00, 0x05} : Bytes{})};
}

// The command of a frame sent, and whether it went out short.
int CommandOf(const Bytes& frame) {
    const size_t delimiter = 5;
    // A short frame (0x02) has one address byte, so its command is at 7; a long frame has five, so
    // its command is at 11.
    return frame[delimiter] == 0x02 ? frame[delimiter + 2] : frame[delimiter + 6];
}
bool IsShort(const Bytes& frame) {
    return frame[5] == 0x02;
}

class HartExchange : public HartFixture {
protected:
    void SetUp() override {
        HartFixture::SetUp();
        UseScriptedLink();
        view.longAddress = "268D010203";
    }
    bool ReadPar38(int16_t tries, RequestKind kind = RequestKind::Command) {
        return engine->HARTRunRequest(131, 38, "", tries, kind);
    }
};

TEST_F(HartExchange, ARequestTheDeviceReceivedBadlyIsTriedAgain) {
    for (int i = 0; i < 5; ++i)
        link.answers.push_back(ParAnswer(136));
    // All five tries are refused with 136, the bad check byte code, so each one is sent again.
    EXPECT_FALSE(ReadPar38(5));

    EXPECT_EQ(link.sent.size(), 5u);
    EXPECT_EQ(engine->GetError(), HartError::DeviceError);
    EXPECT_TRUE(engine->IsResponseCodeEqualCheckSumErr());
    const auto log = Log();
    ASSERT_EQ(log.size(), 5u);
    // Each try's line is numbered; only the last try opens a box.
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(log[i], std::to_string(i + 1) +
                              ") Field Device Response on CMD 131 (CMDIN = 131 IDOUT = 38)  Error 0x88 = "
                              "Longitudinal Parity Error (CRC)");
    ASSERT_EQ(prompter.boxes.size(), 1u); // the last try's
    EXPECT_EQ(prompter.boxes[0].title, "Log Message");
    EXPECT_EQ(prompter.boxes[0].text,
              "5) Field Device Response on CMD 131 (CMDIN = 131 IDOUT = 38)\r\nError 0x88 = "
              "Longitudinal Parity Error (CRC)");
}

TEST_F(HartExchange, ABadCheckByteRefusalThenAGoodAnswerSucceeds) {
    link.answers = {ParAnswer(136), ParAnswer(0)};
    EXPECT_TRUE(ReadPar38(5));
    EXPECT_EQ(link.sent.size(), 2u);
    // The refused first try is logged; the success writes no line and opens no box.
    EXPECT_EQ(Log().size(), 1u);
    EXPECT_TRUE(prompter.boxes.empty());
    EXPECT_EQ(DataDef::ParDefs[38].Value, 5);
}

// After a broken or missing answer the line is left to fall quiet before the
// next frame goes out; after a good answer or a refusal it is not.
TEST_F(HartExchange, InputLeftByAFailedExchangeIsDiscardedBeforeTheNextFrame) {
    ScriptedLink::Answer broken = ParAnswer(0);
    // Flipping the last byte spoils the check, so the first answer counts as broken.
    broken.bytes.back() ^= 1;
    link.answers = {broken, ParAnswer(0), ParAnswer(64), ParAnswer(0)};
    EXPECT_TRUE(ReadPar38(5));
    EXPECT_FALSE(ReadPar38(5));
    EXPECT_TRUE(ReadPar38(5));
    EXPECT_EQ(link.sent.size(), 4u);
    // Only the frame after the broken answer (index 1) waited for the line to fall quiet; the
    // refusal's successor (index 3) did not.
    EXPECT_EQ(link.discardedBefore, std::vector<size_t>{1});
}

TEST_F(HartExchange, ARefusalEndsTheRequestAfterOneTry) {
    link.answers = {ParAnswer(64), ParAnswer(0)};
    EXPECT_FALSE(ReadPar38(5));
    EXPECT_EQ(link.sent.size(), 1u);
    EXPECT_TRUE(engine->IsResponseCodeEqualCmdNotImplemented());
    EXPECT_EQ(engine->GetResponseCodeMessage(), "Command Not Implemented");
    // The view shows the code in hex: 64 is "40".
    EXPECT_EQ(view.responseCode, "40");
    EXPECT_EQ(Log(),
              std::vector<std::string>{"Field Device Response on CMD 131 (CMDIN = 131 IDOUT = 38)  Error "
                                       "0x40 = Command Not Implemented"});
    EXPECT_EQ(prompter.boxes.size(), 1u);
}

// Each time-out closes and opens the port again and brings the device back in
// step with a short command 0; the request's own outcome stays readable.
TEST_F(HartExchange, TimeOutsReopenThePortAndResynchronise) {
    for (int i = 0; i < 5; ++i) {
        link.answers.push_back(Silence);
        link.answers.push_back({0, ShortAnswer(0, 0, 0, Identity())}); // the resynchronising command 0
    }
    EXPECT_FALSE(ReadPar38(5));

    // Each of the five tries is followed by a short command 0 that brings the device back in step.
    ASSERT_EQ(link.sent.size(), 10u);
    for (size_t i = 0; i < 10; i += 2) {
        EXPECT_EQ(CommandOf(link.sent[i]), 131);
        EXPECT_FALSE(IsShort(link.sent[i]));
        EXPECT_EQ(CommandOf(link.sent[i + 1]), 0);
        EXPECT_TRUE(IsShort(link.sent[i + 1]));
    }
    // Six opens: the first, then one after each of the five time-outs.
    EXPECT_EQ(link.opened.size(), 6u); // at start and after each time-out
    EXPECT_EQ(link.closes, 5);
    const auto log = Log();
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(log[0], "1) TIMEOUT for CMD 131 (CMDIN = -1 IDOUT = 38)");
    EXPECT_EQ(log[4], "5) TIMEOUT for CMD 131 (CMDIN = -1 IDOUT = 38)");
    EXPECT_EQ(prompter.boxes.size(), 1u);
    // The good answer to the last resynchronisation does not count.
    EXPECT_EQ(engine->GetError(), HartError::TimeOut);
    EXPECT_EQ(engine->GetResponseCode(), 255);
    EXPECT_EQ(engine->GetCommand(), -1);
}

TEST_F(HartExchange, ATimeOutOfCommandZeroOnlyReopensThePort) {
    // Command 0 timing out is not followed by another command 0, so there are two sends and three
    // opens.
    link.answers = {Silence, Silence};
    EXPECT_FALSE(engine->HARTRunRequest(0, 0, "", 2, RequestKind::Command));
    EXPECT_EQ(link.sent.size(), 2u);
    EXPECT_EQ(link.opened.size(), 3u);
}

TEST_F(HartExchange, AfterTheLastTimeOutTheTimingModeQuestionOffersTheDefault) {
    view.hartMode = 1;
    prompter.answer = Prompt::Answer::Yes;
    EXPECT_FALSE(ReadPar38(2));
    ASSERT_EQ(prompter.questions.size(), 1u);
    // The question comes once, after the last try.
    EXPECT_EQ(prompter.questions[0].text,
              "Current HART Mode = Time Management (Performance)\r\nDo you want to reset to default mode ?");
    EXPECT_EQ(prompter.questions[0].title, "KV7 RC");
    EXPECT_EQ(view.hartMode, 0);
}

TEST_F(HartExchange, TheTimingModeQuestionIsOnlyForCommandsInTheOtherMode) {
    view.hartMode = 1;
    prompter.answer = Prompt::Answer::Yes;
    // Cyclic refreshes never ask the question; mode 0 does not either, and answering No keeps mode
    // 1.
    EXPECT_FALSE(ReadPar38(2, RequestKind::CyclicRefresh));
    EXPECT_TRUE(prompter.questions.empty());
    EXPECT_EQ(view.hartMode, 1);

    view.hartMode = 0;
    EXPECT_FALSE(ReadPar38(2));
    EXPECT_TRUE(prompter.questions.empty());

    view.hartMode = 1;
    prompter.answer = Prompt::Answer::No;
    EXPECT_FALSE(ReadPar38(2));
    EXPECT_EQ(prompter.questions.size(), 1u);
    EXPECT_EQ(view.hartMode, 1);
}

TEST_F(HartExchange, WithoutWindowsTheTimingModeQuestionChangesNothing) {
    // With no prompter installed the question goes to stderr and is treated as not accepted.
    Prompt::Install(nullptr);
    view.hartMode = 1;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(ReadPar38(1));
    const std::string shown = testing::internal::GetCapturedStderr();
    EXPECT_NE(shown.find("KV7 RC: Current HART Mode = Time Management (Performance)"), std::string::npos)
        << shown;
    EXPECT_EQ(view.hartMode, 1);
}

TEST_F(HartExchange, LogPrefixesFollowTheKindOfRequest) {
    ReadPar38(1, RequestKind::CyclicRefresh);
    ReadPar38(1, RequestKind::Polling);
    const auto log = Log();
    ASSERT_EQ(log.size(), 2u);
    // The kind of request adds REFR or POLL after "CMD".
    EXPECT_EQ(log[0], "1) TIMEOUT for CMD REFR 131 (CMDIN = -1 IDOUT = 38)");
    EXPECT_EQ(log[1], "1) TIMEOUT for CMD POLL 131 (CMDIN = -1 IDOUT = 38)");
}

// A modem unplugged during a time-out cannot be opened again at once; the
// next request opens it, and the engine never stays without its port.
TEST_F(HartExchange, APortThatFailedToReopenIsOpenedAtTheNextRequest) {
    link.setupResult = ValvecomNet::OpenFailed;
    // The reopen after the first time-out fails, so the second try has no port and logs -1.
    EXPECT_FALSE(ReadPar38(2));
    EXPECT_EQ(engine->GetPortHandle(), -1);
    EXPECT_EQ(link.sent.size(), 1u); // the second try had no port to send on
    auto log = Log();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0], "1) TIMEOUT for CMD 131 (CMDIN = -1 IDOUT = 38)");
    EXPECT_EQ(log[1], "Error on port characteristics setting (/dev/scripted)");
    EXPECT_EQ(log[2], "2) INVALID Response for CMD 131 (CMDIN = -1 IDOUT = 38) (-1)");

    link.setupResult = 0;
    link.answers = {ParAnswer(0)};
    // The next request opens the port again, this time with handle 0.
    EXPECT_TRUE(ReadPar38(2));
    EXPECT_EQ(engine->GetPortHandle(), 0);
    EXPECT_EQ(DataDef::ParDefs[38].Value, 5);
}

TEST_F(HartExchange, ARequestWhosePortStaysClosedFailsWithTheSetUpMessage) {
    link.setupResult = ValvecomNet::OpenFailed;
    ReadPar38(1);
    const size_t sent = link.sent.size();
    const size_t lines = Log().size();
    prompter.boxes.clear();
    // The port stays closed: one setup line, one box, nothing sent, error Incomplete.
    EXPECT_FALSE(ReadPar38(5));
    EXPECT_EQ(link.sent.size(), sent);
    const auto log = Log();
    ASSERT_EQ(log.size(), lines + 1);
    EXPECT_EQ(log.back(), "Error on port characteristics setting (/dev/scripted)");
    EXPECT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(engine->GetError(), HartError::Incomplete);
}

TEST_F(HartExchange, AMissingLibraryFunctionIsReportedAsTheWrongLibraryVersion) {
    // The link throws as if a library function were missing, which is reported as error 453.
    link.throwMissing = true;
    EXPECT_FALSE(ReadPar38(1));
    EXPECT_EQ(engine->GetError(), HartError::RunTimeError);
    EXPECT_EQ(engine->GetErrorCode(), 453);
    EXPECT_EQ(
        Log(),
        std::vector<std::string>{
            "1) INVALID RemoteControl library version (valvecom.dll) for CMD 131 (CMDIN = -1 IDOUT = 38)"});
}

// Request data that cannot be built: nothing goes out, each try is logged.
TEST_F(HartExchange, RequestDataThatCannotBeBuiltIsARunTimeError) {
    struct Case {
        int16_t cmd;
        int32_t id;
        std::string data;
        int16_t number;
    };
    // Each case has its own data and the error number expected for it: 6 for the first three and
    // the last, 13 for the unreadable date.
    for (const Case& c : {Case{151, 0, "300", 6}, Case{153, 0, "-1", 6}, Case{130, 38, "1e12", 6},
                          Case{18, 3, "ab/cd/2020", 13}, Case{18, 3, "12/31/1800", 6}}) {
        // Clearing the log file leaves only this case's two lines.
        std::remove(logPath.c_str());
        EXPECT_FALSE(engine->HARTRunRequest(c.cmd, c.id, c.data, 2, RequestKind::Command));
        EXPECT_EQ(engine->GetError(), HartError::RunTimeError);
        EXPECT_EQ(engine->GetErrorCode(), c.number);
        const std::string request =
            " for CMD " + std::to_string(c.cmd) + " (CMDIN = -1 IDOUT = " + std::to_string(c.id) + ")";
        EXPECT_EQ(Log(), (std::vector<std::string>{"1) Error " + std::to_string(c.number) + request,
                                                   "2) Error " + std::to_string(c.number) + request}))
            << c.data;
    }
    EXPECT_TRUE(link.sent.empty());
}

TEST_F(HartExchange, TheExchangeIsShownOnTheMainWindow) {
    link.answers = {ParAnswer(0)};
    EXPECT_TRUE(ReadPar38(5));
    EXPECT_EQ(view.comando, "131");
    // The codes are shown as two hex digits.
    EXPECT_EQ(view.responseCode, "00");
    EXPECT_EQ(view.deviceStatus, "00");
    EXPECT_EQ(view.errorCode, "00");
    // Hourglass while the request runs, the default pointer after.
    EXPECT_EQ(view.pointers, (std::vector<HartView::Pointer>{HartView::Pointer::ArrowHourglass,
                                                             HartView::Pointer::Default}));
}

TEST_F(HartExchange, NoPortOrANegativeCommandSendsNothing) {
    view.comando = "99";
    EXPECT_FALSE(engine->HARTRunRequest(-1, 0, "", 5, RequestKind::Command));
    // A negative command clears the shown command and sends nothing, without touching the pointer.
    EXPECT_EQ(view.comando, "");
    EXPECT_TRUE(view.pointers.empty());

    // No port chosen is told, not passed over in silence.
    engine->HARTDeInitPort();
    // An empty port name is logged with empty brackets and shown in a box.
    EXPECT_FALSE(engine->HARTInitPort(""));
    EXPECT_EQ(Log(), std::vector<std::string>{"Error on port characteristics setting ()"});
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_FALSE(ReadPar38(5));
    EXPECT_TRUE(link.sent.empty());
}

TEST_F(HartExchange, APortThatCannotBeSetUpIsReportedOnce) {
    engine->HARTDeInitPort();
    link.setupResult = ValvecomNet::SetupFailed;
    // The setup failure leaves the handle at -1 and is logged once.
    EXPECT_FALSE(engine->HARTInitPort("/dev/ttyS9"));
    EXPECT_EQ(engine->GetPortHandle(), -1);
    EXPECT_EQ(Log(), std::vector<std::string>{"Error on port characteristics setting (/dev/ttyS9)"});
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].title, "Log Message");
}

// A close at shut-down may come from window events in the middle of a long
// operation; the requests that operation still makes must not open the port again.
TEST_F(HartExchange, APortClosedAtShutDownIsNotOpenedAgain) {
    link.setupResult = ValvecomNet::OpenFailed;
    EXPECT_FALSE(ReadPar38(1)); // a time-out whose reopen fails
    engine->HARTDeInitPort();
    link.setupResult = 0;
    const size_t opened = link.opened.size(), sent = link.sent.size();
    // After HARTDeInitPort no try opens the port, even though opening would now succeed.
    EXPECT_FALSE(ReadPar38(2));
    EXPECT_EQ(link.opened.size(), opened);
    EXPECT_EQ(link.sent.size(), sent);
    EXPECT_EQ(engine->GetPortHandle(), -1);
    EXPECT_EQ(Log().back(), "2) INVALID Response for CMD 131 (CMDIN = -1 IDOUT = 38) (-1)");
}

TEST_F(HartExchange, ClosingAPortThatIsNotOpenTouchesNothing) {
    engine->HARTDeInitPort();
    engine->HARTDeInitPort();
    // Only the first call closes the port.
    EXPECT_EQ(link.closes, 1);
}

TEST_F(HartExchange, OnTheModbusLinkNoHartPortIsOpened) {
    engine->HARTDeInitPort();
    General::ModCom = General::LinkRS232;
    const size_t opened = link.opened.size();
    // On the RS232 Modbus link no HART port is opened.
    EXPECT_FALSE(engine->HARTInitPort("/dev/scripted"));
    EXPECT_EQ(link.opened.size(), opened);
}

// Window events run inside a request (before it sends and between tries).
// A device operation started from them is refused and sends nothing; one
// started by a caller that holds the link for itself goes ahead.
TEST_F(HartExchange, RequestsFromWindowEventsDuringARequestAreRefused) {
    static int argc = 1;
    static char name[] = "comm_tests";
    static char* argv[] = {name, nullptr};
    // Static because a process holds one QCoreApplication, shared by any later run of this test.
    static QCoreApplication app(argc, argv);

    bool nested = true, refresh = true, poll = true, guardBusy = false;
    size_t sentThen = 99;
    // The timer runs while the request processes window events; sentThen 0 shows this happens
    // before anything is sent.
    QTimer::singleShot(0, [&] {
        sentThen = link.sent.size();
        nested = engine->HARTRunRequest(133, 1, "", 5, RequestKind::Command);
        refresh = engine->HARTRefreshGroup(0);
        poll = engine->HARTPollDevice(0, 63);
        guardBusy = LinkGuard::busy();
    });
    link.answers = {ParAnswer(0)};
    EXPECT_TRUE(ReadPar38(5));

    EXPECT_EQ(sentThen, 0u);
    EXPECT_FALSE(nested);
    EXPECT_FALSE(refresh);
    EXPECT_FALSE(poll);
    EXPECT_TRUE(guardBusy);
    // The guard is taken only for the request and released when it ends.
    EXPECT_FALSE(LinkGuard::busy());
    EXPECT_EQ(link.sent.size(), 1u);
    EXPECT_EQ(view.comando, "131");
    EXPECT_TRUE(prompter.results.empty());

    // Holding the guard here lets the request go ahead, although LinkGuard is busy.
    const LinkGuard held;
    ASSERT_TRUE(held.acquired());
    link.answers = {ParAnswer(0)};
    EXPECT_TRUE(ReadPar38(5));
}

} // namespace
