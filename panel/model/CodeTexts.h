#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Fixed English texts of the device's codes and the choice lists built from
// them. Texts are exact, trailing blanks included ("Stem In ").
namespace DataDef {

extern std::array<std::string, 201> ErrText;   // error and event codes; 0..46 filled
extern std::array<std::string, 6> AckText;     // acknowledge modes; 0..2 filled
extern std::array<std::string, 13> DevMsgText; // device response messages; 1..11 filled

// Fill the tables above; called once at start-up.
void InitErrorTexts();
void InitDeviceMsgTexts();

// Code 0..106: its ErrText entry (empty past 46); any other: "Msg " and the code.
std::string GetErrorText(int code);

// Trip or error mode 0..15 (8..15 are channel 2's), short ("SSD4") or long
// ("Safety Shut Down 4") form; any other: "Unknown " and the mode.
std::string GetTripModeText(int mode, bool longForm);

// Code 0..11: its DevMsgText entry (empty for 0); any other: "Warning " and the code.
std::string GetDeviceMsgText(int code);

// Choice texts; a code without a text gives the empty text.
std::string GetStemText(int code);            // 0 "Stem In ", 1 "Stem Out"
std::string GetServiceText(int code);         // 0..2 "Out Of Service", "In Service", "Manual"
std::string GetProbeTypeText(int code);       // 0..1
std::string GetPropValveTypeText(int code);   // 0..3
std::string GetChannelAssignText(int code);   // 0..3 "Disconnected" .. "Direct Drived"
std::string GetAnalogOutSourceText(int code); // 0..13 "Off" .. "AI 6"
std::string GetAckModeText(int code);         // 0..2, from AckText
std::string GetEnableModeText(int code);      // 0..2 "No", "Normal", "With Enable"

// One entry of an option list: its text and the code it stands for.
struct ChoiceItem {
    std::string Text;
    int16_t Data = 0;
    bool operator==(const ChoiceItem&) const = default;
};

enum class ChoiceList {
    Stem,
    Service,
    ProbeType,
    PropValveType,
    ChannelAssign,
    AnalogOutSource,
    AckMode,
    EnableMode
};

// The items of a list in display order. A single-channel device (mono) has no
// "Channel 2" assignment and a shorter analog-output source list ("ReqPos",
// "ActPos", "Input", "Temp", "AI 1" to "AI 3") that keeps the source codes.
std::vector<ChoiceItem> Choices(ChoiceList list, bool mono = false);

} // namespace DataDef
