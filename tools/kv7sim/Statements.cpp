/*
 * Applies and reads the statements of data files and control commands against a Memory.
 * applyStatement sends "hart" keys to applyHart and the live, par and diag areas to applyWords,
 * and readStatement reads the same keys back in the form a statement would set them. The one-byte
 * and text members of the identity are found by name in two tables of member pointers, so writing
 * and reading share one lookup. applyData runs every line against a copy of the memory and commits
 * the copy only when no line failed.
 */
#include "Statements.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "PackedAscii.h"

namespace kv7sim {

namespace {

// A hart key naming a one-byte member of HartIdentity, written and read through the member
// pointer.
struct ByteKey {
    std::string_view name;
    uint8_t HartIdentity::*field;
};
constexpr std::array kByteKeys{
    ByteKey{"manufacturer", &HartIdentity::manufacturer}, ByteKey{"devicetype", &HartIdentity::deviceType},
    ByteKey{"preambles", &HartIdentity::preambles},       ByteKey{"revision", &HartIdentity::revision},
    ByteKey{"devicerev", &HartIdentity::deviceRevision},  ByteKey{"swrev", &HartIdentity::softwareRevision},
    ByteKey{"hwrev", &HartIdentity::hardwareRevision},    ByteKey{"flags", &HartIdentity::flags},
};

// A hart key naming a fixed-width text member; the width is the string's current size, so the
// field must already hold that many characters.
struct TextKey {
    std::string_view name;
    std::string HartIdentity::*field;
};
constexpr std::array kTextKeys{
    TextKey{"message", &HartIdentity::message},
    TextKey{"tag", &HartIdentity::tag},
    TextKey{"descriptor", &HartIdentity::descriptor},
};

// Linear search by name; nullptr for an unknown name lets the caller fall through to the next
// table. Key must be given explicitly, since keys is deduced as auto.
template <class Key> const Key* findKey(const auto& keys, std::string_view name) {
    const auto it = std::find_if(keys.begin(), keys.end(), [&](const Key& k) { return k.name == name; });
    return it == keys.end() ? nullptr : &*it;
}

bool isLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Any text after the day makes sscanf fill a fourth field and return 4, so "2020-01-02x" is
// rejected. The year is kept as a byte offset from 1900, which is why only 1900 to 2155 (0 to 255)
// pass. February gains a day only in leap years: 2024-02-29 passes, 1900-02-29 does not.
std::string setDate(HartIdentity& hart, const std::string& text) {
    int year = 0, month = 0, day = 0;
    char tail = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &year, &month, &day, &tail) != 3)
        return "date must be YYYY-MM-DD";
    static constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1900 || year > 2155 || month < 1 || month > 12 || day < 1 ||
        day > kDays[month - 1] + (month == 2 && isLeap(year) ? 1 : 0))
        return "date " + text + " is not a date from 1900 to 2155";
    hart.day = static_cast<uint8_t>(day);
    hart.month = static_cast<uint8_t>(month);
    hart.year = static_cast<uint8_t>(year - 1900);
    return {};
}

// Byte keys take an unquoted integer, decimal or 0x hex, from 0 to 255. Text keys are padded with
// blanks to the field's width, so a field 8 wide given "AB" holds "AB" and six blanks.
std::string applyHart(HartIdentity& hart, const std::string& key, const Token& value) {
    if (const auto* k = findKey<ByteKey>(kByteKeys, key)) {
        const auto number = value.quoted ? std::nullopt : parseInteger(value.text);
        if (!number || *number < 0 || *number > 255) return "hart " + key + " must be a number from 0 to 255";
        hart.*(k->field) = static_cast<uint8_t>(*number);
        return {};
    }
    if (const auto* k = findKey<TextKey>(kTextKeys, key)) {
        std::string& field = hart.*(k->field);
        if (value.text.size() > field.size())
            return "hart " + key + " holds at most " + std::to_string(field.size()) + " characters";
        if (!std::all_of(value.text.begin(), value.text.end(), isPackable))
            return "hart " + key + " takes only the characters from blank to underscore (upper case)";
        field = value.text + std::string(field.size() - value.text.size(), ' ');
        return {};
    }
    if (key == "date") return setDate(hart, value.text);
    return "unknown hart key '" + key + "'";
}

// An unquoted value is masked to 16 bits, so -1 is stored as 65535.
std::string applyWords(Words& words, Area area, const std::string& addrText, const Token& value) {
    const auto addr = parseInteger(addrText);
    if (!addr || !Words::contains(area, static_cast<int>(*addr)))
        return "no word " + addrText + " in that area";
    const int first = static_cast<int>(*addr);
    if (!value.quoted) {
        const auto number = parseInteger(value.text);
        if (!number || *number < -32768 || *number > 65535)
            return "value must be a number from -32768 to 65535";
        words.set(area, first, static_cast<uint16_t>(*number & 0xFFFF));
        return {};
    }
    // Two characters per word, rounded up: "ABC" fills 2 words, 'A' high and 'B' low, then 'C'
    // high and a zero low byte.
    const int count = static_cast<int>((value.text.size() + 1) / 2);
    // The whole run is checked before the first word is written, so a text that does not fit
    // changes nothing.
    if (!Words::contains(area, first, count))
        return "text of " + std::to_string(value.text.size()) + " characters does not fit from word " +
               addrText;
    for (int i = 0; i < count; ++i) {
        const auto high = static_cast<uint8_t>(value.text[2 * i]);
        const auto low = 2 * i + 1 < static_cast<int>(value.text.size()) ? value.text[2 * i + 1] : '\0';
        words.set(area, first + i, static_cast<uint16_t>(high << 8 | static_cast<uint8_t>(low)));
    }
    return {};
}

