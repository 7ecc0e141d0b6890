/*
 * Shows the live words of the device image in the windows. Show hands each address of a range to
 * showWord through FormState::ShowWords, which reruns the form-state rules when a status, firmware
 * or extended-hardware word was in it. showWord picks by the word's kind: read-only values go to
 * their page's labels, error codes as text, and own-rule words to one handler per address. Some
 * handlers set shared state (PosInvalid, ModoMono, HwExt) that showActualPosition and the rules'
 * input check read, and call ApplicaLayoutCanali after changing it.
 */
#include "LiveDisplay.h"

#include "CodeTexts.h"
#include "ControlWrites.h"
#include "DataDef.h"
#include "DeviceChecks.h"
#include "DeviceCommands.h"
#include "DeviceTexts.h"
#include "FormState.h"
#include "Lamp.h"
#include "PercentBar.h"
#include "ValueTexts.h"
#include "ValveIndicators.h"
#include "WarningMessage.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include <array>

namespace LiveDisplay {

namespace {

using Binding::Control;
using Binding::Text;
using namespace DataDef::Live;
using DataDef::Ch2Var;

// Example: bit(0x0804, 11) is true and bit(0x0804, 1) is false.
bool bit(int32_t word, int n) {
    return (word >> n & 1) != 0;
}

QLabel* mainLabel(Family family, int a) {
    return Control<QLabel>(Window::Main, family, a);
}

PercentBar* mainBar(Family family, int a) {
    return Control<PercentBar>(Window::Main, family, a);
}

// The combined tab repeats what a channel's own controls show.
void copyCaption(Family from, Family to, int a) {
    // Skipped when the source label is missing; a missing target is skipped by SetCaption.
    if (const QLabel* source = mainLabel(from, a)) Binding::SetCaption(mainLabel(to, a), source->text());
}

void copyBar(Family from, Family to, int a) {
    if (const PercentBar* source = mainBar(from, a)) General::SetSliderValue(mainBar(to, a), source->value());
}

// Pages other than the four listed show nothing. MainAndAdvanced writes the same text to both
// windows.
void showKind1(int a, const VarDef& def) {
    const QString text = Text(DataDef::FormattedValue(def));
    switch (def.Page) {
    case VarPage::Main:
        Binding::SetCaption(mainLabel(Family::LbVar, a), text);
        break;
    case VarPage::Advanced:
        Binding::SetCaption(Control<QLabel>(Window::Advanced, Family::LbVar, a), text);
        break;
    case VarPage::About:
        Binding::SetCaption(Control<QLabel>(Window::About, Family::LbVar, a), text);
        break;
    case VarPage::MainAndAdvanced:
        Binding::SetCaption(Control<QLabel>(Window::Advanced, Family::LbVar, a), text);
        Binding::SetCaption(mainLabel(Family::LbVar, a), text);
        break;
    default:
        break;
    }
}

// A channel's status word: the status boxes of bits 1 to 6; bit 11 says the
// actual position is not valid; on channel 1 bit 0 marks a single-channel
// device.
void showStatus(int a, int32_t word) {
    // The boxes are indexed by the status address plus the bit. Bits 1..6 of channel 2's word land
    // on Ch2Var(Status)+1..+6.
    for (int b = 1; b <= 6; ++b)
        Binding::SetChecked(Control<QCheckBox>(Window::Main, Family::ChkStato, a + b), bit(word, b));
    if (a == Status) {
        DataDef::PosInvalid[0] = bit(word, 11);
        DataDef::ModoMono = bit(word, 0);
        // Channel 1's bit 0 may change the device type, hence the layout call here. The call does
        // nothing when the type is unchanged.
        DataDef::ApplicaLayoutCanali();
    } else {
        DataDef::PosInvalid[1] = bit(word, 11);
    }
}

// Positions are hundredths of a percent; both channels' bars take the scale of
// channel 1's word.
double percentOf(int32_t raw, int scaleWord) {
    // Example: with a scale of 0.01 on the scale word, a raw 5000 gives a bar value of 50.
    return General::WordToInt(raw) * static_cast<double>(DataDef::VarDefs[scaleWord].Scale);
}

void showRequestedPosition(int a, const VarDef& def) {
    Binding::SetCaption(mainLabel(Family::LbVar, a), Text(DataDef::FormattedValue(def)));
    General::SetSliderValue(mainBar(Family::ProgBarReqPos, a), percentOf(def.Value, RequestPosition));
    copyCaption(Family::LbVar, Family::LbVar2, a);
    copyBar(Family::ProgBarReqPos, Family::ProgBarReqPos2, a);
    // Also copies the caption that sits at the same offset from this channel's request word as
    // InputSignal does from RequestPosition.
    copyCaption(Family::LbVar, Family::LbVar2, a - RequestPosition + InputSignal);
}

void showActualPosition(int a, const VarDef& def) {
    // Uses the flag set by the channel's status word. A status read decides whether the position
    // shows "--" and an empty bar.
    const bool invalid = DataDef::PosInvalid[a == ActualPosition ? 0 : 1];
    const QString text = invalid ? QStringLiteral("--") : Text(DataDef::FormattedValue(def));
    Binding::SetCaption(mainLabel(Family::LbVar, a), text);
    Binding::SetCaption(Control<QLabel>(Window::Advanced, Family::LbVar, a), text);
    General::SetSliderValue(mainBar(Family::ProgBarActPos, a),
                            invalid ? 0.0 : percentOf(def.Value, ActualPosition));
    copyCaption(Family::LbVar, Family::LbVar2, a);
    copyBar(Family::ProgBarActPos, Family::ProgBarActPos2, a);
}

// A warning number opens the warning window, which acknowledges it through
// commandWord.
void showWarning(const VarDef& def, int32_t commandWord) {
    // The shown value times the scale, rounded. No warning opens when RoundToInt32 gives no value.
    const auto code = General::RoundToInt32(DataDef::ShownValue(def) * static_cast<double>(def.Scale));
    if (code) General::ShowWarMsg(*code, commandWord);
}

// Trip states: bits 0-5 hardware trips 1-6, 6-11 their errors, 12-13 hardware
// trips 7-8, 14-15 their errors.
void showTrips(int32_t word) {
    // Example: bit 7 is the error of trip index 1 (trip 2), bit 13 is hardware trip index 7 (trip
    // 8), and bit 15 is trip 8's error.
    for (int b = 0; b < 16; ++b) {
        const bool error = (b >= 6 && b < 12) || b >= 14;
        const int trip = b < 12 ? b % 6 : 6 + b % 2;
        Binding::SetFill(Control<Lamp>(Window::Main, error ? Family::ShTripErrSt : Family::ShTripHwSt, trip),
                         bit(word, b) ? General::ColorGreen : General::ColorBlack);
    }
}

void showDigitalOutputs(int32_t word) {
    // Bits 0..2 light output lamps 0..2; higher bits are ignored.
    for (int k = 0; k < 3; ++k)
        Binding::SetFill(Control<Lamp>(Window::Main, Family::ShDigOut, k),
                         bit(word, k) ? General::ColorYellow : General::ColorBlack);
}

void showDeviceClock() {
    const General::DateTimeTexts clock = DataDef::DeviceClockTexts();
    Binding::SetText(Control<QLineEdit>(Window::Main, Family::txtDate), Text(clock.Date));
    Binding::SetText(Control<QLineEdit>(Window::Main, Family::txtTime), Text(clock.Time));
}

void showUniqueId() {
    Binding::SetText(Control<QLineEdit>(Window::About, Family::TUniqueID), Text(DataDef::UniqueIdText()));
}

void showTemperature() {
    Binding::SetCaption(mainLabel(Family::LbVar, Temperature), Text(DataDef::TemperatureText()));
}

void showSdCard(int32_t word) {
    Binding::SetChecked(Control<QCheckBox>(Window::Advanced, Family::CkSd, 0), bit(word, 0));
    Binding::SetChecked(Control<QCheckBox>(Window::Advanced, Family::CkSd, 1), bit(word, 1));
    // Bits 4..11 are the SD state code, shown as its text.
    Binding::SetCaption(Control<QLabel>(Window::Advanced, Family::LbVar, SdCard),
                        Text(DataDef::TestoStatoSD(word >> 4 & 0xFF)));
    // The OK image shows with bits 0 and 1 set, the error image with bit 0 alone, and neither with
    // bit 0 clear.
    Binding::SetShown(Control<QWidget>(Window::Main, Family::ImageSdOK), bit(word, 0) && bit(word, 1));
    Binding::SetShown(Control<QWidget>(Window::Main, Family::ImageSdErr), bit(word, 0) && !bit(word, 1));
}

void showMemoryDiagnostics(int32_t word) {
    // From firmware 200, boxes 0..4 take bits 0..4 and box 5 takes bit 7. Box 5 is shown only from
    // 215, so between 200 and 214 it is set but hidden.
    if (DataDef::IsFwAtLeast(200)) {
        for (int k = 0; k < 5; ++k)
            Binding::SetChecked(Control<QCheckBox>(Window::Advanced, Family::CkMem, k), bit(word, k));
        Binding::SetChecked(Control<QCheckBox>(Window::Advanced, Family::CkMem, 5), bit(word, 7));
    }
    auto* memoryTest = Control<QCheckBox>(Window::Advanced, Family::CkMem, 5);
    if (DataDef::IsFwAtLeast(215)) {
        Binding::SetChecked(memoryTest, bit(word, 7));
        Binding::SetShown(memoryTest, true);
    } else {
        Binding::SetShown(memoryTest, false);
    }
}

void showExtendedHardware(int32_t word) {
    if (DataDef::IsFwAtLeast(210)) {
        // Below firmware 210 the flag is forced false whatever the word says, and the box is left
        // as it was.
        General::HwExt = word != 0;
        Binding::SetChecked(Control<QCheckBox>(Window::Advanced, Family::CkMCP), General::HwExt);
    } else {
        General::HwExt = false;
    }
    // The layout is reconsidered after each read of this word, whatever the firmware.
    DataDef::ApplicaLayoutCanali();
}

void showOwnRule(int a, const VarDef& def, int32_t word) {
    switch (a) {
    case Status:
    case Ch2Var(Status):
        showStatus(a, word);
        break;
    case RequestPosition:
    case Ch2Var(RequestPosition):
        showRequestedPosition(a, def);
        break;
    case ActualPosition:
    case Ch2Var(ActualPosition):
        showActualPosition(a, def);
        break;
    case ChannelWarning:
    case Ch2Var(ChannelWarning):
        showWarning(def, DeviceCommands::ChannelCommandWord(a == ChannelWarning ? 0 : 1));
        break;
    case Warning:
        showWarning(def, DataDef::Par::Command);
        break;
    case Temperature:
        // The unit caption is rewritten with each temperature read; SetCaption skips it when
        // unchanged.
        Binding::SetCaption(mainLabel(Family::LbUITemp, 0), QStringLiteral("[°C]"));
        showTemperature();
        break;
    case ValveStates:
        DataDef::AggiornaLedEV();
        break;
    case TripStates:
        showTrips(word);
        break;
    case DigitalOutputs:
        showDigitalOutputs(word);
        break;
    // The clock is shown on its second word, which ShowWords reaches after the first in any range
    // holding both.
    case Clock + 1:
        showDeviceClock();
        break;
    case UniqueId:
        showUniqueId();
        break;
    case SdCard:
        showSdCard(word);
        break;
    case ValveFaults:
        // Valve faults refresh the valve lamps only from firmware 101.
        if (DataDef::IsFwAtLeast(101)) DataDef::AggiornaLedEV();
        break;
    case MemoryDiagnostics:
        showMemoryDiagnostics(word);
        break;
    case ExtendedHardware:
        showExtendedHardware(word);
        break;
    default:
        break;
    }
}

void showWord(int a) {
    const VarDef& def = DataDef::VarDefs[static_cast<std::size_t>(a)];
    // Invalid words leave their controls as they are.
    if (!def.Valid) return;
    // The identifier's other words have no rule of their own, and a read may
    // end between them (the cyclic read's halves do): it is shown again with
    // each, so the screen never keeps a half-read identifier.
    if (a > UniqueId && a < UniqueId + UniqueIdWords) showUniqueId();
    switch (def.Kind) {
    case VarKind::ReadOnly:
        showKind1(a, def);
        break;
    case VarKind::ErrorCode:
        Binding::SetCaption(mainLabel(Family::LbVar, a), Text(DataDef::GetErrorText(def.Value)));
        break;
    case VarKind::OwnRule:
        // Own-rule handlers get only the low 16 bits of the stored value.
        showOwnRule(a, def, def.Value & 0xFFFF);
        break;
    default:
        break;
    }
}

} // namespace

// Shows the device texts from what the image holds, whichever words were last read.
void ShowDeviceTexts() {
    showDeviceClock();
    showUniqueId();
    Binding::SetCaption(Control<QLabel>(Window::About, Family::LbVar, Firmware),
                        Text(DataDef::FirmwareVersionText()));
    showTemperature();
}

void Show(int first, int last) {
    // The channels' status words, the firmware and the hardware decide what
    // may be edited.
    constexpr std::array<int, 4> RuleInputs = {Status, Ch2Var(Status), Firmware, ExtendedHardware};
    FormState::ShowWords(first, last, showWord, RuleInputs);
}

} // namespace LiveDisplay
