/*
 * Splits control and data lines into tokens and reads whole tokens as integers; the statement code
 * builds on both.
 */
#include "Tokens.h"

#include <cctype>
#include <charconv>

namespace kv7sim {

std::optional<std::vector<Token>> tokenize(std::string_view line) {
    std::vector<Token> tokens;
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            // There are no escapes: a quoted token runs to the very next quote, and "" gives an
            // empty quoted token. A quote inside a bare word is kept as part of that word.
            const size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) return std::nullopt;
            tokens.push_back({std::string(line.substr(i + 1, close - i - 1)), true});
            i = close + 1;
        } else {
            size_t end = i;
            while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end])) &&
                   line[end] != '#')
                ++end;
            tokens.push_back({std::string(line.substr(i, end - i)), false});
            i = end;
        }
    }
    return tokens;
}

// The minus goes before the 0x, so "-0x10" gives -16. A bare "0x" is not taken as hex and then
// fails as decimal. Overflow, an empty text and trailing characters all give nullopt.
std::optional<long long> parseInteger(std::string_view text) {
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    long long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return negative ? -value : value;
}

} // namespace kv7sim
