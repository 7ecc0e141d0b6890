// Live-trend requests and answers, written byte by byte from the record layout.
#include "LiveTrend.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
using LiveTrend::Outcome;
using Samples = std::vector<TrendCurves::Sample>;

void Put(Bytes& b, uint16_t word) {
    b.push_back(static_cast<uint8_t>(word >> 8));
    b.push_back(static_cast<uint8_t>(word & 0xFF));
}

// A record: the counter, each channel word k (1-based, 8 a channel) holding
// 100 k unless given, and the trip word.
Bytes Record(bool oneChannel, uint16_t counter, uint16_t trips = 0,
             std::initializer_list<uint16_t> words = {}) {
    Bytes r;
    Put(r, counter);
    const std::size_t n = oneChannel ? 8 : 16;
    for (std::size_t k = 1; k <= n; ++k)
        Put(r, k <= words.size() ? words.begin()[k - 1] : static_cast<uint16_t>(100 * k));
    Put(r, trips);
    return r;
}

// An answer of slave 1 to the layout's function with these records.
Bytes Answer(bool oneChannel, std::initializer_list<Bytes> records) {
    Bytes a{1, LiveTrend::Function(oneChannel), static_cast<uint8_t>(records.size())};
    for (const Bytes& r : records)
        a.insert(a.end(), r.begin(), r.end());
    return a;
}

LiveTrend::Decoder Started(bool oneChannel, int periodMs = 25) {
    LiveTrend::Decoder decoder;
    decoder.Restart(oneChannel, periodMs);
    return decoder;
}

TEST(LiveTrendRequests, StartAndPollByDeviceTypeAndPeriod) {
    struct Case {
        bool OneChannel;
        int Period;
        std::array<uint8_t, 4> Start;
        std::array<uint8_t, 3> Poll;
    };
    const Case cases[] = {
        {false, 10, {0x01, 0x41, 0x01, 0x14}, {0x01, 0x41, 0x00}},
        {true, 25, {0x01, 0x42, 0x01, 0x32}, {0x01, 0x42, 0x00}},
        {false, 1, {0x01, 0x41, 0x01, 0x02}, {0x01, 0x41, 0x00}},
        {true, 127, {0x01, 0x42, 0x01, 0xFE}, {0x01, 0x42, 0x00}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LiveTrend::StartRequest(c.OneChannel, c.Period), c.Start) << c.Period;
        EXPECT_EQ(LiveTrend::PollRequest(c.OneChannel), c.Poll) << c.Period;
    }
    EXPECT_EQ(LiveTrend::RecordSize(false), 36u);
    EXPECT_EQ(LiveTrend::RecordSize(true), 20u);
}

TEST(LiveTrendDecoder, TwoChannelRecordsBecomeSamplesOfEveryCurve) {
    auto decoder = Started(false);
    Samples out;
    const Bytes answer = Answer(false, {Record(false, 400, 0x8001, {0xFFF6}), Record(false, 401)});
    ASSERT_EQ(answer.size(), 75u);
    EXPECT_EQ(decoder.Decode(answer, out), Outcome::Records);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0][0], 10000);
    EXPECT_EQ(out[1][0], 10025);
    EXPECT_EQ(out[0][1], -10);    // FF F6 is signed
    EXPECT_EQ(out[0][17], 32769); // the trip word is not
    EXPECT_EQ(out[1][1], 100);
    EXPECT_EQ(out[1][9], 900);   // channel 2's actual position
    EXPECT_EQ(out[1][16], 1600); // and its error code
    EXPECT_EQ(decoder.LastTime(), 10025);
}

TEST(LiveTrendDecoder, OneChannelRecordsLeaveChannelTwoAtZero) {
    auto decoder = Started(true, 10);
    Samples out;
    const Bytes answer = Answer(true, {Record(true, 7, 0x0041, {0x8000})});
    ASSERT_EQ(answer.size(), 23u);
    // The trip word sits at bytes 18-19 of the record.
    ASSERT_EQ(answer[3 + 18], 0x00);
    ASSERT_EQ(answer[3 + 19], 0x41);
    EXPECT_EQ(decoder.Decode(answer, out), Outcome::Records);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0][0], 70);
    EXPECT_EQ(out[0][1], -32768);
    EXPECT_EQ(out[0][8], 800);
    for (int curve = 9; curve <= 16; ++curve)
        EXPECT_EQ(out[0][std::size_t(curve)], 0) << curve;
    EXPECT_EQ(out[0][17], 0x41);
}

TEST(LiveTrendDecoder, AnswersThatDoNotAgreeWithTheirRecordCountAreDroppedWhole) {
    const Bytes two = Answer(false, {Record(false, 1), Record(false, 2)});
    auto with = [](Bytes b, std::size_t at, uint8_t value) {
        b[at] = value;
        return b;
    };
    Bytes longer = two;
    longer.push_back(0);
    struct Case {
        const char* What;
        bool OneChannel;
        Bytes Answer;
        Outcome Expected;
    };
    const Case cases[] = {
        {"eleven bytes", false, Bytes(11, 1), Outcome::Short},
        {"nothing (a failed exchange)", false, {}, Outcome::Short},
        {"count 3, records for 2", false, with(two, 2, 3), Outcome::Malformed},
        {"count 1, records for 2", false, with(two, 2, 1), Outcome::Malformed},
        {"a byte past the records", false, longer, Outcome::Malformed},
        {"cut inside the second record", false, Bytes(two.begin(), two.end() - 1), Outcome::Malformed},
        {"exception reply", false, with(two, 1, 0xC1), Outcome::Malformed},
        {"another slave", false, with(two, 0, 2), Outcome::Malformed},
        {"the other device type's function", true, two, Outcome::Malformed},
        {"no records, padded", false, Bytes{1, 0x41, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, Outcome::Malformed},
    };
    for (const Case& c : cases) {
        auto decoder = Started(c.OneChannel);
        Samples out;
        EXPECT_EQ(decoder.Decode(c.Answer, out), c.Expected) << c.What;
        EXPECT_TRUE(out.empty()) << c.What;
        EXPECT_EQ(decoder.LastTime(), 0) << c.What;
    }
}

TEST(LiveTrendDecoder, TheCounterWrapKeepsTimeGoingOnAndARestartBeginsAgain) {
    auto decoder = Started(false);
    Samples out;
    ASSERT_EQ(decoder.Decode(Answer(false, {Record(false, 65534), Record(false, 65535)}), out),
              Outcome::Records);
    ASSERT_EQ(decoder.Decode(Answer(false, {Record(false, 0)}), out), Outcome::Records);
    ASSERT_EQ(decoder.Decode(Answer(false, {Record(false, 1), Record(false, 3)}), out), Outcome::Records);
    std::vector<int64_t> times;
    for (const auto& s : out)
        times.push_back(s[0]);
    const int64_t t0 = 65534 * 25;
    EXPECT_EQ(times, (std::vector<int64_t>{t0, t0 + 25, t0 + 50, t0 + 75, t0 + 125}));

    decoder.Restart(false, 10);
    out.clear();
    ASSERT_EQ(decoder.Decode(Answer(false, {Record(false, 4)}), out), Outcome::Records);
    EXPECT_EQ(out.at(0)[0], 40);
}

} // namespace
