#include "ModbusSrv.h"

#include <QSerialPort>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <thread>
#include <utility>

#include <sys/ioctl.h>

namespace ModbusRtu {

namespace {

// The CRC's eight shifts of one byte, worked out once for every byte value:
// a reply's check then costs a look-up a byte.
constexpr std::array<uint16_t, 256> CrcTable = [] {
    std::array<uint16_t, 256> table{};
    for (std::size_t value = 0; value < table.size(); ++value) {
        auto crc = static_cast<uint16_t>(value);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? static_cast<uint16_t>(crc >> 1 ^ 0xA001) : static_cast<uint16_t>(crc >> 1);
        table[value] = crc;
    }
    return table;
}();

} // namespace

uint16_t Crc16(std::span<const uint8_t> bytes) {
    uint16_t crc = 0xFFFF;
    for (const uint8_t b : bytes)
        crc = static_cast<uint16_t>(crc >> 8 ^ CrcTable[(crc ^ b) & 0xFF]);
    return crc;
}

bool CrcMatches(std::span<const uint8_t> frame) {
    if (frame.size() < 3) return false;
    const uint16_t crc = Crc16(frame.first(frame.size() - 2));
    return frame[frame.size() - 2] == (crc & 0xFF) && frame.back() == (crc >> 8);
}

namespace {

// Length of the replies of a function that has none of its own: the line's
// silence ends them.
constexpr std::size_t NoOwnLength = SIZE_MAX;

// The length of a reply with its CRC as its first bytes give it: 0 while they
// do not tell yet, NoOwnLength for an unknown function. A byte or record count
// may give more than any frame can carry.
std::size_t DeclaredLength(std::span<const uint8_t> frame) {
    if (frame.size() < 2) return 0;
    const uint8_t function = frame[1];
    // Slave address, function, then what the function carries, then the CRC.
    std::size_t length = NoOwnLength;
    if (function & 0x80) {
        length = 5; // exception code
    } else {
        switch (function) {
        case 1:
        case 2:
        case 3:
        case 4: // byte count, data
            if (frame.size() < 3) return 0;
            length = 5 + frame[2];
            break;
        case 5:
        case 6:
        case 15:
        case 16: // address and value or quantity
            length = 8;
            break;
        case 0x41:
        case 0x42: // live trend: record count, records of 36 (two channels) or 20 bytes
            if (frame.size() < 3) return 0;
            length = 5 + std::size_t{frame[2]} * (function == 0x41 ? 36 : 20);
            break;
        default:
            break;
        }
    }
    return length;
}

} // namespace

std::size_t ExpectedReplyLength(std::span<const uint8_t> frame) {
    return std::min(DeclaredLength(frame), MaxFrame);
}

} // namespace ModbusRtu

namespace {

using Clock = ModbusSrv::Clock;
using Bytes = std::vector<uint8_t>;

// The shortest reply: slave address, function, one byte, CRC (an exception).
constexpr std::size_t MinReply = 5;

// How long an adapter may hold received bytes back before it hands them on:
// a USB serial chip's latency timer (16 ms by default) ends its packets, and
// a frame-packing adapter hands a frame on whole once it is over.
constexpr auto HandOnRoom = std::chrono::milliseconds(20);

// Whether the bytes could be the start of the reply to the request.
bool StartsReply(std::span<const uint8_t> request, std::span<const uint8_t> bytes) {
    return bytes.size() >= 2 && bytes[0] == request[0] &&
           (bytes[1] == request[1] || bytes[1] == (request[1] | 0x80));
}

// Where junk, or a frame that cannot be the reply, ends in the bytes in hand:
// at the pause after it where a reply begins behind the pause, else where a
// reply begins, else at the pause all the same; 0 while nothing tells yet.
// A pause that a reply does not follow may be no pause of the line: an
// adapter's packet ends where it will, even between the first two bytes of
// the reply, and the junk must not take that first byte with it.
bool ReplyBehindPause(std::span<const uint8_t> request, std::span<const uint8_t> frame, std::size_t pauseAt) {
    return pauseAt != 0 && StartsReply(request, frame.subspan(pauseAt));
}

std::size_t JunkEnd(std::span<const uint8_t> request, std::span<const uint8_t> frame, std::size_t pauseAt) {
    if (ReplyBehindPause(request, frame, pauseAt)) return pauseAt;
    for (std::size_t i = 1; i + 1 < frame.size(); ++i)
        if (StartsReply(request, frame.subspan(i))) return i;
    return pauseAt != 0 && frame.size() >= pauseAt + 2 ? pauseAt : 0;
}

int msUntil(Clock::time_point when) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(when - Clock::now()).count();
    return static_cast<int>(std::max<long long>(left, 0));
}

