/*
 * Acts as a Modbus RTU slave: it collects received bytes into frames, answers functions 3, 4 and 6
 * and two trend functions from the Device, and lets Faults alter or suppress each answer. receive
 * ends a frame as soon as its length is known and its CRC matches. Any other frame waits for
 * deadline and expire, which fire after the line's silence. Both paths go through handle, which
 * checks the address, takes a fault, executes, appends the CRC and then spoils the answer.
 */
#include "ModbusSlave.h"

#include <algorithm>

#include "BigEndian.h"
#include "Crc16.h"

namespace kv7sim {

namespace {

// Caps the receive buffer and also sizes the trend poll answers.
constexpr size_t kMaxFrame = 256;
constexpr uint8_t kTrendTwoChannels = 0x41;
constexpr uint8_t kTrendOneChannel = 0x42;
// Values of the trend subfunction byte, frame[2].
constexpr uint8_t kTrendStart = 1;
constexpr uint8_t kTrendPoll = 0;

enum Exception : uint8_t { IllegalFunction = 1, IllegalAddress = 2, IllegalValue = 3 };

// The length of a request with its CRC, when its first bytes tell it; else 0.
size_t expectedLength(const Bytes& b) {
    if (b.size() < 2) return 0;
    switch (b[1]) {
    case 3:
    case 4:
    case 6:
        // Address, function, start, count or value, and the CRC come to 8 bytes.
        return 8;
    case kTrendTwoChannels:
    case kTrendOneChannel:
        if (b.size() < 3) return 0;
        // Start is address, function, 1, period and CRC (6 bytes); poll has no period (5 bytes).
        // Other subfunctions wait for silence.
        return b[2] == kTrendStart ? 6 : b[2] == kTrendPoll ? 5 : 0;
    default:
        return 0;
    }
}

// Copes with short frames, so garbled requests can be logged as far as their bytes go.
Request describeRequest(const Bytes& frame) {
    Request r;
    if (frame.size() >= 1) r.to = std::to_string(frame[0]);
    if (frame.size() >= 2) r.function = frame[1];
    if ((r.function == 3 || r.function == 4 || r.function == 6) && frame.size() >= 6) {
        r.address = get16(frame, 2);
        r.arg = std::to_string(get16(frame, 4));
        if (r.function == 6) r.op = Request::Op::WriteWord;
    } else if ((r.function == kTrendTwoChannels || r.function == kTrendOneChannel) && frame.size() >= 3) {
        r.arg = frame[2] == kTrendStart  ? "start"
                : frame[2] == kTrendPoll ? "poll"
                                         : std::to_string(frame[2]);
        if (frame[2] == kTrendPoll) r.op = Request::Op::TrendPoll;
    }
    return r;
}

// Always answers as kSlave with the function's high bit set; handle appends the CRC.
Bytes exception(uint8_t function, uint8_t code, std::string& outcome) {
    outcome = "exception " + std::to_string(code);
    return {ModbusSlave::kSlave, static_cast<uint8_t>(function | 0x80), code};
}

} // namespace

// The silence is 3.5 characters, but at least 2 ms. At 19200 baud a character takes 11/19200 s,
// about 0.573 ms, which gives about 2.005 ms; at 38400 baud the 2 ms floor applies.
ModbusSlave::ModbusSlave(Device& device, Faults& faults, const LineTiming& timing, const LineModel& line)
    : device_(device), faults_(faults), line_(line),
      silence_(std::max<Clock::duration>(timing.characters(3.5), std::chrono::milliseconds(2))) {}

void ModbusSlave::receive(uint8_t byte, TimePoint arrival, std::vector<Exchange>& done) {
    // Bytes past 256 are dropped, but they still move lastArrival_, so the frame later fails its
    // CRC.
    if (buffer_.size() < kMaxFrame) buffer_.push_back(byte);
    lastArrival_ = arrival;
    // A request of known length ends with its last byte; anything else (a bad
    // CRC, an unknown function) waits for the silence that ends every frame.
    if (const size_t n = expectedLength(buffer_); n != 0 && buffer_.size() == n && crcMatches(buffer_)) {
        done.push_back(handle(buffer_, arrival, line_.turnaround));
        buffer_.clear();
    }
}

std::optional<TimePoint> ModbusSlave::deadline() const {
    if (buffer_.empty()) return std::nullopt;
    return lastArrival_ + silence_;
}

void ModbusSlave::expire(TimePoint now, std::vector<Exchange>& done) {
    if (buffer_.empty() || now < lastArrival_ + silence_) return;
    // The buffer is cleared after the move because a moved-from vector's state is unspecified.
    const Bytes frame = std::move(buffer_);
    buffer_.clear();
    // A frame with a matching CRC that did not end early is still handled here, for example a
    // 7-byte function 3 frame, which readRegisters refuses.
    if (frame.size() >= 4 && crcMatches(frame)) {
        // The device cannot answer before the silence has told it the frame is over.
        done.push_back(handle(frame, lastArrival_, std::max(line_.turnaround, silence_)));
        return;
    }
    // No answer is sent; a frame of 4 or more bytes is logged as "badcheck", a shorter one as
    // "garbled".
    Exchange ex{describeRequest(frame), lastArrival_, {}, {}, frame.size() >= 4 ? "badcheck" : "garbled"};
    done.push_back(std::move(ex));
}

Exchange ModbusSlave::handle(const Bytes& frame, TimePoint end, Clock::duration turnaround) {
    Exchange ex{describeRequest(frame), end, turnaround, {}, {}};
    // Other addresses, including 0, get no answer and consume no fault.
    if (frame[0] != kSlave) {
        ex.outcome = "ignored";
        return ex;
    }
    const std::optional<Fault> fault = faults_.take(ex.request);
    // Silence sends nothing and executes nothing.
    if (fault && fault->kind == Fault::Kind::Silence) {
        ex.outcome = describe(*fault);
        return ex;
    }
    // Refuse answers with the fault's value as the exception code, without executing, so a write
    // is not stored.
    if (fault && fault->kind == Fault::Kind::Refuse)
        ex.answer = exception(frame[1], static_cast<uint8_t>(fault->value), ex.outcome);
    else
        ex.answer = execute(frame, end, fault ? &*fault : nullptr, ex.outcome);
    // The function byte is changed before the CRC, so the CRC still matches the altered byte.
    if (fault && fault->kind == Fault::Kind::Function) ex.answer[1] = static_cast<uint8_t>(fault->value);
    appendCrc(ex.answer);
    if (fault) {
        // Spoiling happens after the CRC, so it can break the check.
        spoil(*fault, ex);
        ex.outcome = describe(*fault);
    }
    return ex;
}

Bytes ModbusSlave::execute(const Bytes& frame, TimePoint end, const Fault* fault, std::string& outcome) {
    const uint8_t function = frame[1];
    outcome = "ok";
    switch (function) {
    case 3:
    case 4:
        return readRegisters(frame, outcome);
    case 6: {
        if (frame.size() != 8) return exception(function, IllegalValue, outcome);
        const int addr = get16(frame, 2);
        if (!Words::contains(Area::Par, addr)) return exception(function, IllegalAddress, outcome);
        const bool altered = fault && fault->kind == Fault::Kind::Store;
        // A Store fault stores its own value, while the echo still carries the value that was
        // requested.
        device_.writeParameter(addr, static_cast<uint16_t>(altered ? fault->value : get16(frame, 4)));
        return Bytes(frame.begin(), frame.begin() + 6); // the echo tells nothing of what was stored
    }
    case kTrendTwoChannels:
    case kTrendOneChannel:
        return trend(frame, end, fault, outcome);
    default:
        return exception(function, IllegalFunction, outcome);
    }
}

Bytes ModbusSlave::readRegisters(const Bytes& frame, std::string& outcome) {
    const uint8_t function = frame[1];
    if (frame.size() != 8) return exception(function, IllegalValue, outcome);
    const int start = get16(frame, 2);
    const int count = get16(frame, 4);
    // Up to 125 registers, so 2×125 data bytes plus 5 fit the 256-byte frame and the byte count
    // fits in uint8_t.
    if (count < 1 || count > 125) return exception(function, IllegalValue, outcome);
    Area area = Area::Live;
    int first = start;
    // Function 3 reads parameters below kDiagBase and diagnostics at or above it; function 4 reads
    // the live area.
    if (function == 3) {
        area = start >= kDiagBase ? Area::Diag : Area::Par;
        first = start >= kDiagBase ? start - kDiagBase : start;
    }
    // The upload area can be written but not read.
    if (!Words::contains(area, first, count) || (area == Area::Par && first >= kUploadBase))
        return exception(function, IllegalAddress, outcome);
    Bytes answer{kSlave, function, static_cast<uint8_t>(2 * count)};
    for (int i = 0; i < count; ++i)
        put16(answer, device_.words().get(area, first + i));
    return answer;
}

Bytes ModbusSlave::trend(const Bytes& frame, TimePoint end, const Fault* fault, std::string& outcome) {
    const uint8_t function = frame[1];
    const bool twoChannels = function == kTrendTwoChannels;
    // A period of 0 falls through to the IllegalValue exception.
    if (frame.size() == 6 && frame[2] == kTrendStart && frame[3] != 0) {
        // The start request carries the sample period in half milliseconds.
        device_.trend().start(frame[3] / 2.0, end);
        // A period byte of 5 gives 2.5 ms and the outcome "ok period=2.5".
        outcome = "ok period=" + std::to_string(frame[3] / 2) + (frame[3] % 2 ? ".5" : "");
        return {kSlave, function, 0};
    }
    if (frame.size() == 5 && frame[2] == kTrendPoll) {
        // As many records as fit one RTU frame of 256 bytes.
        const size_t recordSize = twoChannels ? 36 : 20;
        const bool empty = fault && fault->kind == Fault::Kind::Empty;
        // Two channels allow (256−5)/36 = 6 records; one channel allows 251/20 = 12.
        const auto samples = device_.trend().take(empty ? 0 : (kMaxFrame - 5) / recordSize);
        const int extra = fault && fault->kind == Fault::Kind::Overcount ? fault->value : 0;
        // Overcount inflates only the count byte, capped at 255; the records that follow are only
        // the real samples.
        Bytes answer{kSlave, function, static_cast<uint8_t>(std::min<size_t>(samples.size() + extra, 255))};
        for (const auto& s : samples) {
            const Bytes record = encodeTrendRecord(s, twoChannels);
            answer.insert(answer.end(), record.begin(), record.end());
        }
        outcome = "ok records=" + std::to_string(samples.size());
        return answer;
    }
    // Any other subfunction or length is refused as IllegalValue.
    return exception(function, IllegalValue, outcome);
}

} // namespace kv7sim
