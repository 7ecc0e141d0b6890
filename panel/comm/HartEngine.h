#pragma once

#include "General.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

// The kind of a HART request: it picks the prefix of the log lines and lets
// only a plain command ask about the HART timing mode after a time-out.
enum class RequestKind : int16_t { Command = 0, CyclicRefresh = 1, Polling = 2 };

// Outcome of one HART exchange (clsPacket::GetError).
namespace HartError {
inline constexpr int16_t Incomplete = -1;       // no complete answer, or the port is not ready
inline constexpr int16_t Good = 0;              // response code 0 or 8; the data were stored
inline constexpr int16_t DeviceError = 1;       // the device answered with another response code
inline constexpr int16_t TimeOut = 2;           // nothing received
inline constexpr int16_t BadDelimiter = 4;      // after the preambles
inline constexpr int16_t CommandMismatch = 5;   // the answer is for another command
inline constexpr int16_t ByteCountTooLarge = 6; // above 50
inline constexpr int16_t BadCheckByte = 7;
inline constexpr int16_t AddressMismatch = 8; // short address differs from the polling address
inline constexpr int16_t RunTimeError = 9;    // GetErrorCode holds the error number
inline constexpr int16_t LinkFailure = 10;    // GetErrorCode holds the link status (3 = answer too long)
} // namespace HartError

// A run-time error inside a request, with the number its log line shows:
// 6 overflow, 9 subscript out of range, 13 type mismatch.
struct HartRunTimeError {
    int16_t Number;
};

// The HART master of the panel: one request at a time, its frame, the answer
// and its parser, the device's identity and the outcome of the last exchange.
// One instance, General::HartPacket, lives for the whole run on the HART link.
//
// Window events run in the middle of a request (between tries, while the
// download or the device search runs). A public operation called from such an
// event is refused with False and sends nothing, so requests never nest; while
// those events run the engine holds the LinkGuard, so other device operations
// refuse too. The engine does not take the LinkGuard itself: a caller that
// holds it (the memory access) may call it.
class clsPacket {
public:
    // Clears the engine, five preambles, poll button enabled, device warning hidden.
    // The windows' view (HartView.h) must be installed first.
    clsPacket();
    clsPacket(const clsPacket&) = delete;
    clsPacket& operator=(const clsPacket&) = delete;

    // Clears request, frame, answer and outcome (error -1, code 0); keeps the
    // unique id, the preamble count and the port.
    void ClearAll();
    int32_t GetPortHandle() const { return PortHandle; } // 0 ready, -1 closed or failed
    int16_t GetError() const { return LastError; }       // HartError of the last exchange
    int16_t GetErrorCode() const { return LastErrorCode; }
    int16_t GetCommand() const { return RespCommand; } // command of the last answer, -1 none
    int16_t GetResponseCode() const { return ResponseCode; }
    int16_t GetDeviceStatus() const { return DeviceStatus; }
    std::string GetResponseCodeMessage() const;
    bool IsResponseCodeEqualCmdNotImplemented() const; // response code 2 or 64
    bool IsResponseCodeEqualCheckSumErr() const;       // response code 136

    // Opens the HART link on the serial port at Port (a device path; empty:
    // no port, every request is refused) and raises the process priority.
    bool HARTInitPort(const std::string& Port);
    // Closes the link and gives the process its normal priority.
    void HARTDeInitPort();
    // One request of the command catalogue (command, word address or field
    // selector, data text: a count, a value or a text), preceded by command 0
    // to the polling address of Par::PollingAddress while the main window shows no
    // unique id. True when the device gave a good answer, which is then
    // already stored into the device image and redisplayed.
    bool HARTRunRequest(int16_t Cmd, int32_t ID, const std::string& Data, int16_t MaxTries, RequestKind Kind);
    // Searches polling addresses From..To with command 0 under the wait window.
    bool HARTPollDevice(int16_t From, int16_t To);
    // Reads message, tag and the three memory areas under the wait window.
    bool HARTGetRequests();
    // The two channel status blocks, then group 1..6 (0: none). A good
    // refresh with a group is a cycle of the live words for the listener.
    bool HARTRefreshGroup(int16_t Group);

