/*
 * Decides which controls accept input. currentState takes one snapshot of both channels' service,
 * manual and calibration state, the MONO boxes, the login level and the file mode. editable,
 * applyParameter, applyChannelCommands and applyOpeners enable the main window's controls from
 * that snapshot. AggiornaStatoControlli lays the windows out first, sets those controls, records
 * the inputs in lastRun, runs the other windows' rules and ends with LinkControls::Apply, so a
 * running long operation keeps its controls disabled. RunIfInputsChanged compares a fresh Inputs
 * snapshot with lastRun, so the displays can call it after each read and rerun the rules only on a
 * change.
 */
#include "FormState.h"

#include "ChannelLayout.h"
#include "ControlWrites.h"
#include "DataDef.h"
#include "General.h"
#include "LinkControls.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>

#include <algorithm>
#include <array>
#include <optional>

namespace {

using Binding::Control;
using namespace DataDef::Par;
using DataDef::ChannelPar;
using DataDef::ChannelVar;
using DataDef::IsChannelPar;

// The words after the device identifier's low word keep whatever state they have.
constexpr int LastRuledPar = DeviceId;

// Values of the four-bit service field of the operation-mode word; any other value makes a channel
// neither in service nor manual.
constexpr int ServiceInService = 1;
constexpr int ServiceManual = 2;

// Any nonzero channel maps to index 1, so MonoTicked reads channel 2's box for every channel other
// than 0.
int16_t channelIndex(int16_t channel) {
    return channel == 0 ? 0 : 1;
}

// Bits 6-9 service state, bit 10 calibrated.
int32_t operationMode(int16_t channel) {
    return DataDef::ParDefs[static_cast<std::size_t>(ChannelPar(OperationMode, channel))].Value;
}

// Bit 2 calibration running.
int32_t statusWord(int16_t channel) {
    return DataDef::VarDefs[static_cast<std::size_t>(ChannelVar(DataDef::Live::Status, channel))].Value;
}

// Example: an operation-mode word of 0x0480 gives (0x0480 & 0x03C0) >> 6 = 2, which is manual, and
// its bit 10 (0x0400) makes IsCalibOK true.
int serviceState(int16_t channel) {
    return (operationMode(channel) & 0x03C0) >> 6;
}

// The parameters from 134 on, the common ones included, follow channel 2.
int16_t channelOf(int address) {
    return address < DataDef::Ch2ParOffset ? 0 : 1;
}

// What one run of the rules knows of each channel.
struct ChannelState {
    bool InService = false;
    bool Manual = false;
    bool CalibOK = false;
    bool CalibInCorso = false;
    bool Mono = false;
};

struct RunState {
    std::array<ChannelState, 2> Channels;
    int16_t Level = 0;
    bool FromFile = false;
};

// The MONO flag comes from the main window's check box, not from a device word.
RunState currentState() {
    RunState s;
    for (int16_t ch = 0; ch < 2; ++ch)
        s.Channels[ch] = {DataDef::IsInService(ch), DataDef::IsManual(ch), DataDef::IsCalibOK(ch),
                          DataDef::IsCalibInCorso(ch), FormState::MonoTicked(ch)};
    s.Level = General::PwdLevel;
    s.FromFile = DataDef::ParDaFile;
    return s;
}

// Whether the control that edits parameter a accepts input: the channel's
// calibration and service state (not in file mode), the login level and the
// MONO box.
bool editable(const RunState& s, int a) {
    const VarDef& def = DataDef::ParDefs[static_cast<std::size_t>(a)];
    const ChannelState& ch = s.Channels[channelOf(a)];
    // Once a calibration runs or the channel is calibrated, only parameters flagged EditInCalib
    // stay editable.
    const bool calibrationAllows = (!ch.CalibInCorso && !ch.CalibOK) || def.EditInCalib;
    const bool serviceAllows = !ch.InService || def.EditInService;
    // File mode ignores calibration and service state, but login level and MONO still apply. A
    // channel in service locks a parameter without EditInService while connected, yet leaves it
    // editable from a file.
    const bool deviceAllows = s.FromFile || (calibrationAllows && serviceAllows);
    const bool loginAllows = s.Level >= def.AccessLevel;
    const bool monoAllows = !ch.Mono || def.EditInMono;
    return deviceAllows && loginAllows && monoAllows;
}

void enable(QWidget* control, bool on) {
    if (control != nullptr) control->setEnabled(on);
}

void enableMain(Family family, int index, bool on) {
    enable(Control<QWidget>(Window::Main, family, index), on);
}

// Enables the controls of parameter a by its kind. Editable kinds count only on the main page,
// Choice kinds only for the characteristic curve and the two analog-output-A words, and other
// kinds are left alone.
void applyParameter(const RunState& s, int a) {
    const VarDef& def = DataDef::ParDefs[static_cast<std::size_t>(a)];
    const bool e = editable(s, a);
    switch (def.Kind) {
    case VarKind::Editable:
        if (def.Page == VarPage::Main) enableMain(Family::TBoxPar, a, e);
        break;
    case VarKind::Choice:
        if (IsChannelPar(a, CharacteristicCurve)) enableMain(Family::CmbInput, a, e);
        if (a == AnalogOutputA || a == AnalogOutputA + 1) enableMain(Family::CmbOpzAnalogOut, a, e);
        break;
    case VarKind::OwnRule:
        if (IsChannelPar(a, LowLimit) || IsChannelPar(a, HighLimit)) {
            enableMain(Family::TBoxPar, a, e);
            enableMain(Family::CmbOpzLim, a, e);
        } else if (IsChannelPar(a, OperationMode)) {
            const ChannelState& ch = s.Channels[channelOf(a)];
            // These combos ignore the edit flags. The signal and position choices need a login and
            // a channel out of service; the service-state choice needs a login and a calibrated
            // channel.
            enableMain(Family::Cmb0CtrlSignal, a, s.Level >= 1 && !ch.InService);
            enableMain(Family::Cmb0Position, a, s.Level >= 1 && !ch.InService);
            enableMain(Family::CmbStatoServ, a, s.Level >= 1 && ch.CalibOK);
        }
        break;
    case VarKind::TripErrMode:
        enableMain(Family::TTripErrMode, a, e);
        enableMain(Family::CmbErrAck, a, e);
        enableMain(Family::CmbTripOnStatus, a, e);
        break;
    case VarKind::PositionErrMode:
        enableMain(Family::TErrMode, a, e);
        break;
    case VarKind::LimitErrMode:
        enableMain(Family::TErrMode, a, e);
        enableMain(Family::CmbErrAck, a, e);
        break;
    default:
        break;
    }
}

QString calibrationCaption(int16_t ch, bool running) {
    // Channel 0 is captioned as channel 1. Example: channel 1 with a calibration running gives
    // "Stop Calibration  Ch 2".
    return running ? QStringLiteral("Stop Calibration  Ch %1").arg(ch + 1)
                   : QStringLiteral("Start Calibration  Ch%1").arg(ch + 1);
}

void applyChannelCommands(const RunState& s, int16_t ch) {
    const ChannelState& c = s.Channels[ch];
    const bool user = s.Level >= 1;
    // Calibrations and set-points are commands to the device: a parameter
    // file has none to take them, so they are off in that mode.
    const bool calibrating = user && !c.InService && !s.FromFile;
    auto* calibration = Control<QAbstractButton>(Window::Main, Family::CmdCalibration, ch);
    enable(calibration, calibrating);
    if (calibration != nullptr) calibration->setText(calibrationCaption(ch, c.CalibInCorso));
    enableMain(Family::CmdCalib4mA, ch, calibrating);
    enableMain(Family::CmdCalib20mA, ch, calibrating);

    // Positioning needs a manual, calibrated channel besides the login, and is off in file mode.
    const bool positioning = user && c.Manual && c.CalibOK && !s.FromFile;
    enableMain(Family::CmdPos, ch, positioning);
    auto* position = Control<QLineEdit>(Window::Main, Family::TPos, ch);
    enable(position, positioning);
    // A disabled set-point box is emptied, so no earlier value stays in it.
    if (!positioning) Binding::SetText(position, QString());

    enableMain(Family::CckTuningMONO, ch, user && (!c.InService || s.FromFile));
    enableMain(Family::CmdDescChan, ch, user);
}

// The main window's buttons that open another window: on while the panel has
// that window. The advanced window is for the second login level only.
void applyOpeners(const RunState& s) {
    auto* advanced = Control<QWidget>(Window::Main, Family::CmdAdvanced);
    // Below the second login level the button is hidden. Above it, the button stays disabled while
    // the advanced window does not exist.
    Binding::SetShown(advanced, s.Level > 1);
    enable(advanced, s.Level > 1 && ControlRegistry::Exists(Window::Advanced));
    struct Opener {
        Family Button;
        Window Opens;
    };
    for (const Opener& o :
         {Opener{Family::CmdGraph, Window::Graf}, Opener{Family::CmdDOSetting, Window::DigOutCfg},
          Opener{Family::CmdEVConfig, Window::EVCfg}, Opener{Family::CmdDiagnostic, Window::Diagno}})
        enableMain(o.Button, 0, ControlRegistry::Exists(o.Opens));
    for (int16_t ch = 0; ch < 2; ++ch)
        enableMain(Family::CmdTable, ch, ControlRegistry::Exists(Window::Table));
}

// Everything the rules read, to tell whether a new run would change anything.
struct Inputs {
    int16_t Level = 0;
    bool FromFile = false;
    int16_t Link = 0;
    bool Service = false;
    int32_t Firmware = 0;
    std::array<int32_t, 2> Status{};
    std::array<int32_t, 2> OpMode{};
    std::array<bool, 2> Mono{};
    bool SingleChannel = false;
    bool HwExt = false;
    // The defaulted comparison covers every field, so a difference in any single input counts as a
    // change.
    bool operator==(const Inputs&) const = default;
};

Inputs currentInputs() {
    Inputs in;
    in.Level = General::PwdLevel;
    in.FromFile = DataDef::ParDaFile;
    in.Link = General::ModCom;
    in.Service = General::ServiceMode;
    in.Firmware = DataDef::VarDefs[DataDef::Live::Firmware].Value;
    for (int16_t ch = 0; ch < 2; ++ch) {
        in.Status[ch] = statusWord(ch);
        in.OpMode[ch] = operationMode(ch);
        in.Mono[ch] = FormState::MonoTicked(ch);
    }
    in.SingleChannel = DataDef::ModoMono;
    in.HwExt = General::HwExt;
    return in;
}

// Empty until the first run, so the first RunIfInputsChanged always runs the rules.
std::optional<Inputs> lastRun;

} // namespace

