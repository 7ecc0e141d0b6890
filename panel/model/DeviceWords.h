#pragma once

#include <cstdint>

// The device words the panel's code names, by area: live words (read
// cyclically), parameters and diagnostic words. A channel-2 word lies a fixed
// distance above its channel-1 twin, so only channel 1's address is named.
// Code uses these names wherever it means the word; only the definition rows
// of the tables write the addresses themselves.
//
// The words of the windows to come go at the end, each window's in its own
// block under its heading (namespace DataDef::Par { ... } and so on).
namespace DataDef {

// Distance of a channel-2 word above its channel-1 twin.
inline constexpr int Ch2VarOffset = 274;
inline constexpr int Ch2ParOffset = 134;
inline constexpr int Ch2DiagOffset = 64;

// The channel-2 twin of a channel-1 word.
inline constexpr int Ch2Var(int address) {
    return address + Ch2VarOffset;
}
inline constexpr int Ch2Par(int address) {
    return address + Ch2ParOffset;
}

// The word of channel 0 (channel 1) or, for any other value, channel 2.
inline constexpr int ChannelVar(int address, int16_t channel) {
    return channel == 0 ? address : Ch2Var(address);
}
inline constexpr int ChannelPar(int address, int16_t channel) {
    return channel == 0 ? address : Ch2Par(address);
}

// address is the channel-1 parameter ch1Address or its channel-2 twin.
inline constexpr bool IsChannelPar(int address, int ch1Address) {
    return address == ch1Address || address == Ch2Par(ch1Address);
}

namespace Live {

// A channel's words (channel 1's; channel 2's Ch2VarOffset above).
inline constexpr int Status = 0;          // bit 0 single-channel device (channel 1's word only), bits 1-6
                                          // the status boxes, bit 2 calibrating, bit 11 position not valid
inline constexpr int InputSignal = 1;     // mA
inline constexpr int RequestPosition = 2; // hundredths of a percent
inline constexpr int ActualPosition = 3;
inline constexpr int ActualError = 4; // error codes
inline constexpr int LastError = 5;
inline constexpr int AnalogInput1 = 6;    // inputs 1-3; channel 2's three are inputs 4-6
inline constexpr int ChannelWarning = 15; // warning number, acknowledged through the channel's command word
inline constexpr int CalibrationStatus = 82;

// The words common to both channels, from the temperature on.
inline constexpr int Temperature = 548;
inline constexpr int ValveStates = 549;    // bits 0-7 on, 8-15 feedback of valves 1-8
inline constexpr int TripStates = 550;     // hardware trips and their errors
inline constexpr int DigitalOutputs = 569; // bits 0-2
inline constexpr int Clock = 570;          // device time stamp, low word; the high word follows
inline constexpr int Firmware = 572;       // version x 100
inline constexpr int Warning = 573;        // the device's warning number
inline constexpr int UniqueId = 580;
inline constexpr int UniqueIdWords = 4;
inline constexpr int SdCard = 602;
inline constexpr int ValveFaults = 612; // bits 0-7
inline constexpr int MemoryDiagnostics = 613;
inline constexpr int ExtendedHardware = 614; // not 0: valves 7 and 8, trips 7 and 8

} // namespace Live

namespace Par {

// A channel's parameters (channel 1's; channel 2's Ch2ParOffset above).
inline constexpr int LowLimit = 1; // limit under the definition's mask, limit mode in bits 10-11
inline constexpr int HighLimit = 2;
inline constexpr int KpIn = 3; // the tuning: IN and OUT pairs from here, then the dead band
inline constexpr int DeadBand = 9;
inline constexpr int CharacteristicCurve = 12; // 0 linear, 1 the customer's table
inline constexpr int HwConfig = 37;            // bits 0-3 valve type, 4-7 probe type
inline constexpr int OperationMode = 38;       // bits 0-1 and 2-3 stem, 4-5 cam, 6-9 service state,
                                               // bit 10 calibrated
inline constexpr int PositionErrMode = 39;
inline constexpr int SignalLimitErrMode = 47;
inline constexpr int ProbeErrMode = 51;
inline constexpr int ChannelCommand = 65;     // the channel's command word
inline constexpr int SetPoint = 66;           // argument of the move code: hundredths of a percent
inline constexpr int ChannelDescription = 68; // 8 words, two characters each
inline constexpr int ChannelDescriptionWords = 8;
inline constexpr int Booster1 = 76; // three boosters, 3 words apart
inline constexpr int ZeroBleedEnable = 85;

// Channel 2's block holds the words of valves 7 and 8 and of trips 7 and 8.
inline constexpr int Valve7 = 258; // then valve 8
inline constexpr int Trip7ErrMode = 260;
inline constexpr int Trip8ErrMode = 263;

// The parameters common to the device, from here to the last one.
inline constexpr int FirstCommon = 268;
inline constexpr int Valve1 = 271; // valves 1-6, one word each: bits 4-5 assignment
inline constexpr int UseValveFeedback = 284;
inline constexpr int ForcedValves = 285;    // bit k: valve k + 1
inline constexpr int Trip1ErrMode = 286;    // trips 1-6, 3 words apart: mode, then the two positions
inline constexpr int AnalogOutputA = 306;   // then output B
inline constexpr int Command = 309;         // the device's command word
inline constexpr int CommandArgument = 310; // the new clock (low word, the high word follows), the
                                            // data groups of the reset and upload codes
inline constexpr int DigitalOutputs = 312;  // three 32-bit masks, low word first
inline constexpr int AIName1 = 322;         // analog inputs 1-6, 5 words apart: name in three words,
inline constexpr int AIUnit1 = 325;         // unit in two
inline constexpr int DeviceId = 352;        // low word; the high word follows
inline constexpr int PollingAddress = 354;  // HART polling address 0..63

} // namespace Par

} // namespace DataDef

