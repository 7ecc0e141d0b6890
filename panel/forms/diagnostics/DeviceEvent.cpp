#include "DeviceEvent.h"

#include "CodeTexts.h"
#include "DataDef.h"
#include "DeviceDateTime.h"
#include "DeviceTexts.h"
#include "General.h"
#include "ValueTexts.h"

#include <initializer_list>

namespace DeviceEvents {

namespace {

using namespace DataDef::Par;
using DataDef::IsChannelPar;

int32_t word(int32_t value) {
    return value & 0xFFFF;
}

// A device parameter (the table's spare record past them is none).
bool inParameters(int32_t address) {
    return address >= 0 && address <= DataDef::LastParAddr;
}

// The first of the fields (bit masks, from the lowest bits) with a changed
// bit, numbered from 1; 0 when none has.
int16_t firstChanged(int32_t changed, std::initializer_list<int32_t> fields) {
    int16_t n = 1;
    for (const int32_t field : fields) {
        if ((changed & field) != 0) return n;
        ++n;
    }
    return 0;
}

// The text of a word of the parameter, read as its definition reads it (a
// signed word signed), so that it reads the same whichever link stored the
// event's words. An identifier past the parameters has no definition: its
// words are plain numbers.
std::string valueText(int32_t address, int16_t field, int32_t value) {
    if (!inParameters(address)) return std::to_string(value);
    VarDef def = DataDef::ParDefs[static_cast<std::size_t>(address)];
    def.Value = value;
    return DataDef::TestoValorePar(address, field, DataDef::WordValueOf(def), false);
}

std::string parameterName(int32_t address) {
    if (inParameters(address)) {
        const std::string& name = DataDef::ParDefs[static_cast<std::size_t>(address)].Name;
        if (!name.empty()) return name;
    }
    return "Id" + std::to_string(address);
}

} // namespace

DeviceEvent FromWords(int32_t header, int32_t timeLo, int32_t timeHi, int32_t oldValue, int32_t newValue) {
    const int32_t h = word(header);
    DeviceEvent event;
    event.Ch = static_cast<int16_t>(h & 3);
    event.Kind = static_cast<int16_t>((h & 28) / 4);
    event.Id = static_cast<int16_t>(h / 32);
    event.TimeLo = word(timeLo);
    event.TimeHi = word(timeHi);
    event.OldValue = word(oldValue);
    event.NewValue = word(newValue);
    return event;
}

bool Passes(const DeviceEvent& event, int channelOption, int kindOption) {
    if (event.Ch < 0 || event.Ch > BothChannels) return false;
    if (channelOption != ChannelsAll && channelOption != event.Ch) return false;
    return kindOption == KindsAll || kindOption == event.Kind;
}

std::optional<std::string> LineText(const DeviceEvent& event) {
    const General::DateTimeTexts when =
        General::DeviceDateTimeTexts(General::MakeDWord(word(event.TimeLo), word(event.TimeHi)));
    std::string line = when.Date + ' ' + when.Time;
    if (event.Ch == 0 || event.Ch == 1) line += " Ch" + std::to_string(event.Ch + 1);
    if (event.Kind != KindParameter) return line + ' ' + DataDef::GetErrorText(event.Id);

    const int32_t oldWord = word(event.OldValue);
    const int32_t newWord = word(event.NewValue);
    if (oldWord == newWord) return std::nullopt;
    const int32_t p = event.Id;
    const int16_t field = CampoModificato(p, oldWord, newWord);
    return line + ' ' + parameterName(p) + ": " + valueText(p, field, oldWord) + " --> " +
           valueText(p, field, newWord);
}

int16_t CampoModificato(int32_t address, int32_t oldValue, int32_t newValue) {
    if (!inParameters(address)) return 0;
    const int32_t x = word(oldValue ^ newValue);
    const int32_t kind = DataDef::ParDefs[static_cast<std::size_t>(address)].Kind;
    if (kind == VarKind::OwnRule) {
        if (IsChannelPar(address, LowLimit) || IsChannelPar(address, HighLimit))
            return firstChanged(x, {0x03FF, 0x0C00});
        if (IsChannelPar(address, OperationMode))
            return firstChanged(x, {0x0003, 0x000C, 0x0030, 0x03C0, 0x0400});
        // A valve word's channel assignment is its fifth field.
        if (address >= Valve1 && address < Valve1 + 6) return (x & 0x0030) != 0 ? 5 : 0;
        if (address == Valve7 || address == Valve7 + 1) return (x & 0x01F0) != 0 ? 5 : 0;
    }
    if (kind == VarKind::PositionErrMode || kind == VarKind::LimitErrMode)
        return firstChanged(x, {0x000F, 0x00F0});
    if (kind == VarKind::TripErrMode) return firstChanged(x, {0x000F, 0x00F0, 0x0F00, 0x1000});
    return 0;
}

} // namespace DeviceEvents
