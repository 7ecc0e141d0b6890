// Framing and answers of the Modbus side, with arrival times of the test's own.
#include <gtest/gtest.h>

#include "Crc16.h"
#include "ModbusSlave.h"

namespace {

using namespace kv7sim;

// Lets requests and expected answers be written without their check bytes.
Bytes withCrc(Bytes frame) {
    appendCrc(frame);
    return frame;
}

class ModbusSlaveTest : public ::testing::Test {
protected:
    // Feeds bytes as a 9600-baud line delivers them, from `first` on.
    void feed(const Bytes& bytes) {
        // Arrival is advanced before each byte, so after feeding it holds the end time of the last
        // byte.
        for (uint8_t b : bytes) {
            arrival += timing.character;
            slave.receive(b, arrival, done);
        }
    }
    // Clears earlier exchanges, then allows 10 ms so that a frame ended only by silence also
    // closes. Exactly one exchange is expected; if none came, an empty answer is returned.
    Bytes answerTo(const Bytes& request) {
        done.clear();
        feed(withCrc(request));
        slave.expire(arrival + std::chrono::milliseconds(10), done);
        EXPECT_EQ(done.size(), 1u);
        return done.empty() ? Bytes{} : done.back().answer;
    }
    void setLive(int addr, uint16_t value) { device.words().set(Area::Live, addr, value); }

    // Members initialise in declaration order: timing comes before line, which reads
    // timing.frameGap, and slave is built from the four members above it.
    TimePoint arrival = Clock::now();
    Device device{Preset::Dual, arrival};
    Faults faults;
    LineTiming timing{9600};
    LineModel line{{}, timing.frameGap, 0};
    ModbusSlave slave{device, faults, timing, line};
    std::vector<Exchange> done;
};

// Function 4 with a count has a known 8-byte length, so the frame completes on its last byte
// without waiting for silence; after 3 bytes nothing is done yet.
TEST_F(ModbusSlaveTest, RequestEndsWithItsLastByteAndIsAnsweredAfterTheGap) {
    const Bytes request = withCrc({1, 4, 0x02, 0x3C, 0, 1}); // firmware word
    feed(Bytes(request.begin(), request.begin() + 3));
    EXPECT_TRUE(done.empty());
    feed(Bytes(request.begin() + 3, request.end()));
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0].answer, withCrc({1, 4, 2, 0, 216}));
    EXPECT_EQ(done[0].end, arrival);
    EXPECT_EQ(done[0].turnaround, timing.characters(3.5));
    EXPECT_EQ(done[0].outcome, "ok");
}

// The two frames arrive with no gap between them and are still split, because each has a known
// length.
TEST_F(ModbusSlaveTest, BackToBackRequestsAreAnsweredEach) {
    Bytes two = withCrc({1, 3, 0, 0x26, 0, 1});
    const Bytes second = withCrc({1, 3, 0, 0xAC, 0, 1});
    two.insert(two.end(), second.begin(), second.end());
    feed(two);
    ASSERT_EQ(done.size(), 2u);
    EXPECT_EQ(done[0].answer, withCrc({1, 3, 2, 0x04, 0x40}));
    EXPECT_EQ(done[1].answer, withCrc({1, 3, 2, 0x04, 0x40}));
}

// With one CRC bit flipped the frame is not taken as complete. It closes only once 3.5 character
// times of silence have passed: one microsecond earlier nothing is reported, and afterwards no
// deadline remains.
TEST_F(ModbusSlaveTest, FrameWithABadCrcWaitsForTheSilenceAndGetsNoAnswer) {
    Bytes request = withCrc({1, 4, 0, 0, 0, 27});
    request.back() ^= 1;
    feed(request);
    const TimePoint silenceEnds = arrival + timing.characters(3.5);
    slave.expire(silenceEnds - std::chrono::microseconds(1), done);
    EXPECT_TRUE(done.empty());
    slave.expire(silenceEnds, done);
    ASSERT_EQ(done.size(), 1u);
    EXPECT_TRUE(done[0].answer.empty());
    EXPECT_EQ(done[0].outcome, "badcheck");
    EXPECT_FALSE(slave.deadline());
}

