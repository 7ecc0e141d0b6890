/*
 * Builds the start and poll requests of a one- or two-channel live trend and turns each answer
 * into samples. Restart must come before Decode: it sets the layout and clears the counter and
 * clock that Decode carries from record to record.
 */
#include "LiveTrend.h"

namespace LiveTrend {

namespace {

constexpr uint8_t TwoChannels = 0x41;
constexpr uint8_t OneChannel = 0x42;
constexpr uint8_t SubPoll = 0;
constexpr uint8_t SubStart = 1;
constexpr std::size_t WordsOfChannel = 8;

uint16_t WordAt(std::span<const uint8_t> bytes, std::size_t word) {
    // Words come high byte first.
    return static_cast<uint16_t>(bytes[2 * word] << 8 | bytes[2 * word + 1]);
}

int64_t Signed(uint16_t word) {
    return static_cast<int16_t>(word);
}

} // namespace

uint8_t Function(bool oneChannel) {
    return oneChannel ? OneChannel : TwoChannels;
}

std::size_t RecordSize(bool oneChannel) {
    // A counter word, eight words a channel, then the trip word: 20 bytes for one channel, 36 for
    // two.
    return 2 * (1 + WordsOfChannel * (oneChannel ? 1 : 2) + 1);
}

std::array<uint8_t, 4> StartRequest(bool oneChannel, int periodMs) {
    return {Slave, Function(oneChannel), SubStart, static_cast<uint8_t>(2 * periodMs)};
}

std::array<uint8_t, 3> PollRequest(bool oneChannel) {
    return {Slave, Function(oneChannel), SubPoll};
}

void Decoder::Restart(bool oneChannel, int periodMs) {
    oneChannel_ = oneChannel;
    periodMs_ = periodMs;
    lastCounter_.reset();
    lastTime_ = 0;
}

Outcome Decoder::Decode(std::span<const uint8_t> answer, std::vector<TrendCurves::Sample>& out) {
    if (answer.size() < ShortestAnswer) return Outcome::Short;
    const std::size_t size = RecordSize(oneChannel_);
    const std::size_t count = answer[2];
    // The third byte counts the records, and the answer must hold exactly that many, with nothing
    // after them.
    if (answer[0] != Slave || answer[1] != Function(oneChannel_) ||
        answer.size() != HeaderSize + count * size)
        return Outcome::Malformed;

    for (std::size_t i = 0; i < count; ++i) {
        const auto record = answer.subspan(HeaderSize + i * size, size);
        const uint16_t counter = WordAt(record, 0);
        // The 16-bit difference survives the counter wrapping: last 65535, now 2 gives 3 steps.
        // The first record after Restart counts from zero.
        const int64_t steps = lastCounter_ ? static_cast<uint16_t>(counter - *lastCounter_) : counter;
        lastTime_ += steps * periodMs_;
        lastCounter_ = counter;

        TrendCurves::Sample sample{};
        sample[0] = lastTime_;
        const std::size_t channels = oneChannel_ ? 1 : 2;
        for (std::size_t w = 0; w < WordsOfChannel * channels; ++w)
            sample[1 + w] = Signed(WordAt(record, 1 + w));
        sample[TrendCurves::TripWord] = WordAt(record, 1 + WordsOfChannel * channels);
        out.push_back(sample);
    }
    return Outcome::Records;
}

} // namespace LiveTrend
