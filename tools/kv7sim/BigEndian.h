/*
 * Reads and appends 16- and 32-bit words high byte first. The getters read at a given offset, so
 * the caller must keep at + 1, or at + 3 for get32, inside the buffer.
 */
#pragma once

#include "Exchange.h"

// Words on both links travel high byte first.
namespace kv7sim {

inline int get16(const Bytes& bytes, size_t at) {
    return bytes[at] << 8 | bytes[at + 1];
}

inline uint32_t get32(const Bytes& bytes, size_t at) {
    // Two 16-bit reads are joined, so the bytes 12 34 56 78 give 0x12345678.
    return static_cast<uint32_t>(get16(bytes, at)) << 16 | static_cast<uint32_t>(get16(bytes, at + 2));
}

inline void put16(Bytes& bytes, uint32_t value) {
    bytes.push_back(static_cast<uint8_t>(value >> 8 & 0xFF));
    bytes.push_back(static_cast<uint8_t>(value & 0xFF));
}

inline void put32(Bytes& bytes, uint32_t value) {
    put16(bytes, value >> 16);
    put16(bytes, value & 0xFFFF);
}

} // namespace kv7sim