TEST_F(ModbusSlaveTest, UnknownFunctionGetsException1AfterTheSilence) {
    // The exception answer sets the function's top bit (0x11 | 0x80 = 0x91) and carries code 1.
    EXPECT_EQ(answerTo({1, 0x11}), withCrc({1, 0x91, 1}));
}

// A known-length frame waits only the line's turnaround, even if that is 0. A frame ended by
// silence has already waited 3.5 characters, so a turnaround of 0 becomes that silence.
TEST_F(ModbusSlaveTest, TheAnswerWaitsTheLinesTurnaroundButNeverLessThanTheSilenceThatEndedItsFrame) {
    const auto silence = timing.characters(3.5);
    const struct {
        Bytes request; // the first of known length, the second ended by the silence
        std::chrono::microseconds turnaround;
        Clock::duration expected;
    } cases[] = {
        {{1, 4, 0x02, 0x3C, 0, 1}, std::chrono::microseconds(7250), std::chrono::microseconds(7250)},
        {{1, 4, 0x02, 0x3C, 0, 1}, std::chrono::microseconds(0), Clock::duration::zero()},
        {{1, 0x11}, std::chrono::microseconds(7250), std::chrono::microseconds(7250)},
        {{1, 0x11}, std::chrono::microseconds(0), silence},
    };
    for (const auto& c : cases) {
        line.turnaround = c.turnaround; // as the control channel sets it while the device runs
        answerTo(c.request);
        ASSERT_EQ(done.size(), 1u);
        EXPECT_EQ(done[0].turnaround, c.expected) << c.request.size() << " bytes, " << c.turnaround.count();
    }
}

// Three bytes cannot hold an address, a function and two CRC bytes, so after the silence the frame
// is reported garbled and gets no answer.
TEST_F(ModbusSlaveTest, FewerThanFourBytesAreGarbled) {
    feed({1, 4, 0});
    slave.expire(arrival + std::chrono::milliseconds(10), done);
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0].outcome, "garbled");
    EXPECT_TRUE(done[0].answer.empty());
}

// Every case goes to slave 1. Reads beyond the listed words get exception 2, counts of 0 or 126
// get exception 3, and function 16 gets exception 1.
TEST_F(ModbusSlaveTest, RegisterMap) {
    struct Case {
        uint8_t function;
        int address;
        int countOrValue;
        uint8_t exception; // 0: answered
    };
    const Case cases[] = {
        {3, 0, 125, 0},  {3, 354, 1, 0},  {3, 354, 2, 2},  {3, 355, 1, 2},  {3, 999, 1, 2},  {3, 1000, 1, 0},
        {3, 1191, 1, 0}, {3, 1191, 2, 2}, {3, 2000, 1, 2}, {3, 0, 0, 3},    {3, 0, 126, 3},  {4, 0, 125, 0},
        {4, 615, 1, 0},  {4, 615, 2, 2},  {4, 616, 1, 2},  {4, 0, 0, 3},    {6, 0, 7, 0},    {6, 354, 0, 0},
        {6, 355, 1, 2},  {6, 1000, 1, 2}, {6, 2000, 1, 0}, {6, 2354, 1, 0}, {6, 2355, 1, 2}, {16, 0, 1, 1},
    };
    for (const Case& c : cases) {
        const Bytes request{1,
                            c.function,
                            static_cast<uint8_t>(c.address >> 8),
                            static_cast<uint8_t>(c.address),
                            static_cast<uint8_t>(c.countOrValue >> 8),
                            static_cast<uint8_t>(c.countOrValue)};
        const Bytes answer = answerTo(request);
        // Checked before indexing, so a missing answer fails here instead of reading past the end.
        ASSERT_GE(answer.size(), 5u);
        if (c.exception) {
            EXPECT_EQ(answer, withCrc({1, static_cast<uint8_t>(c.function | 0x80), c.exception}))
                << int(c.function) << " " << c.address << " " << c.countOrValue;
        } else {
            EXPECT_EQ(answer[1], c.function) << int(c.function) << " " << c.address;
            // Function 6 answers take 8 bytes; reads take 5 plus two per word, so a count of 125
            // gives 255.
            EXPECT_EQ(answer.size(), c.function == 6 ? 8u : 5u + 2 * c.countOrValue);
        }
    }
}

