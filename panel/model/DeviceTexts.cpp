/*
 * Builds the display texts of the device image from the definition tables. Live-word texts check
 * the valid flag of one word first. Packed parameter texts need every word of the text read,
 * through ParametersRead. Numeric texts share ShownValue and FormattedValue.
 */
#include "DeviceTexts.h"

#include "DataDef.h"
#include "General.h"
#include "NumberFormat.h"
#include "PackedParText.h"
#include "Util.h"

#include <cmath>

namespace DataDef {

namespace {

const VarDef& live(int addr) {
    return VarDefs[static_cast<std::size_t>(addr)];
}

// A packed text of length characters from parameter first; no text while
// any of its words is unread (its words may hold what an earlier device or
// file left there).
std::string packedText(int first, int length) {
    // length counts characters, two per word: a 16-character description needs first..first + 7, a
    // 6-character name three words.
    if (!ParametersRead(first, first + length / 2 - 1)) return {};
    return PackedParText::Read(first, length / 2);
}

} // namespace

bool ParametersRead(int first, int last) {
    for (int a = first; a <= last; ++a)
        if (a < 0 || a > LastParAddr || !ParDefs[static_cast<std::size_t>(a)].Valid) return false;
    return true;
}

std::string DeviceIdText() {
    const VarDef& low = ParDefs[Par::DeviceId];
    const int64_t id =
        static_cast<int64_t>(ParDefs[Par::DeviceId + 1].Value & 0xFFFF) * 65536 + (low.Value & 0xFFFF);
    return General::FormatScaled(low.Scale, id, low.Fmt);
}

int32_t WordValueOf(const VarDef& def) {
    return def.DataType == 0 ? General::WordToInt(def.Value) : int32_t(def.Value);
}

int32_t ShownValue(const VarDef& def) {
    if (def.BitMask != 0) {
        const auto masked =
            static_cast<double>(static_cast<uint32_t>(def.Value) & static_cast<uint32_t>(def.BitMask));
        // ldexp by -BitShift divides by 2 to the BitShift: mask 0x0C00, value 0x0800, shift 10
        // give 2.
        return static_cast<int32_t>(General::RoundHalfEven(std::ldexp(masked, -def.BitShift)));
    }
    return WordValueOf(def);
}

std::string FormattedValue(const VarDef& def) {
    return General::FormatScaled(def.Scale, ShownValue(def), def.Fmt);
}

General::DateTimeTexts DeviceClockTexts() {
    if (!live(Live::Clock + 1).Valid) return {};
    const double stamp =
        General::MakeDWord(live(Live::Clock).Value & 0xFFFF, live(Live::Clock + 1).Value & 0xFFFF);
    return General::DeviceDateTimeTexts(stamp);
}

std::string UniqueIdText() {
    if (!live(Live::UniqueId).Valid) return {};
    std::string text;
    for (int a = Live::UniqueId; a < Live::UniqueId + Live::UniqueIdWords; ++a)
        text += Util::Hex4(live(a).Value);
    return text;
}

std::string FirmwareVersionText() {
    const VarDef& def = live(Live::Firmware);
    return def.Valid ? FormattedValue(def) : std::string();
}

std::string TemperatureText() {
    const VarDef& def = live(Live::Temperature);
    if (!def.Valid) return {};
    // Scaled and rounded before formatting, so the text shows the rounded number.
    const double degrees = General::RoundHalfEven(static_cast<double>(def.Scale) * ShownValue(def));
    return General::FormatNumber(degrees, def.Fmt);
}

std::string ChannelDescriptionText(int channel) {
    if (channel != 0 && channel != 1) return {};
    const std::string text =
        PackedParText::Trim(packedText(ChannelDescriptionPar(channel), ChannelDescriptionLength));
    return text.empty() ? "Channel " + std::to_string(channel + 1) : text;
}

std::string AINameText(int input) {
    if (input < 0 || input >= NumAnalogInputs) return {};
    const std::string text = packedText(AINamePar(input), AINameLength);
    // Only the test uses the trimmed text; the name is returned with its blanks.
    return PackedParText::Trim(text).empty() ? "AI" + std::to_string(input + 1) : text;
}

std::string AIUnitText(int input) {
    if (input < 0 || input >= NumAnalogInputs) return {};
    const std::string text = packedText(AIUnitPar(input), AIUnitLength);
    return PackedParText::Trim(text).empty() ? std::string() : text;
}

} // namespace DataDef
