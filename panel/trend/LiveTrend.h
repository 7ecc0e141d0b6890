#pragma once

#include "TrendCurves.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// The live trend as the device serves it over Modbus, in two user function
// codes (0x41 for a two-channel device, 0x42 for a one-channel one) sent to
// slave 1 as raw requests: a start request sets the sample period and
// restarts the device's sample counter, polls then fetch the records the
// device has ready. No window and no link here: requests are built and
// answers decoded into the curve set's samples.
namespace LiveTrend {

inline constexpr uint8_t Slave = 1;
inline constexpr int DefaultPeriodMs = 25;
// The request carries the period doubled in one byte.
inline constexpr int MinPeriodMs = 1;
inline constexpr int MaxPeriodMs = 127;
// An answer shorter than this carries no record.
inline constexpr std::size_t ShortestAnswer = 12;
// Slave address, function code, record count, then the records.
inline constexpr std::size_t HeaderSize = 3;

uint8_t Function(bool oneChannel);
// 20 bytes for one channel, 36 for two.
std::size_t RecordSize(bool oneChannel);

// Slave, function, 1 (start), the period in ms doubled; the period lies in
// MinPeriodMs..MaxPeriodMs.
std::array<uint8_t, 4> StartRequest(bool oneChannel, int periodMs);
// Slave, function, 0 (poll).
std::array<uint8_t, 3> PollRequest(bool oneChannel);

// What became of an answer.
enum class Outcome {
    Short,     // shorter than ShortestAnswer (a failed exchange is empty): nothing in it
    Malformed, // another slave or function, or a length that is not its record count's: dropped
    Records    // decoded: its samples were added
};

// Decodes the answers of one run of the live trend. A record is, high byte
// first: the 16-bit sample counter, then channel 1's actual and requested
// position, analog inputs 1-3, valve currents 1 and 2 and error code (signed),
// for two channels the same eight of channel 2, last the trip word
// (unsigned). Times are milliseconds: the first record's counter times the
// period, then each record one period per counter step after the one before,
// so that the counter's wrap from 65535 to 0 goes on in time.
class Decoder {
public:
    // A new start request: the counter begins again and so does the time.
    void Restart(bool oneChannel, int periodMs);
    // Appends the answer's samples to out (without its CRC; curves 9-16 at 0
    // for one channel). Nothing is appended unless the outcome is Records.
    Outcome Decode(std::span<const uint8_t> answer, std::vector<TrendCurves::Sample>& out);
    // Time of the newest sample decoded since the restart, 0 before any.
    int64_t LastTime() const { return lastTime_; }

private:
    bool oneChannel_ = false;
    int periodMs_ = DefaultPeriodMs;
    std::optional<uint16_t> lastCounter_;
    int64_t lastTime_ = 0;
};

} // namespace LiveTrend
