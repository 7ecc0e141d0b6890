#include "ParameterDisplay.h"

#include "Captions.h"
#include "CodeTexts.h"
#include "ControlWrites.h"
#include "DataDef.h"
#include "DeviceTexts.h"
#include "FormState.h"
#include "NumberFormat.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <array>

namespace ParameterDisplay {

namespace {

using Binding::Control;
using Binding::Text;
using namespace DataDef::Par;
using DataDef::Ch2Par;
using DataDef::IsChannelPar;

constexpr int DeviceIdHigh = DeviceId + 1;

// The field of word under mask, shifted down to bit 0.
int field(int32_t word, int32_t mask, int shift) {
    return (word & mask) >> shift;
}

void selectPosition(Window window, Family family, int a, int position) {
    General::SelectComboByData(Control<QComboBox>(window, family, a), position, false);
}

// Short name of an error mode of the channel that parameter a belongs to: the
// channel-2 modes follow channel 1's, so their safety shut-downs are 4 to 6.
QString shortModeName(int mode, int a) {
    return Text(DataDef::GetTripModeText(a < DataDef::Ch2ParOffset ? mode : mode + 8, false));
}

// A list position no item has: the list shows its "not read" text.
constexpr int NoChoice = -1;

void showTextBox(int a, const VarDef& def, const QString& text) {
    Window window;
    if (def.Page == VarPage::Advanced)
        window = Window::Advanced;
    else if (def.Page == VarPage::Main || def.Page == VarPage::MainAndAdvanced || def.Page > VarPage::EVCfg)
        window = Window::Main;
    else
        return; // shown by the windows of those pages
    Binding::SetText(Control<QLineEdit>(window, Family::TBoxPar, a), text);
}

bool isAnalogOutput(int a) {
    return a == AnalogOutputA || a == AnalogOutputA + 1;
}

void showList(int a, int32_t value) {
    if (IsChannelPar(a, CharacteristicCurve))
        selectPosition(Window::Main, Family::CmbInput, a, value);
    else if (isAnalogOutput(a))
        General::SelectComboByData(Control<QComboBox>(Window::Main, Family::CmbOpzAnalogOut, a), value, true);
}

// A trip's error-mode word: the reaction of both channels, its acknowledge
// mode and the output state that signals it.
void showTripMode(int a, int32_t word) {
    const int c1 = field(word, 0x000F, 0);
    QString modes = Text(DataDef::GetTripModeText(c1, false));
    if (!DataDef::ModoMono)
        modes += QLatin1Char('/') + Text(DataDef::GetTripModeText(field(word, 0x00F0, 4) + 8, false));
    Binding::SetText(Control<QLineEdit>(Window::Main, Family::TTripErrMode, a), modes);
    selectPosition(Window::Main, Family::CmbErrAck, a, field(word, 0x0F00, 8));
    selectPosition(Window::Main, Family::CmbTripOnStatus, a, field(word, 0x1000, 12));
}

// Low and high position limits: the limit mode in bits 10-11, the limit in
// the field the definition masks.
void showLimit(int a, const VarDef& def, int32_t word) {
    selectPosition(Window::Main, Family::CmbOpzLim, a, field(word, 0x0C00, 10));
    const int32_t limit = def.BitMask != 0 ? DataDef::ShownValue(def) : static_cast<int32_t>(def.Value);
    Binding::SetText(Control<QLineEdit>(Window::Main, Family::TBoxPar, a),
                     Text(General::FormatScaled(def.Scale, limit, def.Fmt)));
}

// A channel's operation mode: travel options, cam mode, service state and
// the calibration flag, with the check boxes that copy them.
void showOperationMode(int a, int32_t word) {
    selectPosition(Window::Main, Family::Cmb0CtrlSignal, a, field(word, 0x0003, 0));
    selectPosition(Window::Main, Family::Cmb0Position, a, field(word, 0x000C, 2));
    Binding::SetCaption(Control<QLabel>(Window::Advanced, Family::LbCamMode, a),
                        field(word, 0x0030, 4) == 0 ? QStringLiteral("Normal") : QStringLiteral("Inverted"));
    const int service = field(word, 0x03C0, 6);
    selectPosition(Window::Main, Family::CmbStatoServ, a, service);
    const bool calibrated = field(word, 0x0400, 10) != 0;
    Binding::SetChecked(Control<QCheckBox>(Window::Main, Family::ChkStato, a), calibrated);
    Binding::SetChecked(Control<QCheckBox>(Window::Main, Family::ChkStato2, a), calibrated);
    // "In Service" follows the service-state list, whose position 1 it is.
    Binding::SetChecked(Control<QCheckBox>(Window::Main, Family::ChkStato2, a + 1), service == 1);
}

// The device identifier: low word, then high word, drawn when the high
// word arrives; empty while either is unread.
void showDeviceId() {
    Binding::SetText(Control<QLineEdit>(Window::Main, Family::TBoxPar, DeviceId),
                     Text(DataDef::DeviceIdText()));
}

bool isLastWordOf(int a, int first, int stride, int count) {
    return a >= first && a < first + stride * count && (a - first) % stride == 0;
}

// The last word of a channel's description.
constexpr int DescriptionEnd = ChannelDescription + ChannelDescriptionWords - 1;

void showOwnRule(int a, const VarDef& def, int32_t word) {
    switch (a) {
    case LowLimit:
    case HighLimit:
    case Ch2Par(LowLimit):
    case Ch2Par(HighLimit):
        showLimit(a, def, word);
        return;
    case HwConfig:
    case Ch2Par(HwConfig):
        selectPosition(Window::Advanced, Family::CmbProbeType, a, field(word, 0x00F0, 4));
        selectPosition(Window::Advanced, Family::CmbPropValveType, a, field(word, 0x000F, 0));
        return;
    case OperationMode:
    case Ch2Par(OperationMode):
        showOperationMode(a, word);
        return;
    case DescriptionEnd:
        DataDef::AggiornaDescrizioneCanale(0);
        return;
    case Ch2Par(DescriptionEnd):
        DataDef::AggiornaDescrizioneCanale(1);
        return;
    case UseValveFeedback:
        Binding::SetChecked(Control<QCheckBox>(Window::Advanced, Family::CkFeedBackEV), def.Value != 0);
        return;
    case ForcedValves:
        for (int k = 0; k < 8; ++k)
            Binding::SetChecked(Control<QCheckBox>(Window::Advanced, Family::ForceEVSt, k),
                                (word >> k & 1) != 0);
        return;
    case DeviceIdHigh:
        showDeviceId();
        return;
    default:
        break;
    }
    // The names and units are redrawn at their last words.
    const int nameEnd = AIName1 + DataDef::AINameLength / 2 - 1;
    const int unitEnd = AIUnit1 + DataDef::AIUnitLength / 2 - 1;
    if (isLastWordOf(a, nameEnd, 5, DataDef::NumAnalogInputs))
        DataDef::AggiornaNomeAI(static_cast<int16_t>((a - nameEnd) / 5));
    else if (isLastWordOf(a, unitEnd, 5, DataDef::NumAnalogInputs))
        DataDef::AggiornaUnitaAI(static_cast<int16_t>((a - unitEnd) / 5));
}

// A word that has not been read is shown as nothing: its boxes empty, its
// lists without a choice, its boxes unticked, its names in their "no text"
// form.
void showUnread(int a, const VarDef& def) {
    const QString none;
    switch (def.Kind) {
    case VarKind::Editable:
        showTextBox(a, def, none);
        return;
    case VarKind::ReadOnly:
        if (def.Page == VarPage::Advanced)
            Binding::SetCaption(Control<QLabel>(Window::Advanced, Family::LbPar, a), none);
        return;
    case VarKind::Choice:
        if (IsChannelPar(a, CharacteristicCurve) || isAnalogOutput(a))
            General::SelectComboByData(
                Control<QComboBox>(Window::Main,
                                   isAnalogOutput(a) ? Family::CmbOpzAnalogOut : Family::CmbInput, a),
                NoChoice, false);
        return;
    case VarKind::PositionErrMode:
        Binding::SetText(Control<QLineEdit>(Window::Main, Family::TErrMode, a), none);
        return;
    case VarKind::TripErrMode:
        Binding::SetText(Control<QLineEdit>(Window::Main, Family::TTripErrMode, a), none);
        selectPosition(Window::Main, Family::CmbErrAck, a, NoChoice);
        selectPosition(Window::Main, Family::CmbTripOnStatus, a, NoChoice);
        return;
    case VarKind::LimitErrMode:
        Binding::SetText(Control<QLineEdit>(Window::Main, Family::TErrMode, a), none);
        selectPosition(Window::Main, Family::CmbErrAck, a, NoChoice);
        return;
    case VarKind::OwnRule:
        break;
    default:
        return;
    }
    switch (a) {
    case LowLimit:
    case HighLimit:
    case Ch2Par(LowLimit):
    case Ch2Par(HighLimit):
        selectPosition(Window::Main, Family::CmbOpzLim, a, NoChoice);
        Binding::SetText(Control<QLineEdit>(Window::Main, Family::TBoxPar, a), none);
        return;
    case HwConfig:
    case Ch2Par(HwConfig):
        selectPosition(Window::Advanced, Family::CmbProbeType, a, NoChoice);
        selectPosition(Window::Advanced, Family::CmbPropValveType, a, NoChoice);
        return;
    case OperationMode:
    case Ch2Par(OperationMode):
        selectPosition(Window::Main, Family::Cmb0CtrlSignal, a, NoChoice);
        selectPosition(Window::Main, Family::Cmb0Position, a, NoChoice);
        Binding::SetCaption(Control<QLabel>(Window::Advanced, Family::LbCamMode, a), none);
        selectPosition(Window::Main, Family::CmbStatoServ, a, NoChoice);
        Binding::SetChecked(Control<QCheckBox>(Window::Main, Family::ChkStato, a), false);
        Binding::SetChecked(Control<QCheckBox>(Window::Main, Family::ChkStato2, a), false);
        Binding::SetChecked(Control<QCheckBox>(Window::Main, Family::ChkStato2, a + 1), false);
        return;
    case UseValveFeedback:
        Binding::SetChecked(Control<QCheckBox>(Window::Advanced, Family::CkFeedBackEV), false);
        return;
    case ForcedValves:
        for (int k = 0; k < 8; ++k)
            Binding::SetChecked(Control<QCheckBox>(Window::Advanced, Family::ForceEVSt, k), false);
        return;
    case DeviceId:
    case DeviceIdHigh:
        Binding::SetText(Control<QLineEdit>(Window::Main, Family::TBoxPar, DeviceId), none);
        return;
    default:
        // The packed texts show their unread forms.
        showOwnRule(a, def, 0);
    }
}

void showParameter(int a) {
    const VarDef& def = DataDef::ParDefs[static_cast<std::size_t>(a)];
    if (!def.Valid) return;
    const int32_t word = def.Value & 0xFFFF;
    switch (def.Kind) {
    case VarKind::Editable:
        showTextBox(a, def, Text(DataDef::FormattedValue(def)));
        break;
    case VarKind::ReadOnly:
        if (def.Page == VarPage::Advanced)
            Binding::SetCaption(Control<QLabel>(Window::Advanced, Family::LbPar, a),
                                Text(DataDef::FormattedValue(def)));
        break;
    case VarKind::Choice:
        showList(a, def.Value);
        break;
    case VarKind::PositionErrMode:
        Binding::SetText(Control<QLineEdit>(Window::Main, Family::TErrMode, a), shortModeName(word & 15, a));
        break;
    case VarKind::TripErrMode:
        showTripMode(a, word);
        break;
    case VarKind::LimitErrMode:
        Binding::SetText(Control<QLineEdit>(Window::Main, Family::TErrMode, a), shortModeName(word & 15, a));
        selectPosition(Window::Main, Family::CmbErrAck, a, field(word, 0x00F0, 4));
        break;
    case VarKind::OwnRule:
        showOwnRule(a, def, word);
        break;
    default:
        break;
    }
}

} // namespace

void ShowUnread(int first, int last) {
    for (int a = std::max(first, 0); a <= std::min(last, DataDef::LastParAddr + 1); ++a) {
        const VarDef& def = DataDef::ParDefs[static_cast<std::size_t>(a)];
        if (!def.Valid) showUnread(a, def);
    }
}

void Show(int first, int last) {
    // The channels' operation modes decide what may be edited.
    constexpr std::array<int, 2> RuleInputs = {OperationMode, Ch2Par(OperationMode)};
    FormState::ShowWords(first, last, showParameter, RuleInputs);
}

} // namespace ParameterDisplay
