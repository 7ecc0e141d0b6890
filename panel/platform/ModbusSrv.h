#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

class QSerialPort;

// Framing rules of Modbus RTU that the master relies on; frames here carry
// their two CRC bytes (low byte first) unless said otherwise.
namespace ModbusRtu {

inline constexpr std::size_t MaxFrame = 256;

// CRC-16/MODBUS: polynomial 0xA001 reflected, initial value 0xFFFF.
uint16_t Crc16(std::span<const uint8_t> bytes);
// Whether a frame's last two bytes are the CRC of the bytes before them.
bool CrcMatches(std::span<const uint8_t> frame);

// The length of a reply with its CRC as far as its first bytes tell: 0 while
// they do not tell yet, MaxFrame at most; an unknown function code has no
// length of its own and ends with the line's silence (MaxFrame).
std::size_t ExpectedReplyLength(std::span<const uint8_t> frame);

} // namespace ModbusRtu

// Our Modbus RTU master on a serial port, with the members the panel's Modbus
// layer uses. Synchronous: each exchange blocks until the reply is complete,
// the time-out or a failure; no event loop runs meanwhile.
//
// A reply is a whole frame that begins after its request has left the line:
// bytes still arriving when a request is due are waited out until the line
// has been quiet for 3.5 characters, and a frame that the line's pace shows
// to have begun while the request was still going out is passed over. So a
// late reply, a reply sent twice or junk after it never passes for the reply
// to the next request.
//
// A failure sets LastError/LastErrorText and, with RaiseError set, is thrown
// as ModbusSrv::Error; without it the operation answers the error number.
class ModbusSrv {
public:
    using Clock = std::chrono::steady_clock;

    struct Error : std::runtime_error {
        Error(int32_t number, const std::string& description)
            : std::runtime_error(description), Number(number) {}
        int32_t Number;
    };

    // Error numbers of the failures.
    static constexpr int32_t ErrPortOpen = 0x2001;   // the port cannot be opened
    static constexpr int32_t ErrSetting = 0x2002;    // a property holds a value the line cannot take
    static constexpr int32_t ErrPort = 0x2003;       // the port failed (adapter unplugged, write refused)
    static constexpr int32_t ErrRequest = 0x2004;    // the request cannot be framed
    static constexpr int32_t ErrTimeOut = 0x3001;    // no reply began in time
    static constexpr int32_t ErrIncomplete = 0x3002; // the line fell silent before the reply was complete
    static constexpr int32_t ErrCrc = 0x3003;        // the reply's CRC is wrong
    static constexpr int32_t ErrSlave = 0x3004;      // the reply comes from another slave
    static constexpr int32_t ErrFunction = 0x3005;   // the reply is for another function
    static constexpr int32_t ErrByteCount = 0x3006;  // the reply's byte count does not fit the request
    static constexpr int32_t ErrEcho = 0x3007;       // a write's reply does not repeat it
    static constexpr int32_t ErrException = 0x3100;  // + the slave's exception code

    ModbusSrv();
    ~ModbusSrv();
    ModbusSrv(const ModbusSrv&) = delete;
    ModbusSrv& operator=(const ModbusSrv&) = delete;

    // Line settings, taken by Connect (and by the reopening of a failed port).
    std::string ComPort;          // device path of the serial port
    int32_t BaudRate = 19200;     // above 0
    int16_t ByteSize = 8;         // 7 or 8 data bits
    int16_t parity = 2;           // 0 none, 1 odd, 2 even
    int16_t StopBits = 0;         // 0 one stop bit, 2 two
    int16_t FlowControl = 0;      // 0 none, 1 RTS/CTS, 2 XON/XOFF
    int16_t TransmissionMode = 0; // 0 RTU, the only mode there is
    int32_t TimeOut =
        60; // ms a reply may take to begin once the request has left (and then its wire time to arrive)
    int32_t SilentInterval = 40; // ms of silence that end the discarding after a failed exchange
    bool RaiseError = false;

    // Names the port; Connect opens it. Always True.
    bool OpenConnection(const std::string& portName);
    // Opens the port with the settings; False when it cannot be opened. A
    // setting the line cannot take is a failure (ErrSetting).
    bool Connect();

    // Sends the request (slave address, function code, data; no CRC) and
    // answers 0 with the reply in `reply`, without its CRC, once it has been
    // checked: complete, CRC, slave address, function code. An exception
    // reply is a failure with its code and description.
    int32_t TxRxMessage(std::span<const uint8_t> request, std::vector<uint8_t>& reply);
    // Function 6; the reply must repeat the request.
    int32_t PresetSingleRegister(uint8_t slave, int32_t address, int16_t value);
    // Function 3; one value per register.
    int32_t ReadOutPutRegisters(uint8_t slave, int32_t start, int16_t count, std::vector<uint16_t>& values);

    int32_t LastError() const { return lastError_; }
    const std::string& LastErrorText() const { return lastErrorText_; }

private:
    void checkSettings() const;
    void checkRegisters(int32_t start, int32_t count) const;
    void ensureOpen();
    void clearPortError();
    bool inputWaiting() const;
    void discardUntilQuiet(int quietMs);
    std::vector<uint8_t> exchange(std::span<const uint8_t> request);
    std::vector<uint8_t> receiveReply(std::span<const uint8_t> request, Clock::time_point left,
                                      Clock::time_point gone);
    Error noAnswer(std::size_t passedOver) const;
    std::vector<uint8_t> lastReply(std::span<const uint8_t> request, std::vector<uint8_t> frame,
                                   std::size_t length);
    std::size_t readInto(std::vector<uint8_t>& frame);
    void awaitWireTime(std::size_t have, std::size_t wanted, Clock::time_point begun,
                       Clock::time_point deadline) const;
    Clock::time_point replyDue(Clock::time_point from, std::size_t length) const;
    Clock::duration pauseRoom() const;
    Clock::duration wireTime(double characters) const;
    double characterMs() const;
    int silenceMs() const;
    [[noreturn]] void portFailed(const std::string& what);
    template <class Operation> int32_t run(Operation&& operation);

    std::unique_ptr<QSerialPort> port_; // open, or closed after a failure until the next request
    bool trailed_ = false;              // bytes came right behind the last reply
    bool pacedLine_ = false;            // a reply came at the line's pace: the port has a wire
    bool owed_ = false;                 // the last exchange failed: its reply may still come
    int32_t lastError_ = 0;
    std::string lastErrorText_;
};

namespace ModbusRtu {

// The failure a received frame (with its CRC) shows as the reply to the
// request (without CRC), checked in this order: incomplete (shorter than its
// function, byte count or record count says), CRC, slave address, exception
// reply, function code; none for a sound reply.
std::optional<ModbusSrv::Error> CheckReply(std::span<const uint8_t> request, std::span<const uint8_t> frame);

} // namespace ModbusRtu
