/*
 * Builds the bytes a test peer sends to the simulator's port and expects back. Modbus RTU frames
 * get kv7sim's CRC appended. HART frames are laid out by hartFrame, which the short and long
 * request and answer helpers wrap with their delimiter and address. Words travel high byte first
 * through put16 and get16.
 */
#include "LinkPeer.h"

#include "Crc16.h"

namespace peer {

Bytes rtu(Bytes frame) {
    kv7sim::appendCrc(frame);
    return frame;
}

bool crcOk(const Bytes& frame) {
    // Frames under three bytes are refused before the CRC is checked.
    return frame.size() >= 3 && kv7sim::crcMatches(frame);
}

void put16(Bytes& bytes, int value) {
    bytes.push_back(static_cast<uint8_t>(value >> 8 & 0xFF));
    bytes.push_back(static_cast<uint8_t>(value & 0xFF));
}

int get16(const Bytes& bytes, size_t at) {
    return bytes.at(at) << 8 | bytes.at(at + 1);
}

const Bytes kUniqueId{0x26, 0x8D, 0x01, 0x30, 0x39};
const Bytes kIdentity{0xFE, 0x26, 0x8D, 5, 5, 2, 16, 3, 0, 0x01, 0x30, 0x39};

Bytes hartFrame(uint8_t delimiter, const Bytes& address, uint8_t command, const Bytes& data) {
    // Five 0xFF bytes lead the frame, and xorOf starts at index 5, past them.
    Bytes f(5, 0xFF);
    f.push_back(delimiter);
    f.insert(f.end(), address.begin(), address.end());
    f.push_back(command);
    f.push_back(static_cast<uint8_t>(data.size()));
    f.insert(f.end(), data.begin(), data.end());
    f.push_back(xorOf(f, 5));
    return f;
}

Bytes shortRequest(uint8_t poll, uint8_t command, const Bytes& data) {
    // The one-byte polling address has its top bit set, so poll 0 becomes 0x80.
    Bytes f = hartFrame(0x02, {static_cast<uint8_t>(0x80 | poll)}, command, data);
    f.insert(f.end(), {0, 0});
    return f;
}

Bytes longRequest(const Bytes& address, uint8_t command, const Bytes& data) {
    Bytes f = hartFrame(0x82, address, command, data);
    f.insert(f.end(), {0, 0});
    return f;
}

Bytes shortAnswer(uint8_t poll, uint8_t command, uint8_t code, const Bytes& data, uint8_t status) {
    Bytes all{code, status};
    all.insert(all.end(), data.begin(), data.end());
    return hartFrame(0x06, {static_cast<uint8_t>(0x80 | poll)}, command, all);
}

Bytes longAnswer(uint8_t command, uint8_t code, const Bytes& data) {
    Bytes all{code, 0};
    all.insert(all.end(), data.begin(), data.end());
    return hartFrame(0x86, kUniqueId, command, all);
}

std::string fieldsOf(const std::string& line) {
    // A line without a blank comes back whole, because npos + 1 wraps to 0.
    return line.substr(line.find(' ') + 1);
}

} // namespace peer
