#pragma once

#include "DeviceDateTime.h"
#include "DeviceWords.h"
#include "VarDef.h"

#include <cstdint>
#include <string>

// Texts of the device image exactly as the windows show them. The windows fill
// those controls from these functions, and the parameter value texts quote
// them, so a report says what the screen says without asking a window.
//
// Before a word is first read (or while the words a parameter file does not
// hold are unread): the live-word texts below are empty, which is what their
// boxes and labels hold before the display first fills them; the packed
// parameter texts give their "no text" forms ("Channel 1", "AI1", an empty
// unit), which the labels show from the start.
namespace DataDef {

// Every parameter first..last has been read (its valid flag is set).
bool ParametersRead(int first, int last);

// frmMain.TBoxPar(Par::DeviceId): the device identifier, its high word x
// 65536 + its low word, by the low word's scale and format, whatever their
// valid flags.
std::string DeviceIdText();

// The whole word as the windows read it: a signed 16-bit number for DataType 0
// (whichever way the link stored it), else the word as it stands.
int32_t WordValueOf(const VarDef& def);
// The common display rule of a word: the bits under BitMask shifted down by
// BitShift when the mask is not 0, else WordValueOf.
int32_t ShownValue(const VarDef& def);
// ShownValue x Scale formatted with Fmt.
std::string FormattedValue(const VarDef& def);

// frmMain.txtDate and frmMain.txtTime: the device clock, live words 570 (low)
// and 571 (high) joined as one time stamp; empty while 571 has not been read
// (570's flag is not looked at).
General::DateTimeTexts DeviceClockTexts();

// frmAbout.TUniqueID: live words 580 to 583 as four-digit upper-case hex, in
// order, without separator; empty while 580 has not been read.
std::string UniqueIdText();

// frmAbout.LbVar(572): the firmware version, FormattedValue of live word 572
// ("2.16"); empty while unread.
std::string FirmwareVersionText();

// frmMain.LbVar(548): the board temperature in whole degrees, ShownValue x
// Scale rounded (halves to even) and formatted with Fmt ("25.0"); the unit is
// a label of its own. Empty while unread.
std::string TemperatureText();

// frmMain.LbChanDesc(channel), channel 0 or 1: the description packed in
// parameters 68-75 or 202-209 without its end blanks, "Channel " and the
// channel number when that is empty. Any other channel: empty.
std::string ChannelDescriptionText(int channel);

// frmMain.LbAIName(input), input 0..5: the name packed in parameters
// 322 + 5 input .. 324 + 5 input as it stands, blanks kept; "AI" and input + 1
// when it holds nothing but blanks. Any other input: empty.
std::string AINameText(int input);

// frmMain.LbAIUM(input), input 0..5: the unit packed in parameters 325 + 5 input
// and 326 + 5 input as it stands; empty when it holds nothing but blanks, or
// for any other input.
std::string AIUnitText(int input);

inline constexpr int NumAnalogInputs = 6;

// The first parameter of each packed text, for the editing boxes and the text
// editor (which also show the blanks: PackedParText::Read).
inline constexpr int ChannelDescriptionPar(int channel) {
    return ChannelPar(Par::ChannelDescription, static_cast<int16_t>(channel));
}
inline constexpr int AINamePar(int input) {
    return Par::AIName1 + 5 * input;
}
inline constexpr int AIUnitPar(int input) {
    return Par::AIUnit1 + 5 * input;
}
inline constexpr int ChannelDescriptionLength = 2 * Par::ChannelDescriptionWords; // characters
inline constexpr int AINameLength = 6;
inline constexpr int AIUnitLength = 4;

} // namespace DataDef
