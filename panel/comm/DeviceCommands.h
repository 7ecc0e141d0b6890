#pragma once

#include <cstdint>

// The device acts on codes written into its command words: Par::Command for
// the device as a whole, Par::ChannelCommand for each channel. A code is a
// plain number written as the whole word; arguments travel in other
// parameters written just before it. Every sender of a code goes through the
// operations below, so that in the parameters-from-file mode a code neither
// reaches the device nor lands in the image of the loaded file (whose words
// would be saved with it). Only the data-group upload, which sends file data
// on purpose, gets through then.
namespace DeviceCommands {

inline constexpr int32_t MaxSetPoint = 10000; // 100 %

// Codes of the general command word.
enum class Code : int16_t {
    SaveParameters = 6,
    AnalogOutSourceChanged = 8,
    StartReadEvents = 10,
    NextEvent = 11,
    AckWarning = 14,
    SetClock = 20,
    FactoryDefault = 21,
    CheckMemory = 22,
    ResetMemoryTest = 23,
    CancelOutputCalibration = 50,
    StartOutputCalibration4mA = 51,  // + output index (0, 1)
    StartOutputCalibration20mA = 53, // + output index
    RaiseOutput = 55,
    LowerOutput = 56,
    ConfirmOutputCalibration = 57,
    ResetDiagnostics = 60,
    SetAsDefault = 61,
    ResetGroups = 62,
    BeginUpload = 63,
    EndUpload = 64,
    WriteSdRecord = 65,
    ResetWatchdog = 66
};

// Codes of a channel's command word.
enum class ChannelCode : int16_t {
    CalibrateAutosearch = 1,
    Acknowledge = 2,
    MoveToSetPoint = 5,
    NewCurveTable = 7,
    CalibrateManual = 9,
    Calibrate4mA = 12,
    Calibrate20mA = 13,
    AckWarning = 14,
    EraseCalibration = 15,
    AnalogInputPoint = 30 // + 2k for the 4 mA point, + 2k + 1 for the 20 mA point of input k + 1
};

// Channel 0 is channel 1, any other value channel 2.
int32_t ChannelCommandWord(int16_t channel);
int32_t SetPointWord(int16_t channel);
int32_t ChannelWarningWord(int16_t channel);

// True while codes may go out: not in the parameters-from-file mode, or the
// file data are being sent to the device.
bool Online();

// One code into a command word. True when the device accepted it; False, and
// nothing sent or stored, while not Online.
bool Send(Code code);
bool Send(int16_t channel, ChannelCode code);
// Any code into the command word at word (a channel's or the device's), for
// senders that keep the word itself (the warning window's acknowledge).
bool SendTo(int32_t word, int16_t code);

// A channel code whose outcome the device reports as a warning (calibrations):
// when the code was written, the channel's warning word is read, which shows
// a device message for it.
bool SendAndReadWarning(int16_t channel, ChannelCode code);

// The set-point (0..10000) into the channel's Par::SetPoint, then code 5 only
// when it was written.
bool MoveToSetPoint(int16_t channel, int16_t setPoint);

// Code 8 after an analog output's source has been written, then, when the
// code was written, the device's warning word read at once.
bool AnalogOutSourceChanged();

// The device time stamp into Par::CommandArgument (low word, then the high
// word) with one double-word write, code 20 only when that succeeded, and
// then the device clock (Live::Clock) read back, which shows the new time.
bool SetDeviceClock(int32_t low, int32_t high);

} // namespace DeviceCommands
