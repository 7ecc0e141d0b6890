// The line models played on the pseudo-terminal, seen as a PC on the port
// sees them: when each byte can be read, and which bytes come in one read.
// Only lower bounds on time are asserted (a busy machine may read late, never
// early), with the structure: order, content and grouping.
#include <gtest/gtest.h>

#include <cmath>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include "LinkPeer.h"

namespace {

using namespace peer;
using Clock = std::chrono::steady_clock;
using TimePoint = Clock::time_point;
using Us = std::chrono::duration<double, std::micro>;

// What the test allows for the simulator rounding its times to nanoseconds.
constexpr Us kRounding{20};

// A character on the wire, 11 bits, worked out here rather than taken from the simulator.
Us characterAt(int baud) {
    return Us(11e6 / baud);
}

// The test's own descriptor on the port, which times every read. The
// simulator's peer keeps its own open and unread, so every byte comes here.
class TimedPort {
public:
    struct Read {
        TimePoint at; // the read had returned by then
        size_t end;   // it brought the bytes up to here
    };

    explicit TimedPort(const SimProcess& sim)
        : fd_(::open(sim.port().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC)) {
        EXPECT_GE(fd_, 0);
    }
    ~TimedPort() { ::close(fd_); }
    TimedPort(const TimedPort&) = delete;
    TimedPort& operator=(const TimedPort&) = delete;

    // The time just before the request was written: no byte of it is on the wire earlier.
    TimePoint send(const Bytes& request) {
        const TimePoint before = Clock::now();
        EXPECT_EQ(::write(fd_, request.data(), request.size()), static_cast<ssize_t>(request.size()));
        return before;
    }
    // Reads until `count` bytes have come in all, or two seconds have passed.
    void receive(size_t count) {
        const TimePoint deadline = Clock::now() + std::chrono::seconds(2);
        while (bytes.size() < count && Clock::now() < deadline) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 10) <= 0) continue;
            uint8_t buf[1024];
            const ssize_t n = ::read(fd_, buf, sizeof buf);
            if (n <= 0) continue;
            bytes.insert(bytes.end(), buf, buf + n);
            reads.push_back({Clock::now(), bytes.size()});
        }
    }

    Bytes bytes;
    std::vector<Read> reads;

private:
    int fd_;
};

Clock::duration ticks(Us time) {
    return std::chrono::duration_cast<Clock::duration>(time);
}

// When each byte of an answer is through the wire: the first bit leaves at
// start, and `gap` idle characters lie between the bytes.
std::vector<TimePoint> wireTimes(TimePoint start, size_t count, Us character, double gap) {
    std::vector<TimePoint> out;
    for (size_t i = 0; i < count; ++i)
        out.push_back(start + ticks(character + static_cast<double>(i) * (1 + gap) * character));
    return out;
}

// No byte was read before it could have been handed on, and no read ended
// inside a piece that the adapter hands on whole.
void expectReadsAsHandedOn(const TimedPort& port, const std::vector<TimePoint>& handedOn,
                           const std::vector<bool>& endsPiece) {
    size_t from = 0;
    for (const TimedPort::Read& read : port.reads) {
        for (size_t i = from; i < read.end && i < handedOn.size(); ++i)
            EXPECT_GE(read.at, handedOn[i] - kRounding) << "byte " << i << " came too soon";
        EXPECT_TRUE(read.end >= endsPiece.size() || endsPiece[read.end - 1])
            << "a read ended inside a piece, after byte " << read.end - 1;
        from = read.end;
    }
}

// A request that reads parameter 44 (on Modbus with 29 more), and the
// device's answer as it holds now.
struct Exchange {
    Bytes request;
    size_t requestChars; // up to its last character: a HART master's two zero bytes follow it
    Bytes answer;
};

int parameter44(SimProcess& sim) {
    return std::stoi(sim.control("get par 44").substr(3));
}

