/*
 * Turns the command-line words into an Options value or an error message. Words are matched in
 * order, and options that take a value consume the next word. The first bad value or unknown word
 * ends the parse with its message and no options. After the loop, line settings are refused when
 * no emulated line speed was given.
 */
#include "Options.h"

#include "Tokens.h"

namespace kv7sim {

OptionsParse parseOptions(const std::vector<std::string>& args) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--modbus") {
            o.mode = Options::LinkMode::Modbus;
        } else if (a == "--hart") {
            o.mode = Options::LinkMode::Hart;
        } else if (a == "--link" || a == "--control" || a == "--log") {
            // --link, --control and --log share this branch. An empty value is refused, and the
            // chained conditional picks which string member the next word goes into.
            if (!hasValue || args[i + 1].empty()) return {std::nullopt, a + " needs a path"};
            (a == "--link" ? o.link : a == "--control" ? o.control : o.log) = args[++i];
        } else if (a == "--baud") {
            // With no word left, the value is nullopt, which the same range check reports as an
            // error.
            const auto baud = hasValue ? parseInteger(args[++i]) : std::nullopt;
            if (!baud || *baud < 0 || *baud > 4000000)
                return {std::nullopt, "--baud needs a speed from 0 to 4000000"};
            o.baud = static_cast<int>(*baud);
        } else if (a == "--handon" || a == "--turnaround" || a == "--gap") {
            // a.substr(2) passes the setting name without its dashes. With no next word an empty
            // value is passed, and a returned error gets the dashes put back in front.
            const std::string error = parseLineSetting(a.substr(2), hasValue ? args[++i] : "", o.line);
            if (!error.empty()) return {std::nullopt, "--" + error};
        } else if (a == "--preset") {
            const auto preset = hasValue ? presetFromName(args[++i]) : std::nullopt;
            if (!preset) return {std::nullopt, "--preset needs dual, single or ext8"};
            o.preset = *preset;
        } else {
            return {std::nullopt, "unknown option '" + a + "'"};
        }
    }
    // Without line timing there is no wire for them to act on.
    if (o.baud == 0 && !o.line.empty()) {
        // Names the first setting given, checked in the order hand-on, turnaround, gap.
        const char* given = o.line.handOn ? "--handon" : o.line.turnaround ? "--turnaround" : "--gap";
        return {std::nullopt, std::string(given) + " needs an emulated line (--baud above 0)"};
    }
    return {o, {}};
}

} // namespace kv7sim
