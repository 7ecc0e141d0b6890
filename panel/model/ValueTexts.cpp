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
    const uint32_t mask = (1u << (last - first + 1)) - 1u;
    return static_cast<int>((static_cast<uint32_t>(value) >> first) & mask);
}

// Bit n of the word; a bit outside the 16 of a device word is never set.
bool bit(int32_t value, int n) {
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
        const double n = General::RoundHalfEven(std::ldexp(masked, -def.BitShift));
        return General::FormatNumber(static_cast<double>(def.Scale) * n, def.Fmt);
    }
    if (sub == 2) {
        static constexpr std::array<const char*, 4> modes = {"Off", "Limit", "Cut Off", "Unknown"};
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
    const int assignment = field(value, 4, 5);
    if (sub == 5) {
        std::string text = GetChannelAssignText(assignment);
        if (assignment == 3) text += " On Trip " + std::to_string(field(value, 6, 8) + 1);
        return text;
    }
    static constexpr std::array<int, 7> bitOfSub = {0, 1, 2, 3, -1, 9, 10}; // subs 1..7; 5 handled above
    const int channel = sub >= 11 ? 2 : 1;
    const int local = sub - (channel == 2 ? 10 : 0);
    if (local < 1 || local > 7 || local == 5) return std::nullopt;
    if (assignment != channel) return "--";
    return onOff(bit(value, bitOfSub[static_cast<std::size_t>(local - 1)]));
}

// Digital-output masks: subs 1-16 are the bits of the word, 17-32 those of the next.
Text digitalOutputText(int addr, int sub, int32_t value) {
    if (sub <= 16) return onOff(bit(value, sub - 1));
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
        return "Trip " + std::to_string(field(value, 4, 6) + 1);
    }
    return std::nullopt;
}

// Words that are shown by code written for their address.
Text addressText(int addr, int sub, int32_t value, const VarDef& def) {
    if (isOneOf(addr, {1, 2, 135, 136})) return limitText(def, sub, value);
    if (addr == 38 || addr == 172) return operationModeText(sub, value);
    if (addr == 75 || addr == 209) return ChannelDescriptionText(addr == 75 ? 0 : 1);
    if ((addr >= 271 && addr <= 278) || addr == 258 || addr == 259) return solenoidValveText(sub, value);
    if (isOneOf(addr, {312, 314, 316})) return digitalOutputText(addr, sub, value);
    if (addr == 37 || addr == 171) {
        if (sub == 1) return GetPropValveTypeText(field(value, 0, 3));
        if (sub == 2) return GetProbeTypeText(field(value, 4, 7));
        return std::nullopt;
    }
    if (addr >= 322 && addr <= 347 && (addr - 322) % 5 == 0) return AINameText((addr - 322) / 5);
    if (addr >= 325 && addr <= 350 && (addr - 325) % 5 == 0) return AIUnitText((addr - 325) / 5);
    if (addr == 284) return onOff(value != 0);
    if (addr == DeviceIdLowPar && sub == 1) return DeviceIdText();
    if (isOneOf(addr, {76, 79, 82, 210, 213, 216})) return boosterText(sub, value);
    return std::nullopt;
}

// Position, signal-limit and probe error mode words: mode and acknowledge.
Text errorModeText(int addr, int sub, int32_t value, bool longForm) {
    if (sub == 1) return GetTripModeText(field(value, 0, 3) + (addr >= 135 ? 8 : 0), longForm);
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
    if (addr == 306 || addr == 307) return GetAnalogOutSourceText(value);
    if (addr == 12 || addr == 146) return value == 0 ? "Linear" : "Customer";
    return std::nullopt;
}

Text bitOptionText(int addr, int sub, int32_t value) {
    if ((addr == 85 || addr == 219) && (sub == 1 || sub == 2)) return onOff(bit(value, sub - 1));
    return std::nullopt;
}

} // namespace

std::string TestoValorePar(int addr, int sub, int32_t value, bool longForm) {
    Text text;
    if (addr >= 0 && addr <= LastParAddr + 1) {
        const VarDef& def = ParDefs[static_cast<std::size_t>(addr)];
        switch (def.Kind) {
        case 10:
            text = addressText(addr, sub, value, def);
            break;
        case 7:
        case 9:
            text = errorModeText(addr, sub, value, longForm);
            break;
        case 8:
            text = tripModeText(sub, value, longForm);
            break;
        case 3:
            text = choiceText(addr, value);
            break;
        case 6:
            text = bitOptionText(addr, sub, value);
            break;
        default:
            text = General::FormatScaled(def.Scale, value, def.Fmt);
        }
    } else {
        text = pseudoAddressText(addr);
    }
    return text.value_or(std::to_string(value));
}

bool ValueRead(int addr, int sub) {
    const auto live = [](std::initializer_list<int> addresses) {
        return std::all_of(addresses.begin(), addresses.end(),
                           [](int a) { return VarDefs[static_cast<std::size_t>(a)].Valid; });
    };
    switch (addr) {
    case 500:
        return true; // the PC's clock
    case 501:
        return live({570, 571});
    case 502:
        return live({580, 581, 582, 583});
    case 503:
        return live({572});
    case 504:
        return live({548});
    }
    if (addr < 0 || addr > LastParAddr + 1) return true; // the plain number, no word
    // The texts that read further words than their own.
    if (addr == 75 || addr == 209) {
        const int first = ChannelDescriptionPar(addr == 75 ? 0 : 1);
        return ParametersRead(first, first + ChannelDescriptionLength / 2 - 1);
    }
    if (addr >= 322 && addr <= 347 && (addr - 322) % 5 == 0)
        return ParametersRead(addr, addr + AINameLength / 2 - 1);
    if (addr >= 325 && addr <= 350 && (addr - 325) % 5 == 0)
        return ParametersRead(addr, addr + AIUnitLength / 2 - 1);
    if (isOneOf(addr, {312, 314, 316}) && sub > 16) return ParametersRead(addr, addr + 1);
    if (addr == DeviceIdLowPar && sub == 1) return ParametersRead(addr, addr + 1);
    return ParDefs[static_cast<std::size_t>(addr)].Valid;
}

std::string TestoStatoSD(int code) {
    static constexpr std::array<const char*, 18> texts = {
        " No Errors",      " Init Error", " File Error", " Write Error",   " Read Error",  " Name Error",
        " ReadOnly Error", " Sof Error",  " Eof Error",  " Alloc Error",   " Pos Error ",  " Mode Error",
        " Fat Error",      " Disk Full",  " Path Error", " No Entry Aval", " Exist Error", " Reset Error"};
    if (code < 0 || code >= static_cast<int>(texts.size())) return std::to_string(code);
    return texts[static_cast<std::size_t>(code)];
}

} // namespace DataDef
