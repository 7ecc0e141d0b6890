/*
 * Runs one output calibration point at a time on the live converter word of the chosen output.
 * start saves that word and loads it with the point's stored calibration, and step nudges it.
 * confirm or cancel then puts the saved value back. confirm also writes the adjusted value into
 * the calibration parameter, but only when it lies within the tolerance of the point's nominal
 * count.
 */
#include "OutputCalibration.h"

#include <algorithm>
#include <cstdlib>

namespace kv7sim {

namespace {

constexpr int kConverter1 = 600;   // live: the converter value of output 1 (601 output 2)
constexpr int kCalibration1 = 318; // parameters 318-321

} // namespace

int OutputCalibration::converterWord() const {
    return kConverter1 + point_->output;
}

int OutputCalibration::calibrationWord() const {
    // Outputs are numbered from 0, with two parameters each and the 20 mA point after the 4 mA
    // one. So output 0 at 20 mA is 319, and output 1 at 4 mA is 320.
    return kCalibration1 + 2 * point_->output + (point_->at20mA ? 1 : 0);
}

void OutputCalibration::start(Words& words, int output, bool at20mA) {
    // Cancelling first restores any running point's word, so the value saved next is the real
    // pre-calibration one.
    cancel(words);
    point_ = Point{output, at20mA, words.get(Area::Live, kConverter1 + output)};
    // The output starts from the point's present calibration.
    words.set(Area::Live, converterWord(), words.get(Area::Par, calibrationWord()));
}

void OutputCalibration::step(Words& words, int direction) {
    if (!point_) return;
    const int value = words.get(Area::Live, converterWord()) + direction * kStep;
    // Clamped to 16 bits: a "-" at 10 gives 0 rather than wrapping round.
    words.set(Area::Live, converterWord(), static_cast<uint16_t>(std::clamp(value, 0, 65535)));
}

bool OutputCalibration::confirm(Words& words) {
    if (!point_) return true;
    const int value = words.get(Area::Live, converterWord());
    // For example, a 4 mA point passes from 4915 to 8191 (6553 ± 1638).
    const bool inRange = std::abs(value - (point_->at20mA ? kNominal20mA : kNominal4mA)) <= kTolerance;
    if (inRange) words.set(Area::Par, calibrationWord(), static_cast<uint16_t>(value));
    end(words);
    return inRange;
}

void OutputCalibration::cancel(Words& words) {
    if (point_) end(words);
}

void OutputCalibration::end(Words& words) {
    // The saved value comes back even after a stored confirm, so the output leaves calibration
    // driving what it drove before.
    words.set(Area::Live, converterWord(), point_->before);
    point_.reset();
}

} // namespace kv7sim
