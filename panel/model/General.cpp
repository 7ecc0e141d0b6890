/*
 * Keeps the panel's run state in namespace-level variables, which ResetRunState sets back to their
 * starting values. It also keeps a nesting counter that ComboEventsGuard raises and lowers and
 * ComboEventsOff tests. The rest are number helpers. ValSng narrows ValDbl, and LoWord and HiWord
 * share dwordOf, which reduces a half-even-rounded value modulo 2^32. RoundToInt16 and
 * RoundToInt32 share roundTo, which range-checks the result of RoundHalfEven.
 */
#include "General.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace General {

int16_t ModCom = LinkNotChosen;
std::string PortCom;
int32_t SerialSpeed = 0;
bool HwExt = false;
bool ServiceMode = false;
int16_t PwdLevel = 0;
int16_t SwRcFile = 0;

void ResetRunState() {
    ModCom = LinkNotChosen;
    PortCom.clear();
    SerialSpeed = 0;
    HwExt = false;
    ServiceMode = false;
    PwdLevel = 0;
    SwRcFile = 0;
}

namespace {
// A counter rather than a flag, so that an inner guard ending does not clear the hold of an outer
// one.
int comboGuards = 0;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
} // namespace

bool ComboEventsOff() {
    return comboGuards > 0;
}

ComboEventsGuard::ComboEventsGuard() {
    ++comboGuards;
}

ComboEventsGuard::~ComboEventsGuard() {
    --comboGuards;
}

double ValDbl(std::string_view text) {
    std::string s(text);
    for (char& c : s)
        if (c == ',') c = '.';

    // Find the extent of the leading number ourselves: from_chars alone would
    // also take "inf", "nan" and hexadecimal forms.
    std::size_t i = s.find_first_not_of(' ');
    if (i == std::string::npos) return 0.0;
    bool negative = false;
    // The sign is read here and applied only at the end, so from_chars sees unsigned digits and a
    // leading "+", which from_chars rejects, still parses.
    if (s[i] == '+' || s[i] == '-') negative = s[i++] == '-';
    const std::size_t start = i;
    std::size_t digits = 0;
    long long pointPos = -1; // digits before the point
    long long firstNonZero = -1;
    for (; i < s.size(); ++i) {
        if (isDigit(s[i])) {
            if (firstNonZero < 0 && s[i] != '0') firstNonZero = static_cast<long long>(digits);
            ++digits;
        } else if (s[i] == '.' && pointPos < 0) {
            pointPos = static_cast<long long>(digits);
        } else {
            break;
        }
    }
    if (digits == 0) return 0.0;
    if (pointPos < 0) pointPos = static_cast<long long>(digits);
    long long exponent = 0;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
        std::size_t j = i + 1;
        bool expNegative = false;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) expNegative = s[j++] == '-';
        // An "E" with no digits after it is left out of the number: "12E" and "12E+" both read as
        // 12.
        if (j < s.size() && isDigit(s[j])) {
            for (; j < s.size() && isDigit(s[j]); ++j)
                exponent = std::min(exponent * 10 + (s[j] - '0'), 100000LL); // far past any double
            if (expNegative) exponent = -exponent;
            i = j;
        }
    }

    double value = 0.0;
    const auto result = std::from_chars(s.data() + start, s.data() + i, value);
    if (result.ec == std::errc::result_out_of_range) {
        // The value is about 0.d x 10^magnitude: decide between overflow and underflow.
        const long long magnitude = pointPos - firstNonZero + exponent;
        value = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return negative ? -value : value;
}

float ValSng(std::string_view text) {
    return static_cast<float>(ValDbl(text));
}

int16_t WordToInt(int32_t w) {
    // Goes through uint16_t so that only the low 16 bits count: 65535 gives -1 and 0x18000 gives
    // -32768. The narrowing to int16_t is modular since C++20.
    return static_cast<int16_t>(static_cast<uint16_t>(w));
}

namespace {
uint32_t dwordOf(double x) {
    if (!std::isfinite(x)) return 0;
    constexpr double twoTo32 = 4294967296.0;
    // Example: -1 rounds to -1 and fmod keeps -1; adding 2^32 gives 4294967295, so LoWord and
    // HiWord both give 65535.
    double n = std::fmod(RoundHalfEven(x), twoTo32); // exact
    if (n < 0) n += twoTo32;
    return static_cast<uint32_t>(n);
}
} // namespace

int32_t LoWord(double x) {
    return static_cast<int32_t>(dwordOf(x) & 0xFFFFu);
}

int32_t HiWord(double x) {
    return static_cast<int32_t>(dwordOf(x) >> 16);
}

double MakeDWord(int32_t low, int32_t high) {
    return static_cast<double>(high) * 65536.0 + static_cast<double>(low);
}

double RoundHalfEven(double x) {
    // Only exact halves take this branch: 2.5 gives 2 x round(1.25) = 2, 3.5 gives 2 x round(1.75)
    // = 4, and -2.5 gives -2.
    if (std::fabs(x - std::trunc(x)) == 0.5) return 2.0 * std::round(x / 2.0);
    return std::round(x);
}

namespace {
template <typename Int> std::optional<Int> roundTo(double x) {
    const double r = RoundHalfEven(x);
    // The negated range test makes NaN, which fails every comparison, give nullopt. 32767.5 rounds
    // to 32768 and is empty for int16_t.
    if (!(r >= std::numeric_limits<Int>::min() && r <= std::numeric_limits<Int>::max())) return std::nullopt;
    return static_cast<Int>(r);
}
} // namespace

std::optional<int16_t> RoundToInt16(double x) {
    return roundTo<int16_t>(x);
}

std::optional<int32_t> RoundToInt32(double x) {
    return roundTo<int32_t>(x);
}

} // namespace General
