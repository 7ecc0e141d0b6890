/*
 * Runs the simulated device over its word memory. reset() loads a preset, stamps the clock from
 * the host time and clears the trend, the waves and the per-channel motion state. tick() advances
 * the clock in whole seconds, checks the upload timeout, applies the waves and counts what they
 * cause, moves each active actuator, and samples the trend. writeParameter() stores a word, logs
 * the change and runs any command written. The per-channel helpers turn a channel-relative address
 * into an absolute one by adding the channel number times a fixed offset.
 */
#include "Device.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <utility>

#include "Messages.h"
#include "WordMap.h"

namespace kv7sim {

namespace {

constexpr std::time_t kEpoch2000 = 946684800; // 2000-01-01 00:00:00 UTC

// The clock word holds seconds since the epoch below, stored as a double word.
uint32_t secondsSince2000() {
    return static_cast<uint32_t>(std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()) -
                                 kEpoch2000);
}

} // namespace

Device::Device(Preset preset, TimePoint now) {
    reset(preset, now);
    // reset() sets the cold-start flag, and clearing it here keeps the first answer from reporting
    // a cold start.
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
    sets_.powerUp(words());
    // The memory is loaded before powerUp, which reads it.
    outputs_ = {};
}

bool Device::singleChannel() const {
    return live(0, word::kStatus) & word::kStatusSingleChannel;
}

int Device::pollingAddress() const {
    // Only the low 6 bits count, so 0x45 gives 5.
    return par(0, word::kPollingAddress) & 0x3F;
}

uint32_t Device::deviceId() const {
    // The double word is cut to 24 bits, so 0x12ABCDEF gives 0xABCDEF.
    return words().getDouble(Area::Par, word::kDeviceIdLow) & 0xFFFFFF;
}

bool Device::takeColdStart() {
    // Returns true once after a reset, then false until the next reset.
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
    // The 16-bit cast wraps the count from 65535 to 0.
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
    // Addresses in the first block belong to channel 0 and the second block to channel 1. Anything
    // beyond is device-wide (-1), and own is then the channel-relative address. For example,
    // kParChannelOffset + 5 gives channel 1 with own 5.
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
        // Only a move into or out of the in-service state is counted. A change between two other
        // states is not.
        if (serviceOf(oldValue) != word::kServiceIn && serviceOf(newValue) == word::kServiceIn)
            count(channel, word::kInServiceCount);
        else if (serviceOf(oldValue) == word::kServiceIn && serviceOf(newValue) != word::kServiceIn)
            count(channel, word::kOutOfServiceCount);
    }
}

void Device::showEvent(const Event* e) {
    // A null event, meaning past the end, shows the kNone header with zero time and values.
    words().set(Area::Live, word::kEventHeader, e ? e->header : event::kNone);
    words().setDouble(Area::Live, word::kEventTime, e ? e->time : 0);
    words().set(Area::Live, word::kEventOld, e ? e->oldValue : 0);
    words().set(Area::Live, word::kEventNew, e ? e->newValue : 0);
}

void Device::writeParameter(int addr, uint16_t value) {
    const uint16_t before = words().get(Area::Par, addr);
    words().set(Area::Par, addr, value);
    // Every write, upload words included, is reported to the parameter sets. Words from
    // kUploadBase up are only stored.
    sets_.noteWrite(addr, lastTick_);
    if (addr >= kUploadBase) return;
    noteParameterChange(addr, before, value);
    if (addr == word::kCommand) runCommand(value);
    // A channel-2 command is ignored when the device has a single channel.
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

void Device::setWaves(bool on, TimePoint now) {
    if (!on) {
        waves_.stop();
        return;
    }
    // Starting while already running changes nothing. A fresh start zeroes each channel's
    // velocity.
    if (waves_.running()) return;
    waves_.start(now, words());
    for (Channel& ch : channels_)
        ch.velocity = 0;
}

void Device::tick(TimePoint now) {
    // A time that does not move forward does nothing, so the seconds value passed on is never zero
    // or negative.
    if (now <= lastTick_) return;
    const double seconds = std::chrono::duration<double>(now - lastTick_).count();
    lastTick_ = now;
    advanceClock(now);
    if (sets_.uploadTimedOut(now)) raiseWarning(-1, message::kUploadTimeout);
    // The service states are taken before the waves change the words.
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
    // The next tick is 20 ms on, or sooner if the trend needs a sample earlier.
    return trendDue ? std::min(next, *trendDue) : next;
}

void Device::advanceClock(TimePoint now) {
    if (now < nextSecond_) return;
    // The whole seconds passed are counted, plus the one that was due. With nextSecond_ at 10 s
    // and now at 12.3 s, that is 2 + 1 = 3, so nextSecond_ becomes 13 s and the clock gains 3.
    const auto seconds = (now - nextSecond_) / std::chrono::seconds(1) + 1;
    nextSecond_ += std::chrono::seconds(seconds);
    const uint32_t clock = words().getDouble(Area::Live, word::kClock);
    words().setDouble(Area::Live, word::kClock, clock + static_cast<uint32_t>(seconds));
}

} // namespace kv7sim