    // HART packed ASCII. Direction 1 unpacks Count bytes of Buffer from
    // Offset into Text (result: characters made); any other packs the first
    // Count characters of Text (Windows-1252) into Buffer from Offset and
    // zeroes or fills the byte after the last complete one (result: complete
    // bytes). -1 for Count above 50 or more than 255 bits, -2 when packing a
    // Text shorter than Count. A byte outside Buffer raises HartRunTimeError 9.
    static int16_t ConvertPackedASCII(uint8_t Direction, uint8_t Count, std::string& Text, uint8_t Offset,
                                      std::span<uint8_t> Buffer);

private:
    // Request data and answer decoding by command (HartCommands.cpp).
    bool BuildRequestData(int16_t Cmd, int32_t ID, const std::string& Data);
    bool AnswerComplete() const;
    void DecodeResponse();
    // Frame, answer parser and one exchange (HartFrame.cpp).
    void ResetResponse();
    void AddDataByte(uint8_t Value);
    void BuildFrame(int16_t Cmd, uint8_t PollAddr, bool UseLong);
    void ExchangeFrame(int16_t Cmd, uint8_t PollAddr, bool UseLong);
    void ParseByte(int32_t Index, int16_t Cmd, uint8_t PollAddr);
    void AcceptAnswer(int16_t Cmd, bool UseLong);
    void StoreUniqueID();
    void ClearUniqueID();
    void SetError(int16_t Value) { LastError = Value; }
    void SetErrorCode(int16_t Value) { LastErrorCode = Value; }
    // Runs part of a request; a run-time error ends it with HartError 9.
    template <typename Step> bool Trapped(Step step);
    // Tries, logging, port recovery (HartExchange.cpp).
    bool ExecuteCommand(int16_t Cmd, int32_t ID, const std::string& Data, int16_t MaxTries, bool ShowMessage,
                        RequestKind Kind);
    void LogFailedTry(int16_t Try, int16_t MaxTries, bool ShowMessage, int16_t Cmd, int16_t AnswerCmd,
                      int32_t ID, RequestKind Kind) const;
    void AskHartModeReset() const;
    void Resynchronise(uint8_t PollAddr);
    bool PortOpen(bool ShowMessage);
    void PortClose();
    void PortReopen();
    void SetCommLed(General::Rgb Colour) const;
    void SetPollEnabled(bool Enabled) const;
    void ShowDeviceWarning(bool Show, const std::string& Text) const;
    static void WaitMs(int32_t Ms);
    static void LetEventsRun();
    static bool EnteredFromEvents();

    uint8_t TxDataCount = 0;
    std::array<uint8_t, 51> TxData{};
    uint8_t FrameLen = 0;
    std::array<uint8_t, 101> TxFrame{};
    std::array<uint8_t, 5> UniqueID{};
    uint8_t NumPreambles = 5;
    int16_t RespCommand = -1;
    uint8_t RespByteCount = 0;
    uint8_t RespDataCount = 0;
    std::array<uint8_t, 51> RespData{};
    uint8_t PreambleCount = 0;
    uint8_t RespChecksum = 0;
    uint8_t RespDelimiter = 0;
    uint8_t RespShortAddr = 0;
    std::array<uint8_t, 5> RespLongAddr{};
    uint8_t RespLongAddrCount = 0;
    int32_t ParserState = 1;
    int16_t LastError = HartError::Incomplete;
    int16_t LastErrorCode = 0;
    int32_t RxCount = 0;
    std::array<uint8_t, 101> RxBuf{};
    uint8_t ResponseCode = 255;
    uint8_t DeviceStatus = 255;
    std::string PortNumber; // device path of the HART port; empty: none
    int32_t PortHandle = -1;
    bool StaleInput = false; // the last exchange failed: the rest of its answer may still come
    bool PortLost = false;   // a time-out's reopen failed: the next request opens the port again
};

namespace General {
// The HART engine, created by the main window's start-up on the HART link.
extern std::unique_ptr<clsPacket> HartPacket;
} // namespace General