std::string exceptionName(uint8_t code) {
    switch (code) {
    case 1:
        return "illegal function";
    case 2:
        return "illegal data address";
    case 3:
        return "illegal data value";
    case 4:
        return "slave device failure";
    case 5:
        return "acknowledge";
    case 6:
        return "slave device busy";
    case 8:
        return "memory parity error";
    case 10:
        return "gateway path unavailable";
    case 11:
        return "gateway target device failed to respond";
    default:
        return "unknown exception";
    }
}

void put16(Bytes& b, int32_t value) {
    b.push_back(static_cast<uint8_t>(value >> 8 & 0xFF));
    b.push_back(static_cast<uint8_t>(value & 0xFF));
}

} // namespace

namespace ModbusRtu {

std::optional<ModbusSrv::Error> CheckReply(std::span<const uint8_t> request, std::span<const uint8_t> frame) {
    using Error = ModbusSrv::Error;
    // Shorter than its own count says, which a count past MaxFrame always is.
    const std::size_t declared = DeclaredLength(frame);
    if (frame.size() < 4 || declared == 0 || (declared != NoOwnLength && frame.size() < declared))
        return Error(ModbusSrv::ErrIncomplete,
                     "Incomplete answer (" + std::to_string(frame.size()) + " bytes)");
    if (!CrcMatches(frame)) return Error(ModbusSrv::ErrCrc, "Answer with a wrong CRC");
    if (frame[0] != request[0])
        return Error(ModbusSrv::ErrSlave, "Answer from slave " + std::to_string(frame[0]) + " instead of " +
                                              std::to_string(request[0]));
    if (frame[1] == (request[1] | 0x80)) {
        const uint8_t code = frame[2];
        return Error(ModbusSrv::ErrException + code,
                     "Exception " + std::to_string(code) + ": " + exceptionName(code));
    }
    if (frame[1] != request[1])
        return Error(ModbusSrv::ErrFunction, "Answer to function " + std::to_string(frame[1]) +
                                                 " instead of " + std::to_string(request[1]));
    return std::nullopt;
}

} // namespace ModbusRtu

ModbusSrv::ModbusSrv() = default;
ModbusSrv::~ModbusSrv() = default;

template <class Operation> int32_t ModbusSrv::run(Operation&& operation) {
    try {
        operation();
        lastError_ = 0;
        lastErrorText_.clear();
        return 0;
    } catch (const Error& e) {
        lastError_ = e.Number;
        lastErrorText_ = e.what();
        // No reply, or not a sound one for the request: the device's own may still come.
        if (e.Number >= ErrTimeOut && e.Number <= ErrEcho) owed_ = true;
        if (RaiseError) throw;
        return e.Number;
    }
}

bool ModbusSrv::OpenConnection(const std::string& portName) {
    ComPort = portName;
    return true;
}

bool ModbusSrv::Connect() {
    port_.reset();
    if (run([this] { checkSettings(); }) != 0) return false;
    try {
        ensureOpen();
    } catch (const Error& e) {
        // A port that does not open is the caller's answer, not a raised failure.
        lastError_ = e.Number;
        lastErrorText_ = e.what();
        return false;
    }
    return true;
}

int32_t ModbusSrv::TxRxMessage(std::span<const uint8_t> request, std::vector<uint8_t>& reply) {
    reply.clear();
    return run([&] { reply = exchange(request); });
}

