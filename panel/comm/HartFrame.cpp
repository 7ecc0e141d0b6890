// The HART data-link layer of the master: STX frames out, ACK frames in.
#include "HartEngine.h"
#include "HartTrap.h"
#include "HartView.h"
#include "SerialWrapper.h"
#include "Util.h"

#include <algorithm>

namespace {

// Parser states; Done ignores whatever follows the check byte.
enum : int32_t { Preamble = 1, ShortAddress, LongAddress, Command, ByteCount, Data, CheckByte, Done };

constexpr uint8_t PreambleByte = 0xFF;
constexpr uint8_t ShortFrame = 0x02;
constexpr uint8_t LongFrame = 0x82;
constexpr uint8_t ShortAnswer = 0x06;
constexpr uint8_t LongAnswer = 0x86;
constexpr uint8_t MaxByteCount = 50;
constexpr uint8_t ColdStart = 0x20; // device status: the device has been reset
constexpr int32_t AnswerCapacity = 100;

constexpr General::Rgb LedSending{255, 255, 0};
constexpr General::Rgb LedAnswered{0, 0, 0};
constexpr General::Rgb LedFailed{255, 0, 0};

} // namespace

void clsPacket::ResetResponse() {
    RespCommand = -1;
    RespByteCount = 0;
    RespDataCount = 0;
    RxCount = 0;
    PreambleCount = 0;
    RespChecksum = 0;
    RespDelimiter = 0;
    RespShortAddr = 0;
    RespLongAddr.fill(0);
    RespLongAddrCount = 0;
    ParserState = Preamble;
    ResponseCode = 255;
    DeviceStatus = 255;
}

void clsPacket::AddDataByte(uint8_t Value) {
    if (TxDataCount >= TxData.size()) throw HartRunTimeError{9};
    TxData[TxDataCount++] = Value;
}

void clsPacket::BuildFrame(int16_t Cmd, uint8_t PollAddr, bool UseLong) {
    const auto add = [this](uint8_t b) { TxFrame[FrameLen++] = b; };
    if (Cmd < 0 || Cmd > 255) throw HartRunTimeError{6};
    for (int i = 0; i < NumPreambles; ++i)
        add(PreambleByte);
    if (UseLong) {
        add(LongFrame);
        add(UniqueID[0] & 0xBF);
        for (int i = 1; i < 5; ++i)
            add(UniqueID[i]);
    } else {
        add(ShortFrame);
        add((PollAddr & 0x3F) | 0x80);
    }
    add(static_cast<uint8_t>(Cmd));
    add(TxDataCount);
    for (int i = 0; i < TxDataCount; ++i)
        add(TxData[i]);
    uint8_t check = 0;
    for (int i = NumPreambles; i < FrameLen; ++i)
        check ^= TxFrame[i];
    add(check);
    add(0);
    add(0);
}

void clsPacket::ExchangeFrame(int16_t Cmd, uint8_t PollAddr, bool UseLong) {
    if (PortHandle == -1) return;
    HartView& view = HartViews::Get();
    bool parsed = false;
    Trapped([&] {
        // What is left of a failed exchange must not be read as this answer.
        if (StaleInput) SerialWrapper::DiscardHartInput();
        StaleInput = false;
        SetCommLed(LedSending);
        const int32_t status = SerialWrapper::HartSendReceive(TxFrame.data(), FrameLen, RxBuf.data(), RxCount,
                                                              AnswerCapacity, view.HartMode());
        SetCommLed(status == 0 ? LedAnswered : LedFailed);
        StaleInput = true; // until the answer proves good
        if (status == 2) {
            SetPollEnabled(true);
            SetError(HartError::TimeOut);
            return;
        }
        if (status != 0) {
            SetError(HartError::LinkFailure);
            SetErrorCode(static_cast<int16_t>(status));
            return;
        }
        SetPollEnabled(false);
        RxCount = std::clamp(RxCount, 0, AnswerCapacity);
        parsed = true;
        for (int32_t i = 0; i < RxCount && LastError == HartError::Incomplete && ParserState != Done; ++i)
            ParseByte(i, Cmd, PollAddr);
        if (ParserState == Done && LastError == HartError::Incomplete) AcceptAnswer(Cmd, UseLong);
        StaleInput = LastError != HartError::Good && LastError != HartError::DeviceError;
    });
    if (parsed && LastError != HartError::Good) {
        std::string bytes;
        for (int32_t i = 0; i < RxCount; ++i)
            bytes += Util::Hex2(RxBuf[i]) + " ";
        view.SetDebugBuf("");
        view.SetDebugBuf(bytes);
    }
}

void clsPacket::ParseByte(int32_t Index, int16_t Cmd, uint8_t PollAddr) {
    const uint8_t b = RxBuf[Index];
    switch (ParserState) {
    case Preamble:
        if (b == PreambleByte) {
            ++PreambleCount;
        } else if (PreambleCount >= 2) {
            RespDelimiter = b;
            RespChecksum ^= b;
            if (b == ShortAnswer)
                ParserState = ShortAddress;
            else if (b == LongAnswer)
                ParserState = LongAddress;
            else
                SetError(HartError::BadDelimiter);
        }
        break;
    case ShortAddress:
        RespShortAddr = b;
        RespChecksum ^= b;
        if (((b ^ PollAddr) & 0x3F) == 0)
            ParserState = Command;
        else
            SetError(HartError::AddressMismatch);
        break;
    case LongAddress:
        RespLongAddr[RespLongAddrCount++] = b;
        RespChecksum ^= b;
        if (RespLongAddrCount == 5) ParserState = Command;
        break;
    case Command:
        RespCommand = b;
        RespChecksum ^= b;
        // A refusal carries only the two status bytes and may name another
        // command; AcceptAnswer takes such an answer as a refusal only.
        if (RxBuf[Index + 1] == 2 || b == Cmd)
            ParserState = ByteCount;
        else
            SetError(HartError::CommandMismatch);
        break;
    case ByteCount:
        RespByteCount = b;
        RespDataCount = 0;
        RespChecksum ^= b;
        if (b > MaxByteCount)
            SetError(HartError::ByteCountTooLarge);
        else
            ParserState = b > 0 ? Data : CheckByte;
        break;
    case Data:
        RespData[RespDataCount++] = b;
        RespChecksum ^= b;
        if (RespDataCount == RespByteCount) ParserState = CheckByte;
        break;
    case CheckByte:
        if (b == RespChecksum)
            ParserState = Done;
        else
            SetError(HartError::BadCheckByte);
        break;
    default:
        break;
    }
}

// A well-framed answer. Only one with its two status bytes counts; its data
// are used only when it answers the command sent with a success code and
// carries every byte that command's answer needs. A success naming another
// command is a command mismatch, any other shortfall stays an incomplete
// answer: either way nothing is stored and the request is tried again.
void clsPacket::AcceptAnswer(int16_t Cmd, bool UseLong) {
    if (RespByteCount < 2) return;
    const uint8_t code = RespData[0];
    const bool success = code == 0 || code == 8;
    if (success && RespCommand != Cmd) {
        SetError(HartError::CommandMismatch);
        return;
    }
    if (success && !AnswerComplete()) return;
    ResponseCode = code;
    DeviceStatus = RespData[1];
    if (success) {
        if (RespCommand == 0 && !UseLong) StoreUniqueID();
        DecodeResponse();
        SetError(HartError::Good);
    } else {
        SetError(HartError::DeviceError);
    }
    if (DeviceStatus & ColdStart) ShowDeviceWarning(true, "Device has been reset !");
}