TEST_F(ModbusSlaveTest, TrendRecordsCarryTheLiveWordsInOrder) {
    // Both channels out of service and at rest, so that nothing moves.
    device.words().set(Area::Par, 38, 0);
    device.words().set(Area::Par, 172, 0);
    // These are the live words that make up a channel's part of a record, in record order; channel
    // 2's words sit 274 addresses higher.
    const int words[] = {3, 2, 6, 7, 8, 10, 11, 4};
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 8; ++i)
            setLive(words[i] + 274 * c, static_cast<uint16_t>(0x0100 * (c + 1) + i));
    // The first two words of each channel are overwritten to equal values, which the expected
    // record shows in both position slots.
    setLive(3, 0x0100);
    setLive(2, 0x0100);
    setLive(277, 0x0200);
    setLive(276, 0x0200);
    setLive(550, 0xA55A);

    EXPECT_EQ(answerTo({1, 0x41, 1, 2}), withCrc({1, 0x41, 0})); // every millisecond
    device.tick(arrival + std::chrono::milliseconds(20));        // 21 samples due

    const Bytes two = answerTo({1, 0x41, 0});
    // A record is 36 bytes: a counter, sixteen channel words and the trips word. Six records give
    // 3 + 216 + 2 = 221 bytes, while seven would give 257.
    ASSERT_EQ(two.size(), 3u + 6 * 36 + 2); // as many as fit 256 bytes
    EXPECT_EQ(two[2], 6);
    const Bytes first(two.begin() + 3, two.begin() + 3 + 36);
    const Bytes expected{0x00, 0x00,                                     // counter
                         0x01, 0x00, 0x01, 0x00, 0x01, 0x02, 0x01, 0x03, // positions, AI 1-2
                         0x01, 0x04, 0x01, 0x05, 0x01, 0x06, 0x01, 0x07, // AI 3, currents, error
                         0x02, 0x00, 0x02, 0x00, 0x02, 0x02, 0x02, 0x03, // channel 2
                         0x02, 0x04, 0x02, 0x05, 0x02, 0x06, 0x02, 0x07, //
                         0xA5, 0x5A};                                    // trips
    EXPECT_EQ(first, expected);
    // The second record starts at offset 39, so the low byte of its counter is at offset 40.
    EXPECT_EQ(two[3 + 36 + 1], 1); // the next counter

    // Records of 20 bytes continue after the six already read, so the first counter is 6. Twelve
    // records give 245 bytes, while thirteen would give 265.
    const Bytes one = answerTo({1, 0x42, 0});
    ASSERT_EQ(one.size(), 3u + 12 * 20 + 2);
    EXPECT_EQ(Bytes(one.begin() + 3, one.begin() + 3 + 20),
              Bytes({0x00, 0x06, 0x01, 0x00, 0x01, 0x00, 0x01, 0x02, 0x01, 0x03,
                     0x01, 0x04, 0x01, 0x05, 0x01, 0x06, 0x01, 0x07, 0xA5, 0x5A}));
    // Eighteen of the 21 samples have now been read, so this read returns 3 and the next returns
    // none.
    EXPECT_EQ(answerTo({1, 0x42, 0})[2], 21 - 18);
    EXPECT_EQ(answerTo({1, 0x42, 0})[2], 0);
}

TEST_F(ModbusSlaveTest, TrendStartWithoutAPeriodIsRefused) {
    // Exception 3 comes back as 0x41 | 0x80 = 0xC1, both for a period of 0 and for no period byte
    // at all.
    EXPECT_EQ(answerTo({1, 0x41, 1, 0}), withCrc({1, 0xC1, 3}));
    EXPECT_EQ(answerTo({1, 0x41, 2}), withCrc({1, 0xC1, 3}));
}

} // namespace