int32_t ModbusSrv::PresetSingleRegister(uint8_t slave, int32_t address, int16_t value) {
    return run([&] {
        checkRegisters(address, 1);
        Bytes request{slave, 6};
        put16(request, address);
        put16(request, value);
        if (exchange(request) != request)
            throw Error(ErrEcho,
                        "Write of register " + std::to_string(address) + " not confirmed by the slave");
    });
}

int32_t ModbusSrv::ReadOutPutRegisters(uint8_t slave, int32_t start, int16_t count,
                                       std::vector<uint16_t>& values) {
    values.clear();
    return run([&] {
        checkRegisters(start, count);
        Bytes request{slave, 3};
        put16(request, start);
        put16(request, count);
        const Bytes reply = exchange(request);
        if (reply.size() != 3 + 2 * std::size_t(count) || reply[2] != 2 * count)
            throw Error(ErrByteCount, "Answer with " + std::to_string(reply[2]) + " data bytes for " +
                                          std::to_string(count) + " registers");
        for (int i = 0; i < count; ++i)
            values.push_back(static_cast<uint16_t>(reply[3 + 2 * i] << 8 | reply[4 + 2 * i]));
    });
}

void ModbusSrv::checkRegisters(int32_t start, int32_t count) const {
    if (start < 0 || start > 0xFFFF || count < 1 || count > 125 || start + count - 1 > 0xFFFF)
        throw Error(ErrRequest, "Registers " + std::to_string(start) + " (" + std::to_string(count) +
                                    ") outside what a request can carry");
}

void ModbusSrv::checkSettings() const {
    std::string refused;
    if (BaudRate <= 0)
        refused = "speed " + std::to_string(BaudRate);
    else if (ByteSize != 7 && ByteSize != 8)
        refused = "data bits " + std::to_string(ByteSize);
    else if (parity < 0 || parity > 2)
        refused = "parity " + std::to_string(parity);
    else if (StopBits != 0 && StopBits != 2)
        refused = "stop bits " + std::to_string(StopBits);
    else if (FlowControl < 0 || FlowControl > 2)
        refused = "flow control " + std::to_string(FlowControl);
    else if (TransmissionMode != 0)
        refused = "transmission mode " + std::to_string(TransmissionMode);
    else if (TimeOut <= 0)
        refused = "time-out " + std::to_string(TimeOut);
    else if (SilentInterval < 0)
        refused = "silent interval " + std::to_string(SilentInterval);
    if (!refused.empty()) throw Error(ErrSetting, "Serial line setting refused: " + refused);
}

void ModbusSrv::ensureOpen() {
    if (port_ && port_->isOpen()) return;
    checkSettings();
    if (ComPort.empty()) throw Error(ErrPortOpen, "No serial port chosen");
    auto port = std::make_unique<QSerialPort>();
    port->setPortName(QString::fromStdString(ComPort));
    port->setBaudRate(BaudRate);
    port->setDataBits(ByteSize == 7 ? QSerialPort::Data7 : QSerialPort::Data8);
    port->setParity(parity == 0   ? QSerialPort::NoParity
                    : parity == 1 ? QSerialPort::OddParity
                                  : QSerialPort::EvenParity);
    port->setStopBits(StopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop);
    port->setFlowControl(FlowControl == 1   ? QSerialPort::HardwareControl
                         : FlowControl == 2 ? QSerialPort::SoftwareControl
                                            : QSerialPort::NoFlowControl);
    // No frame is longer: the port then reads into a small buffer that it
    // keeps, not into a fresh 32 KiB block for every few bytes of a reply.
    port->setReadBufferSize(qint64(ModbusRtu::MaxFrame));
    if (!port->open(QIODevice::ReadWrite))
        throw Error(ErrPortOpen,
                    "Cannot open serial port " + ComPort + ": " + port->errorString().toStdString());
    port_ = std::move(port);
    pacedLine_ = false;
    trailed_ = false;
    owed_ = false;
}

double ModbusSrv::characterMs() const {
    const int bits = 1 + ByteSize + (parity != 0 ? 1 : 0) + (StopBits == 2 ? 2 : 1);
    return bits * 1000.0 / BaudRate;
}

