#pragma once

#include <array>
#include <optional>
#include <vector>

#include "Exchange.h"
#include "Words.h"

namespace kv7sim {

// What the plant does to the device's live words while the waves run
// ("wave on"), so that a trend has something to show: the input signal of a
// channel in service steps between levels, the analog inputs swing, error
// codes come and go, trips fall and recover, the temperature drifts. It all
// follows the time since the waves began, so a run repeats itself.
class Waves {
public:
    // What happened at one apply, for the device to count.
    struct Happened {
        std::vector<std::pair<int, int>> errors; // channel, error code that came
        std::vector<int> trips;                  // trip 1-8 that fell
    };

    void start(TimePoint now, const Words& words); // takes the present values as the middle of the swings
    void stop() { since_.reset(); }
    bool running() const { return since_.has_value(); }

    // inService: channels whose input signal is driven; channel 2 only when fitted.
    Happened apply(TimePoint now, Words& words, const std::array<bool, 2>& inService, bool twoChannels);

    // The valve currents (and their converter readings) that drive an
    // actuator at this speed, in hundredths of a percent a second.
    static void driveCurrents(Words& words, int channel, double velocity);

private:
    void swingInputs(Words& words, int channel, double t);
    void tripInTurn(Words& words, double t, Happened& happened);
    int noise(int amplitude);

    std::optional<TimePoint> since_;
    std::array<std::array<int, 3>, 2> inputMiddle_{}; // analog input currents, µA
    int temperatureMiddle_ = 0;
    uint32_t seed_ = 1;
};

} // namespace kv7sim
