// One request with its tries: the log line of every failed try, the port
// recovered after a time-out, and the window events that run in between.
#include "DataDef.h"
#include "HartEngine.h"
#include "HartTrap.h"
#include "HartView.h"
#include "LinkGuard.h"
#include "Prompt.h"
#include "SerialWrapper.h"
#include "Util.h"

#include <QCoreApplication>
#include <chrono>
#include <thread>

namespace {

constexpr int32_t RetryPauseMs = 50;
constexpr int16_t BadCheckByteCode = 136; // the device saw a broken request: worth another try

// Window events running inside a request; device operations started from
// them are refused.
int eventsDepth = 0;

std::string Prefix(RequestKind kind) {
    switch (kind) {
    case RequestKind::CyclicRefresh:
        return "CMD REFR ";
    case RequestKind::Polling:
        return "CMD POLL ";
    default:
        return "CMD ";
    }
}

// Whatever goes wrong while closing, the port counts as closed.
void CloseIgnoringErrors() {
    try {
        SerialWrapper::CloseHartPort();
    } catch (const Valvecom::Missing&) {
    }
}

} // namespace

bool clsPacket::ExecuteCommand(int16_t Cmd, int32_t ID, const std::string& Data, int16_t MaxTries,
                               bool ShowMessage, RequestKind Kind) {
    if (PortNumber.empty()) return false;
    HartView& view = HartViews::Get();
    view.SetComando(std::to_string(Cmd));
    LetEventsRun();
    // A port that could not be opened again after a time-out gets another
    // chance with every request, so an unplugged modem recovers by itself.
    // A port closed at shut-down stays closed.
    if (PortLost) {
        PortLost = !PortOpen(ShowMessage);
        if (PortLost) {
            ClearAll();
            return false;
        }
    }

    bool result = false;
    int16_t outcome = HartError::Incomplete;
    int16_t tries = 0;
    const auto tryAgain = [&] {
        return tries < MaxTries && outcome != HartError::Good &&
               !(outcome == HartError::DeviceError && ResponseCode != BadCheckByteCode);
    };
    while (tryAgain()) {
        ++tries;
        if (tries > 1) WaitMs(RetryPauseMs);
        view.SetErrorCode("");
        // Only the low six bits are a polling address; the parameter may hold
        // anything a file or another link put there.
        const uint8_t pollAddr =
            static_cast<uint8_t>(DataDef::ParDefs[DataDef::Par::PollingAddress].Value & 0x3F);
        const bool useLong = !HartViews::LongAddressBlank();
        if (BuildRequestData(Cmd, ID, Data) && Trapped([&] { BuildFrame(Cmd, pollAddr, useLong); }))
            ExchangeFrame(Cmd, pollAddr, useLong);

        const int16_t answerCmd = GetCommand();
        outcome = GetError();
        view.SetResponseCode(Util::Hex2(GetResponseCode()));
        view.SetDeviceStatus(Util::Hex2(GetDeviceStatus()));
        view.SetErrorCode(Util::Hex2(GetErrorCode()));
        if (outcome == HartError::Good) {
            view.SetDebugBuf("");
            result = true;
        } else {
            LogFailedTry(tries, MaxTries, ShowMessage, Cmd, answerCmd, ID, Kind);
        }

        if (outcome == HartError::TimeOut) {
            if (Kind == RequestKind::Command && tries >= MaxTries && view.HartMode() != 0) AskHartModeReset();
            PortReopen();
            if (Cmd != 0) Resynchronise(pollAddr);
        }
    }
    return result;
}

