#pragma once

#include <cstdint>
#include <string>

namespace Util {

// Appends "date time message" and CR LF to the log file, opening and closing
// it for the one line; line breaks inside the message become blanks so that
// every call is one line. The file is Windows-1252; a character outside it
// is written as "?". A log that cannot be written is skipped silently.
// With showBox the message is then shown in a box titled "Log Message".
void WriteLog(const std::string& message, bool showBox);

// The log file: valvepanel_orvan.log in the per-user application data folder,
// created with its folder on first use. SetLogFilePath points it elsewhere
// (tests); an empty path restores the default.
std::string LogFilePath();
void SetLogFilePath(const std::string& path);

// The PC's local date and time, "MM/dd/yyyy hh:mm:ss".
std::string NowText();

// Upper-case hexadecimal text of the two's-complement bits, zero-padded and
// cut to its last 2, 4 or 8 digits: Hex2(-1) = "FF", Hex4(65536) = "0000".
std::string Hex2(int16_t value);
std::string Hex4(int32_t value);
std::string Hex8(int32_t value);

} // namespace Util
