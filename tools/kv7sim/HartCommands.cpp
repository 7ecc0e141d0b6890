/*
 * Carries out HART commands on the device and describes HART requests for the log and the fault
 * filters. runHartCommand first checks the request's data length against needed(), then dispatches
 * to identity, message, tag/descriptor/date, single-word, double-word and block handlers. reachOf
 * picks the memory area and its end for each word command. Every error reply returns a response
 * code with empty data. describeHartRequest uses the same needed() table to decide which requests
 * carry an address and value or count.
 */
#include "HartCommands.h"

#include <algorithm>

#include "BigEndian.h"
#include "PackedAscii.h"

namespace kv7sim {

namespace {

constexpr uint8_t kCommandZeroFirstByte = 254; // expansion code of the identity answer
constexpr int kMaxBlock = 22;                  // words that fit a 50-byte answer

void append(Bytes& d, const Bytes& more) {
    d.insert(d.end(), more.begin(), more.end());
}

// The number of request data bytes each command needs.
size_t needed(uint8_t command) {
    // Commands not listed need 0 bytes, so commands 0, 12, 13 and unknown commands always pass the
    // length check. 130 needs an address plus a word, 140 an address plus a 32-bit value, and
    // 151/153/155 an address plus a count byte.
    switch (command) {
    case 17:
        return 24;
    case 18:
        return 21;
    case 130:
        return 4;
    case 131:
    case 133:
    case 141:
    case 143:
        return 2;
    case 140:
        return 6;
    case 151:
    case 153:
    case 155:
        return 3;
    default:
        return 0;
    }
}

// The area and number of words a read or write command reaches.
struct Reach {
    Area area;
    int limit; // first address past the reachable words
};

// Every command not listed maps to parameters, including 130, 131, 140, 141 and 151, as well as
// commands that touch no words at all.
Reach reachOf(uint8_t command) {
    switch (command) {
    case 133:
    case 143:
    case 153:
        return {Area::Live, kLiveWords};
    case 155:
        return {Area::Diag, kDiagWords};
    default:
        return {Area::Par, kParWords};
    }
}

// Only the low 24 bits of the device id go into the answer, as three bytes, high byte first.
HartReply identity(const Device& device) {
    const HartIdentity& h = device.memory().hart;
    const uint32_t id = device.deviceId();
    return {0,
            {kCommandZeroFirstByte, h.manufacturer, h.deviceType, h.preambles, h.revision, h.deviceRevision,
             h.softwareRevision, h.hardwareRevision, h.flags, static_cast<uint8_t>(id >> 16),
             static_cast<uint8_t>(id >> 8), static_cast<uint8_t>(id)}};
}

HartReply tagDescriptorDate(const HartIdentity& h) {
    HartReply reply;
    append(reply.data, packAscii(h.tag));
    append(reply.data, packAscii(h.descriptor));
    reply.data.insert(reply.data.end(), {h.day, h.month, h.year});
    return reply;
}

// The caller has already ensured 21 data bytes: 0-5 the packed tag, 6-17 the packed descriptor,
// 18-20 day, month and year. The date is checked before anything changes, so an invalid date
// leaves the identity untouched. Day 31 is accepted for any month, the year is not checked, and
// only the first 21 bytes are echoed.
HartReply writeTagDescriptorDate(HartIdentity& h, const Bytes& data) {
    const uint8_t day = data[18], month = data[19];
    if (day < 1 || day > 31 || month < 1 || month > 12) return {hart::kInvalidDate, {}};
    h.tag = unpackAscii(data.data(), 6);
    h.descriptor = unpackAscii(data.data() + 6, 12);
    h.day = day;
    h.month = month;
    h.year = data[20];
    return {0, Bytes(data.begin(), data.begin() + 21)};
}

// The start comes from bytes 0-1 and the count from byte 2. The start is checked before the count,
// so a start past the area gives rc 2 even when the count is also too big.
HartReply readBlock(const Device& device, uint8_t command, const Bytes& data) {
    const Reach reach = reachOf(command);
    const int start = get16(data, 0);
    const int count = data[2];
    if (start >= reach.limit) return {hart::kInvalidSelection, {}};
    if (count > kMaxBlock) return {hart::kTooLarge, {}};
    // A block that runs past the end of the area is shortened to it.
    const int n = std::min(count, reach.limit - start);
    HartReply reply;
    put16(reply.data, static_cast<uint32_t>(start));
    reply.data.push_back(static_cast<uint8_t>(n));
    for (int i = 0; i < n; ++i)
        put16(reply.data, device.words().get(reach.area, start + i));
    return reply;
}

} // namespace

HartReply runHartCommand(Device& device, uint8_t command, const Bytes& data) {
    // The length check runs before any command, so a short request changes nothing.
    if (data.size() < needed(command)) return {hart::kTooFewDataBytes, {}};
    HartIdentity& h = device.memory().hart;
    const Reach reach = reachOf(command);
    // The address is read whenever at least two bytes exist, but commands 0, 12, 13, 17 and 18
    // ignore it.
    const int addr = data.size() >= 2 ? get16(data, 0) : 0;
    HartReply reply;
    switch (command) {
    case 0:
        return identity(device);
    case 12:
        return {0, packAscii(h.message)};
    case 13:
        return tagDescriptorDate(h);
    case 17:
        h.message = unpackAscii(data.data(), 24);
        return {0, Bytes(data.begin(), data.begin() + 24)};
    case 18:
        return writeTagDescriptorDate(h, data);
    case 130: // write a parameter word (or an upload word)
        // The range is whatever Words::contains admits for parameters. The answer reads the word
        // back after writeParameter, so it shows what the device now holds rather than the value
        // sent.
        if (!Words::contains(Area::Par, addr)) return {hart::kInvalidSelection, {}};
        device.writeParameter(addr, static_cast<uint16_t>(get16(data, 2)));
        put16(reply.data, static_cast<uint32_t>(addr));
        put16(reply.data, device.words().get(Area::Par, addr));
        return reply;
    case 131:
    case 133:
        // 131 reads parameters and 133 reads live words; any address at or past the area's end
        // gives rc 2.
        if (addr >= reach.limit) return {hart::kInvalidSelection, {}};
        put16(reply.data, static_cast<uint32_t>(addr));
        put16(reply.data, device.words().get(reach.area, addr));
        return reply;
    case 140: { // write a parameter double word, low word at addr
        // Both words must lie inside the parameters. The low word is written first, then the pair
        // is read back with getDouble.
        if (addr + 1 >= kParWords) return {hart::kInvalidSelection, {}};
        const uint32_t value = get32(data, 2);
        device.writeParameter(addr, static_cast<uint16_t>(value & 0xFFFF));
        device.writeParameter(addr + 1, static_cast<uint16_t>(value >> 16));
        put16(reply.data, static_cast<uint32_t>(addr));
        put32(reply.data, device.words().getDouble(Area::Par, addr));
        return reply;
    }
    case 141:
    case 143:
        // The second word, at addr+1, must also lie inside the area.
        if (addr + 1 >= reach.limit) return {hart::kInvalidSelection, {}};
        put16(reply.data, static_cast<uint32_t>(addr));
        put32(reply.data, device.words().getDouble(reach.area, addr));
        return reply;
    case 151:
    case 153:
    case 155:
        return readBlock(device, command, data);
    default:
        // Any command missing from this switch, including ones that needed() sizes, gets rc 64.
        return {hart::kNotImplemented, {}};
    }
}

// Only commands 130 and up whose needed() is at least 2, and whose data is long enough, get an
// address; all others keep the default address and arg. Only 130 is marked WriteWord, so Store
// faults fit no other HART command. 131, 133, 141 and 143 log the address alone.
void describeHartRequest(uint8_t command, const Bytes& data, Request& request) {
    request.function = command;
    if (command < 130 || needed(command) < 2 || data.size() < needed(command)) return;
    request.address = get16(data, 0);
    if (command == 130) {
        request.arg = std::to_string(get16(data, 2));
        request.op = Request::Op::WriteWord;
    } else if (command == 140)
        request.arg = std::to_string(get32(data, 2));
    else if (command == 151 || command == 153 || command == 155)
        request.arg = std::to_string(data[2]);
}

} // namespace kv7sim