Exchange modbusRead(SimProcess& sim) {
    Bytes answer{1, 3, 60};
    for (int i = 30; i < 60; ++i)
        put16(answer, std::stoi(sim.control("get par " + std::to_string(i)).substr(3)));
    return {rtu({1, 3, 0, 30, 0, 30}), 8, rtu(answer)};
}

Exchange hartRead(SimProcess& sim) {
    const Bytes request = longRequest(kUniqueId, 131, {0, 44});
    Bytes data{0, 44};
    put16(data, parameter44(sim));
    return {request, request.size() - 2, longAnswer(131, 0, data)};
}

struct Link {
    const char* option;
    int baud;
    Exchange (*exchange)(SimProcess&);
    double defaultTurnaroundChars;
};
const Link modbus9600{"--modbus", 9600, modbusRead, 3.5};
const Link modbus19200{"--modbus", 19200, modbusRead, 3.5};
const Link modbus57600{"--modbus", 57600, modbusRead, 3.5};
const Link hart1200{"--hart", 1200, hartRead, 0};

// A line as the command line or the control command sets it.
struct LineCase {
    const char* name;
    const Link& link;
    std::vector<std::string> options; // beyond the link and its baud
    std::string control;              // a "line ..." command given before the request, or none
    double turnaroundMs;              // < 0: the link's own
    double gap;
};

SimProcess start(const LineCase& c) {
    std::vector<std::string> args{c.link.option, "--baud", std::to_string(c.link.baud)};
    args.insert(args.end(), c.options.begin(), c.options.end());
    return SimProcess(args);
}

Us turnaroundOf(const LineCase& c) {
    return c.turnaroundMs >= 0 ? Us(c.turnaroundMs * 1000)
                               : c.link.defaultTurnaroundChars * characterAt(c.link.baud);
}

// Gives the case's control command, sends the link's request and gives when
// the first bit of its answer may leave at the soonest.
TimePoint ask(SimProcess& sim, TimedPort& port, const LineCase& c, Exchange& ex) {
    if (!c.control.empty()) {
        EXPECT_EQ(sim.control(c.control), "ok");
    }
    ex = c.link.exchange(sim);
    const TimePoint sent = port.send(ex.request);
    return sent + ticks(static_cast<double>(ex.requestChars) * characterAt(c.link.baud) + turnaroundOf(c));
}

// Asks as above and reads the answer, which must be the device's; gives when
// each of its bytes was through the wire.
std::vector<TimePoint> readAnswer(SimProcess& sim, TimedPort& port, const LineCase& c) {
    Exchange ex;
    const TimePoint start = ask(sim, port, c, ex);
    port.receive(ex.answer.size());
    EXPECT_EQ(port.bytes, ex.answer);
    return wireTimes(start, ex.answer.size(), characterAt(c.link.baud), c.gap);
}

TEST(LineModelLink, PacedBytesComeNoSoonerThanTheTurnaroundAndTheGapsLetThem) {
    const LineCase cases[] = {
        {"Modbus at 9600, as the device answers by default", modbus9600, {}, "", -1, 0},
        {"Modbus at 9600, 1.5 characters between the bytes", modbus9600, {}, "line gap=1.5", -1, 1.5},
        {"Modbus at 9600, 1.2 characters between the bytes", modbus9600, {"--gap", "1.2"}, "", -1, 1.2},
        {"Modbus at 19200, a device slow to answer", modbus19200, {"--turnaround", "40"}, "", 40, 0},
        {"Modbus at 57600, both", modbus57600, {"--handon", "paced"}, "line turnaround=25.5 gap=3", 25.5, 3},
        {"HART at 1200, as the device answers by default", hart1200, {}, "", -1, 0},
        {"HART at 1200, slow and with gaps", hart1200, {}, "line gap=0.5 turnaround=60", 60, 0.5},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        SimProcess sim = start(c);
        TimedPort port(sim);
        const auto wire = readAnswer(sim, port, c);
        expectReadsAsHandedOn(port, wire, std::vector<bool>(wire.size(), true));
    }
}

