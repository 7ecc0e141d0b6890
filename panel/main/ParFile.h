#pragma once

#include "DataDef.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The parameter file (".kv7"): Windows-1252 text, every line ended by CR LF.
//
//   ; KV7
//   SwRc = 2.16                  the program version that wrote the file
//   Mono = 0                     1: single-channel device
//   HwExt = 1                    1: extended hardware
//   0 5   ;Data Version          one line per record 0..355: address, value,
//   1 2148   ;LowLimit           and the record's name as a comment
//   ;42 unread   ;...            a record never read from the device
//
// A record never read is written as a comment line, so a reader that knows
// nothing of this form skips it and leaves the parameter unread, instead of
// taking a value the device never gave.
namespace ParFile {

inline constexpr std::string_view FirstLine = "; KV7";
inline constexpr std::string_view SwRcKey = "SwRc = ";
inline constexpr std::string_view MonoKey = "Mono = ";
inline constexpr std::string_view HwExtKey = "HwExt = ";
inline constexpr std::string_view UnreadWord = "unread";

// The file for the parameter image, every record 0..355 whatever its valid
// flag: the value of a valid record, the unread form of any other.
std::string Write(std::string_view version, bool mono, bool hwExt,
                  const std::array<VarDef, DataDef::NumParDefs>& pars);

// What a parameter file says.
struct Contents {
    std::optional<int16_t> SwRc; // version x 100, rounded, when the file has a "SwRc = " line
    bool Mono = false;           // a file without "Mono = " line is a two-channel device
    std::optional<bool> HwExt;   // when the file has a "HwExt = " line
    // Per record: the file's value, none when the file does not list the
    // record or lists it as never read. A record listed twice takes the last.
    std::array<std::optional<int32_t>, DataDef::NumParDefs> Values;
};

struct ReadResult {
    std::optional<Contents> File; // none when the file is refused
    std::string Error;            // then why, naming the line
};

// Reads the whole file; every line by the same rules, the first one too (the
// "; KV7" written there is a comment), and a last line without its line end
// like any other. A key line is read by the number its rest begins with
// ("Mono = 1 ; single" and "Mono = 1.0" are single-channel, "Mono = 2" is not).
// Refused: an empty file, a byte that is no Windows-1252 text or a control
// character, a key number or version that does not fit, a line that is
// neither a key, a comment, empty, nor an address 0..355, a blank and a whole
// number -32768..65535.
ReadResult Read(std::string_view bytes);

} // namespace ParFile
