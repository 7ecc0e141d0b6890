/*
 * These tests exercise LinePacer against explicit times. Received bytes get arrival times one
 * character apart. Queued answers are written to a descriptor by flush only once the line model
 * lets their bytes be handed on, and nextDue gives the next such time or nothing when all is
 * written. Pipes stand in for the port, so each check reads exactly what one flush wrote.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <map>
#include <unistd.h>

#include "LinePacer.h"

namespace {

using namespace kv7sim;

TEST(LinePacer, ReceivedBytesArriveOneCharacterAfterAnother) {
    const LineTiming timing(1200);
    // 11 bits at 1200 baud take 11/1200 s, or 9166666.67 ns, which the count stops at 9166666.
    EXPECT_EQ(timing.character, std::chrono::nanoseconds(9166666)); // 11 bits at 1200 baud
    const LineModel line;
    const TimePoint t = Clock::now();
    LinePacer pacer(timing, line, t);
    // Bytes read together arrive one character after the previous arrival. After a pause, the
    // count restarts from the time of the read.
    EXPECT_EQ(pacer.arrival(t), t + timing.character);
    EXPECT_EQ(pacer.arrival(t), t + 2 * timing.character); // read together, arrived in turn
    const TimePoint later = t + std::chrono::seconds(1);
    EXPECT_EQ(pacer.arrival(later), later + timing.character); // after a pause, from the read on
}

TEST(LinePacer, WithoutALineSpeedNothingWaits) {
    const LineModel line;
    const TimePoint t = Clock::now();
    // A speed of 0 makes every arrival the time of the read.
    LinePacer pacer{LineTiming(0), line, t};
    EXPECT_EQ(pacer.arrival(t), t);
    EXPECT_EQ(pacer.arrival(t), t);
}

TEST(LinePacer, AnswersLeaveCharacterByCharacterWithTheFrameGapBetweenThem) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const LineTiming timing(9600);
    const auto c = timing.character;
    const LineModel line;
    const TimePoint t = Clock::now();
    LinePacer pacer(timing, line, t);
    // Byte 1 is through at t + c, byte 2 at t + 2c and byte 3 at t + 3c. The second answer's first
    // byte is through at t + 3c + frameGap + c, which is t + 7.5c.
    pacer.send({1, 2, 3}, t);
    pacer.send({4, 5}, t); // not before 3.5 characters of silence after the first
    // The read end is non-blocking, so an empty pipe gives n < 0 and an empty result.
    const auto written = [&](TimePoint now) {
        EXPECT_TRUE(pacer.flush(fds[1], now));
        uint8_t buf[16];
        ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
        const ssize_t n = ::read(fds[0], buf, sizeof buf);
        return Bytes(buf, buf + std::max<ssize_t>(n, 0));
    };
    EXPECT_EQ(written(t + c - std::chrono::nanoseconds(1)), Bytes{});
    EXPECT_EQ(written(t + c), Bytes{1});
    // Bytes 2 and 3 are both due by t + 3c, so they come in one write.
    EXPECT_EQ(written(t + 3 * c), (Bytes{2, 3}));
    EXPECT_EQ(timing.frameGap, timing.characters(3.5));
    EXPECT_EQ(pacer.nextDue(), t + 3 * c + timing.frameGap + c);
    // t + 7c is still half a character short of the second answer's first byte.
    EXPECT_EQ(written(t + 7 * c), Bytes{});
    EXPECT_EQ(written(t + 3 * c + timing.frameGap + 2 * c), (Bytes{4, 5}));
    EXPECT_FALSE(pacer.nextDue());
    ::close(fds[0]);
    ::close(fds[1]);
}

// At 11000 baud a character takes exactly 1 ms, so every expected time below
// is written down in whole or half milliseconds.
using std::chrono::microseconds;
using std::chrono::milliseconds;

// A pipe stands in for the port: what the pacer has written by a time.
class Port {
public:
    // The read end is non-blocking, so a check made before anything is due returns empty at once.
    Port() {
        EXPECT_EQ(::pipe(fds_), 0);
        ::fcntl(fds_[0], F_SETFL, O_NONBLOCK);
    }
    ~Port() {
        ::close(fds_[0]);
        ::close(fds_[1]);
    }
    Bytes writtenBy(LinePacer& pacer, TimePoint now) {
        EXPECT_TRUE(pacer.flush(fds_[1], now));
        uint8_t buf[64];
        const ssize_t n = ::read(fds_[0], buf, sizeof buf);
        return Bytes(buf, buf + std::max<ssize_t>(n, 0));
    }

private:
    int fds_[2];
};

// Each case sends bytes 1 to 6 at the given offset after the pacer's start and lists what is
// written at each due time. For "whole, gaps below 1.5", byte i is through at 1000 + (i - 1) *
// 2250 µs, so byte 6 is through at 12250. With 4 ms packets, bytes through at 1.5, 2.5 and 3.5 ms
// wait for the tick at 4 ms.
TEST(LinePacer, TheAdapterHandsTheBytesOnAsItsModelSays) {
    const LineTiming timing(11000);
    ASSERT_EQ(timing.character, milliseconds(1));
    struct Case {
        const char* name;
        HandOn handOn;
        double gap;
        microseconds start;                // of the answer {1..6}, from the timer's start
        std::map<int, Bytes> handedOnAtUs; // microseconds from the timer's start
    };
    using K = HandOn::Kind;
    const Case cases[] = {
        {"paced",
         {K::Paced, 0},
         0,
         microseconds(500),
         {{1500, {1}}, {2500, {2}}, {3500, {3}}, {4500, {4}}, {5500, {5}}, {6500, {6}}}},
        {"paced, half a character between the bytes",
         {K::Paced, 0},
         0.5,
         microseconds(0),
         {{1000, {1}}, {2500, {2}}, {4000, {3}}, {5500, {4}}, {7000, {5}}, {8500, {6}}}},
        {"packets of 4 ms", {K::Packets, 4}, 0, microseconds(500), {{4000, {1, 2, 3}}, {8000, {4, 5, 6}}}},
        {"packets of 2 ms, bytes through right on a tick",
         {K::Packets, 2},
         0,
         microseconds(1000),
         {{2000, {1}}, {4000, {2, 3}}, {6000, {4, 5}}, {8000, {6}}}},
        {"packets of 2 ms, one character between the bytes",
         {K::Packets, 2},
         1,
         microseconds(0),
         {{2000, {1}}, {4000, {2}}, {6000, {3}}, {8000, {4}}, {10000, {5}}, {12000, {6}}}},
        {"whole", {K::Whole, 0}, 0, microseconds(500), {{6500, {1, 2, 3, 4, 5, 6}}}},
        {"whole 3 ms after the last byte", {K::Whole, 3}, 0, microseconds(0), {{9000, {1, 2, 3, 4, 5, 6}}}},
        {"whole, gaps below 1.5 characters keep it one piece",
         {K::Whole, 0},
         1.25,
         microseconds(0),
         {{12250, {1, 2, 3, 4, 5, 6}}}},
        {"whole, gaps of 1.5 characters are silences",
         {K::Whole, 2},
         1.5,
         microseconds(0),
         {{3000, {1}}, {5500, {2}}, {8000, {3}}, {10500, {4}}, {13000, {5}}, {15500, {6}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LineModel line{c.handOn, {}, c.gap};
        const TimePoint epoch = Clock::now();
        LinePacer pacer(timing, line, epoch);
        Port port;
        pacer.send({1, 2, 3, 4, 5, 6}, epoch + c.start);
        for (const auto& [us, bytes] : c.handedOnAtUs) {
            const TimePoint due = epoch + microseconds(us);
            EXPECT_EQ(pacer.nextDue(), due);
            // Nothing may appear one nanosecond early, and exactly the listed bytes must appear at
            // the due time.
            EXPECT_EQ(port.writtenBy(pacer, due - std::chrono::nanoseconds(1)), Bytes{}) << us;
            EXPECT_EQ(port.writtenBy(pacer, due), bytes) << us;
        }
        EXPECT_FALSE(pacer.nextDue());
    }
}

// The pacer is given `line`, and the change made after the first send is seen by the second. Bytes
// 3 and 4 are through by 7.5 ms, but they are held until the first answer is handed on at 22 ms,
// so order is kept.
TEST(LinePacer, AModelSetLaterHoldsForTheAnswersSentAfterItWithoutOvertaking) {
    const LineTiming timing(11000);
    LineModel line{{HandOn::Kind::Whole, 20}, {}, 0};
    const TimePoint epoch = Clock::now();
    LinePacer pacer(timing, line, epoch);
    Port port;
    pacer.send({1, 2}, epoch); // through at 2 ms, handed on at 22 ms
    line.handOn = {HandOn::Kind::Paced, 0};
    pacer.send({3, 4}, epoch); // the frame gap after the first: through at 6.5 and 7.5 ms
    EXPECT_EQ(port.writtenBy(pacer, epoch + milliseconds(21)), Bytes{});
    EXPECT_EQ(port.writtenBy(pacer, epoch + milliseconds(22)), (Bytes{1, 2, 3, 4}));
    // By 30 ms the queue is empty, so the paced model alone sets the times: byte 5 is through at
    // 31 ms.
    pacer.send({5, 6}, epoch + milliseconds(30)); // paced: through at 31 and 32 ms
    EXPECT_EQ(port.writtenBy(pacer, epoch + microseconds(30999)), Bytes{});
    EXPECT_EQ(port.writtenBy(pacer, epoch + milliseconds(31)), Bytes{5});
}

} // namespace
