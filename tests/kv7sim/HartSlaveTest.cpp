// Framing of the HART side, with arrival times of the test's own.
#include <gtest/gtest.h>

#include "HartSlave.h"

namespace {

using namespace kv7sim;

// Short command 0 to polling address 0 with its two trailing zero bytes.
const Bytes kIdentify{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0x80, 0x00, 0x00, 0x82, 0x00, 0x00};

// Bytes go to the slave one character apart at 1200 baud, with times set by the test, and finished
// exchanges collect in done.
class HartSlaveTest : public ::testing::Test {
protected:
    // Each byte's arrival is one character after the previous byte's, whatever the real clock
    // says.
    void feed(const Bytes& bytes) {
        for (uint8_t b : bytes) {
            arrival += timing.character;
            slave.receive(b, arrival, done);
        }
    }

    TimePoint arrival = Clock::now();
    Device device{Preset::Dual, arrival};
    Faults faults;
    LineTiming timing{1200};
    LineModel line;
    HartSlave slave{device, faults, timing, line};
    std::vector<Exchange> done;
};

TEST_F(HartSlaveTest, NoiseAndALonePreambleBeforeAFrameArePassedOver) {
    // A stray 0xFF followed by 02 80 00 looks like a frame start that never finishes. The full
    // frame after it must still be read as one exchange.
    feed({0x00, 0x12, 0xFF, 0x02, 0x80, 0x00});
    feed(kIdentify);
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0].outcome, "ok");
    EXPECT_FALSE(slave.deadline()); // the zero bytes after the frame start nothing
}

TEST_F(HartSlaveTest, FrameLeftHalfWayIsDroppedWhenTheLineFallsSilent) {
    feed(Bytes(kIdentify.begin(), kIdentify.begin() + 8));
    // The half-frame is given up exactly 50 ms after its last byte arrived. One microsecond before
    // that nothing happens. At 50 ms it is reported as garbled, under the address it had named,
    // with no answer.
    const TimePoint gapEnds = arrival + std::chrono::milliseconds(50);
    slave.expire(gapEnds - std::chrono::microseconds(1), done);
    EXPECT_TRUE(done.empty());
    slave.expire(gapEnds, done);
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0].outcome, "garbled");
    EXPECT_EQ(done[0].request.to, "s0");
    EXPECT_TRUE(done[0].answer.empty());
    feed(kIdentify);
    ASSERT_EQ(done.size(), 2u);
    EXPECT_EQ(done[1].outcome, "ok");
}

TEST_F(HartSlaveTest, AnswerStartsWhenTheCheckByteIsThrough) {
    feed(kIdentify);
    ASSERT_EQ(done.size(), 1u);
    // kIdentify ends with two zero bytes after the check byte. The frame's end is therefore two
    // characters before the last arrival, and the answer may start there with no turnaround.
    EXPECT_EQ(done[0].end, arrival - 2 * timing.character);
    EXPECT_EQ(done[0].turnaround, Clock::duration::zero());
}

} // namespace
