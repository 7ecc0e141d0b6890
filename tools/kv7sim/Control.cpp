/*
 * Turns one control line into an answer. The line is split into tokens, and the first token picks
 * a handler. Statement, event and fault parsing are passed to shared helpers, while the device,
 * the fault list and the line model are changed in place. Each private handler returns an empty
 * string on success or an error text, and answer() turns that into the "ok" or "error" reply.
 */
#include "Control.h"

#include "Statements.h"

namespace kv7sim {

namespace {

// An empty error means success, so "" gives "ok" and "bad value" gives "error bad value".
std::string answer(const std::string& error) {
    return error.empty() ? "ok" : "error " + error;
}

} // namespace

std::optional<std::string> Control::run(std::string_view line, TimePoint now) {
    const auto tokens = tokenize(line);
    // When a quote is left open, tokenize gives no token list at all. A line of blanks gives an
    // empty list and no reply.
    if (!tokens) return "error unterminated quote";
    if (tokens->empty()) return std::nullopt;
    const std::string& command = tokens->front().text;
    const std::vector<Token> args(tokens->begin() + 1, tokens->end());
    if (command == "set") return answer(applyStatement(device_.memory(), args));
    if (command == "get") {
        const ReadResult read = readStatement(device_.memory(), args);
        // On success the text is the value that was read. On failure it is the message.
        return read.ok ? "ok " + read.text : "error " + read.text;
    }
    if (command == "warn") return answer(warn(args));
    if (command == "fault") return answer(fault(args));
    if (command == "trend") return answer(trend(args));
    // "line" on its own reports the current timing. With arguments, it changes the timing.
    if (command == "line") return args.empty() ? "ok " + describeLine(line_) : answer(setLine(args));
    if (command == "event") {
        EventLog& log = device_.memory().events;
        // Only the exact form "event count" is answered here. Every other argument list goes to
        // applyEvent.
        if (args.size() == 1 && args[0].text == "count") return "ok " + std::to_string(log.size());
        return answer(applyEvent(log, args));
    }
    if (command == "wave") {
        if (args.size() != 1 || (args[0].text != "on" && args[0].text != "off"))
            return "error expected: wave on|off";
        device_.setWaves(args[0].text == "on", now);
        return "ok";
    }
    if (command == "preset") {
        // Any argument count other than one leaves preset empty, so it gets the same error as an
        // unknown name.
        const auto preset = args.size() == 1 ? presetFromName(args[0].text) : std::nullopt;
        if (!preset) return "error expected: preset dual|single|ext8";
        device_.reset(*preset, now);
        return "ok";
    }
    // "quit" followed by arguments is not matched here and falls through to the unknown-command
    // reply.
    if (command == "quit" && args.empty()) {
        quit_ = true;
        return "ok";
    }
    // The whole raw line is echoed back, including the command word.
    return "error unknown command '" + std::string(line) + "' (see kv7sim --help)";
}

std::string Control::warn(const std::vector<Token>& args) {
    const auto code = args.size() == 2 ? parseInteger(args[1].text) : std::nullopt;
    // The code is checked before the place. For example, "warn ch3 5" passes this check and fails
    // the next one.
    if (!code || *code < 0 || *code > 65535) return "expected: warn general|ch1|ch2 CODE (0 to 65535)";
    const std::string& where = args[0].text;
    if (where != "general" && where != "ch1" && where != "ch2")
        return "expected: warn general|ch1|ch2 CODE (0 to 65535)";
    // "general" maps to -1, "ch1" to 0 and "ch2" to 1, which raiseWarning takes as the general
    // word or a channel's word.
    device_.raiseWarning(where == "general" ? -1 : where == "ch1" ? 0 : 1, static_cast<uint16_t>(*code));
    return {};
}

std::string Control::trend(const std::vector<Token>& args) {
    const auto counter =
        args.size() == 2 && args[0].text == "counter" ? parseInteger(args[1].text) : std::nullopt;
    if (!counter || *counter < 0 || *counter > 65535) return "expected: trend counter N (0 to 65535)";
    // The counter can only be set while a sampler is running.
    if (!device_.trend().running()) return "no live trend is running (a start request begins one)";
    device_.trend().setCounter(static_cast<uint16_t>(*counter));
    return {};
}

std::string Control::setLine(const std::vector<Token>& args) {
    LineSettings settings;
    // Every word is parsed before anything is applied, so one bad word leaves the line timing as
    // it was.
    for (const Token& word : args) {
        const size_t eq = word.text.find('=');
        // The key is the text before the first '=' and the value is everything after it. A quoted
        // word is refused even when it contains '='.
        if (word.quoted || eq == std::string::npos)
            return "expected: line [handon=MODE] [turnaround=MS] [gap=CHARS]";
        const std::string error = parseLineSetting(std::string_view(word.text).substr(0, eq),
                                                   std::string_view(word.text).substr(eq + 1), settings);
        if (!error.empty()) return error;
    }
    // This check comes after parsing, so a malformed setting is reported even when there is no
    // emulated line.
    if (!emulated_) return "the line has no timing to change (start with --baud above 0)";
    settings.applyTo(line_);
    return {};
}

std::string Control::fault(const std::vector<Token>& args) {
    if (args.size() == 1 && args[0].text == "clear") {
        faults_.clear();
        return {};
    }
    const FaultParse parsed = parseFault(args);
    // A fault is added only when parsing produced one. The parse error, empty on success, becomes
    // the reply.
    if (parsed.fault) faults_.add(*parsed.fault);
    return parsed.error;
}

} // namespace kv7sim
