#pragma once

#include <optional>

#include "Words.h"

namespace kv7sim {

// The calibration of the two analog outputs, one point at a time (codes
// 50-57 to parameter 309): while it runs, the output's converter value (live
// 600/601) is what the output drives, and "+"/"-" move it; Confirm stores it
// into the point's calibration parameter (318/319 output 1 at 4/20 mA,
// 320/321 output 2).
class OutputCalibration {
public:
    static constexpr int kStep = 16; // converter counts a "+" or "-" moves
    static constexpr int kNominal4mA = 6553;
    static constexpr int kNominal20mA = 32767;
    static constexpr int kTolerance = 1638; // 1 mA: a stored point must lie this close to its nominal value

    // Starts a point, cancelling one that runs.
    void start(Words& words, int output, bool at20mA);
    void step(Words& words, int direction); // +1 or -1; nothing when none runs
    // Stores the point and ends; false when its value lies out of range (then
    // nothing is stored and it ends all the same). True, doing nothing, when none runs.
    bool confirm(Words& words);
    void cancel(Words& words);
    bool running() const { return point_.has_value(); }

private:
    struct Point {
        int output;
        bool at20mA;
        uint16_t before; // the converter value to give back at the end
    };
    int converterWord() const;
    int calibrationWord() const;
    void end(Words& words);

    std::optional<Point> point_;
};

} // namespace kv7sim