// Whether one phase of a timer of this period lies in every interval (microseconds).
bool onePhaseFits(const std::vector<std::pair<double, double>>& intervals, double periodUs) {
    for (double phase = 0; phase < periodUs; phase += 5) {
        bool all = true;
        for (const auto& [from, to] : intervals) {
            // The first tick of this phase at or after `from`, with the rounding allowed either side.
            const double tick = phase + std::ceil((from - kRounding.count() - phase) / periodUs) * periodUs;
            all = all && tick < to + kRounding.count();
        }
        if (all) return true;
    }
    return false;
}

TEST(LineModelLink, PacketsComeOnTheTicksOfOneTimerAndNeverBeforeTheirBytesAreIn) {
    const struct {
        LineCase line;
        int periodMs;
    } cases[] = {
        {{"Modbus at 9600, 16 ms packets", modbus9600, {"--handon", "packets:16"}, "", -1, 0}, 16},
        {{"Modbus at 9600, 2 ms packets", modbus9600, {}, "line handon=packets:2", -1, 0}, 2},
        {{"Modbus at 9600, 16 ms packets with gaps",
          modbus9600,
          {},
          "line handon=packets:16 gap=1.5",
          -1,
          1.5},
         16},
        {{"HART at 1200, 16 ms packets", hart1200, {"--handon", "packets:16"}, "", -1, 0}, 16},
    };
    for (const auto& [c, periodMs] : cases) {
        SCOPED_TRACE(c.name);
        SimProcess sim = start(c);
        TimedPort port(sim);
        const auto wire = readAnswer(sim, port, c);
        expectReadsAsHandedOn(port, wire, std::vector<bool>(wire.size(), true));
        // A read that ended before byte k came after a tick when byte k - 1
        // was in and byte k was not; the simulator's reading of the request
        // shifts every byte alike, so one phase of the timer meets them all.
        std::vector<std::pair<double, double>> ticks;
        for (const TimedPort::Read& read : port.reads)
            if (read.end < wire.size())
                ticks.emplace_back(Us(wire[read.end - 1] - wire[0]).count(),
                                   Us(wire[read.end] - wire[0]).count());
        EXPECT_TRUE(onePhaseFits(ticks, periodMs * 1000.0)) << ticks.size() << " packets";
    }
}

TEST(LineModelLink, AWholeFrameAdapterHandsTheLineOnInOnePieceAfterItsLastByte) {
    const struct {
        LineCase line;
        const char* fault;
        int afterMs;
    } cases[] = {
        {{"Modbus at 9600", modbus9600, {"--handon", "whole"}, "", -1, 0}, "", 0},
        {{"Modbus at 57600, 5 ms after", modbus57600, {}, "line handon=whole:5", -1, 0}, "", 5},
        {{"Modbus at 9600, gaps of 1.4 characters",
          modbus9600,
          {"--handon", "whole:0", "--gap", "1.4"},
          "",
          -1,
          1.4},
         "",
         0},
        {{"Modbus at 9600, the answer twice", modbus9600, {}, "line handon=whole", -1, 0}, "fault twice", 0},
        {{"Modbus at 19200, the answer and junk", modbus19200, {"--handon", "whole:20"}, "", -1, 0},
         "fault junk 4",
         20},
        {{"HART at 1200, the answer twice", hart1200, {"--handon", "whole"}, "", -1, 0}, "fault twice", 0},
    };
    for (const auto& [c, fault, afterMs] : cases) {
        SCOPED_TRACE(c.name);
        SimProcess sim = start(c);
        TimedPort port(sim);
        if (*fault) {
            ASSERT_EQ(sim.control(fault), "ok");
        }
        Exchange ex;
        const TimePoint start = ask(sim, port, c, ex);
        // The spoilt answers are longer than the exchange's own.
        const std::string spoil = fault;
        const size_t length = spoil == "fault twice"    ? 2 * ex.answer.size()
                              : spoil == "fault junk 4" ? ex.answer.size() + 4
                                                        : ex.answer.size();
        port.receive(length);
        ASSERT_EQ(port.bytes.size(), length);
        EXPECT_EQ(Bytes(port.bytes.begin(), port.bytes.begin() + ex.answer.size()), ex.answer);
        EXPECT_EQ(port.reads.size(), 1u) << "the line came in pieces";
        const auto wire = wireTimes(start, length, characterAt(c.link.baud), c.gap);
        std::vector<bool> endsPiece(length, false);
        endsPiece.back() = true;
        expectReadsAsHandedOn(
            port, std::vector<TimePoint>(length, wire.back() + std::chrono::milliseconds(afterMs)),
            endsPiece);
    }
}