void ModbusSrv::portFailed(const std::string& what) {
    const std::string text =
        "Serial port " + ComPort + " failed (" + what + "): " + port_->errorString().toStdString();
    // Closed, so that the next request opens it again (an adapter plugged back in).
    port_.reset();
    throw Error(ErrPort, text);
}

void ModbusSrv::clearPortError() {
    // Clearing sets the error text anew (a translated string) and signals the
    // change; a port without an error needs neither, and the reply loop asks
    // once for every piece of a reply.
    if (port_->error() != QSerialPort::NoError) port_->clearError();
}

bool ModbusSrv::inputWaiting() const {
    int kernel = 0;
    return port_->bytesAvailable() > 0 ||
           (::ioctl(int(port_->handle()), FIONREAD, &kernel) == 0 && kernel > 0);
}

void ModbusSrv::discardUntilQuiet(int quietMs) {
    if (!port_) return;
    // Bounded: the longest reply that can still begin and be sent.
    const auto end = replyDue(Clock::now(), ModbusRtu::MaxFrame) + std::chrono::milliseconds(SilentInterval);
    port_->readAll();
    while (Clock::now() < end) {
        clearPortError();
        if (!port_->waitForReadyRead(std::max(1, std::min(quietMs, msUntil(end))))) break;
        port_->readAll();
    }
    port_->clear(QSerialPort::Input);
    port_->readAll();
}

Bytes ModbusSrv::exchange(std::span<const uint8_t> request) {
    if (request.size() < 2 || request.size() > ModbusRtu::MaxFrame - 2)
        throw Error(ErrRequest, "A request of " + std::to_string(request.size()) + " bytes cannot be framed");
    ensureOpen();
    // Bytes still coming in belong to an earlier exchange (a reply sent
    // twice, junk after it, a reply too late): the request waits until the
    // line is quiet. A quiet line costs one look at the port.
    if (std::exchange(trailed_, false) || inputWaiting()) discardUntilQuiet(silenceMs());

    Bytes frame(request.begin(), request.end());
    const uint16_t crc = ModbusRtu::Crc16(frame);
    frame.push_back(static_cast<uint8_t>(crc & 0xFF));
    frame.push_back(static_cast<uint8_t>(crc >> 8));
    // The request cannot have left the line sooner than its wire time after
    // the write began, and may still be leaving the adapter when the write
    // returns: what came sooner than the one is not its reply, the reply has
    // its time from the other.
    const auto wire = wireTime(double(frame.size()));
    const auto left = Clock::now() + wire;
    clearPortError();
    if (port_->write(reinterpret_cast<const char*>(frame.data()), qint64(frame.size())) !=
            qint64(frame.size()) ||
        !port_->waitForBytesWritten(static_cast<int>(frame.size() * characterMs()) + 1000))
        portFailed("write");

    Bytes reply;
    try {
        reply = receiveReply(request, left, Clock::now() + wire);
        if (auto fault = ModbusRtu::CheckReply(request, reply)) throw *fault;
    } catch (const Error& e) {
        // Whatever the slave still sends belongs to this request, not to the next one.
        if (e.Number != ErrPort) discardUntilQuiet(SilentInterval);
        throw;
    }
    reply.resize(reply.size() - 2);
    return reply;
}

namespace {

// What the reads of one frame show of its timing: the latest it can have
// begun (no byte arrives sooner than its wire time after the frame's start),
// whether the line handed the bytes on at its own pace, and the pauses
// inside it. A pseudo-terminal without a wire passes a whole frame on at
// once, and so does an adapter's packet: such a frame tells nothing of when
// it began.
//
// A device's UART may run up to 3 % fast (its baud divisor's error), so its
// bytes can come that much sooner than the wire time says: the latest start
// is told from that fastest pace, so that a long reply sent in time is never
// taken for one that began too early.
class FrameReads {
public:
    FrameReads(Clock::duration character, Clock::duration pause)
        : character_(character), fastest_(character * 97 / 100), pause_(pause) {}

