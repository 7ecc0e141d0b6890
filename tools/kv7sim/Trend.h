#pragma once

#include <array>
#include <deque>
#include <optional>

#include "Exchange.h"
#include "Words.h"

namespace kv7sim {

// One live-trend sample: counter, eight words of each channel, trip bits.
struct TrendSample {
    std::array<uint16_t, 18> words{};
};

// The device's trend sampling, started by the start request of the trend
// functions and drained by their polls.
class TrendSampler {
public:
    static constexpr size_t kCapacity = 2000; // oldest samples are dropped beyond this

    void start(double periodMs, TimePoint now); // restarts the counter at 0
    void stop();
    bool running() const { return start_.has_value(); }
    // The next sample taken carries this counter; those after it count on from
    // there (65535 is followed by 0). Samples already taken keep theirs.
    void setCounter(uint16_t next);
    // Takes every sample that has fallen due by now.
    void sample(TimePoint now, const Words& words);
    std::vector<TrendSample> take(size_t max);
    std::optional<TimePoint> nextDue() const;

private:
    std::optional<TimePoint> start_;
    Clock::duration period_{};
    uint64_t count_ = 0; // samples due so far, taken or skipped
    uint16_t shift_ = 0; // added to count_ for the counter the records carry
    std::deque<TrendSample> ready_;
};

// A record as the trend answer carries it: 36 bytes for two channels, 20 for one.
Bytes encodeTrendRecord(const TrendSample& sample, bool twoChannels);

} // namespace kv7sim
