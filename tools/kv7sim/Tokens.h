#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv7sim {

struct Token {
    std::string text;
    bool quoted = false;
};

// Splits a data or control line at blanks; "double quotes" keep a text with
// blanks together and '#' outside quotes starts a comment. An unterminated
// quote gives nullopt.
std::optional<std::vector<Token>> tokenize(std::string_view line);

// A whole token as an integer: decimal with an optional minus, or 0x hex.
std::optional<long long> parseInteger(std::string_view text);

} // namespace kv7sim
