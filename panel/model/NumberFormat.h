#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The one number formatter of the panel: every window, report and file that
// shows a value "formatted with Fmt" goes through it.
//
// Pattern: one or more "0" (the fewest integer digits, padded with leading
// zeros), then optionally "." and n "0" (exactly n decimals), then any literal
// suffix, copied as it stands ("0.000s" -> "1.250s"). So "0" -> "12",
// "0.0" -> "12.3", "0.00" -> "12.35", "00" -> "05".
// - Rounding is half away from zero on the exact binary value of the double:
//   2.5 -> "3" and 0.125 -> "0.13", but 0.15 (stored as 0.1499999...) -> "0.1".
// - The decimal mark is always ".", whatever the locale.
// - A result that rounds to zero carries no minus sign: -0.04 -> "0.0", and
//   -0.0 -> "0" with any pattern.
// - An empty pattern, or one that does not begin with "0", gives the general
//   number text: rounded to 15 significant digits, trailing zeros dropped, in
//   plain digits for 0.0001 <= |value| < 1e15 ("100000", "12.5", "0.3" for
//   0.1 + 0.2), with an exponent beyond ("1e+15", "1e-05").
// - NaN and the infinities give "nan", "inf" and "-inf".
namespace General {

std::string FormatNumber(double value, std::string_view fmt);

// A device word shown in its units: the float scale widened to double, times
// the raw value, formatted with fmt. So scale 0.01f with raw 5 is
// 0.0499999988... and shows "0.0" with "0.0".
std::string FormatScaled(float scale, int64_t raw, std::string_view fmt);

// "1h 02m 05s": whole hours (rounded down), minutes and seconds of two digits.
// 64 bits, so that every 32-bit total of seconds the device keeps fits.
std::string FormatDuration(int64_t seconds);

} // namespace General
