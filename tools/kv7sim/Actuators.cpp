#include "Device.h"

#include <algorithm>
#include <cmath>

#include "Messages.h"
#include "WordMap.h"

// How the actuators move: toward their requested positions, through a
// calibration run, and like a damped spring while the waves run.
namespace kv7sim {

void Device::startOrStopCalibration(int channel) {
    Channel& ch = channels_[channel];
    if (ch.calibration != Calibration::Idle) {
        finishCalibration(channel, false);
        return;
    }
    if (serviceState(channel) == word::kServiceIn) {
        raiseWarning(channel, message::kCalibrateOnlyOutOfService);
        return;
    }
    ch.modeBefore = par(channel, word::kOperationMode);
    ch.requestedBefore = live(channel, word::kRequested);
    ch.calibration = Calibration::Closing;
    setPar(channel, word::kOperationMode, static_cast<uint16_t>(ch.modeBefore & ~word::kModeCalibrated));
    setLive(channel, word::kStatus,
            static_cast<uint16_t>(live(channel, word::kStatus) | word::kStatusCalibrating));
}

void Device::finishCalibration(int channel, bool completed) {
    Channel& ch = channels_[channel];
    ch.calibration = Calibration::Idle;
    setLive(channel, word::kStatus,
            static_cast<uint16_t>(live(channel, word::kStatus) & ~word::kStatusCalibrating));
    setLive(channel, word::kRequested, ch.requestedBefore);
    if (completed) {
        setPar(channel, word::kOperationMode,
               static_cast<uint16_t>(par(channel, word::kOperationMode) | word::kModeCalibrated));
        count(channel, word::kCalibrationCount);
        logEvent(channel, event::Info, event::kCalibrationCompleted);
    } else {
        // An aborted calibration leaves the one from before in force.
        setPar(channel, word::kOperationMode, ch.modeBefore);
        count(channel, word::kCalAbortedCount);
        logEvent(channel, event::Warning, event::kCalibrationAborted);
    }
}

void Device::moveActuator(int channel, double seconds) {
    Channel& ch = channels_[channel];
    switch (ch.calibration) {
    case Calibration::Closing:
        setLive(channel, word::kRequested, 0);
        if (live(channel, word::kActual) == 0) ch.calibration = Calibration::Opening;
        break;
    case Calibration::Opening:
        setLive(channel, word::kRequested, word::kPositionFull);
        if (live(channel, word::kActual) == word::kPositionFull) finishCalibration(channel, true);
        break;
    case Calibration::Idle:
        if (serviceState(channel) == word::kServiceIn) {
            // In service the input signal gives the position over the input range.
            int low = par(channel, word::kInputLow), high = par(channel, word::kInputHigh);
            if (high <= low) low = 4000, high = 20000;
            const long position =
                (static_cast<long>(live(channel, word::kInput)) - low) * word::kPositionFull / (high - low);
            setLive(channel, word::kRequested,
                    static_cast<uint16_t>(std::clamp<long>(position, 0, word::kPositionFull)));
        }
        break;
    }
    // A position set from outside (the control commands) is taken as it is.
    const uint16_t shown = live(channel, word::kActual);
    if (std::lround(ch.actual) != shown) {
        ch.actual = shown;
        ch.velocity = 0;
    }
    const double target = static_cast<int16_t>(live(channel, word::kRequested));
    if (waves_.running()) {
        settle(ch, target, seconds);
        Waves::driveCurrents(words(), channel, ch.velocity);
    } else {
        const double step = kRate * seconds;
        ch.actual = std::abs(target - ch.actual) <= step
                        ? target
                        : ch.actual + std::copysign(step, target - ch.actual);
    }
    setLive(channel, word::kActual, static_cast<uint16_t>(std::lround(ch.actual)));
}

// With the waves the actuator moves like a damped spring held to the set
// rate: it overshoots a 30 % step by about 1.5 % and settles within 1.5 s.
void Device::settle(Channel& ch, double target, double seconds) {
    constexpr double kStep = 0.001, kOmega = 8, kDamping = 0.55;
    for (double left = seconds; left > 0; left -= kStep) {
        const double dt = std::min(kStep, left);
        const double pull = kOmega * kOmega * (target - ch.actual) - 2 * kDamping * kOmega * ch.velocity;
        ch.velocity = std::clamp(ch.velocity + pull * dt, -double(kRate), double(kRate));
        ch.actual += ch.velocity * dt;
        if (ch.actual < 0 || ch.actual > word::kPositionFull) { // the end of the stroke stops it
            ch.actual = std::clamp<double>(ch.actual, 0, word::kPositionFull);
            ch.velocity = 0;
        }
    }
}

} // namespace kv7sim
