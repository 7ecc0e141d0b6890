/*
 * Builds the text of a parameter value by dispatching on the Kind of its ParDefs record. Generic
 * kinds go through FormatScaled. OwnRule, error-mode, trip-mode, choice and bit-option words go to
 * helpers that pick bit fields by sub. Each helper returns an optional, and an empty one (a sub or
 * word it does not handle) falls back to the decimal number. ValueRead repeats the same address
 * tests to tell whether every word a text depends on has its Valid flag set.
 */
#include "ValueTexts.h"

#include "CodeTexts.h"
#include "DataDef.h"
#include "DeviceTexts.h"
#include "General.h"
#include "NumberFormat.h"
#include "Util.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <optional>

namespace DataDef {

namespace {

// Bits first..last of the word, shifted down.
int field(int32_t value, int first, int last) {
    // Fields here are at most four bits wide. For first = 4 and last = 5 the mask is 3, so 0x0030
    // gives 3.
    const uint32_t mask = (1u << (last - first + 1)) - 1u;
    return static_cast<int>((static_cast<uint32_t>(value) >> first) & mask);
}

// Bit n of the word; a bit outside the 16 of a device word is never set.
bool bit(int32_t value, int n) {
    // A negative or high n, as from sub 0 or sub 40 of a digital-output mask, reads as a clear bit
    // instead of shifting out of range.
    return n >= 0 && n < 16 && ((static_cast<uint32_t>(value) >> n) & 1u) != 0;
}

std::string onOff(bool on) {
    return on ? "On" : "Off";
}

bool isOneOf(int addr, std::initializer_list<int> addresses) {
    return std::find(addresses.begin(), addresses.end(), addr) != addresses.end();
}

using Text = std::optional<std::string>; // empty: the plain number

Text pseudoAddressText(int addr) {
    // Addresses outside the parameter table; any other one yields the plain number.
    switch (addr) {
    case 500:
        return Util::NowText();
    case 501: {
        const auto clock = DeviceClockTexts();
        return clock.Date + " " + clock.Time;
    }
    case 502:
        return UniqueIdText();
    case 503:
        return FirmwareVersionText();
    case 504:
        return TemperatureText();
    }
    return std::nullopt;
}

// Limit words: the limit itself under the record's mask, and its mode.
Text limitText(const VarDef& def, int sub, int32_t value) {
    if (sub == 1) {
        const double masked =
            static_cast<double>(static_cast<uint32_t>(value) & static_cast<uint32_t>(def.BitMask));
        // Masked first, then scaled down by 2 to the BitShift and rounded half to even: 0x0350
        // under mask 0x03F0 with shift 4 gives 848 / 16 = 53, before Scale and Fmt are applied.
        const double n = General::RoundHalfEven(std::ldexp(masked, -def.BitShift));
        return General::FormatNumber(static_cast<double>(def.Scale) * n, def.Fmt);
    }
    if (sub == 2) {
        static constexpr std::array<const char*, 4> modes = {"Off", "Limit", "Cut Off", "Unknown"};
        // Bits 10-11 take 0..3, so every value has an entry.
        return modes[static_cast<std::size_t>(field(value, 10, 11))];
    }
    return std::nullopt;
}

Text operationModeText(int sub, int32_t value) {
    switch (sub) {
    case 1:
        return GetStemText(field(value, 0, 1));
    case 2:
        return GetStemText(field(value, 2, 3));
    case 3:
        // Any nonzero value of the two-bit field reads Inverted.
        return field(value, 4, 5) == 0 ? "Normal" : "Inverted";
    case 4:
        return GetServiceText(field(value, 6, 9));
    case 5:
        return bit(value, 10) ? "Calibrated" : "Not Calibrated";
    }
    return std::nullopt;
}

// Solenoid valve words: subs 1-7 read for channel 1, 11-17 for channel 2.
Text solenoidValveText(int sub, int32_t value) {
    // Bits 4-5 give the channel the valve serves; 3 means on a trip, whose number is in bits 6-8.
    const int assignment = field(value, 4, 5);
    if (sub == 5) {
        std::string text = GetChannelAssignText(assignment);
        // Shown one-based: bits 6-8 holding 2 give "On Trip 3".
        if (assignment == 3) text += " On Trip " + std::to_string(field(value, 6, 8) + 1);
        return text;
    }
    static constexpr std::array<int, 7> bitOfSub = {0, 1, 2, 3, -1, 9, 10}; // subs 1..7; 5 handled above
    const int channel = sub >= 11 ? 2 : 1;
    const int local = sub - (channel == 2 ? 10 : 0);
    // Sub 13 gives channel 2 and local 3, so bit 2. Subs 8-10 give local 8-10 and sub 15 gives
    // local 5, all rejected here.
    if (local < 1 || local > 7 || local == 5) return std::nullopt;
    // With assignment 0 or 3 neither channel matches, so every valve bit reads "--".
    if (assignment != channel) return "--";
    return onOff(bit(value, bitOfSub[static_cast<std::size_t>(local - 1)]));
}

// Digital-output masks: subs 1-16 are the bits of the word, 17-32 those of the next.
Text digitalOutputText(int addr, int sub, int32_t value) {
    if (sub <= 16) return onOff(bit(value, sub - 1));
    // The second half comes from the stored next word, not from value, which is why ValueRead
    // requires addr + 1 for sub above 16.
    return onOff(bit(ParDefs[static_cast<std::size_t>(addr + 1)].Value, sub - 17));
}

Text boosterText(int sub, int32_t value) {
    switch (sub) {
    case 1:
        return GetEnableModeText(field(value, 0, 1));
    case 2:
        return GetStemText(field(value, 2, 2));
    case 3:
        return bit(value, 3) ? "Yes" : "No";
    case 4:
        // Bits 4-6 shown one-based, Trip 1 to Trip 8.
        return "Trip " + std::to_string(field(value, 4, 6) + 1);
    }
    return std::nullopt;
}

// The channel whose description ends at addr (its last word), or -1.
int descriptionChannel(int addr) {
    for (int16_t channel : {0, 1})
        if (addr == ChannelDescriptionPar(channel) + Par::ChannelDescriptionWords - 1) return channel;
    return -1;
}

// The analog input whose packed text (name or unit) starts at addr, or -1.
int analogInputAt(int addr, int (*first)(int)) {
    for (int input = 0; input < NumAnalogInputs; ++input)
        if (addr == first(input)) return input;
    return -1;
}

bool isDigitalOutputMask(int addr) {
    // Every other word starts a mask; the word after each is its second half.
    return isOneOf(addr, {Par::DigitalOutputs, Par::DigitalOutputs + 2, Par::DigitalOutputs + 4});
}

bool isBooster(int addr) {
    // Three booster records three words apart, each checked on both channels by IsChannelPar.
    for (int k = 0; k < 3; ++k)
        if (IsChannelPar(addr, Par::Booster1 + 3 * k)) return true;
    return false;
}

// Words that are shown by code written for their address.
Text addressText(int addr, int sub, int32_t value, const VarDef& def) {
    if (IsChannelPar(addr, Par::LowLimit) || IsChannelPar(addr, Par::HighLimit))
        return limitText(def, sub, value);
    if (IsChannelPar(addr, Par::OperationMode)) return operationModeText(sub, value);
    if (const int channel = descriptionChannel(addr); channel >= 0) return ChannelDescriptionText(channel);
    // Ten words: Valve1 to Valve1 + 7, then Valve7 and Valve7 + 1.
    if ((addr >= Par::Valve1 && addr <= Par::Valve1 + 7) || addr == Par::Valve7 || addr == Par::Valve7 + 1)
        return solenoidValveText(sub, value);
    if (isDigitalOutputMask(addr)) return digitalOutputText(addr, sub, value);
    if (IsChannelPar(addr, Par::HwConfig)) {
        if (sub == 1) return GetPropValveTypeText(field(value, 0, 3));
        if (sub == 2) return GetProbeTypeText(field(value, 4, 7));
        return std::nullopt;
    }
    if (const int input = analogInputAt(addr, AINamePar); input >= 0) return AINameText(input);
    if (const int input = analogInputAt(addr, AIUnitPar); input >= 0) return AIUnitText(input);
    // Any nonzero value reads On.
    if (addr == Par::UseValveFeedback) return onOff(value != 0);
    // With another sub the identifier's low word goes on to the remaining tests.
    if (addr == Par::DeviceId && sub == 1) return DeviceIdText();
    if (isBooster(addr)) return boosterText(sub, value);
    return std::nullopt;
}

// Position, signal-limit and probe error mode words: mode and acknowledge.
Text errorModeText(int addr, int sub, int32_t value, bool longForm) {
    // A second-channel word, at or above Ch2ParOffset, adds 8 to reach the channel-2 names, the
    // same offset as bits 4-7 in tripModeText.
    if (sub == 1) return GetTripModeText(field(value, 0, 3) + (addr >= Ch2ParOffset ? 8 : 0), longForm);
    if (sub == 2) return GetAckModeText(field(value, 4, 7));
    return std::nullopt;
}

// Trip error mode words: the mode of each channel, acknowledge, output state.
Text tripModeText(int sub, int32_t value, bool longForm) {
    switch (sub) {
    case 1:
        return GetTripModeText(field(value, 0, 3), longForm);
    case 2:
        return GetTripModeText(field(value, 4, 7) + 8, longForm);
    case 3:
        return GetAckModeText(field(value, 8, 11));
    case 4:
        return bit(value, 12) ? "Energized" : "Not Energized";
    }
    return std::nullopt;
}

Text choiceText(int addr, int32_t value) {
    // The raw value itself selects the source text.
    if (addr == Par::AnalogOutputA || addr == Par::AnalogOutputA + 1) return GetAnalogOutSourceText(value);
    if (IsChannelPar(addr, Par::CharacteristicCurve)) return value == 0 ? "Linear" : "Customer";
    return std::nullopt;
}

Text bitOptionText(int addr, int sub, int32_t value) {
    // Subs 1 and 2 are bits 0 and 1; any other sub gives the plain number.
    if (IsChannelPar(addr, Par::ZeroBleedEnable) && (sub == 1 || sub == 2)) return onOff(bit(value, sub - 1));
    return std::nullopt;
}

} // namespace

std::string TestoValorePar(int addr, int sub, int32_t value, bool longForm) {
    Text text;
    // Addresses up to LastParAddr + 1 are looked up in ParDefs; every other address, negative ones
    // included, goes to the pseudo-address texts.
    if (addr >= 0 && addr <= LastParAddr + 1) {
        const VarDef& def = ParDefs[static_cast<std::size_t>(addr)];
        switch (def.Kind) {
        case VarKind::OwnRule:
            text = addressText(addr, sub, value, def);
            break;
        case VarKind::PositionErrMode:
        case VarKind::LimitErrMode:
            text = errorModeText(addr, sub, value, longForm);
            break;
        case VarKind::TripErrMode:
            text = tripModeText(sub, value, longForm);
            break;
        case VarKind::Choice:
            text = choiceText(addr, value);
            break;
        case VarKind::BitOptions:
            text = bitOptionText(addr, sub, value);
            break;
        default:
            // Hidden, ReadOnly, Editable, ErrorCode and any unlisted kind: the scaled number in
            // the record's format.
            text = General::FormatScaled(def.Scale, value, def.Fmt);
        }
    } else {
        text = pseudoAddressText(addr);
    }
    // An unhandled sub, for example sub 9 of an operation mode word, gives the decimal value such
    // as "1234".
    return text.value_or(std::to_string(value));
}

bool ValueRead(int addr, int sub) {
    // Pseudo-addresses depend on live words, so their flags are read from VarDefs, not ParDefs.
    const auto live = [](std::initializer_list<int> addresses) {
        return std::all_of(addresses.begin(), addresses.end(),
                           [](int a) { return VarDefs[static_cast<std::size_t>(a)].Valid; });
    };
    switch (addr) {
    case 500:
        return true; // the PC's clock
    case 501:
        return live({Live::Clock, Live::Clock + 1});
    case 502:
        return live({Live::UniqueId, Live::UniqueId + 1, Live::UniqueId + 2, Live::UniqueId + 3});
    case 503:
        return live({Live::Firmware});
    case 504:
        return live({Live::Temperature});
    }
    // The same range test as TestoValorePar, so an address shown as its plain number needs no
    // word.
    if (addr < 0 || addr > LastParAddr + 1) return true; // the plain number, no word
    // The texts that read further words than their own.
    if (const int channel = descriptionChannel(addr); channel >= 0) {
        const int first = ChannelDescriptionPar(channel);
        return ParametersRead(first, first + Par::ChannelDescriptionWords - 1);
    }
    // Names and units are packed two characters per word: a length of 16 would need addr to addr +
    // 7.
    if (analogInputAt(addr, AINamePar) >= 0) return ParametersRead(addr, addr + AINameLength / 2 - 1);
    if (analogInputAt(addr, AIUnitPar) >= 0) return ParametersRead(addr, addr + AIUnitLength / 2 - 1);
    // Only subs 17-32 read the mask's second word.
    if (isDigitalOutputMask(addr) && sub > 16) return ParametersRead(addr, addr + 1);
    if (addr == Par::DeviceId && sub == 1) return ParametersRead(addr, addr + 1);
    // Every other text depends only on its own word.
    return ParDefs[static_cast<std::size_t>(addr)].Valid;
}

std::string TestoStatoSD(int code) {
    static constexpr std::array<const char*, 18> texts = {
        " No Errors",      " Init Error", " File Error", " Write Error",   " Read Error",  " Name Error",
        " ReadOnly Error", " Sof Error",  " Eof Error",  " Alloc Error",   " Pos Error ",  " Mode Error",
        " Fat Error",      " Disk Full",  " Path Error", " No Entry Aval", " Exist Error", " Reset Error"};
    // The texts carry a leading blank; codes outside 0..17, -1 for instance, become "-1" with
    // none.
    if (code < 0 || code >= static_cast<int>(texts.size())) return std::to_string(code);
    return texts[static_cast<std::size_t>(code)];
}

} // namespace DataDef
