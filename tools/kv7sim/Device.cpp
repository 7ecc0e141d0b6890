#include "Device.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <utility>

#include "WordMap.h"

namespace kv7sim {

namespace {

constexpr int kChannels = 2;
constexpr std::time_t kEpoch2000 = 946684800; // 2000-01-01 00:00:00 UTC

uint32_t secondsSince2000() {
    return static_cast<uint32_t>(std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()) -
                                 kEpoch2000);
}

// Device message codes the device puts in a warning word.
constexpr uint16_t kWarnCal4mAOutOfRange = 1;
constexpr uint16_t kWarnCal20mAOutOfRange = 2;
constexpr uint16_t kWarnEraseOnlyOutOfService = 6;
constexpr uint16_t kWarnCalibrateOnlyOutOfService = 7;

} // namespace

Device::Device(Preset preset, TimePoint now) {
    reset(preset, now);
    coldStart_ = false; // the simulator starts as a device that has been running
}

void Device::reset(Preset preset, TimePoint now) {
    memory_ = presetMemory(preset);
    memory_.words.setDouble(Area::Live, word::kClock, secondsSince2000());
    trend_.stop();
    waves_.stop();
    channels_ = {};
    for (int c = 0; c < kChannels; ++c)
        channels_[c].actual = live(c, word::kActual);
    lastTick_ = now;
    nextSecond_ = now + std::chrono::seconds(1);
    coldStart_ = true;
    uploading_ = false;
}

bool Device::singleChannel() const {
    return live(0, word::kStatus) & word::kStatusSingleChannel;
}

int Device::pollingAddress() const {
    return par(0, word::kPollingAddress) & 0x3F;
}

uint32_t Device::deviceId() const {
    return words().getDouble(Area::Par, word::kDeviceIdLow) & 0xFFFFFF;
}

bool Device::takeColdStart() {
    return std::exchange(coldStart_, false);
}

uint16_t Device::live(int channel, int addr) const {
    return words().get(Area::Live, addr + channel * word::kLiveChannelOffset);
}

void Device::setLive(int channel, int addr, uint16_t value) {
    words().set(Area::Live, addr + channel * word::kLiveChannelOffset, value);
}

uint16_t Device::par(int channel, int addr) const {
    return words().get(Area::Par, addr + channel * word::kParChannelOffset);
}

void Device::setPar(int channel, int addr, uint16_t value) {
    words().set(Area::Par, addr + channel * word::kParChannelOffset, value);
}

int Device::serviceState(int channel) const {
    return (par(channel, word::kOperationMode) & word::kModeServiceMask) >> word::kModeServiceShift;
}

// Counts an event in a diagnostic counter and stamps it with the device clock;
// channel 1 for the common counters.
void Device::count(int channel, int counter) {
    const int offset = channel * word::kDiagChannelOffset;
    words().set(Area::Diag, counter + offset,
                static_cast<uint16_t>(words().get(Area::Diag, counter + offset) + 1));
    words().setDouble(Area::Diag, word::dateOf(counter) + offset,
                      words().getDouble(Area::Live, word::kClock));
}

void Device::logEvent(int channel, int kind, int id, uint16_t oldValue, uint16_t newValue) {
    memory_.events.add(
        {event::header(channel, kind, id), words().getDouble(Area::Live, word::kClock), oldValue, newValue});
}

// A parameter the user changed goes into the event log, and a channel put in
// or taken out of service counts. Commands, their arguments and the PWM jog
// are no settings and go unrecorded.
void Device::noteParameterChange(int addr, uint16_t oldValue, uint16_t newValue) {
    if (oldValue == newValue) return;
    const int channel = addr < word::kParChannelOffset ? 0 : addr < 2 * word::kParChannelOffset ? 1 : -1;
    const int own = channel < 0 ? addr : addr - channel * word::kParChannelOffset;
    if (addr == word::kCommand || addr == word::kCommandArgument || addr == word::kCommandArgument + 1 ||
        own == word::kChannelCommand || own == word::kSetPoint || own == word::kManualAction)
        return;
    logEvent(channel < 0 ? event::kBothChannels : channel, event::ParameterChange, addr, oldValue, newValue);
    if (own == word::kOperationMode && channel >= 0) {
        const auto serviceOf = [](uint16_t mode) {
            return (mode & word::kModeServiceMask) >> word::kModeServiceShift;
        };
        if (serviceOf(oldValue) != word::kServiceIn && serviceOf(newValue) == word::kServiceIn)
            count(channel, word::kInServiceCount);
        else if (serviceOf(oldValue) == word::kServiceIn && serviceOf(newValue) != word::kServiceIn)
            count(channel, word::kOutOfServiceCount);
    }
}

void Device::showEvent(const Event* e) {
    words().set(Area::Live, word::kEventHeader, e ? e->header : event::kNone);
    words().setDouble(Area::Live, word::kEventTime, e ? e->time : 0);
    words().set(Area::Live, word::kEventOld, e ? e->oldValue : 0);
    words().set(Area::Live, word::kEventNew, e ? e->newValue : 0);
}

void Device::writeParameter(int addr, uint16_t value) {
    const uint16_t before = words().get(Area::Par, addr);
    words().set(Area::Par, addr, value);
    if (addr >= kUploadBase) {
        if (uploading_) uploaded_[addr - kUploadBase] = true;
        return;
    }
    noteParameterChange(addr, before, value);
    if (addr == word::kCommand) runCommand(value);
    for (int c = 0; c < kChannels; ++c)
        if (addr == word::kChannelCommand + c * word::kParChannelOffset && !(c == 1 && singleChannel()))
            runChannelCommand(c, value);
}

