#pragma once

#include <string>
#include <string_view>

#include "Exchange.h"

namespace kv7sim {

// HART packed ASCII: six bits a character, four characters in three bytes.
bool isPackable(char c);
// text.size() must be a multiple of 4 and every character packable.
Bytes packAscii(std::string_view text);
// count must be a multiple of 3; gives count / 3 * 4 characters.
std::string unpackAscii(const uint8_t* bytes, size_t count);

} // namespace kv7sim