    void start(Clock::time_point at, std::size_t count) {
        first_ = at;
        firstCount_ = count_ = runCount_ = count;
        begun_ = runBegun_ = at - wire(count);
        latestStart_ = at - fastest(count);
        paced_ = false;
    }
    // One more read of `count` bytes; true when a pause came before them.
    // The pause counts from the end of the bytes before, as their start and
    // pace tell it, so a late read does not lengthen it.
    bool add(Clock::time_point at, std::size_t count) {
        const bool paused = at - wire(count) - (runBegun_ + wire(runCount_)) >= pause_;
        if (paused) {
            runBegun_ = at - wire(count);
            runCount_ = 0;
        }
        count_ += count;
        runCount_ += count;
        begun_ = std::min(begun_, at - wire(count_));
        latestStart_ = std::min(latestStart_, at - fastest(count_));
        runBegun_ = std::min(runBegun_, at - wire(runCount_));
        // The bytes after the first read came no faster than the line carries
        // them; the first read's last byte may have waited a character.
        const std::size_t later = count_ - firstCount_;
        if (later >= 2 && wire(later - 1) <= at - first_) paced_ = true;
        return paused;
    }

    // When the frame began as the line's pace tells it.
    Clock::time_point begun() const { return begun_; }
    // The latest it can have begun even from a fast device.
    Clock::time_point latestStart() const { return latestStart_; }
    // The end of the bytes since the last pause.
    Clock::time_point end() const { return runBegun_ + wire(runCount_); }
    bool paced() const { return paced_; }

private:
    Clock::duration wire(std::size_t characters) const {
        return character_ * static_cast<Clock::rep>(characters);
    }
    Clock::duration fastest(std::size_t characters) const {
        return fastest_ * static_cast<Clock::rep>(characters);
    }

    Clock::duration character_, fastest_, pause_;
    Clock::time_point first_{}, begun_{}, latestStart_{}, runBegun_{};
    std::size_t firstCount_ = 0, count_ = 0, runCount_ = 0;
    bool paced_ = false;
};

} // namespace

