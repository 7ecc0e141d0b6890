#include "PtyLine.h"

#include <atomic>
#include <csignal>
#include <cstdarg>
#include <ctime>
#include <dlfcn.h>
#include <functional>
#include <ostream>
#include <pthread.h>
#include <sys/ioctl.h>
#include <thread>
#include <utility>

// Run once, by the next look at a port handle that finds no byte waiting,
// after that look and before the library goes on: a test sets it to hold the
// caller off exactly there.
static std::function<void()> afterAnEmptyLook;

// The library asks how many bytes wait through this ioctl; everything else,
// and every call while no test has set afterAnEmptyLook, goes straight on.
extern "C" int ioctl(int fd, unsigned long request, ...) {
    va_list args;
    va_start(args, request);
    void* argument = va_arg(args, void*);
    va_end(args);
    static const auto next = reinterpret_cast<int (*)(int, unsigned long, void*)>(::dlsym(RTLD_NEXT, "ioctl"));
    const int result = next(fd, request, argument);
    if (request == FIONREAD && result == 0 && *static_cast<int*>(argument) == 0 && afterAnEmptyLook)
        std::exchange(afterAnEmptyLook, nullptr)();
    return result;
}

namespace {

using namespace std::chrono_literals;
using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

// A command-0 request with five preambles.
const Bytes request = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0x80, 0x00, 0x00, 0x82};
constexpr uint8_t unwritten = 0x5A;

struct Transaction {
    const char* name;
    int mode; // timing mode of SendReceive; -1 is SendReceiveCom
    milliseconds silence;
    milliseconds frameEndPause;

    int16_t run(int32_t handle, const Bytes& tx, Bytes& rx, int32_t& count) const {
        return run(handle, tx, rx, count, rx.size());
    }
    // With a capacity below rx.size(), the bytes beyond it show any overrun.
    int16_t run(int32_t handle, const Bytes& tx, Bytes& rx, int32_t& count, std::size_t capacity) const {
        const auto txLen = static_cast<int32_t>(tx.size());
        const auto size = static_cast<int32_t>(capacity);
        if (mode < 0) return SendReceiveCom(handle, tx.data(), txLen, rx.data(), &count, size);
        return SendReceive(handle, tx.data(), txLen, rx.data(), &count, size, mode);
    }
    // RTS stays on for the request plus one byte at 1200 baud.
    friend void PrintTo(const Transaction& t, std::ostream* os) { *os << t.name; }
    milliseconds transmitWait(std::size_t txLen) const {
        return mode < 0 ? 0ms : milliseconds(static_cast<int64_t>((txLen + 1) * 9.167));
    }
};

const Transaction transactions[] = {
    {"SendReceiveTickCount", 0, 200ms, 100ms},
    {"SendReceivePerfCounter", 1, 200ms, 100ms},
    {"SendReceiveCom", -1, 75ms, 0ms},
};

// Plays the device: takes the whole request, then sends the answer piece by
// piece with a short gap between pieces.
class Device {
public:
    Device(PtyPeer& peer, std::size_t requestSize, std::vector<Bytes> answer)
        : thread_([this, &peer, requestSize, answer] {
              request_ = peer.receive(requestSize, 2000ms);
              for (const auto& piece : answer) {
                  peer.send(piece);
                  std::this_thread::sleep_for(10ms);
              }
          }) {}
    ~Device() {
        if (thread_.joinable()) thread_.join();
    }
    const Bytes& request() {
        thread_.join();
        return request_;
    }

private:
    Bytes request_;
    std::thread thread_;
};

Bytes joined(const std::vector<Bytes>& pieces) {
    Bytes all;
    for (const auto& piece : pieces)
        all.insert(all.end(), piece.begin(), piece.end());
    return all;
}

class Exchange : public OpenLine, public ::testing::WithParamInterface<Transaction> {};