namespace DataDef {

bool IsInService(int16_t channel) {
    return serviceState(channel) == ServiceInService;
}

bool IsManual(int16_t channel) {
    return serviceState(channel) == ServiceManual;
}

bool IsCalibOK(int16_t channel) {
    return (operationMode(channel) & 0x0400) != 0;
}

bool IsCalibInCorso(int16_t channel) {
    return (statusWord(channel) & 0x0004) != 0;
}

void AggiornaStatoControlli() {
    const RunState s = currentState();
    ChannelLayout::LayOut();
    applyOpeners(s);

    for (int a = 0; a <= LastRuledPar; ++a)
        applyParameter(s, a);

    // The device clock boxes need a login and a connected device, not a file.
    const bool clock = s.Level >= 1 && !s.FromFile;
    enableMain(Family::txtDate, 0, clock);
    enableMain(Family::txtTime, 0, clock);
    for (int16_t ch = 0; ch < 2; ++ch)
        applyChannelCommands(s, ch);

    // A window's rules may show words, and their display calls RunIfInputsChanged. With lastRun
    // already current, that call reruns nothing unless an input really differs.
    lastRun = currentInputs();
    // The other windows' own enabling, which may show words: this run is recorded first.
    ControlRegistry::RunRules();
    // A long operation keeps the link's controls for itself until it ends.
    LinkControls::Apply();
}

} // namespace DataDef

namespace FormState {

bool MonoTicked(int16_t channel) {
    const auto* box = Control<QCheckBox>(Window::Main, Family::CckTuningMONO, channelIndex(channel));
    // False when the box is missing, so a missing box never restricts editing in editable.
    return box != nullptr && box->isChecked();
}

bool ParameterEditable(int address) {
    // Addresses outside 0..LastParAddr give false before ParDefs is indexed. Each call takes a
    // fresh snapshot.
    return address >= 0 && address <= DataDef::LastParAddr && editable(currentState(), address);
}

void RunIfInputsChanged() {
    if (lastRun != currentInputs()) DataDef::AggiornaStatoControlli();
}

void ShowWords(int first, int last, const std::function<void(int)>& showWord,
               std::span<const int> ruleInputs) {
    for (int a = first; a <= last; ++a)
        showWord(a);
    // The rules run at most once per call, after the whole range is shown. An empty ruleInputs, as
    // the diagnostic display passes, never runs them.
    if (std::ranges::any_of(ruleInputs, [&](int a) { return a >= first && a <= last; })) RunIfInputsChanged();
}

} // namespace FormState