// FrmGraf and the slow trend.
namespace DataDef::Live {
inline constexpr int ValveReading1 = 12; // converter readings of the proportional valves 1 and 2
inline constexpr int InputCurrent1 = 23; // currents of the analog inputs 1-3, thousandths of a mA
} // namespace DataDef::Live

// FrmDiagno.
namespace DataDef::Diag {
inline constexpr int Trip1 = 128;        // trips 1-6, then valve errors 1-6, then memories 0 and 1
inline constexpr int Temperatures = 170; // lowest, highest, average
inline constexpr int Trip7 = 178;        // trips 7 and 8, then valve errors 7 and 8
// The first of the two words (low word first) that date a counter's last
// event: a channel's counter k at 12 + 2k (channel 2's 64 higher), the common
// counters from Trip1 on at 142 on, those from Trip7 on at 182 on.
inline constexpr int DateOf(int counter) {
    if (counter >= Trip7) return 182 + 2 * (counter - Trip7);
    if (counter >= Trip1) return 142 + 2 * (counter - Trip1);
    const int off = counter >= Ch2DiagOffset ? Ch2DiagOffset : 0;
    return 12 + 2 * (counter - off) + off;
}
} // namespace DataDef::Diag

// FrmAdvanced and FrmDataSel.
namespace DataDef::Live {
inline constexpr int ProbeAverage = 9;
inline constexpr int ValveCurrent1 = 10; // the channel's two proportional valves, hundredths of a mA
inline constexpr int ProbeInstant = 14;
inline constexpr int ValvePercent = 16; // the valve drive: percent, then PWM
inline constexpr int ValvePwm = 17;
inline constexpr int AIConverter1 = 20;           // the channel's three analog inputs: converter readings,
inline constexpr int AICurrent1 = 23;             // then their currents in uA
inline constexpr int InputConverter = 26;         // the input signal's converter reading
inline constexpr int AnalogOutputConverter = 600; // outputs 1 and 2
inline constexpr int SdRecords = 603;
inline constexpr int LongestLoop = 610; // quarters of a ms
inline constexpr int WatchdogErrors = 611;
} // namespace DataDef::Live
namespace DataDef::Par {
inline constexpr int ProbeLimitLow = 35;      // then the high limit
inline constexpr int Pwm1A = 61;              // valves 1 and 2
inline constexpr int PwmRegister = 63;        // the valve's manual drive, signed
inline constexpr int InputConverter4mA = 96;  // then at 20 mA
inline constexpr int PwmLimits = 98;          // valve 1 min, max, valve 2 min, max
inline constexpr int AIConverterPoints = 102; // the channel's inputs 1-3: converter at 4 mA, at 20 mA
inline constexpr int AIValuePoints = 108;     // the same inputs' values at 4 mA and 20 mA
inline constexpr int ValvePower1 = 277;       // valves 1-6: power reduction
inline constexpr int LogTime = 304;
inline constexpr int PreTriggerTime = 305;
inline constexpr int TripsDetectionTime = 308;
inline constexpr int OutputCalibration = 318; // output 1 at 4 mA, 20 mA, output 2 at 4 mA, 20 mA
inline constexpr int UploadArea = 2000;       // the device keeps an upload of parameter p at 2000 + p
inline constexpr int UploadWords = 354;       // parameters 0..353
} // namespace DataDef::Par

// FrmEVCfg.
namespace DataDef::Par {
inline constexpr int ZeroBleedTime = 86; // seconds; the zero-bleed enables are ZeroBleedEnable
} // namespace DataDef::Par

// FrmDigOutCfg.

// FrmTable.
namespace DataDef::Par {
inline constexpr int InputRangeLow = 10; // the channel's input signal range, thousandths of a mA
inline constexpr int InputRangeHigh = 11;
// The customer curve: X(1)..X(11), then Y(1)..Y(11), hundredths of a percent.
inline constexpr int CustomerCurve = 13;
inline constexpr int CustomerCurveWords = 22;
} // namespace DataDef::Par