TEST(LineModelLink, ALateAnswerLeavesAsTheNextRequestArrivesAndIsHandedOnWhenTheLineFallsSilentBehindIt) {
    const struct {
        LineCase line;
        bool whole;
        int afterMs;
    } cases[] = {
        {{"Modbus at 9600, paced", modbus9600, {}, "", -1, 0}, false, 0},
        {{"Modbus at 9600, whole", modbus9600, {"--handon", "whole"}, "", -1, 0}, true, 0},
        {{"Modbus at 57600, whole 2 ms after, a character between the bytes",
          modbus57600,
          {"--handon", "whole:2", "--gap", "1"},
          "",
          -1,
          1},
         true,
         2},
        {{"HART at 1200, whole", hart1200, {"--handon", "whole"}, "", -1, 0}, true, 0},
        {{"HART at 1200, paced, a slow device", hart1200, {}, "line turnaround=30", 30, 0}, false, 0},
    };
    for (const auto& [c, whole, afterMs] : cases) {
        SCOPED_TRACE(c.name);
        SimProcess sim = start(c);
        TimedPort port(sim);
        ASSERT_EQ(sim.control("fault late"), "ok");
        ASSERT_EQ(sim.control("set par 44 0x1111"), "ok");
        Exchange late;
        ask(sim, port, c, late);
        ASSERT_EQ(sim.logLines(1).size(), 1u);
        ASSERT_EQ(sim.control("set par 44 0x2222"), "ok");
        const LineCase next{c.name, c.link, {}, "", c.turnaroundMs, c.gap};
        Exchange ex;
        const TimePoint start = ask(sim, port, next, ex);
        Bytes both = late.answer;
        both.insert(both.end(), ex.answer.begin(), ex.answer.end());
        port.receive(both.size());
        EXPECT_EQ(port.bytes, both);
        EXPECT_NE(sim.logLines(2).at(0).find(" fault late"), std::string::npos);

        // The late answer's first bit leaves as the next request's first byte is in.
        const Us character = characterAt(c.link.baud);
        const TimePoint requestStart =
            start - ticks(static_cast<double>(ex.requestChars) * character + turnaroundOf(c));
        auto wire = wireTimes(requestStart + ticks(character), late.answer.size(), character, c.gap);
        // The frame gap after it holds on the wire.
        const auto then = wireTimes(std::max(start, wire.back() + ticks(3.5 * character)), ex.answer.size(),
                                    character, c.gap);
        std::vector<bool> endsPiece(both.size(), !whole);
        endsPiece[late.answer.size() - 1] = endsPiece.back() = true;
        if (whole) {
            std::fill(wire.begin(), wire.end(), wire.back() + std::chrono::milliseconds(afterMs));
            wire.insert(wire.end(), then.size(), then.back() + std::chrono::milliseconds(afterMs));
        } else {
            wire.insert(wire.end(), then.begin(), then.end());
        }
        expectReadsAsHandedOn(port, wire, endsPiece);
    }
}

} // namespace
