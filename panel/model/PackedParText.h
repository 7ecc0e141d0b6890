#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Texts the device keeps in parameter words (channel descriptions, names and
// units of the analog inputs): a field of N characters in N / 2 words, two
// Windows-1252 characters a word, the first in the high byte. The text editor
// fills a field up with blanks.
namespace PackedParText {

// The text in parameters first..first + words - 1 of the device image, whatever
// their valid flags (a word not yet read holds 0): words in address order, high
// byte first, zero bytes dropped, blanks kept. Throws std::out_of_range for
// words outside the parameter area.
std::string Read(int first, int words);

// The text without the blanks at its ends; an empty result means "no text".
std::string Trim(std::string_view text);

enum class Status {
    Ok,
    BadLength,        // the field length is not a positive even number
    NotRepresentable, // a character has no Windows-1252 code: nothing is written
    TooLong           // more characters than the field holds
};

struct Packed {
    Status Result = Status::Ok;
    std::vector<uint16_t> Words; // length / 2 words when Result is Ok, else none
};

// The words of a field of length characters holding text (UTF-8), filled up
// with blanks.
Packed Pack(std::string_view text, int length);

} // namespace PackedParText
