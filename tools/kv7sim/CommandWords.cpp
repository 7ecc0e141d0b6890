#include "Device.h"

#include <algorithm>
#include <cstdlib>

#include "Messages.h"
#include "WordMap.h"

// What the device does with the codes written to its command words:
// parameter 309 for the whole device, 65 and 199 for the channels.
namespace kv7sim {

namespace {

constexpr int kAnalogOutputSources = 14; // 0 off to 13 AI 6
// Both copies good, each equal to RAM, equal to each other; external RAM good.
constexpr int kMemoryTestsPassed = 0x009F;
constexpr int kSdInitialised = 0x0001;
constexpr int kSdIn = 0x0002;
constexpr int kSdStatus = 0x0FF0; // bits 4-11
constexpr int kSdWriteError = 3;

} // namespace

void Device::runCommand(uint16_t code) {
    Words& w = words();
    switch (code) {
    case 6: // save: the simulator keeps nothing over a power-up anyway
        break;
    case 8: // the analog-output sources in 306/307 take effect
        for (const int source : {word::kOutputSourceA, word::kOutputSourceA + 1})
            if (w.get(Area::Par, source) >= kAnalogOutputSources)
                raiseWarning(-1, message::kParameterChangeRefused);
        break;
    case 10: // begin reading the event log
        showEvent(memory_.events.begin());
        break;
    case 11: // the next event
        showEvent(memory_.events.next());
        break;
    case 14: // acknowledge the general warning
        raiseWarning(-1, 0);
        break;
    case 20: // set the clock from 310/311
        w.setDouble(Area::Live, word::kClock, w.getDouble(Area::Par, word::kCommandArgument));
        nextSecond_ = lastTick_ + std::chrono::seconds(1);
        break;
    case 21:
        sets_.resetToFactory(w);
        break;
    case 22: // memory test: every check passes
        w.set(Area::Live, word::kMemoryTests, kMemoryTestsPassed);
        break;
    case 23:
        w.set(Area::Live, word::kMemoryTests, 0);
        break;
    case 50:
        outputs_.cancel(w);
        break;
    case 51: // 4 mA point of output 1 / 2
    case 52:
        outputs_.start(w, code - 51, false);
        break;
    case 53: // 20 mA point
    case 54:
        outputs_.start(w, code - 53, true);
        break;
    case 55:
    case 56:
        outputs_.step(w, code == 55 ? 1 : -1);
        break;
    case 57:
        if (!outputs_.confirm(w)) raiseWarning(-1, message::kOutputCalOutOfRange);
        break;
    case 60:
        clearDiagnostics();
        break;
    case 61:
        sets_.takeAsDefault(w);
        break;
    case 62:
        resetGroups(w.get(Area::Par, word::kCommandArgument));
        break;
    case 63:
        sets_.beginUpload(lastTick_);
        break;
    case 64:
        if (sets_.endUpload(w, w.get(Area::Par, word::kCommandArgument)))
            raiseWarning(-1, message::kUploadCompleted);
        break;
    case 65:
        writeSdRecord();
        break;
    case 66: // watchdog statistics
        w.set(Area::Live, word::kLongestLoop, 0);
        w.set(Area::Live, word::kWatchdogErrors, 0);
        break;
    default: // other codes are accepted and change nothing
        break;
    }
}

// A channel in service keeps its calibration data and says so.
void Device::resetGroups(uint16_t mask) {
    for (int c = 0; c < kChannels; ++c) {
        const uint16_t bit = static_cast<uint16_t>(1 << ParameterSets::calibrationBit(c));
        if ((mask & bit) && serviceState(c) == word::kServiceIn) {
            mask = static_cast<uint16_t>(mask & ~bit);
            raiseWarning(c, message::kDefaultCalibrationRefused);
        }
    }
    sets_.resetGroups(words(), mask);
}

// Counters, dates and totals start again from 0, the temperatures from now.
void Device::clearDiagnostics() {
    for (int d = 0; d < kDiagWords; ++d)
        words().set(Area::Diag, d, 0);
    const uint16_t temperature = words().get(Area::Live, word::kTemperature);
    for (int d = word::kLowestTemperature; d < word::kLowestTemperature + 3; ++d)
        words().set(Area::Diag, d, temperature);
}

void Device::writeSdRecord() {
    Words& w = words();
    const uint16_t sd = w.get(Area::Live, word::kSdCard);
    if (!(sd & kSdInitialised)) return;
    if (!(sd & kSdIn)) {
        w.set(Area::Live, word::kSdCard, static_cast<uint16_t>((sd & ~kSdStatus) | kSdWriteError << 4));
        return;
    }
    w.set(Area::Live, word::kSdCard, static_cast<uint16_t>(sd & ~kSdStatus));
    w.set(Area::Live, word::kSdRecords, static_cast<uint16_t>(w.get(Area::Live, word::kSdRecords) + 1));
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
    case 7: // a new characteristic curve has been written
        checkCurveTable(channel);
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
    case 30: // an analog input's converter at 4 mA (30 + 2j) or 20 mA (31 + 2j)
    case 31:
    case 32:
    case 33:
    case 34:
    case 35:
        calibrateConverter(channel, code - 30);
        break;
    default:
        break;
    }
}

// X(1)..X(11) must not fall and every point must lie within 0-100 %; the
// device keeps the words as written and only tells.
void Device::checkCurveTable(int channel) {
    bool good = true;
    for (int p = word::kCurveFirst; p <= word::kCurveLast; ++p) {
        const int value = static_cast<int16_t>(par(channel, p));
        good = good && value >= 0 && value <= word::kPositionFull;
        if (p > word::kCurveFirst && p < word::kCurveFirst + word::kCurvePoints)
            good = good && value >= static_cast<int16_t>(par(channel, p - 1));
    }
    if (!good) raiseWarning(channel, message::kParameterChangeRefused);
}

// point 2j + k: analog input j + 1 of the channel at 4 mA (k = 0) or 20 mA.
void Device::calibrateConverter(int channel, int point) {
    const int input = point / 2;
    const bool at20mA = point % 2 == 1;
    const int current = live(channel, word::kAiCurrent + input);
    if (std::abs(current - (at20mA ? 20000 : 4000)) > 1000) {
        raiseWarning(channel, at20mA ? message::kCal20mAOutOfRange : message::kCal4mAOutOfRange);
        return;
    }
    setPar(channel, word::kAiConverter4mA + point, live(channel, word::kAiConverter + input));
}

void Device::calibrateInput(int channel, bool at20mA) {
    if (serviceState(channel) == word::kServiceIn) {
        raiseWarning(channel, message::kCalibrateOnlyOutOfService);
        return;
    }
    const int input = live(channel, word::kInput);
    if (std::abs(input - (at20mA ? 20000 : 4000)) > 1000) {
        raiseWarning(channel, at20mA ? message::kCal20mAOutOfRange : message::kCal4mAOutOfRange);
        return;
    }
    // The converter reads 3 counts per microampere.
    setPar(channel, at20mA ? word::kAd20mA : word::kAd4mA, static_cast<uint16_t>(std::min(input * 3, 65535)));
}

void Device::eraseCalibration(int channel) {
    if (serviceState(channel) == word::kServiceIn) {
        raiseWarning(channel, message::kEraseOnlyOutOfService);
        return;
    }
    setPar(channel, word::kOperationMode,
           static_cast<uint16_t>(par(channel, word::kOperationMode) & ~word::kModeCalibrated));
    count(channel, word::kCalErasedCount);
    logEvent(channel, event::Info, event::kCalibrationErased);
}

} // namespace kv7sim
