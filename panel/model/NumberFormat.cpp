#include "NumberFormat.h"

#include <charconv>
#include <cmath>

namespace General {

namespace {
// The general number text: at most 15 significant digits, in plain digits
// while the number has no more than 15 before the point and no more than 4
// zeros after it ("100000", "0.0001"), else with an exponent ("1e+15").
std::string general(double value) {
    char buf[64];
    const auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    return std::string(buf, result.ptr);
}

// |value| in fixed notation with every digit of its exact binary value:
// a double m x 2^e has at most max(0, -e) fraction digits.
std::string exactDigits(double magnitude, std::size_t minDecimals) {
    int exp2 = 0;
    std::frexp(magnitude, &exp2);
    const std::size_t exactDecimals = exp2 < 53 ? static_cast<std::size_t>(53 - exp2) : 0;
    const std::size_t precision = std::max(minDecimals + 1, exactDecimals);
    std::string buf(precision + 330, '\0');
    const auto result = std::to_chars(buf.data(), buf.data() + buf.size(), magnitude,
                                      std::chars_format::fixed, static_cast<int>(precision));
    buf.resize(static_cast<std::size_t>(result.ptr - buf.data()));
    return buf;
}
} // namespace

std::string FormatNumber(double value, std::string_view fmt) {
    // A negative zero (0 x a negative raw value) is shown as the zero it is.
    if (!std::isfinite(value) || fmt.empty() || fmt.front() != '0') return general(value == 0 ? 0.0 : value);

    std::size_t intDigits = fmt.find_first_not_of('0');
    if (intDigits == std::string_view::npos) intDigits = fmt.size();
    std::size_t pos = intDigits;
    std::size_t decimals = 0;
    bool point = false;
    if (pos < fmt.size() && fmt[pos] == '.') {
        point = true;
        ++pos;
        while (pos < fmt.size() && fmt[pos] == '0') {
            ++decimals;
            ++pos;
        }
    }
    const std::string_view suffix = fmt.substr(pos);

    // Cut the exact digits after the wanted decimals and round the magnitude
    // up when the first digit cut is 5 or more: half away from zero.
    std::string digits = exactDigits(std::fabs(value), decimals);
    const std::size_t dot = digits.find('.');
    const bool roundUp = digits[dot + 1 + decimals] >= '5';
    std::string kept = digits.substr(0, dot) + digits.substr(dot + 1, decimals);
    if (roundUp) {
        std::size_t i = kept.size();
        while (i > 0 && kept[i - 1] == '9')
            kept[--i] = '0';
        if (i == 0)
            kept.insert(kept.begin(), '1');
        else
            ++kept[i - 1];
    }
    std::string intPart = kept.substr(0, kept.size() - decimals);
    const std::string fracPart = kept.substr(kept.size() - decimals);
    intPart.erase(0, std::min(intPart.find_first_not_of('0'), intPart.size()));
    if (intPart.size() < intDigits) intPart.insert(0, intDigits - intPart.size(), '0');

    const bool zero = kept.find_first_not_of('0') == std::string::npos;
    std::string text = (value < 0 && !zero) ? "-" : "";
    text += intPart;
    if (point) text += "." + fracPart;
    text += suffix;
    return text;
}

std::string FormatScaled(float scale, int64_t raw, std::string_view fmt) {
    return FormatNumber(static_cast<double>(scale) * static_cast<double>(raw), fmt);
}

std::string FormatDuration(int64_t seconds) {
    int64_t hours = seconds / 3600;
    if (seconds % 3600 < 0) --hours;
    const int64_t rest = seconds - 3600 * hours;
    const auto twoDigits = [](int64_t n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    return std::to_string(hours) + "h " + twoDigits(rest / 60) + "m " + twoDigits(rest % 60) + "s";
}

} // namespace General