INSTANTIATE_TEST_SUITE_P(Calls, Exchange, ::testing::ValuesIn(transactions),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(Exchange, AnswerEndsOnItsCheckByteAndLaterBytesAreNotStored) {
    Bytes longCount = {0xFF, 0xFF, 0x06, 0x80, 0x00, 0xFF};
    longCount.resize(longCount.size() + 255, 0x33);
    longCount.push_back(0x4B); // check byte
    const struct {
        const char* what;
        std::vector<Bytes> pieces; // the frame, then bytes that must not be stored
        std::size_t frameLength;
    } cases[] = {
        {"short frame", {{0xFF, 0xFF, 0x06, 0x80, 0x00, 0x02, 0xD1, 0xD2, 0x4B, 0xAA, 0xBB}}, 9},
        {"long frame",
         {{0xFF, 0xFF, 0xFF, 0x86, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0x00, 0x03, 0x01, 0x02, 0x03, 0x4B, 0xAA}},
         15},
        {"no data bytes", {{0xFF, 0xFF, 0x06, 0x80, 0x00, 0x00, 0x4B, 0x55}}, 7},
        {"delimiter after one preamble is noise",
         {{0xFF, 0x06, 0x00, 0xFF, 0x06, 0x80, 0x00, 0x00, 0x4B, 0x44}},
         9},
        {"in pieces", {{0xFF, 0xFF, 0x06}, {0x80, 0x00, 0x02}, {0xD1, 0xD2, 0x4B, 0xEE}}, 9},
        {"more than one chunk", {longCount, {0xAA}}, longCount.size()},
    };
    const Transaction& call = GetParam();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Device device(peer, request.size(), c.pieces);
        Bytes rx(300, unwritten);
        int32_t count = -1;
        const auto start = Clock::now();
        EXPECT_EQ(call.run(handle, request, rx, count), 0);
        EXPECT_GE(Clock::now() - start, call.transmitWait(request.size()) + call.frameEndPause);
        ASSERT_EQ(count, static_cast<int32_t>(c.frameLength));
        const Bytes answer = joined(c.pieces);
        EXPECT_EQ(Bytes(rx.begin(), rx.begin() + count), Bytes(answer.begin(), answer.begin() + count));
        EXPECT_EQ(Bytes(rx.begin() + count, rx.end()), Bytes(rx.size() - count, unwritten));
        EXPECT_EQ(device.request(), request);
    }
}

TEST_P(Exchange, RequestArrivesUnchangedAndSilenceGivesTwo) {
    // Control characters, XON/XOFF, line ends and 0xFF must pass untouched.
    Bytes tx;
    for (int b = 0; b < 0x20; ++b)
        tx.push_back(static_cast<uint8_t>(b));
    tx.insert(tx.end(), {0x7F, 0x80, 0x91, 0x93, 0xFD, 0xFE, 0xFF, 0xFF});
    const Transaction& call = GetParam();
    Device device(peer, tx.size(), {});
    Bytes rx(100, unwritten);
    int32_t count = -1;
    const auto start = Clock::now();
    EXPECT_EQ(call.run(handle, tx, rx, count), 2);
    const auto elapsed = Clock::now() - start;
    EXPECT_EQ(count, 0);
    EXPECT_GE(elapsed, call.transmitWait(tx.size()) + call.silence);
    EXPECT_LT(elapsed, call.transmitWait(tx.size()) + call.silence + 3s);
    EXPECT_EQ(device.request(), tx);
    EXPECT_EQ(rx, Bytes(100, unwritten));
}

TEST_P(Exchange, LateAnswerOfAnEarlierRequestIsNotTakenForTheNext) {
    peer.send({0xFF, 0xFF, 0x06, 0x80, 0x00, 0x00, 0x01});
    awaitInput(handle, 7);
    const Bytes answer = {0xFF, 0xFF, 0x06, 0x80, 0x00, 0x00, 0x02};
    Device device(peer, request.size(), {answer});
    Bytes rx(16, unwritten);
    int32_t count = -1;
    EXPECT_EQ(GetParam().run(handle, request, rx, count), 0);
    ASSERT_EQ(count, 7);
    EXPECT_EQ(Bytes(rx.begin(), rx.begin() + 7), answer);
}

// Holds the thread it lands on off for 150 ms, twice the silence window, as
// a loaded machine may hold a caller off the CPU.
void holdOff(int) {
    timespec stall{0, 150'000'000};
    while (::nanosleep(&stall, &stall) != 0) {
    }
}

// The caller is held off while its answer comes in: the time that passed is
// its own stall, not the line's silence, and the answer waiting at the port is
// taken. The device holds the caller off once the request is in, then
// answers at once. (Should the stall land before the caller begins to listen,
// the answer simply waits for it.) All three calls listen the same way;
// SendReceiveCom is the one that listens as soon as its request is written.
TEST_F(OpenLine, ACallerHeldOffPastTheSilenceStillTakesTheAnswerWaitingForIt) {
    struct sigaction action {
    }, before{};
    action.sa_handler = holdOff;
    ASSERT_EQ(::sigaction(SIGUSR1, &action, &before), 0);
    const pthread_t caller = ::pthread_self();
    const Bytes answer = {0xFF, 0xFF, 0x06, 0x80, 0x00, 0x00, 0x4B};
    std::thread device([&] {
        peer.receive(request.size(), 2000ms);
        ::pthread_kill(caller, SIGUSR1);
        peer.send(answer);
    });
    Bytes rx(16, unwritten);
    int32_t count = -1;
    EXPECT_EQ(SendReceiveCom(handle, request.data(), static_cast<int32_t>(request.size()), rx.data(), &count,
                             static_cast<int32_t>(rx.size())),
              0);
    device.join();
    ::sigaction(SIGUSR1, &before, nullptr);
    ASSERT_EQ(count, 7);
    EXPECT_EQ(Bytes(rx.begin(), rx.begin() + 7), answer);
}

