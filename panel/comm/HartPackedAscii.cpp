// HART packed ASCII: six bits a character, four characters in three bytes,
// most significant bit first.
#include "Cp1252.h"
#include "HartEngine.h"

#include <bitset>

namespace {

constexpr int MaxCount = 50;
constexpr int MaxBits = 255; // the bit string of one conversion

uint8_t& At(std::span<uint8_t> buffer, size_t index) {
    if (index >= buffer.size()) throw HartRunTimeError{9};
    return buffer[index];
}

} // namespace

int16_t clsPacket::ConvertPackedASCII(uint8_t Direction, uint8_t Count, std::string& Text, uint8_t Offset,
                                      std::span<uint8_t> Buffer) {
    if (Count > MaxCount) return -1;
    std::bitset<MaxBits> bits;
    if (Direction == 1) {
        if (8 * Count > MaxBits) return -1;
        for (int k = 0; k < Count; ++k)
            for (int bit = 0; bit < 8; ++bit)
                bits[8 * k + bit] = (At(Buffer, Offset + k) >> (7 - bit)) & 1;
        std::string unpacked;
        for (int c = 0; c + 6 <= 8 * Count; c += 6) {
            uint8_t code = 0;
            for (int bit = 0; bit < 6; ++bit)
                code = static_cast<uint8_t>(code << 1 | bits[c + bit]);
            // Codes 0x20-0x3F stand for themselves, 0x00-0x1F for 0x40-0x5F.
            unpacked += static_cast<char>(code & 0x20 ? code : code + 0x40);
        }
        Text = unpacked;
        return static_cast<int16_t>(unpacked.size());
    }

    // The device's character set is ASCII; a character outside the panel's
    // code page packs as the low bits of "?".
    const std::string codes = Cp1252::EncodeReplacing(Text, '?');
    if (codes.size() < Count) return -2;
    if (6 * Count > MaxBits) return -1;
    for (int c = 0; c < Count; ++c)
        for (int bit = 0; bit < 6; ++bit)
            bits[6 * c + bit] = (static_cast<uint8_t>(codes[c]) >> (5 - bit)) & 1;
    const int whole = 6 * Count / 8;
    // The byte after the last complete one is always written: the remaining
    // bits, high-aligned, or 0.
    for (int k = 0; k <= whole; ++k) {
        uint8_t byte = 0;
        for (int bit = 0; bit < 8 && 8 * k + bit < 6 * Count; ++bit)
            byte = static_cast<uint8_t>(byte | bits[8 * k + bit] << (7 - bit));
        At(Buffer, Offset + k) = byte;
    }
    return static_cast<int16_t>(whole);
}
