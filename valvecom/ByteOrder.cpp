// Device numbers are big-endian; bytes are assembled explicitly so the host's
// own byte order never matters.
#include "valvecom.h"

#include "Truncate.h"

#include <bit>
#include <cstring>
#include <limits>

// The bit_cast conversions below rely on IEEE 754 layouts, so this stops the build on any other
// float format.
static_assert(std::numeric_limits<float>::is_iec559 && std::numeric_limits<double>::is_iec559);

namespace {

// Bytes fold in from the most significant one, so for bytes 12 34 the value goes 0, then 0x12,
// then 0x1234.
template <typename U> U readBig(const uint8_t* src) {
    U value = 0;
    for (std::size_t i = 0; i < sizeof(U); ++i)
        value = static_cast<U>((value << 8) | src[i]);
    return value;
}

// Fills from the last byte backwards, taking the low 8 bits each time: 0x1234 writes dst[1] =
// 0x34, then dst[0] = 0x12.
template <typename U> void writeBig(U value, uint8_t* dst) {
    for (std::size_t i = sizeof(U); i-- > 0;) {
        dst[i] = static_cast<uint8_t>(value & 0xFF);
        value = static_cast<U>(value >> 8);
    }
}

// Infinity and NaN never leave the library: the device's peers expect the
// largest finite value of the same sign instead.
template <typename F, typename U>
int16_t readFloat(const uint8_t* src, F* dst, U exponentMask, U substitute) {
    U bits = readBig<U>(src);
    int16_t result = 0;
    // Only an all-ones exponent is caught, so zeros and subnormals pass through unchanged.
    if ((bits & exponentMask) == exponentMask) {
        constexpr U signBit = U{1} << (sizeof(U) * 8 - 1);
        // The sign bit is kept and every other bit is replaced, so the result keeps the source's
        // sign whatever the mantissa held.
        bits = (bits & signBit) | substitute;
        result = -1;
    }
    *dst = std::bit_cast<F>(bits);
    return result;
}

} // namespace

extern "C" {

int16_t getSingleIeeeINV(const uint8_t* src, float* dst) {
    return readFloat<float, uint32_t>(src, dst, 0x7F800000u, 0x7F7FFFFDu);
}

int16_t getBytesSingleIeeeINV(const float* src, uint8_t* dst) {
    writeBig(std::bit_cast<uint32_t>(*src), dst);
    return 0;
}

int16_t getDoubleIeeeINV(const uint8_t* src, double* dst) {
    return readFloat<double, uint64_t>(src, dst, 0x7FF0000000000000u, 0x7FEFFFFFFFFFFFE2u);
}

int16_t getBytesDoubleIeeeINV(const double* src, uint8_t* dst) {
    writeBig(std::bit_cast<uint64_t>(*src), dst);
    return 0;
}

int16_t getLongDIeeeINV(const uint8_t* src, double* dst) {
    *dst = static_cast<int32_t>(readBig<uint32_t>(src));
    return 0;
}

int16_t getULongDIeeeINV(const uint8_t* src, double* dst) {
    *dst = readBig<uint32_t>(src);
    return 0;
}

int16_t getBytesULongDIeeeINV(const double* src, uint8_t* dst) {
    uint32_t low;
    // When truncateLow32 rejects the value it leaves low at 0, so four zero bytes are written.
    valvecom::truncateLow32(*src, low);
    writeBig(low, dst);
    return 0;
}

// Both exported names share one body, so the signed variant also writes the low 32 bits of the
// truncation.
int16_t getBytesLongDIeeeINV(const double* src, uint8_t* dst) __attribute__((alias("getBytesULongDIeeeINV")));

int16_t getShortIeeeINV(const uint8_t* src, int16_t* dst) {
    *dst = static_cast<int16_t>(readBig<uint16_t>(src));
    return 0;
}

// The int32_t destination holds the whole 0..65535 range, which the int16_t of getShortIeeeINV
// cannot.
int16_t getUShortIeeeINV(const uint8_t* src, int32_t* dst) {
    *dst = readBig<uint16_t>(src);
    return 0;
}

int16_t getBytesUShortIeeeINV(const uint16_t* src, uint8_t* dst) {
    writeBig(*src, dst);
    return 0;
}

int16_t getBytesShortIeeeINV(const uint16_t* src, uint8_t* dst)
    __attribute__((alias("getBytesUShortIeeeINV")));

} // extern "C"
