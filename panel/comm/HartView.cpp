/*
 * Sends the engine's view calls to the installed view, or to a detached one built on first use
 * that keeps only the long-address text and the timer flag. CommTimerPause saves the timer flag,
 * switches it off and writes the saved value back on destruction, so nested pauses leave the outer
 * state unchanged.
 */
#include "HartView.h"

namespace {

// Without windows (the benchmark, early start-up) the engine still needs the
// long-address box, which decides short or long frames; the rest is not shown.
class DetachedView : public HartView {
public:
    std::string LongAddress() const override { return longAddress_; }
    void SetLongAddress(const std::string& text) override { longAddress_ = text; }
    void SetComando(const std::string&) override {}
    void SetResponseCode(const std::string&) override {}
    void SetDeviceStatus(const std::string&) override {}
    void SetErrorCode(const std::string&) override {}
    void SetDebugBuf(const std::string&) override {}
    void SetCommLed(General::Rgb) override {}
    void SetPollEnabled(bool) override {}
    void ShowDeviceWarning(bool, const std::string&) override {}
    // Index 0 matches the text below, so exchanges made without a window pass timing mode 0 to the
    // serial layer.
    int HartMode() const override { return 0; }
    std::string HartModeText() const override { return "Time Management"; }
    void SetHartMode(int) override {}
    std::string Caption() const override { return {}; }
    void SetHartMessage(const std::string&) override {}
    std::string HartTag() const override { return {}; }
    void SetHartTag(const std::string&) override {}
    std::string HartDesc() const override { return {}; }
    void SetHartDesc(const std::string&) override {}
    std::string HartDate() const override { return {}; }
    void SetHartDate(const std::string&) override {}
    void SetHartRevision(const std::string&) override {}
    void SetDeviceRevision(const std::string&) override {}
    void SetGroupCounter(const std::string&) override {}
    void SetPointer(Pointer) override {}
    bool CommTimerEnabled() const override { return timerEnabled_; }
    void SetCommTimerEnabled(bool enabled) override { timerEnabled_ = enabled; }

private:
    std::string longAddress_;
    // Starts off, so a pause taken with no window installed restores the timer as off.
    bool timerEnabled_ = false;
};

// Not owned; null selects the detached view.
HartView* installed = nullptr;

} // namespace

namespace HartViews {

void Install(HartView* view) {
    installed = view;
}

HartView& Get() {
    // Lives for the whole program, so a long address written while no view is installed persists
    // across calls.
    static DetachedView detached;
    return installed ? *installed : detached;
}

bool LongAddressBlank() {
    // An empty text counts as blank too: "   " and "" are blank, " 1" is not.
    return Get().LongAddress().find_first_not_of(' ') == std::string::npos;
}

} // namespace HartViews

// The initializer reads the flag before the body clears it, so the destructor restores the earlier
// state.
CommTimerPause::CommTimerPause() : wasEnabled_(HartViews::Get().CommTimerEnabled()) {
    HartViews::Get().SetCommTimerEnabled(false);
}

CommTimerPause::~CommTimerPause() {
    HartViews::Get().SetCommTimerEnabled(wasEnabled_);
}
