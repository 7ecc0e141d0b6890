#pragma once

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
constexpr int kAi1 = 6;
constexpr int kValveCurrent1 = 10;
constexpr int kChannelWarning = 15;
// Common live words
constexpr int kTrips = 550;
constexpr int kClock = 570; // seconds since 2000-01-01, low word first
constexpr int kGeneralWarning = 573;

constexpr int kStatusSingleChannel = 0x0001;
constexpr int kStatusCalibrating = 0x0004;

// Parameters of channel 1
constexpr int kInputLow = 10;  // mA x 1000
constexpr int kInputHigh = 11; // mA x 1000
constexpr int kOperationMode = 38;
constexpr int kChannelCommand = 65;
constexpr int kSetPoint = 66;
constexpr int kAd4mA = 96;
constexpr int kAd20mA = 97;
// Common parameters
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

// Diagnostic counters of channel 1 and their date stamps
constexpr int kCalErasedCount = 6;
constexpr int kCalAbortedCount = 7;
constexpr int kCalibrationCount = 8;
constexpr int kCalErasedDate = 24;
constexpr int kCalAbortedDate = 26;
constexpr int kCalibrationDate = 28;

// Positions in hundredths of a percent
constexpr int kPositionFull = 10000;

} // namespace kv7sim::word
