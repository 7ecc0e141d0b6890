#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Parsing of command lines and parameter-file lines.
namespace GestGen {

// Splits a line at blanks (the space character only); a run of blanks
// separates once. A leading blank gives an empty first word, a trailing blank
// an empty last word, an empty line one empty word. At most maxWords words are
// kept (at least one): the text after the last kept word is dropped.
std::vector<std::string> SplitWords(std::string_view line, std::size_t maxWords);

enum class OptionResult {
    NoMatch,   // the key is empty or the line does not begin with exactly the key
    Found,     // value set
    OutOfRange // the key matches but its number does not fit; value untouched
};

// Key-and-number line such as "Mono = 1": the number is General::ValSng of
// the rest of the line after the key, rounded to a whole number (halves to
// even). The key is compared case-sensitively; a line equal to the key gives 0.
OptionResult GetNumOption(std::string_view line, std::string_view key, int16_t& value);

// Key-and-text line such as "SwRc = 2.16": the rest of the line after the key,
// blanks trimmed at both ends. False, value untouched, when the key does not match.
bool GetStrOption(std::string_view line, std::string_view key, std::string& value);

} // namespace GestGen
