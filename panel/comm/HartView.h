#pragma once

#include "General.h"

#include <string>

// What the HART engine shows on, and reads from, the main window and the
// about box. The main window installs its view at start-up, before the engine
// is created; tests install a recording fake. With none installed the engine
// keeps the long-address text and the timer state itself and shows nothing.
class HartView {
public:
    enum class Pointer { Default, ArrowHourglass, Hourglass };

    virtual ~HartView() = default;

    // frmMain.txtLongAddress: the device's unique id as ten hexadecimal
    // digits; while it is blank the engine identifies the device first.
    virtual std::string LongAddress() const = 0;
    virtual void SetLongAddress(const std::string& text) = 0;

    // The exchange: frmMain.txtComando, txtResponseCode, txtDeviceStatus,
    // txtErrorCode, lblDebugBuf and the indicator Shape1.
    virtual void SetComando(const std::string& text) = 0;
    virtual void SetResponseCode(const std::string& text) = 0;
    virtual void SetDeviceStatus(const std::string& text) = 0;
    virtual void SetErrorCode(const std::string& text) = 0;
    virtual void SetDebugBuf(const std::string& text) = 0;
    virtual void SetCommLed(General::Rgb colour) = 0;

    // frmMain.CmdPoll.
    virtual void SetPollEnabled(bool enabled) = 0;
    // frmMain.LbWarning (caption and visibility) and PictureWarning.
    virtual void ShowDeviceWarning(bool show, const std::string& text) = 0;

    // frmMain.CmbHARTMode: the HART timing mode (0 "Time Management",
    // 1 "Time Management (Performance)") and its text. SetHartMode selects
    // as the user would, so the choice is stored in the settings.
    virtual int HartMode() const = 0;
    virtual std::string HartModeText() const = 0;
    virtual void SetHartMode(int index) = 0;
    // The main window's caption, the title of the engine's questions.
    virtual std::string Caption() const = 0;

    // frmMain.txtHARTMessage, txtHARTTag, txtHARTDesc, txtHARTDate.
    virtual void SetHartMessage(const std::string& text) = 0;
    virtual std::string HartTag() const = 0;
    virtual void SetHartTag(const std::string& text) = 0;
    virtual std::string HartDesc() const = 0;
    virtual void SetHartDesc(const std::string& text) = 0;
    virtual std::string HartDate() const = 0;
    virtual void SetHartDate(const std::string& text) = 0;
    // frmAbout.THARTRevision and TDeviceRevision.
    virtual void SetHartRevision(const std::string& text) = 0;
    virtual void SetDeviceRevision(const std::string& text) = 0;

    // frmMain.LBCounter: the last group refreshed.
    virtual void SetGroupCounter(const std::string& text) = 0;
    // The mouse pointer while a request runs.
    virtual void SetPointer(Pointer pointer) = 0;

    // frmMain.TimerComDSP, switched off while a long operation runs.
    virtual bool CommTimerEnabled() const = 0;
    virtual void SetCommTimerEnabled(bool enabled) = 0;
};

namespace HartViews {

// Installs the view; nullptr removes it. The caller keeps ownership and must
// remove the view before destroying it.
void Install(HartView* view);
// The installed view, or the engine's own stand-in when none is.
HartView& Get();
// The long-address box holds nothing but blanks: the device is not identified.
bool LongAddressBlank();

} // namespace HartViews

// Switches the communication timer off for its lifetime and then gives it back
// in the state it was in, so a long operation started while the timer was
// already off (by its caller or by a running live trend) does not turn it on.
class CommTimerPause {
public:
    CommTimerPause();
    ~CommTimerPause();
    CommTimerPause(const CommTimerPause&) = delete;
    CommTimerPause& operator=(const CommTimerPause&) = delete;

private:
    bool wasEnabled_;
};