// Reverses setDate's storage, adding 1900 back to the year byte.
std::string formatDate(const HartIdentity& hart) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", hart.year + 1900, hart.month, hart.day);
    return text;
}

} // namespace

// A statement has exactly three tokens; "hart" is matched before areaFromName, which knows only
// the word areas.
std::string applyStatement(Memory& memory, const std::vector<Token>& tokens) {
    if (tokens.size() != 3) return "expected: area key value";
    const std::string& areaText = tokens[0].text;
    if (areaText == "hart") return applyHart(memory.hart, tokens[1].text, tokens[2]);
    const auto area = areaFromName(areaText);
    if (!area) return "unknown area '" + areaText + "' (live, par, diag or hart)";
    return applyWords(memory.words, *area, tokens[1].text, tokens[2]);
}

// Text fields come back quoted with their blank padding included; words come back unsigned, so a
// word set to -1 reads as 65535.
ReadResult readStatement(const Memory& memory, const std::vector<Token>& tokens) {
    if (tokens.size() != 2) return {false, "expected: area key"};
    const std::string& key = tokens[1].text;
    if (tokens[0].text == "hart") {
        if (const auto* k = findKey<ByteKey>(kByteKeys, key))
            return {true, std::to_string(memory.hart.*(k->field))};
        if (const auto* k = findKey<TextKey>(kTextKeys, key))
            return {true, '"' + memory.hart.*(k->field) + '"'};
        if (key == "date") return {true, formatDate(memory.hart)};
        return {false, "unknown hart key '" + key + "'"};
    }
    const auto area = areaFromName(tokens[0].text);
    if (!area) return {false, "unknown area '" + tokens[0].text + "' (live, par, diag or hart)"};
    const auto addr = parseInteger(key);
    if (!addr || !Words::contains(*area, static_cast<int>(*addr)))
        return {false, "no word " + key + " in that area"};
    return {true, std::to_string(memory.words.get(*area, static_cast<int>(*addr)))};
}

// Quoted tokens never count as numbers here. Each field is range-checked before log.add, so a
// rejected event leaves the log untouched.
std::string applyEvent(EventLog& log, const std::vector<Token>& tokens) {
    const auto number = [&](size_t i) {
        return tokens[i].quoted ? std::nullopt : parseInteger(tokens[i].text);
    };
    if (tokens.size() == 2 && tokens[0].text == "count") {
        const auto n = number(1);
        if (!n || *n < 0 || *n > static_cast<long long>(EventLog::kCapacity))
            return "event count takes 0 to " + std::to_string(EventLog::kCapacity);
        log.resize(static_cast<size_t>(*n));
        return {};
    }
    if (tokens.size() != 4) return "expected: event HEADER TIME OLD NEW, or event count N";
    const auto header = number(0), time = number(1), oldValue = number(2), newValue = number(3);
    if (!header || *header < 0 || *header >= event::kNone)
        return "the header must be a number from 0 to 65534 (65535 says no further event)";
    if (!time || *time < 0 || *time > 0xFFFFFFFFLL) return "the time must be a number from 0 to 4294967295";
    for (const auto& value : {oldValue, newValue})
        if (!value || *value < -32768 || *value > 65535)
            return "old and new values must be numbers from -32768 to 65535";
    log.add({static_cast<uint16_t>(*header), static_cast<uint32_t>(*time),
             static_cast<uint16_t>(*oldValue & 0xFFFF), static_cast<uint16_t>(*newValue & 0xFFFF)});
    return {};
}

// Works on a copy and moves it into memory only after the last line, so a failure on any line
// discards every earlier line too. Blank and comment-only lines give no tokens and are skipped; a
// leading "event" token is stripped before applyEvent.
std::string applyData(Memory& memory, std::string_view text) {
    Memory result = memory;
    int lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        // For the last line without a newline, find gives npos and min clamps it to the text size.
        const size_t end = std::min(text.find('\n'), text.size());
        const auto tokens = tokenize(text.substr(0, end));
        // Dropping end + 1 also removes the newline; the min keeps it within the text when there
        // is none.
        text.remove_prefix(std::min(end + 1, text.size()));
        std::string error;
        if (!tokens)
            error = "unterminated quote";
        else if (!tokens->empty() && tokens->front().text == "event")
            error = applyEvent(result.events, std::vector<Token>(tokens->begin() + 1, tokens->end()));
        else if (!tokens->empty())
            error = applyStatement(result, *tokens);
        if (!error.empty()) return "line " + std::to_string(lineNumber) + ": " + error;
    }
    memory = std::move(result);
    return {};
}

} // namespace kv7sim
