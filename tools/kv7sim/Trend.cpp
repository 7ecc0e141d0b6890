#include "Trend.h"

#include <algorithm>

#include "BigEndian.h"
#include "WordMap.h"

namespace kv7sim {

namespace {

// The live words of a channel in record order: actual and requested position,
// analog inputs 1-3, valve currents 1 and 2, error code.
constexpr std::array<int, 8> kChannelWords{
    word::kActual,        word::kRequested,         word::kAi1,        word::kAi1 + 1, word::kAi1 + 2,
    word::kValveCurrent1, word::kValveCurrent1 + 1, word::kActualError};

TrendSample takeSample(uint64_t counter, const Words& words) {
    TrendSample s;
    s.words[0] = static_cast<uint16_t>(counter & 0xFFFF);
    for (size_t i = 0; i < kChannelWords.size(); ++i) {
        s.words[1 + i] = words.get(Area::Live, kChannelWords[i]);
        s.words[9 + i] = words.get(Area::Live, kChannelWords[i] + word::kLiveChannelOffset);
    }
    s.words[17] = words.get(Area::Live, word::kTrips);
    return s;
}

} // namespace

void TrendSampler::start(double periodMs, TimePoint now) {
    start_ = now;
    period_ =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::milli>(periodMs));
    count_ = 0;
    shift_ = 0;
    ready_.clear();
}

void TrendSampler::setCounter(uint16_t next) {
    shift_ = static_cast<uint16_t>(next - count_);
}

void TrendSampler::stop() {
    start_.reset();
    ready_.clear();
}

void TrendSampler::sample(TimePoint now, const Words& words) {
    if (!start_ || now < *start_) return;
    const auto due = static_cast<uint64_t>((now - *start_) / period_) + 1;
    if (due - count_ > kCapacity)
        count_ = due - kCapacity; // the loop was held up: the skipped samples are lost
    for (; count_ < due; ++count_)
        ready_.push_back(takeSample(count_ + shift_, words));
    while (ready_.size() > kCapacity)
        ready_.pop_front();
}

std::vector<TrendSample> TrendSampler::take(size_t max) {
    const size_t n = std::min(max, ready_.size());
    std::vector<TrendSample> out(ready_.begin(), ready_.begin() + static_cast<std::ptrdiff_t>(n));
    ready_.erase(ready_.begin(), ready_.begin() + static_cast<std::ptrdiff_t>(n));
    return out;
}

std::optional<TimePoint> TrendSampler::nextDue() const {
    // With no room left nobody is polling: the regular tick keeps the counter going.
    if (!start_ || ready_.size() >= kCapacity) return std::nullopt;
    return *start_ + period_ * static_cast<Clock::rep>(count_);
}

Bytes encodeTrendRecord(const TrendSample& sample, bool twoChannels) {
    Bytes out;
    for (size_t i = 0; i < (twoChannels ? 17u : 9u); ++i)
        put16(out, sample.words[i]);
    put16(out, sample.words[17]);
    return out;
}

} // namespace kv7sim
