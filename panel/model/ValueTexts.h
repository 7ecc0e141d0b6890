#pragma once

#include <cstdint>
#include <string>

// Texts of parameter values as a person reads them, for the parameter report
// and the parameter-change events of the event log.
namespace DataDef {

// Texts that the value texts quote from the windows, as shown there now.
enum class ShownText {
    DeviceDate,         // main window's device date box
    DeviceTime,         // main window's device time box
    UniqueId,           // about box's unique-identifier box
    FirmwareVersion,    // about box's label of live word 572
    Temperature,        // main window's label of live word 548
    ChannelDescription, // main window's channel-description label; index = channel 0 or 1
    AIName,             // main window's analog-input name label; index = input 0..5
    AIUnit              // main window's analog-input unit label; index = input 0..5
};

class ShownTexts {
public:
    virtual ~ShownTexts() = default;
    virtual std::string Text(ShownText which, int index) = 0;
};

// Installs the windows' source of shown texts; nullptr removes it. The caller
// keeps ownership. With none installed every shown text is empty.
void InstallShownTexts(ShownTexts* source);

// The text of a raw value of parameter addr. sub picks one field of a word
// holding several (the report's two-digit code); a sub a word does not use
// gives the plain number. longForm selects the long trip and error mode names.
// addr 500..504 give the PC's date and time, the device date and time, the
// unique identifier, the firmware version and the temperature as shown; any
// address outside 0..355 gives the plain number.
std::string TestoValorePar(int addr, int sub, int32_t value, bool longForm);

// The SD card status text of code 0..17; any other code as its number.
std::string TestoStatoSD(int code);

} // namespace DataDef
