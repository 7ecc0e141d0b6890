/*
 * Pulls words and keyed values out of text lines. SplitWords cuts a line at blanks. GetNumOption
 * and GetStrOption both go through afterKey, which accepts only a line that begins with the exact
 * key; they then read the rest as a number through General::ValSng or as blank-trimmed text.
 */
#include "GestGen.h"

#include "General.h"

#include <optional>

namespace GestGen {

std::vector<std::string> SplitWords(std::string_view line, std::size_t maxWords) {
    std::vector<std::string> words(1);
    bool inGap = false;
    for (char c : line) {
        if (c == ' ') {
            if (inGap) continue;
            // Example: "a  b c" with maxWords 2 gives "a" and "b". The double blank splits once,
            // and the third blank meets the limit, dropping "c".
            if (words.size() >= std::max<std::size_t>(maxWords, 1)) break;
            words.emplace_back();
            inGap = true;
        } else {
            words.back() += c;
            inGap = false;
        }
    }
    return words;
}

namespace {
// The rest of the line after the key, or nothing when the key does not match.
std::optional<std::string_view> afterKey(std::string_view line, std::string_view key) {
    if (key.empty() || !line.starts_with(key)) return std::nullopt;
    return line.substr(key.size());
}
} // namespace

OptionResult GetNumOption(std::string_view line, std::string_view key, int16_t& value) {
    const auto rest = afterKey(line, key);
    if (!rest) return OptionResult::NoMatch;
    // The rest is read from its first non-blank character and stops at any non-numeric sign, so
    // the key must include the "=". Key "Mono = " reads 1 from "Mono = 1", while key "Mono" reads
    // 0 from it.
    const auto number = General::RoundToInt16(General::ValSng(*rest));
    if (!number) return OptionResult::OutOfRange;
    value = *number;
    return OptionResult::Found;
}

bool GetStrOption(std::string_view line, std::string_view key, std::string& value) {
    const auto rest = afterKey(line, key);
    if (!rest) return false;
    const std::size_t first = rest->find_first_not_of(' ');
    if (first == std::string_view::npos) {
        value.clear();
    } else {
        value = std::string(rest->substr(first, rest->find_last_not_of(' ') - first + 1));
    }
    return true;
}

} // namespace GestGen
