/*
 * Computes the CRC bit by bit. appendCrc covers everything already in the frame and adds two
 * bytes. crcMatches recomputes over all but the last two bytes and compares, so a frame built by
 * appendCrc passes.
 */
#include "Crc16.h"

namespace kv7sim {

uint16_t crc16(const uint8_t* data, size_t count) {
    uint16_t crc = 0xFFFF;
    for (size_t i = 0; i < count; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? static_cast<uint16_t>(crc >> 1 ^ 0xA001) : static_cast<uint16_t>(crc >> 1);
    }
    return crc;
}

void appendCrc(Bytes& frame) {
    const uint16_t crc = crc16(frame.data(), frame.size());
    frame.push_back(static_cast<uint8_t>(crc & 0xFF));
    frame.push_back(static_cast<uint8_t>(crc >> 8));
}

bool crcMatches(const Bytes& frame) {
    // A frame must carry at least one byte besides the two check bytes.
    if (frame.size() < 3) return false;
    const uint16_t crc = crc16(frame.data(), frame.size() - 2);
    return frame[frame.size() - 2] == (crc & 0xFF) && frame.back() == (crc >> 8);
}

} // namespace kv7sim