void Device::raiseWarning(int channel, uint16_t code) {
    if (channel < 0)
        words().set(Area::Live, word::kGeneralWarning, code);
    else
        setLive(channel, word::kChannelWarning, code);
}

void Device::runCommand(uint16_t code) {
    switch (code) {
    case 14: // acknowledge the general warning
        raiseWarning(-1, 0);
        break;
    case 10: // begin reading the event log
        showEvent(memory_.events.begin());
        break;
    case 11: // the next event
        showEvent(memory_.events.next());
        break;
    case 20: // set the clock from 310/311
        words().setDouble(Area::Live, word::kClock, words().getDouble(Area::Par, word::kCommandArgument));
        nextSecond_ = lastTick_ + std::chrono::seconds(1);
        break;
    case 63: // an upload begins
        uploading_ = true;
        uploaded_ = {};
        break;
    case 64: // the upload ends: the uploaded words become the parameters
        for (int p = 0; uploading_ && p < kParWords; ++p)
            if (uploaded_[p]) words().set(Area::Par, p, words().get(Area::Par, kUploadBase + p));
        uploading_ = false;
        break;
    default: // other codes are accepted and change nothing here
        break;
    }
}

void Device::runChannelCommand(int channel, uint16_t code) {
    switch (code) {
    case 1: // calibration "Autosearch"
    case 9: // calibration "Manual": the same motion here
        startOrStopCalibration(channel);
        break;
    case 2: // acknowledge: the actual error is cleared
        setLive(channel, word::kActualError, 0);
        break;
    case 5: // move to the set-point, unless the input signal rules the channel
        if (serviceState(channel) != word::kServiceIn && channels_[channel].calibration == Calibration::Idle)
            setLive(channel, word::kRequested,
                    static_cast<uint16_t>(std::clamp<int>(static_cast<int16_t>(par(channel, word::kSetPoint)),
                                                          0, word::kPositionFull)));
        break;
    case 12:
    case 13:
        calibrateInput(channel, code == 13);
        break;
    case 14: // acknowledge the channel's warning
        raiseWarning(channel, 0);
        break;
    case 15:
        eraseCalibration(channel);
        break;
    default:
        break;
    }
}

void Device::startOrStopCalibration(int channel) {
    Channel& ch = channels_[channel];
    if (ch.calibration != Calibration::Idle) {
        finishCalibration(channel, false);
        return;
    }
    if (serviceState(channel) == word::kServiceIn) {
        raiseWarning(channel, kWarnCalibrateOnlyOutOfService);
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

void Device::calibrateInput(int channel, bool at20mA) {
    if (serviceState(channel) == word::kServiceIn) {
        raiseWarning(channel, kWarnCalibrateOnlyOutOfService);
        return;
    }
    const int input = live(channel, word::kInput);
    if (std::abs(input - (at20mA ? 20000 : 4000)) > 1000) {
        raiseWarning(channel, at20mA ? kWarnCal20mAOutOfRange : kWarnCal4mAOutOfRange);
        return;
    }
    // The converter reads 3 counts per microampere.
    setPar(channel, at20mA ? word::kAd20mA : word::kAd4mA, static_cast<uint16_t>(std::min(input * 3, 65535)));
}

void Device::eraseCalibration(int channel) {
    if (serviceState(channel) == word::kServiceIn) {
        raiseWarning(channel, kWarnEraseOnlyOutOfService);
        return;
    }
    setPar(channel, word::kOperationMode,
           static_cast<uint16_t>(par(channel, word::kOperationMode) & ~word::kModeCalibrated));
    count(channel, word::kCalErasedCount);
    logEvent(channel, event::Info, event::kCalibrationErased);
}

void Device::setWaves(bool on, TimePoint now) {
    if (!on) {
        waves_.stop();
        return;
    }
    if (waves_.running()) return;
    waves_.start(now, words());
    for (Channel& ch : channels_)
        ch.velocity = 0;
}

void Device::tick(TimePoint now) {
    if (now <= lastTick_) return;
    const double seconds = std::chrono::duration<double>(now - lastTick_).count();
    lastTick_ = now;
    advanceClock(now);
    const std::array<bool, kChannels> inService{serviceState(0) == word::kServiceIn,
                                                serviceState(1) == word::kServiceIn};
    countWaves(waves_.apply(now, words(), inService, !singleChannel()));
    for (int c = 0; c < (singleChannel() ? 1 : kChannels); ++c)
        moveActuator(c, seconds);
    trend_.sample(now, words());
}

void Device::countWaves(const Waves::Happened& happened) {
    for (const auto& [channel, code] : happened.errors)
        if (const auto counter = word::errorCounter(code)) count(channel, *counter);
    for (const int trip : happened.trips)
        count(0, word::tripCounter(trip));
}

TimePoint Device::nextTick() const {
    const TimePoint next = lastTick_ + kTickInterval;
    const auto trendDue = trend_.nextDue();
    return trendDue ? std::min(next, *trendDue) : next;
}

void Device::advanceClock(TimePoint now) {
    if (now < nextSecond_) return;
    const auto seconds = (now - nextSecond_) / std::chrono::seconds(1) + 1;
    nextSecond_ += std::chrono::seconds(seconds);
    const uint32_t clock = words().getDouble(Area::Live, word::kClock);
    words().setDouble(Area::Live, word::kClock, clock + static_cast<uint32_t>(seconds));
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
