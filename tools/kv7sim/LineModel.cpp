/*
 * Turns line-setting text into a LineSettings, copies the settings that were given onto a
 * LineModel, and writes a model back out as text. parseLineSetting fills one optional field per
 * call and returns an error text or an empty one. applyTo then overwrites only the fields that are
 * set. describeLine formats the result in the same terms the parsers accept.
 */
#include "LineModel.h"

#include <charconv>
#include <cstdio>

namespace kv7sim {

namespace {

// A plain decimal number ("2", "0.25") within [min, max].
std::optional<double> parseDecimal(std::string_view text, double min, double max) {
    double value = 0;
    // std::chars_format::fixed rejects an exponent such as "1e2". Like every from_chars call, it
    // also rejects a leading '+' or whitespace.
    const auto [end, ec] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    // Written as a comparison that NaN fails.
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size() ||
        !(value >= min && value <= max))
        return std::nullopt;
    return value;
}

std::optional<int> parseWhole(std::string_view text, int min, int max) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up, so "5ms" fails because parsing stops at 'm'.
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size() || value < min || value > max)
        return std::nullopt;
    return value;
}

// A bare "whole" means no wait, "whole:20" waits 20 ms, and "packets" needs a period: bare
// "packets" has no colon and fails.
std::optional<HandOn> parseHandOn(std::string_view text) {
    if (text == "paced") return HandOn{HandOn::Kind::Paced, 0};
    if (text == "whole") return HandOn{HandOn::Kind::Whole, 0};
    const size_t colon = text.find(':');
    const std::string_view kind = text.substr(0, colon);
    if (colon == std::string_view::npos || (kind != "packets" && kind != "whole")) return std::nullopt;
    const bool packets = kind == "packets";
    // A packet period has the range 1 to 1000 ms, while a whole-answer wait may be 0.
    const auto ms = parseWhole(text.substr(colon + 1), packets ? 1 : 0, 1000);
    if (!ms) return std::nullopt;
    return HandOn{packets ? HandOn::Kind::Packets : HandOn::Kind::Whole, *ms};
}

// Up to three decimals, without trailing zeros: "2.005", "1.5", "0".
std::string formatDecimal(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    std::string s = text;
    // Trims the zeros that %.3f always writes: "1.500" becomes "1.5" and "0.000" becomes "0.",
    // then the dot goes too, leaving "0".
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
}

std::string formatHandOn(const HandOn& h) {
    switch (h.kind) {
    case HandOn::Kind::Packets:
        return "packets:" + std::to_string(h.ms);
    case HandOn::Kind::Whole:
        return "whole:" + std::to_string(h.ms);
    default:
        return "paced";
    }
}

} // namespace

// Fields left empty keep whatever the line already had.
void LineSettings::applyTo(LineModel& line) const {
    if (handOn) line.handOn = *handOn;
    if (turnaround) line.turnaround = *turnaround;
    if (gap) line.gap = *gap;
}

std::string parseLineSetting(std::string_view key, std::string_view value, LineSettings& settings) {
    if (key == "handon") {
        // A bad value resets the field to empty, so an earlier accepted handon in the same
        // settings is dropped. The same holds for gap, but turnaround keeps its old value on
        // failure.
        settings.handOn = parseHandOn(value);
        if (!settings.handOn)
            return "handon needs paced, packets:MS (MS 1 to 1000) or whole[:MS] (MS 0 to 1000)";
    } else if (key == "turnaround") {
        const auto ms = parseDecimal(value, 0, 1000);
        if (!ms) return "turnaround needs a time in ms from 0 to 1000";
        // duration_cast truncates toward zero, so a fraction finer than a Clock tick is lost.
        settings.turnaround =
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::milli>(*ms));
    } else if (key == "gap") {
        settings.gap = parseDecimal(value, 0, 10);
        if (!settings.gap) return "gap needs a number of characters from 0 to 10";
    } else {
        return "unknown line setting '" + std::string(key) + "' (handon, turnaround or gap)";
    }
    return {};
}

std::string describeLine(const LineModel& line) {
    // Shown as fractional milliseconds so it reads back through parseDecimal.
    const double turnaroundMs = std::chrono::duration<double, std::milli>(line.turnaround).count();
    return "handon=" + formatHandOn(line.handOn) + " turnaround=" + formatDecimal(turnaroundMs) +
           " gap=" + formatDecimal(line.gap);
}

} // namespace kv7sim
