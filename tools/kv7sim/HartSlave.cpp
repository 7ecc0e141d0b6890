/*
 * Reads a HART master frame one byte at a time and answers it as a field device. receive drives a
 * state machine from preamble hunting through the delimiter, address, command, byte count, data
 * and check byte, keeping a running XOR. Once the check byte arrives, handle turns the frame into
 * an Exchange and the parser resets. deadline and expire drop a half-received frame after gap_ of
 * silence, logging it as garbled. handle filters by address, answers a bad check with rc 0x88,
 * consults Faults, runs the command, builds the answer with answerFrame and spoils it last.
 */
#include "HartSlave.h"

#include <cstdio>

#include "HartCommands.h"

namespace kv7sim {

namespace {

// Master and slave delimiters differ from their long-address forms only in bit 7 (0x80).
constexpr uint8_t kMasterShort = 0x02;
constexpr uint8_t kMasterLong = 0x82;
constexpr uint8_t kSlaveShort = 0x06;
constexpr uint8_t kSlaveLong = 0x86;
constexpr uint8_t kColdStart = 0x20;

} // namespace

// The gap is the longer of five character times and 50 ms. line_ is kept by reference, so a later
// change to its turnaround applies to the answers that follow.
HartSlave::HartSlave(Device& device, Faults& faults, const LineTiming& timing, const LineModel& line)
    : device_(device), faults_(faults), line_(line),
      gap_(std::max<Clock::duration>(timing.characters(5), std::chrono::milliseconds(50))) {}

void HartSlave::reset() {
    state_ = State::Hunt;
    preambles_ = 0;
}

// lastArrival_ is updated on every byte, even while hunting, so the silence timeout always counts
// from the latest byte.
void HartSlave::receive(uint8_t byte, TimePoint arrival, std::vector<Exchange>& done) {
    lastArrival_ = arrival;
    if (state_ != State::Hunt && state_ != State::Check) frame_.check ^= byte;
    switch (state_) {
    case State::Hunt:
        // Bytes before the preambles, and the two zero bytes a master sends
        // after its frame, are passed over here.
        if (byte == 0xFF) {
            ++preambles_;
        } else if (preambles_ >= 2 && (byte == kMasterShort || byte == kMasterLong)) {
            // A fresh Frame discards whatever the previous frame left behind.
            frame_ = Frame{};
            frame_.isLong = byte == kMasterLong;
            frame_.check = byte;
            state_ = State::Address;
        } else {
            preambles_ = 0;
        }
        break;
    case State::Address:
        frame_.address.push_back(byte);
        // A long frame has a 5-byte address and a short frame a 1-byte address.
        if (frame_.address.size() == (frame_.isLong ? 5u : 1u)) state_ = State::Command;
        break;
    case State::Command:
        frame_.command = byte;
        state_ = State::ByteCount;
        break;
    case State::ByteCount:
        frame_.byteCount = byte;
        // A byte count of 0 skips the Data state, so the next byte is taken as the check byte.
        state_ = byte ? State::Data : State::Check;
        break;
    case State::Data:
        frame_.data.push_back(byte);
        if (frame_.data.size() == frame_.byteCount) state_ = State::Check;
        break;
    case State::Check:
        // reset returns to Hunt with zero preambles, so the next frame needs its own preambles.
        done.push_back(handle(byte == frame_.check, arrival));
        reset();
        break;
    }
}

std::optional<TimePoint> HartSlave::deadline() const {
    // An idle parser has no deadline. A partial preamble run or a partial frame does, counted from
    // the last byte.
    if (state_ == State::Hunt && preambles_ == 0) return std::nullopt;
    return lastArrival_ + gap_;
}

void HartSlave::expire(TimePoint now, std::vector<Exchange>& done) {
    const auto due = deadline();
    if (!due || now < *due) return;
    // Silence after preambles alone just resets. Silence mid-frame logs "garbled" with whatever
    // describeFrame can tell so far.
    if (state_ != State::Hunt) done.push_back(Exchange{describeFrame(), lastArrival_, {}, {}, "garbled"});
    reset();
}

Request HartSlave::describeFrame() const {
    Request r;
    char text[16];
    // The log name is "l" plus 10 hex digits of the address exactly as received, master and burst
    // bits included, or "s" plus the low 6 bits of a short address. An incomplete address leaves
    // to as "-", and the command is named only once its byte has arrived.
    if (frame_.isLong && frame_.address.size() == 5)
        std::snprintf(text, sizeof text, "l%02X%02X%02X%02X%02X", frame_.address[0], frame_.address[1],
                      frame_.address[2], frame_.address[3], frame_.address[4]);
    else if (!frame_.isLong && frame_.address.size() == 1)
        std::snprintf(text, sizeof text, "s%d", frame_.address[0] & 0x3F);
    else
        return r;
    r.to = text;
    if (state_ == State::ByteCount || state_ == State::Data || state_ == State::Check) {
        r.function = frame_.command;
        describeHartRequest(frame_.command, frame_.data, r);
    }
    return r;
}

bool HartSlave::addressedToMe() const {
    const Bytes& a = frame_.address;
    // A short frame matches on the low 6 bits against the polling address. A long frame matches
    // the manufacturer's low 6 bits, the device type and the 24-bit device id.
    if (!frame_.isLong) return (a[0] & 0x3F) == device_.pollingAddress();
    // The master bit (7) of the first byte is the master's, bit 6 is the burst bit.
    const HartIdentity& h = device_.memory().hart;
    const uint32_t id = device_.deviceId();
    return (a[0] & 0x3F) == (h.manufacturer & 0x3F) && a[1] == h.deviceType && a[2] == (id >> 16 & 0xFF) &&
           a[3] == (id >> 8 & 0xFF) && a[4] == (id & 0xFF);
}

// The answer is laid out as 5 preambles, the slave delimiter, the address echoed as received, the
// command, a byte count of data plus 2, the code and the status. The status carries the cold-start
// bit when takeColdStart returns true, and the XOR check runs from the delimiter on.
Bytes HartSlave::answerFrame(uint8_t command, uint8_t code, const Bytes& data) {
    Bytes out(kAnswerPreambles, 0xFF);
    out.push_back(frame_.isLong ? kSlaveLong : kSlaveShort);
    out.insert(out.end(), frame_.address.begin(), frame_.address.end());
    out.push_back(command);
    out.push_back(static_cast<uint8_t>(data.size() + 2));
    out.push_back(code);
    out.push_back(device_.takeColdStart() ? kColdStart : 0);
    out.insert(out.end(), data.begin(), data.end());
    uint8_t check = 0;
    for (size_t i = kAnswerPreambles; i < out.size(); ++i)
        check ^= out[i];
    out.push_back(check);
    return out;
}

Exchange HartSlave::handle(bool checkOk, TimePoint end) {
    // The turnaround is copied from the line when the request completes, so a later line change
    // does not affect this answer.
    Exchange ex{describeFrame(), end, line_.turnaround, {}, {}};
    // The address is checked before the check byte. A frame for another device is "ignored" even
    // when garbled, and it uses up no fault.
    if (!addressedToMe()) {
        ex.outcome = "ignored";
        return ex;
    }
    // A bad check byte is answered without consulting or using up any fault.
    if (!checkOk) {
        // The device saw the request garbled and says so, as HART devices do.
        ex.answer = answerFrame(frame_.command, hart::kCheckByteError, {});
        ex.outcome = "badcheck rc " + std::to_string(hart::kCheckByteError);
        return ex;
    }
    const std::optional<Fault> fault = faults_.take(ex.request);
    if (fault && fault->kind == Fault::Kind::Silence) {
        ex.outcome = describe(*fault);
        return ex;
    }
    Bytes data = frame_.data;
    if (fault && fault->kind == Fault::Kind::Store) { // fits command 130 only: the value follows the address
        // Store fits only WriteWord requests, which describeHartRequest marks only for command 130
        // with at least 4 data bytes, so bytes 2 and 3 exist. The value is written high byte
        // first.
        data[2] = static_cast<uint8_t>(fault->value >> 8);
        data[3] = static_cast<uint8_t>(fault->value & 0xFF);
    }
    // Refuse skips the command entirely: the answer carries the fault's value as response code and
    // no data.
    const HartReply reply = fault && fault->kind == Fault::Kind::Refuse
                                ? HartReply{static_cast<uint8_t>(fault->value), {}}
                                : runHartCommand(device_, frame_.command, data);
    // With Function, the answer names the fault's command, and answerFrame computes the check over
    // that renamed byte, so the check still fits.
    const bool renamed = fault && fault->kind == Fault::Kind::Function;
    ex.answer =
        answerFrame(renamed ? static_cast<uint8_t>(fault->value) : frame_.command, reply.code, reply.data);
    ex.outcome = reply.code == 0 ? "ok" : "rc " + std::to_string(reply.code);
    // Once a fault is taken, its description replaces the outcome even when spoil leaves the
    // answer unchanged, as with Store or Function.
    if (fault) {
        spoil(*fault, ex);
        ex.outcome = describe(*fault);
    }
    return ex;
}

} // namespace kv7sim
