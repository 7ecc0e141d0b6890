#include "ParFile.h"

#include "Cp1252.h"
#include "General.h"
#include "GestGen.h"

#include <charconv>
#include <cstdio>

namespace General {} // namespace General

namespace ParFile {

namespace {

constexpr int LastRecord = DataDef::NumParDefs - 1; // the spare record is written too

std::string recordLine(int addr, const VarDef& def) {
    const std::string head = def.Valid ? std::to_string(addr) + " " + std::to_string(int32_t(def.Value))
                                       : ";" + std::to_string(addr) + " " + std::string(UnreadWord);
    return head + "   ;" + Cp1252::EncodeReplacing(def.Name, '?');
}

// A whole word of decimal digits, with a leading "-" when allowed; none for
// anything else, and for a number too large for 64 bits.
std::optional<int64_t> wholeNumber(std::string_view word, bool signAllowed) {
    if (word.empty() || (word.front() == '-' && !signAllowed)) return std::nullopt;
    int64_t n = 0;
    const char* end = word.data() + word.size();
    const auto [stop, error] = std::from_chars(word.data(), end, n);
    if (error != std::errc() || stop != end) return std::nullopt;
    return n;
}

bool isDigits(std::string_view word) {
    return !word.empty() && word.find_first_not_of("0123456789") == std::string_view::npos;
}

// The line as the user sees it in a message: cut short, in the panel's text.
std::string quoted(std::string_view line) {
    constexpr std::size_t shown = 40;
    if (line.size() <= shown) return "\"" + Cp1252::Decode(line) + "\"";
    return "\"" + Cp1252::Decode(line.substr(0, shown)) + "...\"";
}

std::string hexByte(unsigned char byte) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", byte);
    return text;
}

// Empty when every byte is printable Windows-1252 text (a tab is allowed).
std::string badByte(std::string_view line) {
    static constexpr std::string_view undefined = "\x81\x8D\x8F\x90\x9D";
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto byte = static_cast<unsigned char>(line[i]);
        if ((byte < 0x20 && byte != '\t') || byte == 0x7F ||
            undefined.find(line[i]) != std::string_view::npos)
            return "byte " + hexByte(byte) + " in column " + std::to_string(i + 1) +
                   " is not Windows-1252 text";
    }
    return {};
}

// A word of digits as a record address; none, with error set, when it is
// outside the records.
std::optional<std::size_t> recordAddress(std::string_view digits, std::string& error) {
    const auto addr = wholeNumber(digits, false); // none only when too large for 64 bits
    if (addr && *addr <= LastRecord) return static_cast<std::size_t>(*addr);
    error = "parameter address " + std::string(digits) + " is outside 0.." + std::to_string(LastRecord);
    return std::nullopt;
}

// The flag of a key line: set when the number its rest begins with is 1
// ("Mono = 1 ; single", "Mono = 1.0"), clear for any other number, and for a
// rest without one.
std::string readFlag(std::string_view line, std::string_view key, std::optional<bool>& flag) {
    int16_t n = 0;
    if (GestGen::GetNumOption(line, key, n) == GestGen::OptionResult::OutOfRange)
        return "the number after \"" + std::string(key) + "\" is out of range";
    flag = n == 1;
    return {};
}

// One line; empty when it was taken, else why it was not.
std::string readLine(std::string_view line, Contents& file) {
    if (line.find_first_not_of(' ') == std::string_view::npos) return {};
    if (line.front() == ';') {
        const auto words = GestGen::SplitWords(line.substr(1), 3);
        if (words.size() < 2 || !isDigits(words[0]) || words[1] != UnreadWord) return {}; // a comment
        std::string error;
        if (const auto addr = recordAddress(words[0], error)) file.Values[*addr].reset();
        return error;
    }
    if (std::string version; GestGen::GetStrOption(line, SwRcKey, version)) {
        const auto hundredths =
            General::RoundToInt16(General::ValDbl(GestGen::SplitWords(version, 1).front()) * 100.0);
        if (!hundredths) return "the version after \"" + std::string(SwRcKey) + "\" is out of range";
        file.SwRc = hundredths;
        return {};
    }
    if (line.starts_with(MonoKey)) {
        std::optional<bool> mono;
        if (auto error = readFlag(line, MonoKey, mono); !error.empty()) return error;
        file.Mono = *mono;
        return {};
    }
    if (line.starts_with(HwExtKey)) return readFlag(line, HwExtKey, file.HwExt);

    const auto words = GestGen::SplitWords(line, 3);
    if (words.size() < 2 || !isDigits(words[0]))
        return quoted(line) + " is not a parameter line (an address, a blank and a value)";
    std::string error;
    const auto addr = recordAddress(words[0], error);
    if (!addr) return error;
    const auto value = wholeNumber(words[1], true);
    const std::string parameter = "parameter " + std::to_string(*addr);
    if (!value) return "the value " + quoted(words[1]) + " of " + parameter + " is not a whole number";
    if (*value < WordValue::Min || *value > WordValue::Max)
        return "the value " + words[1] + " of " + parameter + " is outside the word range " +
               std::to_string(WordValue::Min) + ".." + std::to_string(WordValue::Max);
    file.Values[*addr] = static_cast<int32_t>(*value);
    return {};
}

} // namespace

std::string Write(std::string_view version, bool mono, bool hwExt,
                  const std::array<VarDef, DataDef::NumParDefs>& pars) {
    std::string out;
    const auto line = [&out](const std::string& text) { out += text + "\r\n"; };
    line(std::string(FirstLine));
    line(std::string(SwRcKey) + Cp1252::EncodeReplacing(version, '?'));
    line(std::string(MonoKey) + (mono ? "1" : "0"));
    line(std::string(HwExtKey) + (hwExt ? "1" : "0"));
    for (int a = 0; a <= LastRecord; ++a)
        line(recordLine(a, pars[static_cast<std::size_t>(a)]));
    return out;
}

ReadResult Read(std::string_view bytes) {
    if (bytes.empty()) return {std::nullopt, "the file is empty"};
    Contents file;
    int number = 0;
    for (std::size_t pos = 0; pos < bytes.size();) {
        ++number;
        const std::size_t end = bytes.find('\n', pos);
        const bool ended = end != std::string_view::npos;
        std::string_view line = bytes.substr(pos, ended ? end - pos : std::string_view::npos);
        pos = ended ? end + 1 : bytes.size();
        if (line.ends_with('\r')) line.remove_suffix(1);

        // Every line is read by the same rules: the first one ("; KV7" as
        // written) is a comment, and a last line without its line end is as
        // good as any other.
        std::string error = badByte(line);
        if (error.empty()) error = readLine(line, file);
        if (!error.empty()) return {std::nullopt, "line " + std::to_string(number) + ": " + error};
    }
    return {std::move(file), {}};
}

} // namespace ParFile
