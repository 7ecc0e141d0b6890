#pragma once

#include <QWidget>

#include <cstdint>
#include <functional>
#include <vector>

// The redisplay reaches the controls of every window by (window, family,
// index): a window registers its controls when it is created, and the
// binding looks them up here, so the binding never depends on the windows'
// classes and a window that does not exist yet simply has no controls.
//
// A window has two kinds of entries here. Its factory and its opener are
// start-up hooks (StartupHooks, panel/app): the panel knows how to create and
// open the window before it exists. Its controls, its part of the channel
// layout and its own enabling are registered by the window itself when it is
// created (in its registry file, as frmMainRegistry.cpp) and forgotten when it
// is destroyed.

enum class Window : uint8_t {
    Main,
    About,
    Advanced,
    Graf,
    OpzErrMode2,
    Diagno,
    EVCfg,
    DigOutCfg,
    Table,
    DataSel,
    Count
};

// Control families: the names the windows give their controls. A family is a
// control array (indexed by device address, channel, curve, ...) or a single
// control, registered with index 0.
enum class Family : uint16_t {
    // Parameter boxes and option lists.
    TBoxPar,
    TErrMode,
    TTripErrMode,
    TPos,
    txtDate,
    txtTime,
    CmbInput,
    CmbOpzAnalogOut,
    CmbOpzLim,
    CmbErrAck,
    CmbTripOnStatus,
    Cmb0CtrlSignal,
    Cmb0Position,
    CmbStatoServ,
    CmbProbeType,
    CmbPropValveType,
    // Check boxes.
    ChkStato,
    ChkStato2,
    CckTuningMONO,
    CkT,
    CkDraw,
    CkFeedBackEV,
    ForceEVSt,
    CkSd,
    CkMem,
    CkMCP,
    // Labels, frames and texts.
    LbVar,
    LbVar2,
    LbPar,
    LbUITemp,
    LbAIName,
    LbAIUM,
    LbGrafAI,
    LbChanDesc,
    LbCamMode,
    LbTrip,
    LbTripMode,
    LbActErr,
    LbLastErr,
    LbC1C2,
    LbTripPos,
    LbLegendCh,
    Label2,
    Label39,
    Label40,
    Label44,
    Label45,
    VettLabel,
    Line1,
    Line2,
    Line3,
    Line4,
    TUniqueID,
    TAIName,
    TAIUM,
    FrameCalibAI,
    FrameActValAI,
    Frame2,
    // Bars, indicators and pictures.
    ProgBarReqPos,
    ProgBarReqPos2,
    ProgBarActPos,
    ProgBarActPos2,
    ShEvState,
    ShTripHwSt,
    ShTripErrSt,
    ShDigOut,
    ImageSdOK,
    ImageSdErr,
    PicColor,
    // Tabs and buttons.
    SSTabVar,
    SSTabMain,
    CmdAdvanced,
    CmdDiagnostic,
    CmdGraph,
    CmdDOSetting,
    CmdEVConfig,
    CmdTable,
    CmdAck,
    CmdCalibration,
    CmdCalib4mA,
    CmdCalib20mA,
    CmdPos,
    CmdDescChan,
    // The advanced window's calibration type, which the main window's
    // calibration start reads.
    CmbCalibType,
    // The diagnostics window: the counter, date and total texts by diagnostic word.
    LbDiag,
    Count
};

// A control array: the controls of one family of a window by index. The
// window owns the widgets (they are its children); the array only finds them.
class ControlArrayBase {
public:
    explicit ControlArrayBase(const char* name) : name_(name) {}
    ControlArrayBase(const ControlArrayBase&) = delete;
    ControlArrayBase& operator=(const ControlArrayBase&) = delete;

    const char* Name() const { return name_; }
    // The control at index, or nullptr when the array has none there.
    QWidget* Widget(int index) const {
        return index >= 0 && static_cast<std::size_t>(index) < items_.size() ? items_[index] : nullptr;
    }
    // The indices that hold a control, ascending.
    std::vector<int> Indices() const;

protected:
    // Stores the control and names it "name_index".
    void Put(int index, QWidget* widget);

private:
    const char* name_;
    std::vector<QWidget*> items_;
};

template <typename T> class ControlArray : public ControlArrayBase {
public:
    using ControlArrayBase::ControlArrayBase;

    // Adds the control at index and returns it, for building layouts.
    T* Add(int index, T* widget) {
        Put(index, widget);
        return widget;
    }
    // The control at index, or nullptr.
    T* operator[](int index) const { return static_cast<T*>(Widget(index)); }
};

namespace ControlRegistry {

// A window registers each control array and each single control it has.
void Register(Window window, Family family, const ControlArrayBase& array);
void Register(Window window, Family family, QWidget* control);
// A window's own part of the channel layout (refilling its lists for the
// device type, DataDef::ModoMono and General::HwExt), run after the binding
// has shown and hidden the controls of every window; a window created later
// lays itself out when it is created.
void SetLayOut(Window window, std::function<void()> layOut);
// A window's own enabling, run at the end of every run of the form-state rules.
void SetRules(Window window, std::function<void()> rules);
// A window that is being destroyed takes its controls, layout and rules out.
void Forget(Window window);

// How a window is created when one of its controls is looked up before it
// exists; the factory creates it hidden, and its constructor registers.
void SetFactory(Window window, std::function<void()> factory);
// What the main window's button for the window does; index is the button's
// (the channel of a per-channel button, else 0).
void SetOpener(Window window, std::function<void(int16_t index)> opener);

// The panel has the window: it has registered its controls, or can be
// created or opened.
bool Exists(Window window);

// Runs the window's opener; nothing when it has none.
void Open(Window window, int16_t index = 0);

// Each registered window's layout part, or its enabling, in window order.
void RunLayOuts();
void RunRules();

// The control, or nullptr when the window (after its factory, if any) has
// none there.
QWidget* Find(Window window, Family family, int index = 0);

template <typename T> T* Get(Window window, Family family, int index = 0) {
    return qobject_cast<T*>(Find(window, family, index));
}

} // namespace ControlRegistry
