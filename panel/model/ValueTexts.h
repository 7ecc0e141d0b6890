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
// The channel descriptions (at their last words) and the analog-input names
// and units (at their first words) are the labels' texts of those packed
// texts, whatever value is passed; so is the device identifier (its low word
// with sub 1: both words joined as the main window shows them).
std::string TestoValorePar(int addr, int sub, int32_t value, bool longForm);

// Every device word that the text of addr and sub reads has been read (its
// valid flag is set): the parameter itself, the further words of the packed
// texts, of the second digital-output mask and of the device identifier, the
// live words of the pseudo-addresses 501..504. The PC's clock (500) and an
// address whose text is its plain number read no word.
bool ValueRead(int addr, int sub);

// The SD card status text of code 0..17; any other code as its number.
std::string TestoStatoSD(int code);

} // namespace DataDef
