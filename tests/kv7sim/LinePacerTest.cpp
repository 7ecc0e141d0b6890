#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include "LinePacer.h"

namespace {

using namespace kv7sim;

TEST(LinePacer, ReceivedBytesArriveOneCharacterAfterAnother) {
    const LineTiming timing(1200);
    EXPECT_EQ(timing.character, std::chrono::nanoseconds(9166666)); // 11 bits at 1200 baud
    const LineModel line;
    const TimePoint t = Clock::now();
    LinePacer pacer(timing, line, t);
    EXPECT_EQ(pacer.arrival(t), t + timing.character);
    EXPECT_EQ(pacer.arrival(t), t + 2 * timing.character); // read together, arrived in turn
    const TimePoint later = t + std::chrono::seconds(1);
    EXPECT_EQ(pacer.arrival(later), later + timing.character); // after a pause, from the read on
}

TEST(LinePacer, WithoutALineSpeedNothingWaits) {
    const LineModel line;
    const TimePoint t = Clock::now();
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
    pacer.send({1, 2, 3}, t);
    pacer.send({4, 5}, t); // not before 3.5 characters of silence after the first
    const auto written = [&](TimePoint now) {
        EXPECT_TRUE(pacer.flush(fds[1], now));
        uint8_t buf[16];
        ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
        const ssize_t n = ::read(fds[0], buf, sizeof buf);
        return Bytes(buf, buf + std::max<ssize_t>(n, 0));
    };
    EXPECT_EQ(written(t + c - std::chrono::nanoseconds(1)), Bytes{});
    EXPECT_EQ(written(t + c), Bytes{1});
    EXPECT_EQ(written(t + 3 * c), (Bytes{2, 3}));
    EXPECT_EQ(timing.frameGap, timing.characters(3.5));
    EXPECT_EQ(pacer.nextDue(), t + 3 * c + timing.frameGap + c);
    EXPECT_EQ(written(t + 7 * c), Bytes{});
    EXPECT_EQ(written(t + 3 * c + timing.frameGap + 2 * c), (Bytes{4, 5}));
    EXPECT_FALSE(pacer.nextDue());
    ::close(fds[0]);
    ::close(fds[1]);
}

} // namespace
