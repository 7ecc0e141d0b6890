// Shared by the byte-order and the time-stamp conversions.
#pragma once

#include <cstdint>

namespace valvecom {

// The low 32 bits of value truncated toward zero to a signed 64-bit integer.
// A value that does not fit (and NaN, which fails both comparisons) must not
// be cast: it gives false and leaves low 0.
inline bool truncateLow32(double value, uint32_t& low) {
    low = 0;
    if (!(value >= -0x1p63 && value < 0x1p63)) return false;
    low = static_cast<uint32_t>(static_cast<int64_t>(value));
    return true;
}

} // namespace valvecom
