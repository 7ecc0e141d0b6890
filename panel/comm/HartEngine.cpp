/*
 * Defines the single engine instance and the engine's housekeeping: construction, resetting every
 * buffer between requests, texts for device response codes, and the device's unique id kept in
 * step with the long-address field. Window updates go through HartViews::Get, so the view must be
 * installed before any method here runs, the constructor included.
 */
#include "HartEngine.h"

#include "HartView.h"
#include "Util.h"

namespace General {
std::unique_ptr<clsPacket> HartPacket;
}

clsPacket::clsPacket() {
    // ClearAll runs before the preamble count is set, since it leaves that count alone.
    ClearAll();
    NumPreambles = 5;
    SetPollEnabled(true);
    ShowDeviceWarning(false, "");
}

void clsPacket::ClearAll() {
    TxData.fill(0);
    TxFrame.fill(0);
    RespData.fill(0);
    RxBuf.fill(0);
    TxDataCount = 0;
    FrameLen = 0;
    ResetResponse();
    // A request that never completes an exchange keeps reporting Incomplete (-1).
    SetError(HartError::Incomplete);
    SetErrorCode(0);
}

std::string clsPacket::GetResponseCodeMessage() const {
    switch (ResponseCode) {
    case 2:
        return "Invalid Selection";
    case 3:
        return "Passed Parameter Too Large";
    case 4:
        return "Passed Parameter Too Small";
    case 5:
        return "Too Few Data Bytes Received";
    case 6:
        return "Device-Specific Command Error";
    case 7:
        return "In Write Protect Mode (Device In Service)";
    case 8:
        return "Set To Nearest Possible Value (WARNING)";
    case 9:
        return "Invalid Date Code Detected";
    case 12:
        return "Invalid Mode Selection";
    case 29:
        return "Device In Service";
    case 32:
        return "Device is Busy";
    case 33:
        return "Delayed Response Initiated";
    case 64:
        return "Command Not Implemented";
    case 136:
        return "Longitudinal Parity Error (CRC)";
    default:
        return "";
    }
}

bool clsPacket::IsResponseCodeEqualCmdNotImplemented() const {
    // Invalid Selection (2) counts as not implemented as well, so the download skips such reads
    // instead of ending.
    return ResponseCode == 2 || ResponseCode == 64;
}

bool clsPacket::IsResponseCodeEqualCheckSumErr() const {
    return ResponseCode == 136;
}

// Command 0's answer: manufacturer id, device type and the three device-id bytes.
void clsPacket::StoreUniqueID() {
    // RespData[0..1] hold the response code and status, so these are data bytes 1, 2 and 9..11.
    // Each byte is shown as two hex digits, giving ten characters for the five bytes.
    UniqueID = {RespData[3], RespData[4], RespData[11], RespData[12], RespData[13]};
    HartView& view = HartViews::Get();
    view.SetLongAddress("");
    std::string text;
    for (uint8_t b : UniqueID)
        text += Util::Hex2(b);
    view.SetLongAddress(text);
}

void clsPacket::ClearUniqueID() {
    UniqueID.fill(0);
    HartViews::Get().SetLongAddress("");
}

void clsPacket::SetCommLed(General::Rgb Colour) const {
    HartViews::Get().SetCommLed(Colour);
}

void clsPacket::SetPollEnabled(bool Enabled) const {
    HartViews::Get().SetPollEnabled(Enabled);
}

void clsPacket::ShowDeviceWarning(bool Show, const std::string& Text) const {
    HartViews::Get().ShowDeviceWarning(Show, Text);
}
