#pragma once

#include <optional>

// Addresses and bits of the words the simulated device itself acts on.
namespace kv7sim::word {

// Channel 2 repeats the channel 1 layout at these offsets.
constexpr int kLiveChannelOffset = 274;
constexpr int kParChannelOffset = 134;
constexpr int kDiagChannelOffset = 64;

// Live words of channel 1
constexpr int kStatus = 0;
constexpr int kInput = 1; // mA x 1000
constexpr int kRequested = 2;
constexpr int kActual = 3;
constexpr int kActualError = 4;
constexpr int kLastError = 5;
constexpr int kAi1 = 6;            // analog inputs 1-3 in tenths of their unit
constexpr int kValveCurrent1 = 10; // and 11, hundredths of a mA
constexpr int kValveAd1 = 12;      // and 13
constexpr int kChannelWarning = 15;
constexpr int kAiConverter = 20; // analog inputs 1-3: converter readings
constexpr int kAiCurrent = 23;   // and their currents, µA
// Common live words
constexpr int kTemperature = 548; // tenths of a degree
constexpr int kTrips = 550;
constexpr int kClock = 570; // seconds since 2000-01-01, low word first
constexpr int kGeneralWarning = 573;
constexpr int kSdCard = 602; // bit 0 initialised, bit 1 in, bits 4-11 status
constexpr int kSdRecords = 603;
constexpr int kLongestLoop = 610;
constexpr int kWatchdogErrors = 611;
constexpr int kMemoryTests = 613; // bits 0-4 and 7: the checks that passed
constexpr int kEventHeader = 595; // the event being read: header, time (596/597), old and new value (598/599)
constexpr int kEventTime = 596;
constexpr int kEventOld = 598;
constexpr int kEventNew = 599;

// The trip word: bits 0-5 and 12-13 the inputs of trips 1-6 and 7-8 (a trip
// that is fitted), bits 6-11 and 14-15 their error states.
constexpr int tripPresentBit(int trip) {
    return trip <= 6 ? 1 << (trip - 1) : 1 << (12 + trip - 7);
}
constexpr int tripErrorBit(int trip) {
    return trip <= 6 ? 1 << (6 + trip - 1) : 1 << (14 + trip - 7);
}

constexpr int kStatusSingleChannel = 0x0001;
constexpr int kStatusCalibrating = 0x0004;

// Parameters of channel 1
constexpr int kInputLow = 10;   // mA x 1000
constexpr int kInputHigh = 11;  // mA x 1000
constexpr int kCurveFirst = 13; // X(1)-X(11) at 13-23, Y(2)-Y(12) at 24-34
constexpr int kCurvePoints = 11;
constexpr int kCurveLast = 34;
constexpr int kOperationMode = 38;
constexpr int kManualAction = 63; // the PWM jog
constexpr int kChannelCommand = 65;
constexpr int kSetPoint = 66;
constexpr int kAd4mA = 96;
constexpr int kAd20mA = 97;
constexpr int kAiConverter4mA = 102; // analog input j: 102 + 2j at 4 mA, 103 + 2j at 20 mA
constexpr int kAiScale4mA = 108;     // its values there, likewise
// Common parameters
constexpr int kOutputSourceA = 306; // and 307
constexpr int kCommand = 309;
constexpr int kCommandArgument = 310; // and 311 for 32-bit arguments
constexpr int kDeviceIdLow = 352;
constexpr int kDeviceIdHigh = 353;
constexpr int kPollingAddress = 354;

constexpr int kModeServiceMask = 0x03C0;
constexpr int kModeServiceShift = 6;
constexpr int kModeCalibrated = 0x0400;
constexpr int kServiceOut = 0;
constexpr int kServiceIn = 1;
constexpr int kServiceManual = 2;

// Diagnostic counters of channel 1
constexpr int kSignalLowCount = 0;
constexpr int kPosErrorCount = 2;
constexpr int kPosWarningCount = 3;
constexpr int kProbeCount = 4;
constexpr int kHardLimitsCount = 5;
constexpr int kCalErasedCount = 6;
constexpr int kCalAbortedCount = 7;
constexpr int kCalibrationCount = 8;
constexpr int kInServiceCount = 9;
constexpr int kOutOfServiceCount = 10;
// Common diagnostic counters
constexpr int kTrip1Count = 128;        // trips 1-6, then SOV 1-6 errors, EEPROM 0 and 1
constexpr int kTrip7Count = 178;        // trips 7-8, then SOV 7-8 errors
constexpr int kLowestTemperature = 170; // lowest, highest, average; tenths of a degree

// The date stamp of a counter's last count (channel 1 or common counters).
constexpr int dateOf(int counter) {
    return counter <= kOutOfServiceCount ? 12 + 2 * counter
           : counter < kTrip7Count       ? 142 + 2 * (counter - kTrip1Count)
                                         : 182 + 2 * (counter - kTrip7Count);
}

// The channel counter an actual error code counts in, if any.
constexpr std::optional<int> errorCounter(int code) {
    switch (code) {
    case 8: // low signal limit
        return kSignalLowCount;
    case 10: // position excess error
        return kPosErrorCount;
    case 11: // position excess warning
        return kPosWarningCount;
    case 12: // probe error
    case 13: // probe out of range
        return kProbeCount;
    case 14: // hard limits
        return kHardLimitsCount;
    default:
        return std::nullopt;
    }
}

constexpr int tripCounter(int trip) {
    return trip <= 6 ? kTrip1Count + trip - 1 : kTrip7Count + trip - 7;
}

// Positions in hundredths of a percent
constexpr int kPositionFull = 10000;

} // namespace kv7sim::word
