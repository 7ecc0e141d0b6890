// The HART link library stand-in on a pseudo-terminal whose other end the
// test plays as the device.
#include "ValvecomNet.h"
#include "CpuWait.h"
#include "PortInput.h"
#include "SimProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <iostream>
#include <poll.h>
#include <stdlib.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
using namespace std::chrono_literals;

const Bytes Request{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0x80, 0x00, 0x00, 0x82, 0x00, 0x00};
// A short answer: two preambles, delimiter, address, command 0, byte count 2,
// response code, status, check byte.
const Bytes Answer{0xFF, 0xFF, 0x06, 0x80, 0x00, 0x02, 0x00, 0x00, 0x84};

// One exchange of `request`; the answer's bytes in rx.
int32_t ExchangeOn(ValvecomNet& link, const Bytes& request, Bytes& rx) {
    rx.assign(101, 0);
    int32_t count = -1;
    const int32_t status =
        link.ESendReceiveCom(request.data(), int32_t(request.size()), rx.data(), &count, 100);
    rx.resize(static_cast<size_t>(std::max(count, 0)));
    return status;
}

class ValvecomNetLink : public ::testing::Test {
protected:
    void SetUp() override {
        device = ::posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(device, 0);
        ASSERT_EQ(::grantpt(device), 0);
        ASSERT_EQ(::unlockpt(device), 0);
        port = ::ptsname(device);
        ASSERT_EQ(link.ESetupPortHart2(port, 64), 0);
    }
    void TearDown() override {
        if (player.joinable()) player.join();
        link.EClosePort();
        ::close(device);
    }
    // What the device end receives within the time given.
    Bytes Receive(size_t count, std::chrono::milliseconds within = 1000ms) {
        Bytes got;
        const auto end = std::chrono::steady_clock::now() + within;
        while (got.size() < count && std::chrono::steady_clock::now() < end) {
            pollfd p{device, POLLIN, 0};
            if (::poll(&p, 1, 10) <= 0) continue;
            uint8_t b[64];
            const ssize_t n = ::read(device, b, std::min(sizeof b, count - got.size()));
            if (n > 0) got.insert(got.end(), b, b + n);
        }
        return got;
    }
    void Send(const Bytes& bytes) {
        ASSERT_EQ(::write(device, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    }
    // The device answers once the request is in, after the delay.
    void AnswerAfter(std::chrono::milliseconds delay, const Bytes& answer = Answer) {
        player = std::thread([this, delay, answer] {
            received = Receive(Request.size());
            std::this_thread::sleep_for(delay);
            Send(answer);
        });
    }
    int32_t Exchange(Bytes& rx) { return ExchangeOn(link, Request, rx); }

    int device = -1;
    std::string port;
    ValvecomNet link;
    std::thread player;
    Bytes received;
};

TEST_F(ValvecomNetLink, AQuickAnswerIsCollectedToItsCheckByte) {
    AnswerAfter(0ms);
    Bytes rx;
    EXPECT_EQ(Exchange(rx), 0);
    player.join();
    EXPECT_EQ(received, Request);
    EXPECT_EQ(rx, Answer);
}

// valvecom alone hears nothing after 75 ms; a modem may take longer.
TEST_F(ValvecomNetLink, AnAnswerStartingWellAfterTheRequestIsStillHeard) {
    AnswerAfter(250ms);
    Bytes rx;
    EXPECT_EQ(Exchange(rx), 0);
    EXPECT_EQ(rx, Answer);
}

TEST_F(ValvecomNetLink, NoAnswerIsStatusTwo) {
    Bytes rx;
    EXPECT_EQ(Exchange(rx), 2);
    EXPECT_TRUE(rx.empty());
    EXPECT_EQ(Receive(Request.size()), Request);
}

TEST_F(ValvecomNetLink, InputWaitingBeforeTheRequestIsNotTakenForTheAnswer) {
    Send({0xFF, 0xFF, 0x06, 0x80, 0x00, 0x02, 0x40, 0x00, 0xC4});
    ASSERT_TRUE(InputWaitsAt(port, 9));
    AnswerAfter(10ms);
    Bytes rx;
    EXPECT_EQ(Exchange(rx), 0);
    EXPECT_EQ(rx, Answer);
}

TEST_F(ValvecomNetLink, DiscardingWaitsForTheLineToFallQuiet) {
    // The first piece is in before the discarding starts; each further one
    // comes once the link has taken the one before, so the only pause is
    // the player's own waking, the least a test can leave inside the 75 ms
    // of quiet that end the discarding.
    const Bytes piece{0xFF, 0x12, 0x34};
    Send(piece);
    ASSERT_TRUE(InputWaitsAt(port, int(piece.size())));
    player = std::thread([this, piece] {
        for (int i = 0; i < 2; ++i) {
            ASSERT_TRUE(InputWaitsAt(port, 0));
            Send(piece);
        }
        ASSERT_TRUE(InputWaitsAt(port, 0));
    });
    link.EDiscardInput();
    player.join();
    // Listening alone (no request, so no purge) hears nothing left.
    Bytes rx(101, 0);
    int32_t count = -1;
    EXPECT_EQ(link.ESendReceiveCom(nullptr, 0, rx.data(), &count, 100), 2);
    EXPECT_EQ(count, 0);
}

TEST_F(ValvecomNetLink, AnAnswerLongerThanTheBufferIsStatusThree) {
    AnswerAfter(0ms, Bytes(150, 0xFF));
    Bytes rx;
    EXPECT_EQ(Exchange(rx), 3);
    EXPECT_EQ(rx.size(), 100u);
}

TEST_F(ValvecomNetLink, AClosedPortSendsNothing) {
    link.EClosePort();
    Bytes rx;
    EXPECT_EQ(Exchange(rx), ValvecomNet::NotOpen);
    EXPECT_TRUE(Receive(1, 100ms).empty());
}

// kv7sim keeps the wire times of a 1200-baud HART line, and the adapter
// hands the device's answers on as they come, in packets, or whole once the
// line has fallen silent behind them. A command whose answer comes after the
// time-out is asked again; the late answer is sent while the repeated request
// is still going out, and must not pass for the answer to it, however fast
// the adapter hands it on.
class ValvecomNetOnALine : public ::testing::TestWithParam<const char*> {};

INSTANTIATE_TEST_SUITE_P(HandOn, ValvecomNetOnALine, ::testing::Values("paced", "packets:16", "whole"),
                         [](const auto& info) {
                             std::string name = info.param;
                             std::erase(name, ':');
                             return name;
                         });

// Five preambles, the frame from its delimiter on, its check byte.
Bytes HartFrame(const Bytes& frame) {
    Bytes bytes(5 + frame.size() + 1, 0xFF);
    std::copy(frame.begin(), frame.end(), bytes.begin() + 5);
    bytes.back() = xorOf(frame, 0);
    return bytes;
}

// Command 131's answer carrying parameter 40.
Bytes ParameterAnswer(uint16_t value) {
    return HartFrame({0x06, 0x80, 131, 6, 0, 0, 0, 40, uint8_t(value >> 8), uint8_t(value & 0xFF)});
}

// What the three exchanges of one run of the case gave.
struct RepeatedCommandRun {
    int32_t lateStatus = -1;
    int32_t repeatedStatus = -1;
    Bytes repeatedAnswer;
    int32_t nextStatus = -1;
    Bytes nextAnswer;
    bool heldOff = false; // the machine held the simulator or the caller off
};

// The case needs a line that keeps its pace, which a loaded machine promises
// neither the simulator nor this thread: a pause of 75 ms inside an answer
// ends it for valvecom, a late answer held back some 100 ms looks like a sound
// one, and a caller held off 40 ms reads the late answer and the start of the
// next in one piece, where valvecom drops what follows a check byte. The
// kernel's figures cannot tell one long hold from many short ones, so a run
// in which either waited for a CPU more than 20 ms in all proves nothing
// either way, and the case is run again.
RepeatedCommandRun RunRepeatedCommand(const char* handOn) {
    constexpr auto MostHeldOff = 20ms;
    SimProcess sim({"--hart", "--baud", "1200", "--handon", handOn});
    sim.closePort();
    ValvecomNet link;
    RepeatedCommandRun run;
    EXPECT_EQ(link.ESetupPortHart2(sim.port(), 64), 0);
    // Command 131 reads parameter 40: the short frame to polling address 0,
    // then the two zero bytes a master sends after it.
    Bytes request = HartFrame({0x02, 0x80, 131, 2, 0, 40});
    request.insert(request.end(), {0, 0});
    const CpuWaitWatch simWait = sim.cpuWaitWatch();
    const CpuWaitWatch callerWait;

    EXPECT_EQ(sim.control("set par 40 0x1111"), "ok");
    EXPECT_EQ(sim.control("fault late fn=131"), "ok");
    Bytes rx;
    run.lateStatus = ExchangeOn(link, request, rx);
    EXPECT_EQ(sim.control("set par 40 0x2222"), "ok");
    run.repeatedStatus = ExchangeOn(link, request, run.repeatedAnswer);
    EXPECT_EQ(sim.control("set par 40 0x3333"), "ok");
    run.nextStatus = ExchangeOn(link, request, run.nextAnswer);

    run.heldOff = simWait.waited() > MostHeldOff || callerWait.waited() > MostHeldOff;
    return run;
}

TEST_P(ValvecomNetOnALine, ARepeatedCommandGetsItsOwnAnswerNotTheLateOneBeforeIt) {
    constexpr int MostRuns = 10;
    for (int attempt = 1; attempt <= MostRuns && !HasFailure(); ++attempt) {
        const RepeatedCommandRun run = RunRepeatedCommand(GetParam());
        if (run.heldOff) {
            std::cout << "run " << attempt << " was held off the CPU; its results prove nothing\n";
            continue;
        }
        EXPECT_EQ(run.lateStatus, 2);
        EXPECT_EQ(run.repeatedStatus, 0);
        EXPECT_EQ(run.repeatedAnswer, ParameterAnswer(0x2222));
        // The line goes on with sound answers.
        EXPECT_EQ(run.nextStatus, 0);
        EXPECT_EQ(run.nextAnswer, ParameterAnswer(0x3333));
        return;
    }
    if (!HasFailure()) GTEST_SKIP() << "every run was held off the CPU: the machine is too busy for this case";
}

TEST(ValvecomNet, APortThatDoesNotExistIsNotOpened) {
    ValvecomNet link;
    EXPECT_EQ(link.ESetupPortHart2("/dev/no-such-hart-port", 64), ValvecomNet::OpenFailed);
    int32_t count = -1;
    uint8_t rx[4];
    EXPECT_EQ(link.ESendReceiveCom(Request.data(), 1, rx, &count, 4), ValvecomNet::NotOpen);
    EXPECT_EQ(count, 0);
}

} // namespace