// With ShowMessage the user sees a box on the last try only; a refusal ends
// the request at once, so its line always carries the box.
void clsPacket::LogFailedTry(int16_t Try, int16_t MaxTries, bool ShowMessage, int16_t Cmd, int16_t AnswerCmd,
                             int32_t ID, RequestKind Kind) const {
    bool showBox = Try >= MaxTries && ShowMessage;
    const std::string n = std::to_string(Try);
    const std::string request = Prefix(Kind) + std::to_string(Cmd) +
                                " (CMDIN = " + std::to_string(AnswerCmd) + " IDOUT = " + std::to_string(ID) +
                                ")";
    std::string line;
    switch (LastError) {
    case HartError::DeviceError:
        line = "Field Device Response on " + request + "\r\nError 0x" + Util::Hex2(GetResponseCode()) +
               " = " + GetResponseCodeMessage();
        if (ResponseCode == BadCheckByteCode)
            line = n + ") " + line;
        else
            showBox = ShowMessage;
        break;
    case HartError::TimeOut:
        line = n + ") TIMEOUT for " + request;
        break;
    case HartError::BadCheckByte:
        line = n + ") INVALID CRC in Rensponse for " + request;
        break;
    case HartError::RunTimeError:
        if (LastErrorCode == Valvecom::Missing::FunctionNotFound)
            line = n + ") INVALID RemoteControl library version (valvecom.dll) for " + request;
        else
            line = n + ") Error " + std::to_string(LastErrorCode) + " for " + request;
        break;
    case HartError::LinkFailure:
        if (LastErrorCode == 3)
            line = n + ") Too many data bytes received for " + request;
        else
            line = n + ") DLL Error " + std::to_string(LastErrorCode) + " for " + request;
        break;
    default:
        line = n + ") INVALID Response for " + request + " (" + std::to_string(LastError) + ")";
        break;
    }
    Util::WriteLog(line, showBox);
}

void clsPacket::AskHartModeReset() const {
    HartView& view = HartViews::Get();
    const std::string text =
        "Current HART Mode = " + view.HartModeText() + "\r\n" + "Do you want to reset to default mode ?";
    if (Prompt::AskYesNoCancel(text, view.Caption(), Prompt::Icon::None) == Prompt::Answer::Yes)
        view.SetHartMode(0);
}

// After a time-out one command 0 to the polling address brings the device's
// link layer back in step. Its answer is not looked at, and the request's own
// outcome stays readable afterwards.
void clsPacket::Resynchronise(uint8_t PollAddr) {
    const int16_t error = LastError, errorCode = LastErrorCode, command = RespCommand;
    const uint8_t code = ResponseCode, status = DeviceStatus;
    if (BuildRequestData(0, 0, "") && Trapped([&] { BuildFrame(0, PollAddr, false); }))
        ExchangeFrame(0, PollAddr, false);
    LastError = error;
    LastErrorCode = errorCode;
    RespCommand = command;
    ResponseCode = code;
    DeviceStatus = status;
}

bool clsPacket::PortOpen(bool ShowMessage) {
    PortHandle = -1;
    const auto refused = [&] {
        Util::WriteLog("Error on port characteristics setting (" + PortNumber + ")", ShowMessage);
        return false;
    };
    // No port chosen (the link window listed none): told like a port that
    // cannot be set up, so that the start never ends without a word.
    if (PortNumber.empty()) return refused();
    int32_t status = -1;
    try {
        status = SerialWrapper::OpenHartPort(PortNumber);
    } catch (const Valvecom::Missing&) {
        // Without valvecom there is no HART port: reported as a failed set-up.
    }
    if (status == 0) {
        PortHandle = 0;
        return true;
    }
    CloseIgnoringErrors();
    return refused();
}

void clsPacket::PortClose() {
    if (PortHandle == -1) return;
    CloseIgnoringErrors();
    PortHandle = -1;
}

void clsPacket::PortReopen() {
    PortClose();
    PortLost = !PortOpen(true);
}

void clsPacket::WaitMs(int32_t Ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(Ms);
    while (std::chrono::steady_clock::now() < end) {
        LetEventsRun();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void clsPacket::LetEventsRun() {
    if (!QCoreApplication::instance()) return;
    struct Depth {
        Depth() { ++eventsDepth; }
        ~Depth() { --eventsDepth; }
    } depth;
    // Held only when no caller holds it already, but busy either way.
    const LinkGuard hold;
    QCoreApplication::processEvents();
}

bool clsPacket::EnteredFromEvents() {
    return eventsDepth > 0;
}