// The caller, listening, looks at the port, finds it empty, and is then held
// off for twice the silence window while the answer comes: the line was
// silent only up to that look, so the answer waiting behind the stall is
// taken.
TEST_F(OpenLine, ACallerHeldOffRightAfterAnEmptyLookStillTakesTheAnswer) {
    const Bytes answer = {0xFF, 0xFF, 0x06, 0x80, 0x00, 0x00, 0x4B};
    afterAnEmptyLook = [&] {
        peer.send(answer);
        std::this_thread::sleep_for(150ms);
    };
    Bytes rx(16, unwritten);
    int32_t count = -1;
    EXPECT_EQ(SendReceiveCom(handle, nullptr, 0, rx.data(), &count, static_cast<int32_t>(rx.size())), 0);
    afterAnEmptyLook = nullptr;
    ASSERT_EQ(count, 7);
    EXPECT_EQ(Bytes(rx.begin(), rx.begin() + 7), answer);
}

TEST_P(Exchange, IncompleteAnswerEndsAfterTheSilenceWithZero) {
    const Bytes answer = {0xFF, 0x06, 0x01, 0x02, 0x03};
    const Transaction& call = GetParam();
    Device device(peer, request.size(), {answer});
    Bytes rx(100, unwritten);
    int32_t count = -1;
    const auto start = Clock::now();
    EXPECT_EQ(call.run(handle, request, rx, count), 0);
    EXPECT_GE(Clock::now() - start, call.transmitWait(request.size()) + call.silence);
    ASSERT_EQ(count, 5);
    EXPECT_EQ(Bytes(rx.begin(), rx.begin() + 5), answer);
}

TEST_P(Exchange, AnswerThatDoesNotFitGivesThreeWithinCapacityAndPurges) {
    const Bytes frame = {0xFF, 0xFF, 0x06, 0x80, 0x00, 0x02, 0xD1, 0xD2, 0x4B, 0xAA, 0xBB};
    const struct {
        const char* what;
        Bytes answer;
        std::size_t capacity;
        int16_t status;
    } cases[] = {
        {"no frame in 100 bytes", Bytes(100, 0x00), 16, 3},
        {"frame one byte longer than the buffer", frame, 8, 3},
        {"frame exactly as long as the buffer", frame, 9, 0},
    };
    const Transaction& call = GetParam();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Device device(peer, request.size(), {c.answer});
        Bytes rx(c.capacity + 8, unwritten);
        int32_t count = -1;
        EXPECT_EQ(call.run(handle, request, rx, count, c.capacity), c.status);
        ASSERT_EQ(count, static_cast<int32_t>(c.capacity));
        EXPECT_EQ(Bytes(rx.begin(), rx.begin() + count), Bytes(c.answer.begin(), c.answer.begin() + count));
        EXPECT_EQ(Bytes(rx.begin() + count, rx.end()), Bytes(8, unwritten));
        device.request();
        if (c.status == 3) {
            EXPECT_EQ(waitingOn(handle), 0);
        }
    }
}

TEST_P(Exchange, EndlessStreamStopsAtTheCapacity) {
    std::atomic<bool> stop = false;
    std::thread stream([&] {
        peer.receive(request.size(), 2000ms);
        while (!stop) {
            peer.send(Bytes(50, 0x00));
            std::this_thread::sleep_for(5ms);
        }
    });
    Bytes rx(308, unwritten);
    int32_t count = -1;
    EXPECT_EQ(GetParam().run(handle, request, rx, count, 300), 3);
    stop = true;
    stream.join();
    EXPECT_EQ(count, 300);
    EXPECT_EQ(Bytes(rx.begin(), rx.begin() + 300), Bytes(300, 0x00));
    EXPECT_EQ(Bytes(rx.begin() + 300, rx.end()), Bytes(8, unwritten));
}

TEST_F(OpenLine, SendReceiveRefusesAnUnknownModeAndSendsNothing) {
    for (const int32_t mode : {2, -1, 0x7FFF}) {
        Bytes rx(16, unwritten);
        int32_t count = 99;
        EXPECT_EQ(SendReceive(handle, request.data(), 10, rx.data(), &count, 16, mode), 7) << mode;
        EXPECT_EQ(count, 0);
    }
    EXPECT_TRUE(peer.receive(100ms).empty());
}

TEST_F(OpenLine, SendReceiveComWithoutRequestOnlyListens) {
    const Bytes frame = {0xFF, 0xFF, 0x06, 0x80, 0x00, 0x00, 0x4B};
    peer.send(frame);
    awaitInput(handle, 7); // already waiting: nothing may purge it
    Bytes rx(16, unwritten);
    int32_t count = -1;
    EXPECT_EQ(SendReceiveCom(handle, nullptr, 0, rx.data(), &count, 16), 0);
    ASSERT_EQ(count, 7);
    EXPECT_EQ(Bytes(rx.begin(), rx.begin() + 7), frame);
    EXPECT_EQ(SendReceiveCom(handle, nullptr, 0, rx.data(), &count, 16), 2);
    EXPECT_TRUE(peer.receive(100ms).empty());
}

} // namespace
