/*
 * Drives a device's live words as a function of the seconds since start, so that a run repeats
 * itself. apply handles each fitted channel in turn: it steps the input signal of a channel in
 * service, swings its analog inputs, and cycles its actual error code. After the channels it sets
 * the trip bits in turn and moves the temperature. start must come first: it takes the present
 * input currents and temperature as the centres of the swings and resets the noise seed, and until
 * then apply changes nothing.
 */
#include "Waves.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "WordMap.h"

namespace kv7sim {

namespace {

// The live words of channel 2 sit this far after those of channel 1.
constexpr int kChannelWords = word::kLiveChannelOffset;

// The input signal a channel in service gets, one level every 5 s (µA);
// channel 2 runs half a step behind.
constexpr std::array<int, 7> kSignalLevels{12000, 16000, 9000, 14000, 6000, 18000, 10000};
constexpr double kSignalStep = 5;

// The actual error codes of a channel, one every 3 s; they include a code no
// text names and a negative one. Channel 2 runs five steps behind.
constexpr std::array<int, 10> kErrorCodes{0, 11, 0, 10, 0, 8, 0, 107, 0, -3};
constexpr double kErrorStep = 3;

// Each trip present falls in turn for 1.5 s of its 4 s.
constexpr double kTripTurn = 4;
constexpr double kTripDown = 1.5;

// The analog inputs swing by 1.5 mA, each at its own period.
constexpr int kInputSwing = 1500;
constexpr std::array<double, 3> kInputPeriods{7, 11, 13};

double phase(double t, double period) {
    return std::sin(2 * std::numbers::pi * t / period);
}

// A value between two calibration words, from the current between 4 and 20 mA.
int between(const Words& words, int at4mA, int current) {
    const int low = static_cast<int16_t>(words.get(Area::Par, at4mA));
    const int high = static_cast<int16_t>(words.get(Area::Par, at4mA + 1));
    return static_cast<int>(std::lround(low + (high - low) * (current - 4000) / 16000.0));
}

} // namespace

void Waves::start(TimePoint now, const Words& words) {
    since_ = now;
    seed_ = 1;
    for (int c = 0; c < 2; ++c)
        for (int j = 0; j < 3; ++j)
            inputMiddle_[c][j] = words.get(Area::Live, word::kAiCurrent + j + c * kChannelWords);
    temperatureMiddle_ = static_cast<int16_t>(words.get(Area::Live, word::kTemperature));
}

// A fixed linear congruential sequence; its upper 16 bits reduced modulo 2a+1 and shifted give a
// value from -a to a, e.g. -40 to 40 for amplitude 40.
int Waves::noise(int amplitude) {
    seed_ = seed_ * 1103515245u + 12345u; // the same run every time
    return static_cast<int>(seed_ >> 16) % (2 * amplitude + 1) - amplitude;
}

Waves::Happened Waves::apply(TimePoint now, Words& words, const std::array<bool, 2>& inService,
                             bool twoChannels) {
    Happened happened;
    if (!since_) return happened;
    const double t = std::chrono::duration<double>(now - *since_).count();
    for (int c = 0; c < (twoChannels ? 2 : 1); ++c) {
        const int offset = c * kChannelWords;
        if (inService[c]) {
            // Traced: at t = 12 s both channels take index 2 (2.4 and 2.9), level 9000; at t = 13
            // s channel 1 still has index 2 but channel 2 has 3.1, index 3, level 14000.
            const auto step = static_cast<size_t>(t / kSignalStep + 0.5 * c);
            words.set(Area::Live, word::kInput + offset,
                      static_cast<uint16_t>(kSignalLevels[step % kSignalLevels.size()]));
        }
        swingInputs(words, c, t);
        // With the added 5, channel 2 starts at index 5, code 8, while channel 1 starts at code 0.
        const int error = kErrorCodes[static_cast<size_t>(t / kErrorStep + 5 * c) % kErrorCodes.size()];
        const int before = static_cast<int16_t>(words.get(Area::Live, word::kActualError + offset));
        words.set(Area::Live, word::kActualError + offset, static_cast<uint16_t>(error));
        // A code is reported once when it appears; a return to 0 clears the actual error but
        // leaves the last error word as it was.
        if (error != 0 && error != before) {
            words.set(Area::Live, word::kLastError + offset, static_cast<uint16_t>(error));
            happened.errors.push_back({c, error});
        }
    }
    tripInTurn(words, t, happened);
    // Swings ±15 tenths of a degree around the value taken at start, with a 60-second period.
    const int temperature = temperatureMiddle_ + static_cast<int>(std::lround(15 * phase(t, 60)));
    words.set(Area::Live, word::kTemperature, static_cast<uint16_t>(temperature));
    return happened;
}

void Waves::swingInputs(Words& words, int channel, double t) {
    const int offset = channel * kChannelWords;
    for (int j = 0; j < 3; ++j) {
        // An input whose current was 0 when start ran is left untouched for the whole run.
        if (inputMiddle_[channel][j] == 0) continue; // nothing connected there
        // The one-second shift in phase sets channel 2's swing apart from channel 1's. The result
        // is clamped to 0–24 mA.
        const int current =
            std::clamp(inputMiddle_[channel][j] +
                           static_cast<int>(kInputSwing * phase(t + channel, kInputPeriods[j])) + noise(40),
                       0, 24000);
        const int parOffset = channel * word::kParChannelOffset;
        words.set(Area::Live, word::kAiCurrent + j + offset, static_cast<uint16_t>(current));
        // The converter reading is clamped to 0–4095; the scaled value written next is not
        // clamped.
        words.set(Area::Live, word::kAiConverter + j + offset,
                  static_cast<uint16_t>(std::clamp(
                      between(words, word::kAiConverter4mA + 2 * j + parOffset, current), 0, 4095)));
        words.set(Area::Live, word::kAi1 + j + offset,
                  static_cast<uint16_t>(between(words, word::kAiScale4mA + 2 * j + parOffset, current)));
    }
}

// Each trip present gets a 4-second turn and is in error for its first 1.5 s. With trips 1 and 3
// present, the cycle is 8 s: trip 1 falls at 0–1.5 s and trip 3 at 4–5.5 s. A trip is reported
// only when its error bit goes from clear to set.
void Waves::tripInTurn(Words& words, double t, Happened& happened) {
    uint16_t trips = words.get(Area::Live, word::kTrips);
    std::vector<int> present;
    for (int trip = 1; trip <= 8; ++trip)
        if (trips & word::tripPresentBit(trip)) present.push_back(trip);
    if (present.empty()) return;
    const double cycle = std::fmod(t, kTripTurn * static_cast<double>(present.size()));
    for (size_t i = 0; i < present.size(); ++i) {
        const int trip = present[i];
        const bool down = cycle >= kTripTurn * static_cast<double>(i) &&
                          cycle < kTripTurn * static_cast<double>(i) + kTripDown;
        const uint16_t bit = word::tripErrorBit(trip);
        if (down && !(trips & bit)) happened.trips.push_back(trip);
        trips = static_cast<uint16_t>(down ? trips | bit : trips & ~bit);
    }
    words.set(Area::Live, word::kTrips, trips);
}

// Traced for velocity 600: first = 40 + 100 = 140, second = -140 / 25 = -5, readings 2000 + 280 /
// 15 = 2018 and 2000 + (-10) / 15 = 2000, since integer division truncates toward zero.
void Waves::driveCurrents(Words& words, int channel, double velocity) {
    // A small holding current; the first valve drives, the second trims against it.
    const int first = 40 + static_cast<int>(std::lround(velocity / 6));
    const int second = -first / 25;
    const int offset = channel * kChannelWords;
    words.set(Area::Live, word::kValveCurrent1 + offset, static_cast<uint16_t>(first));
    words.set(Area::Live, word::kValveCurrent1 + 1 + offset, static_cast<uint16_t>(second));
    words.set(Area::Live, word::kValveAd1 + offset, static_cast<uint16_t>(2000 + first * 2 / 15));
    words.set(Area::Live, word::kValveAd1 + 1 + offset, static_cast<uint16_t>(2000 + second * 2 / 15));
}

} // namespace kv7sim
