#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Choosing the link: the link modes and Modbus speeds offered, the choice kept
// in the per-user settings ([Config] ModCom and PortCom), and the command line.
namespace LinkChoice {

// Index = link mode (General::LinkRS232, General::LinkHart).
inline constexpr std::array<const char*, 2> LinkModes{"RS232", "HART Modem"};
inline constexpr std::array<int32_t, 5> SerialSpeeds{9600, 19200, 38400, 57600, 115200};
inline constexpr int32_t DefaultSerialSpeed = 57600;

// A serial port as a user or an old setting names it: a text holding a "/" is
// a device path as it stands; otherwise its leading number n (COMn of old
// settings and command lines) means /dev/ttyS<n-1>, and no number above 0
// means no port (empty).
std::string PortFromText(std::string_view text);

// The stored link mode ("ModCom", default "0") as the number it starts with,
// rounded; a mode that is not offered gives 0 ("RS232").
int16_t StoredLinkMode();
// The stored port ("PortCom", default "0") by PortFromText.
std::string StoredPort();
// Stores the link mode as a decimal number and the port's device path.
void StoreChoice(int16_t linkMode, const std::string& port);

// The item of ports to select for the port wanted: the last one equal to it,
// else the first; -1 for an empty list.
int PreselectedPort(const std::vector<std::string>& ports, const std::string& wanted);

// The link from the command line's words: word 1 the link mode (its leading
// number, rounded; not chosen when it does not fit), word 2 the port
// (PortFromText). Sets General::ModCom and General::PortCom (not chosen and
// empty first). True when both words were given, so that no link choice is
// asked; the Modbus speed is then the default one.
bool FromCommandLine(const std::vector<std::string>& words);

} // namespace LinkChoice
