/*
 * Converts between text and HART packed ASCII. Each character keeps its low six bits, and four
 * such codes fill 24 bits, written high byte first.
 */
#include "PackedAscii.h"

namespace kv7sim {

bool isPackable(char c) {
    return c >= 0x20 && c <= 0x5F;
}

Bytes packAscii(std::string_view text) {
    Bytes out;
    // A trailing group of fewer than four characters is dropped.
    for (size_t i = 0; i + 4 <= text.size(); i += 4) {
        uint32_t bits = 0;
        for (size_t k = 0; k < 4; ++k)
            bits = bits << 6 | (static_cast<uint8_t>(text[i + k]) & 0x3F);
        out.push_back(static_cast<uint8_t>(bits >> 16));
        out.push_back(static_cast<uint8_t>(bits >> 8));
        out.push_back(static_cast<uint8_t>(bits));
    }
    return out;
}

std::string unpackAscii(const uint8_t* bytes, size_t count) {
    std::string text;
    // Trailing bytes short of a full three are ignored.
    for (size_t i = 0; i + 3 <= count; i += 3) {
        const uint32_t bits = static_cast<uint32_t>(bytes[i]) << 16 | bytes[i + 1] << 8 | bytes[i + 2];
        for (int shift = 18; shift >= 0; shift -= 6) {
            const auto code = static_cast<char>(bits >> shift & 0x3F);
            // Codes with bit 5 clear map back to 0x40-0x5F, so every packable character
            // round-trips. For example, 'A' (0x41) packs to 0x01 and unpacks to 0x41.
            text.push_back((code & 0x20) ? code : static_cast<char>(code + 0x40));
        }
    }
    return text;
}

} // namespace kv7sim