Bytes ModbusSrv::receiveReply(std::span<const uint8_t> request, Clock::time_point left,
                              Clock::time_point gone) {
    // The reply has TimeOut to begin once the request is gone, and then its
    // own wire time and an adapter's hand-on to arrive: an adapter that hands
    // frames on whole shows a reply's first byte only once the line has
    // fallen silent behind it (behind a second copy, or junk, too), so a line
    // that stays quiet is given the longest frame. A reply still coming is
    // not cut short while its bytes keep arriving: a device may leave up to
    // 1.5 characters between them, and an adapter hands them on in packets.
    // Only a reply whose length its function code does not tell ends with
    // the silence.
    //
    // A frame that began before the request had left (or within 1.5
    // characters after, sooner than a slave answers, which leaves room for an
    // adapter's delay) is an earlier exchange's: a late reply, a second copy,
    // junk. It is passed over up to its end, its length when it is a whole
    // frame, else the pause after it, and the reply is awaited behind it.
    // When a frame began shows only on a line that hands its bytes on at the
    // line's pace. Until a reply has shown that pace, a sound frame handed on
    // at once (as a pseudo-terminal without a wire hands on every frame) is
    // taken as what it says, unless the start of another reply is in hand
    // behind it. One whose CRC fails may be junk with the reply's first
    // bytes behind it, read together: it is judged once the line has had its
    // time to bring them.
    const auto earliest = left + wireTime(1.5);
    auto from = gone; // the reply may begin from here on
    auto lastArrival = gone;
    std::size_t passedOver = 0;
    Bytes frame;
    frame.reserve(ModbusRtu::MaxFrame);
    // Frames are 3.5 characters apart; half a character allows for timing.
    FrameReads reads(wireTime(1), wireTime(3));
    std::size_t pauseAt = 0; // the first pause inside the frame in hand came before this byte
    std::size_t wanted = 0;  // 0 while the first bytes do not tell
    bool asItSays = false;   // a frame that began too early, taken as the reply all the same
    const bool owed = std::exchange(owed_, false);
    const auto early = [&] { return !frame.empty() && reads.latestStart() < earliest; };
    const auto passOver = [&](std::size_t count, Clock::time_point now) {
        passedOver += count;
        from = std::max(from, reads.begun() + wireTime(double(count)));
        frame.erase(frame.begin(), frame.begin() + std::ptrdiff_t(count));
        if (!frame.empty()) reads.start(now, frame.size());
        pauseAt = 0;
    };
    while (!asItSays && (early() || frame.size() < (wanted ? wanted : ModbusRtu::MaxFrame))) {
        if (port_->bytesAvailable() == 0) {
            const std::size_t length = frame.empty() ? ModbusRtu::MaxFrame : std::max(wanted, MinReply);
            auto deadline = replyDue(early() ? std::max(from, reads.end()) : from, length);
            if (!frame.empty() && !early()) deadline = std::max(deadline, lastArrival + pauseRoom());
            // A frame that may have begun too early is read as it comes, so
            // that the pause after it shows.
            if (!early() && !frame.empty() && wanted != ModbusRtu::MaxFrame)
                awaitWireTime(frame.size(), wanted, reads.begun(), deadline);
            const int wait = !early() && wanted == ModbusRtu::MaxFrame ? silenceMs() : msUntil(deadline);
            clearPortError();
            // A wait of 0 still takes what the port holds: a master held up
            // past the deadline must not refuse a reply that came in time.
            if (!port_->waitForReadyRead(wait)) {
                if (port_->error() != QSerialPort::NoError && port_->error() != QSerialPort::TimeoutError)
                    portFailed("read");
                break;
            }
        }
        const std::size_t had = frame.size();
        const std::size_t got = readInto(frame);
        const auto now = lastArrival = Clock::now();
        if (had == 0) {
            reads.start(now, got);
            pauseAt = 0;
        } else if (reads.add(now, got) && pauseAt == 0) {
            pauseAt = had;
        }
        while (!frame.empty()) {
            const std::size_t own = ModbusRtu::ExpectedReplyLength(frame);
            const bool whole = own != 0 && frame.size() >= own;
            if (early()) {
                if (whole && !pacedLine_ && !reads.paced() &&
                    !StartsReply(request, std::span(frame).subspan(own)) &&
                    ModbusRtu::CrcMatches(std::span(frame).first(own))) {
                    asItSays = true;
                    break;
                }
                // A whole frame of its own (an earlier reply) ends at its length.
                if (whole && ModbusRtu::CrcMatches(std::span(frame).first(own))) {
                    passOver(own, now);
                    continue;
                }
                // Its length is still to come, unless a pause ended it (a frame
                // broken off) and a reply begins behind that pause.
                if (!whole && own != 0 && own != ModbusRtu::MaxFrame &&
                    !ReplyBehindPause(request, frame, pauseAt))
                    break;
            } else if (StartsReply(request, frame) || frame.size() < 2) {
                break;
            }
            if (const std::size_t end = JunkEnd(request, frame, pauseAt); end != 0) {
                passOver(end, now);
                continue;
            }
            if (early() && frame.size() >= ModbusRtu::MaxFrame) throw noAnswer(passedOver + frame.size());
            break;
        }
        wanted = ModbusRtu::ExpectedReplyLength(frame);
    }
    if (early() && !asItSays) {
        // Never ended: what the line's pace showed too early is not the reply;
        // a frame handed on at once is judged for what it is.
        if (pacedLine_ || reads.paced()) throw noAnswer(passedOver + frame.size());
    } else if (frame.empty()) {
        throw noAnswer(passedOver);
    } else if (!asItSays && reads.paced()) {
        pacedLine_ = true;
    }
    if (owed && wanted != 0 && frame.size() >= wanted) return lastReply(request, std::move(frame), wanted);
    // Bytes after a complete reply are not part of it; more may follow them,
    // which the next request waits out.
    if (wanted != 0 && frame.size() > wanted) {
        frame.resize(wanted);
        trailed_ = true;
    }
    return frame;
}

