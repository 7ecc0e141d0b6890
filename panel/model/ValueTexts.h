#pragma once

#include <cstdint>
#include <string>

// Texts of parameter values as a person reads them, for the parameter report
// and the parameter-change events of the event log.
namespace DataDef {

// The text of a raw value of parameter addr. sub picks one field of a word
// holding several (the report's two-digit code); a sub a word does not use
// gives the plain number. longForm selects the long trip and error mode names.
// addr 500..504 give the PC's date and time, the device date and time, the
// unique identifier, the firmware version and the temperature as the windows
// show them (DeviceTexts.h); any address outside 0..355 gives the plain number.
// The channel descriptions (75, 209) and the analog-input names and units
// (322 + 5n, 325 + 5n) are the labels' texts of those packed texts, whatever
// value is passed.
std::string TestoValorePar(int addr, int sub, int32_t value, bool longForm);

// The SD card status text of code 0..17; any other code as its number.
std::string TestoStatoSD(int code);

} // namespace DataDef
