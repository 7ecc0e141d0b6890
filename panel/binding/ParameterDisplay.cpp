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

constexpr int DeviceIdLow = 352;
constexpr int DeviceIdHigh = 353;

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
    if (def.Page == 1)
        window = Window::Advanced;
    else if (def.Page == 0 || def.Page == 5 || def.Page > 6)
        window = Window::Main;
    else
        return; // shown by the windows of those pages
    Binding::SetText(Control<QLineEdit>(window, Family::TBoxPar, a), text);
}

void showList(int a, int32_t value) {
    if (a == 12 || a == 146)
        selectPosition(Window::Main, Family::CmbInput, a, value);
    else if (a == 306 || a == 307)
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

// The device identifier: 352 low word, 353 high word, drawn when the high
// word arrives; empty while either is unread.
void showDeviceId() {
    Binding::SetText(Control<QLineEdit>(Window::Main, Family::TBoxPar, DeviceIdLow),
                     Text(DataDef::DeviceIdText()));
}

bool isLastWordOf(int a, int first, int stride, int count) {
    return a >= first && a < first + stride * count && (a - first) % stride == 0;
}

void showOwnRule(int a, const VarDef& def, int32_t word) {
    switch (a) {
    case 1:
    case 2:
    case 135:
    case 136:
        showLimit(a, def, word);
        return;
    case 37:
    case 171:
        selectPosition(Window::Advanced, Family::CmbProbeType, a, field(word, 0x00F0, 4));
        selectPosition(Window::Advanced, Family::CmbPropValveType, a, field(word, 0x000F, 0));
        return;
    case 38:
    case 172:
        showOperationMode(a, word);
        return;
    case 75:
        DataDef::AggiornaDescrizioneCanale(0);
        return;
    case 209:
        DataDef::AggiornaDescrizioneCanale(1);
        return;
    case 284:
        Binding::SetChecked(Control<QCheckBox>(Window::Advanced, Family::CkFeedBackEV), def.Value != 0);
        return;
    case 285:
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
    if (isLastWordOf(a, 324, 5, 6))
        DataDef::AggiornaNomeAI(static_cast<int16_t>((a - 324) / 5));
    else if (isLastWordOf(a, 326, 5, 6))
        DataDef::AggiornaUnitaAI(static_cast<int16_t>((a - 326) / 5));
}

// A word that has not been read is shown as nothing: its boxes empty, its
// lists without a choice, its boxes unticked, its names in their "no text"
// form.
void showUnread(int a, const VarDef& def) {
    const QString none;
    switch (def.Kind) {
    case 2:
        showTextBox(a, def, none);
        return;
    case 1:
        if (def.Page == 1) Binding::SetCaption(Control<QLabel>(Window::Advanced, Family::LbPar, a), none);
        return;
    case 3:
        if (a == 12 || a == 146 || a == 306 || a == 307)
            General::SelectComboByData(
                Control<QComboBox>(Window::Main, a < 300 ? Family::CmbInput : Family::CmbOpzAnalogOut, a),
                NoChoice, false);
        return;
    case 7:
        Binding::SetText(Control<QLineEdit>(Window::Main, Family::TErrMode, a), none);
        return;
    case 8:
        Binding::SetText(Control<QLineEdit>(Window::Main, Family::TTripErrMode, a), none);
        selectPosition(Window::Main, Family::CmbErrAck, a, NoChoice);
        selectPosition(Window::Main, Family::CmbTripOnStatus, a, NoChoice);
        return;
    case 9:
        Binding::SetText(Control<QLineEdit>(Window::Main, Family::TErrMode, a), none);
        selectPosition(Window::Main, Family::CmbErrAck, a, NoChoice);
        return;
    case 10:
        break;
    default:
        return;
    }
    switch (a) {
    case 1:
    case 2:
    case 135:
    case 136:
        selectPosition(Window::Main, Family::CmbOpzLim, a, NoChoice);
        Binding::SetText(Control<QLineEdit>(Window::Main, Family::TBoxPar, a), none);
        return;
    case 37:
    case 171:
        selectPosition(Window::Advanced, Family::CmbProbeType, a, NoChoice);
        selectPosition(Window::Advanced, Family::CmbPropValveType, a, NoChoice);
        return;
    case 38:
    case 172:
        selectPosition(Window::Main, Family::Cmb0CtrlSignal, a, NoChoice);
        selectPosition(Window::Main, Family::Cmb0Position, a, NoChoice);
        Binding::SetCaption(Control<QLabel>(Window::Advanced, Family::LbCamMode, a), none);
        selectPosition(Window::Main, Family::CmbStatoServ, a, NoChoice);
        Binding::SetChecked(Control<QCheckBox>(Window::Main, Family::ChkStato, a), false);
        Binding::SetChecked(Control<QCheckBox>(Window::Main, Family::ChkStato2, a), false);
        Binding::SetChecked(Control<QCheckBox>(Window::Main, Family::ChkStato2, a + 1), false);
        return;
    case 284:
        Binding::SetChecked(Control<QCheckBox>(Window::Advanced, Family::CkFeedBackEV), false);
        return;
    case 285:
        for (int k = 0; k < 8; ++k)
            Binding::SetChecked(Control<QCheckBox>(Window::Advanced, Family::ForceEVSt, k), false);
        return;
    case DeviceIdLow:
    case DeviceIdHigh:
        Binding::SetText(Control<QLineEdit>(Window::Main, Family::TBoxPar, DeviceIdLow), none);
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
    case 2:
        showTextBox(a, def, Text(DataDef::FormattedValue(def)));
        break;
    case 1:
        if (def.Page == 1)
            Binding::SetCaption(Control<QLabel>(Window::Advanced, Family::LbPar, a),
                                Text(DataDef::FormattedValue(def)));
        break;
    case 3:
        showList(a, def.Value);
        break;
    case 7:
        Binding::SetText(Control<QLineEdit>(Window::Main, Family::TErrMode, a), shortModeName(word & 15, a));
        break;
    case 8:
        showTripMode(a, word);
        break;
    case 9:
        Binding::SetText(Control<QLineEdit>(Window::Main, Family::TErrMode, a), shortModeName(word & 15, a));
        selectPosition(Window::Main, Family::CmbErrAck, a, field(word, 0x00F0, 4));
        break;
    case 10:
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
    for (int a = first; a <= last; ++a)
        showParameter(a);
    // The channels' operation modes decide what may be edited.
    constexpr std::array<int, 2> RuleInputs = {38, 172};
    FormState::RunIfInputsShown(RuleInputs, first, last);
}

} // namespace ParameterDisplay
