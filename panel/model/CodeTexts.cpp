/*
 * Holds the texts for the device's codes: three string tables filled at start-up from fixed lists,
 * and constant arrays for the choice codes. Each lookup indexes a table after checking the code's
 * range, and falls back either to a text built from the code or to the empty text. Choices turns
 * the same arrays into text and code pairs for option lists, so a list entry and a lookup of its
 * code give the same text. GetAckModeText and Choices both read AckText, so InitErrorTexts must
 * run before either of them.
 */
#include "CodeTexts.h"

namespace DataDef {

// The tables are sized past the texts that are filled in, and the entries never set stay empty
// strings.
std::array<std::string, 201> ErrText;
std::array<std::string, 6> AckText;
std::array<std::string, 13> DevMsgText;

namespace {

// Any code outside 0..N-1, negative codes included, gives the empty text instead of reading out of
// range; for example, code 2 of a two-entry array gives "".
template <std::size_t N> std::string textOf(const std::array<const char*, N>& texts, int code) {
    return code >= 0 && code < static_cast<int>(N) ? texts[static_cast<std::size_t>(code)] : "";
}

// Codes 0..7 belong to channel 1 and codes 8..15 to channel 2. Both halves share Off, modulation,
// freeze, acknowledge and external SOV, and channel 2 numbers its shutdowns 4 to 6.
constexpr std::array<const char*, 16> tripModeShort = {"Off", "SSD1", "SSD2", "SSD3", "MV",   "Fr",
                                                       "Ack", "ES",   "Off",  "SSD4", "SSD5", "SSD6",
                                                       "MV",  "Fr",   "Ack",  "ES"};
constexpr std::array<const char*, 16> tripModeLong = {"Off",
                                                      "Safety Shut Down 1",
                                                      "Safety Shut Down 2",
                                                      "Safety Shut Down 3",
                                                      "Modulation Valve",
                                                      "Freeze",
                                                      "Ack",
                                                      "External SOV",
                                                      "Off",
                                                      "Safety Shut Down 4",
                                                      "Safety Shut Down 5",
                                                      "Safety Shut Down 6",
                                                      "Modulation Valve",
                                                      "Freeze",
                                                      "Ack",
                                                      "External SOV"};
constexpr std::array<const char*, 2> stemTexts = {"Stem In ", "Stem Out"};
constexpr std::array<const char*, 3> serviceTexts = {"Out Of Service", "In Service", "Manual"};
constexpr std::array<const char*, 2> probeTypeTexts = {"MicroPulse", "4-20mA"};
constexpr std::array<const char*, 4> propValveTypeTexts = {"Atos 12V 2.2/2.6A", "Atos 18V 1.3A",
                                                           "WandFluh 24V 1.15A", "Rexroth 2.5A"};
constexpr std::array<const char*, 4> channelAssignTexts = {"Disconnected", "Channel 1", "Channel 2",
                                                           "Direct Drived"};
constexpr std::array<const char*, 14> analogOutSourceTexts = {
    "Off",  "ReqPos Ch1", "ReqPos Ch2", "ActPos Ch1", "ActPos Ch2", "Input Ch1", "Input Ch2",
    "Temp", "AI 1",       "AI 2",       "AI 3",       "AI 4",       "AI 5",      "AI 6"};
constexpr std::array<const char*, 3> enableModeTexts = {"No", "Normal", "With Enable"};

// Pairs a code with its text, for lists whose codes are not the positions of their entries.
struct CodedText {
    int16_t code;
    const char* text;
};
// Keeps the codes of the two-channel list: code 3 is "ActPos Ch1" there and "ActPos" here, so a
// stored source code means the same on either device.
constexpr std::array<CodedText, 8> analogOutSourceMono = {{{0, "Off"},
                                                           {1, "ReqPos"},
                                                           {3, "ActPos"},
                                                           {5, "Input"},
                                                           {7, "Temp"},
                                                           {8, "AI 1"},
                                                           {9, "AI 2"},
                                                           {10, "AI 3"}}};

// Each entry's code is its position in the array, so a list index and its code agree.
template <std::size_t N> std::vector<ChoiceItem> itemsOf(const std::array<const char*, N>& texts) {
    std::vector<ChoiceItem> items;
    for (std::size_t i = 0; i < N; ++i)
        items.push_back({texts[i], static_cast<int16_t>(i)});
    return items;
}

} // namespace

void InitErrorTexts() {
    static constexpr const char* errors[] = {"No Errors",
                                             "Trip 1",
                                             "Trip 2",
                                             "Trip 3",
                                             "Trip 4",
                                             "Trip 5",
                                             "Trip 6",
                                             "Pressure Error",
                                             "Low Signal Limit Error",
                                             "High Signal Limit Error",
                                             "Position Excess Error",
                                             "Position Excess Warning",
                                             "Probe Error",
                                             "Probe Out Of Range",
                                             "Hard Limits Error",
                                             "15",
                                             "Watch Dog Error",
                                             "Error On SOV 1",
                                             "Error On SOV 2",
                                             "Error On SOV 3",
                                             "Error On SOV 4",
                                             "Error On SOV 5",
                                             "Error On SOV 6",
                                             "Calibration Erased",
                                             "EEprom 0 Not OK",
                                             "EEprom 1 Not OK",
                                             "EEprom 0 and 1 Not OK",
                                             "Err Nr. 27",
                                             "Err Nr. 28",
                                             "Err Nr. 29",
                                             "Err Nr. 30",
                                             "Calibration Aborted",
                                             "Prop. EV Wrong Type",
                                             "Prop. EV Not Connected",
                                             "Trip 7",
                                             "Trip 8",
                                             "Error On SOV 7",
                                             "Error On SOV 8",
                                             "38",
                                             "39",
                                             "40",
                                             "Waiting Ack",
                                             "External SOV Warning",
                                             "Calibration completed",
                                             "System in service",
                                             "System out of service",
                                             "System Turned ON"};
    // Fixing the count at 47 makes the loop fill exactly ErrText 0..46; entries 47..200 stay
    // empty.
    static_assert(std::size(errors) == 47);
    for (std::size_t i = 0; i < std::size(errors); ++i)
        ErrText[i] = errors[i];
    // Only three acknowledge modes are given texts, so AckText 3..5 stay empty.
    AckText[0] = "Auto";
    AckText[1] = "Wait Ack";
    AckText[2] = "Wait No Err";
}

void InitDeviceMsgTexts() {
    // Entry 0 is the empty text, which is shown for code 0.
    static constexpr const char* messages[] = {"",
                                               "Calibration 4mA out of Range",
                                               "Calibration 20mA out of Range",
                                               "AO Calibration Refused: out of Range",
                                               "PEV Change Refused",
                                               "Default Calibration Refused",
                                               "Calibration can be erased only Out Of Service",
                                               "Calibration possible only Out Of Service",
                                               "Parameter change refused",
                                               "Default Data Not OK",
                                               "Upload TimeOut",
                                               "Upload Completed"};
    // The 12 messages fill DevMsgText 0..11, the range that GetDeviceMsgText reads; entry 12 stays
    // empty.
    static_assert(std::size(messages) == 12);
    for (std::size_t i = 0; i < std::size(messages); ++i)
        DevMsgText[i] = messages[i];
}

std::string GetErrorText(int code) {
    // Codes 0..106 read the table, and codes 47..106 give the empty text there. Any other code
    // gets a numbered text, for example 150 gives "Msg 150".
    if (code >= 0 && code <= 106) return ErrText[static_cast<std::size_t>(code)];
    return "Msg " + std::to_string(code);
}

std::string GetTripModeText(int mode, bool longForm) {
    // The range is checked here as well, so an unknown mode gets a numbered text (20 gives
    // "Unknown 20") instead of textOf's empty one.
    if (mode < 0 || mode > 15) return "Unknown " + std::to_string(mode);
    return textOf(longForm ? tripModeLong : tripModeShort, mode);
}

std::string GetDeviceMsgText(int code) {
    // A code outside 0..11 is numbered, for example 12 gives "Warning 12".
    if (code >= 0 && code <= 11) return DevMsgText[static_cast<std::size_t>(code)];
    return "Warning " + std::to_string(code);
}

std::string GetStemText(int code) {
    return textOf(stemTexts, code);
}

std::string GetServiceText(int code) {
    return textOf(serviceTexts, code);
}

std::string GetProbeTypeText(int code) {
    return textOf(probeTypeTexts, code);
}

std::string GetPropValveTypeText(int code) {
    return textOf(propValveTypeTexts, code);
}

std::string GetChannelAssignText(int code) {
    return textOf(channelAssignTexts, code);
}

std::string GetAnalogOutSourceText(int code) {
    return textOf(analogOutSourceTexts, code);
}

std::string GetAckModeText(int code) {
    // The texts are read straight from AckText instead of a constant array, so codes 0..2 give
    // empty texts until InitErrorTexts has run.
    return code >= 0 && code <= 2 ? AckText[static_cast<std::size_t>(code)] : "";
}

std::string GetEnableModeText(int code) {
    return textOf(enableModeTexts, code);
}

// Each case builds a new vector, so callers may change the list they receive.
std::vector<ChoiceItem> Choices(ChoiceList list, bool mono) {
    switch (list) {
    case ChoiceList::Stem:
        return itemsOf(stemTexts);
    case ChoiceList::Service:
        return itemsOf(serviceTexts);
    case ChoiceList::ProbeType:
        return itemsOf(probeTypeTexts);
    case ChoiceList::PropValveType:
        return itemsOf(propValveTypeTexts);
    case ChoiceList::ChannelAssign: {
        auto items = itemsOf(channelAssignTexts);
        // Index 2 is "Channel 2". Erasing it leaves codes 0, 1 and 3, so "Direct Drived" keeps
        // code 3 on a single-channel device as well.
        if (mono) items.erase(items.begin() + 2);
        return items;
    }
    case ChoiceList::AnalogOutSource: {
        // The single-channel list skips the codes of channel 2 and of AI 4 to AI 6, keeping codes
        // 0, 1, 3, 5, 7, 8, 9 and 10.
        if (!mono) return itemsOf(analogOutSourceTexts);
        std::vector<ChoiceItem> items;
        for (const auto& [code, text] : analogOutSourceMono)
            items.push_back({text, code});
        return items;
    }
    case ChoiceList::AckMode:
        // Codes 0..2 are paired with AckText's entries as they are at call time.
        return {{AckText[0], 0}, {AckText[1], 1}, {AckText[2], 2}};
    case ChoiceList::EnableMode:
        return itemsOf(enableModeTexts);
    }
    // Reached only for a value outside the enum, which gets an empty list.
    return {};
}

} // namespace DataDef