Bytes ModbusSrv::lastReply(std::span<const uint8_t> request, Bytes frame, std::size_t length) {
    // The failed exchange before this one may have had its reply come late,
    // just before this one's and so soon after this request that nothing
    // tells them apart but their order: a device answers in turn. The reply
    // is the last whole frame for this request before the line falls quiet.
    Bytes reply(frame.begin(), frame.begin() + std::ptrdiff_t(length));
    Bytes after(frame.begin() + std::ptrdiff_t(length), frame.end());
    auto quietUntil = replyDue(Clock::now(), ModbusRtu::MaxFrame);
    for (;;) {
        bool found = false;
        for (std::size_t i = 0; !found && i < after.size(); ++i) {
            const auto rest = std::span(after).subspan(i);
            const std::size_t own = ModbusRtu::ExpectedReplyLength(rest);
            if (StartsReply(request, rest) && own != 0 && rest.size() >= own &&
                ModbusRtu::CrcMatches(rest.first(own))) {
                reply.assign(rest.begin(), rest.begin() + std::ptrdiff_t(own));
                after.erase(after.begin(), after.begin() + std::ptrdiff_t(i + own));
                quietUntil = replyDue(Clock::now(), ModbusRtu::MaxFrame);
                found = true;
            }
        }
        if (found) continue;
        if (after.size() >= ModbusRtu::MaxFrame) after.clear(); // junk that never ends is not kept
        clearPortError();
        if (!port_->waitForReadyRead(msUntil(quietUntil))) break;
        readInto(after);
    }
    trailed_ = !after.empty();
    return reply;
}

ModbusSrv::Error ModbusSrv::noAnswer(std::size_t passedOver) const {
    std::string text = "No answer within " + std::to_string(TimeOut) + " ms";
    if (passedOver > 0)
        text +=
            " (" + std::to_string(passedOver) + " bytes passed over that began before the request had left)";
    return Error(ErrTimeOut, text);
}

std::size_t ModbusSrv::readInto(Bytes& frame) {
    // Straight into the frame, which has room for the longest one.
    const std::size_t had = frame.size();
    frame.resize(ModbusRtu::MaxFrame);
    const qint64 got =
        port_->read(reinterpret_cast<char*>(frame.data() + had), qint64(ModbusRtu::MaxFrame - had));
    frame.resize(had + static_cast<std::size_t>(std::max<qint64>(got, 0)));
    return frame.size() - had;
}

Clock::time_point ModbusSrv::replyDue(Clock::time_point from, std::size_t length) const {
    // A device may leave up to 1.5 characters between the bytes of a frame,
    // and an adapter that hands frames on whole shows such a reply only after
    // all of that wire.
    return from + std::chrono::milliseconds(TimeOut) + wireTime(2.5 * double(length)) + HandOnRoom;
}

Clock::duration ModbusSrv::pauseRoom() const {
    // The longest pause inside a frame, and an adapter's packet behind it.
    return wireTime(1.5) + HandOnRoom;
}

int ModbusSrv::silenceMs() const {
    return std::max(2, static_cast<int>(std::ceil(3.5 * characterMs())));
}

Clock::duration ModbusSrv::wireTime(double characters) const {
    return std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double, std::milli>(characters * characterMs()));
}

void ModbusSrv::awaitWireTime(std::size_t have, std::size_t wanted, Clock::time_point begun,
                              Clock::time_point deadline) const {
    // A paced line hands the reply on byte by byte, and waking for each of them
    // costs more than the exchange itself. The missing bytes cannot arrive
    // sooner than their wire time after the reply began, so the master sleeps
    // through it, up to a character and a half before the last one is due
    // (a sleep may overrun by the timer's slack): that one is still taken the
    // moment it comes. A device that pauses between
    // characters sends the rest later still; the next of them may come at
    // once, the last not before the others' wire time. Before the length is
    // told, every reply has at least MinReply bytes.
    const std::size_t least = wanted != 0 ? wanted : MinReply;
    if (have + 2 > least) return;
    const auto paced = begun + wireTime(double(least) - 1.5);
    const auto paused = Clock::now() + wireTime(double(least - have) - 1.5);
    std::this_thread::sleep_until(std::min(std::max(paced, paused), deadline));
}
