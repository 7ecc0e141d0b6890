// The advanced window's calibrations and outputs: probe and valve types,
// the valves' manual drive, the solenoid valves' feedback and forcing, the
// analog outputs' calibration and the analog inputs' converter points.
#include "FrmAdvanced.h"

#include "ComProc.h"
#include "ControlWrites.h"
#include "DataDef.h"
#include "DeviceWords.h"
#include "FrmAlertSetEv.h"
#include "General.h"
#include "MemoryAccess.h"
#include "Prompt.h"
#include "WindowHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

using DeviceCommands::ChannelCode;
using DeviceCommands::Code;
using namespace DataDef::Par;

namespace {

constexpr int32_t ValveTypeMask = 0x000F;
constexpr int32_t ProbeTypeMask = 0x00F0;
constexpr int ProbeTypeShift = 4;
constexpr int Valves = 8;

// What a refused step of an analog output's calibration is called.
QString outputStep(int16_t output, const QPushButton* button) {
    return QStringLiteral("Output %1 ").arg(output + 1) + button->text();
}

} // namespace

void FrmAdvanced::CmbProbeType_Click(int16_t Index) {
    WriteHwConfig(Index, CmbProbeType[Index], ProbeTypeMask, ProbeTypeShift);
}

void FrmAdvanced::CmbPropValveType_Click(int16_t Index) {
    WriteHwConfig(Index, CmbPropValveType[Index], ValveTypeMask, 0);
}

// The probe and the valve type share one word: the other field is kept as
// the device holds it, so the word is read first when the image does not
// hold it, and nothing is written when it still does not.
void FrmAdvanced::WriteHwConfig(int16_t address, QComboBox* list, int32_t mask, int shift) {
    if (General::ComboEventsOff() || !Permitted()) return;
    // Taken first: reading the word redisplays it, and with it the list.
    const int32_t field = list->currentIndex() << shift & mask;
    if (!General::ReadForMerge(address)) {
        General::SelectComboByData(list, -1, false);
        Prompt::ShowMessage(General::NotReadMessage(address), "", Prompt::Icon::Exclamation);
        return;
    }
    DataDef::WriteWordPar(address, General::WordToInt((DataDef::ParDefs[address].Value & ~mask) | field));
    // The device works out its calibration data for the new hardware.
    DataDef::ReloadParRequest = true;
}

void FrmAdvanced::CmdPiu_Click(int16_t Index) {
    WritePwm(Index, 1);
}

void FrmAdvanced::CmdMeno_Click(int16_t Index) {
    WritePwm(Index, -1);
}

void FrmAdvanced::CmdSet0_Click(int16_t Index) {
    if (!Permitted()) return;
    DataDef::WriteWordPar(DataDef::ChannelPar(PwmRegister, Index), 0);
}

// The number in the channel's box, rounded halves to even, with sign; the
// register holds a signed word, so a value beyond it is refused.
void FrmAdvanced::WritePwm(int16_t channel, int sign) {
    if (!Permitted()) return;
    const std::string text = PWMReg[channel]->text().toStdString();
    if (!General::IsNumeric(text)) return;
    const auto value = General::RoundToInt32(sign * General::ValDbl(text));
    if (!value || *value < INT16_MIN || *value > INT16_MAX) {
        Prompt::ShowMessage("PWM Register: " + text + " is outside -32768 - 32767, nothing written", "",
                            Prompt::Icon::Exclamation);
        return;
    }
    DataDef::WriteWordPar(DataDef::ChannelPar(PwmRegister, channel), static_cast<int16_t>(*value));
}

void FrmAdvanced::CkFeedBackEV_Click() {
    if (!Permitted()) return;
    DataDef::WriteWordPar(UseValveFeedback, CkFeedBackEV->isChecked() ? 1 : 0);
}

// Forcing a valve may move the actuator: asked first. The mask of every
// ticked box goes to the device, also after a refusal (then without that
// valve).
void FrmAdvanced::ForceEVSt_Click(int16_t Index) {
    QCheckBox* box = ForceEVSt[Index];
    if (General::ComboEventsOff()) return;
    if (DataDef::DownloadInCorso || !Permitted()) {
        // Nothing is written: the box keeps showing what the device holds.
        const QSignalBlocker blocker(box);
        box->setChecked(!box->isChecked());
        return;
    }
    if (box->isChecked()) {
        FrmAlertSetEv& question = FrmAlertSetEv::instance();
        question.exec();
        if (!question.Answer) {
            const General::ComboEventsGuard guard;
            const QSignalBlocker blocker(box);
            box->setChecked(false);
        }
    }
    int16_t mask = 0;
    for (int k = 0; k < Valves; ++k)
        if (ForceEVSt[k]->isChecked()) mask = static_cast<int16_t>(mask | 1 << k);
    DataDef::WriteWordPar(ForcedValves, mask);
    if (General::ModCom == General::LinkRS232) {
        QCoreApplication::processEvents();
        DataDef::ReadWord(DataDef::AreaPar, ForcedValves);
    }
}

void FrmAdvanced::ShowCalibrating(int16_t output, int point) {
    const auto o = static_cast<int16_t>(1 - output);
    for (const ControlArray<QPushButton>* steps : {&CmdDecDAConv, &CmdIncDAConv, &CmdConfirm, &CmdCancel}) {
        (*steps)[output]->setVisible(true);
        (*steps)[o]->setVisible(false);
    }
    for (const ControlArray<QPushButton>* start : {&CmdStart4mAOutCal, &CmdStart20mAOutCal}) {
        (*start)[output]->setVisible(false);
        (*start)[o]->setVisible(false);
    }
    // The start button had the focus and is gone: the focus goes to the
    // point being calibrated, not to whatever box follows the button.
    pointInProgress_[output] = TBoxPar[OutputCalibration + 2 * output + point];
    pointInProgress_[output]->setFocus();
}

void FrmAdvanced::ShowIdle(int16_t output) {
    for (const ControlArray<QPushButton>* steps : {&CmdDecDAConv, &CmdIncDAConv, &CmdConfirm, &CmdCancel})
        (*steps)[output]->setVisible(false);
    for (const ControlArray<QPushButton>* start : {&CmdStart4mAOutCal, &CmdStart20mAOutCal})
        for (int16_t o = 0; o < 2; ++o)
            (*start)[o]->setVisible(true);
    // The step button that ended it is gone: the focus stays on the point.
    if (pointInProgress_[output] != nullptr) pointInProgress_[output]->setFocus();
}

// The analog outputs are calibrated over Modbus only; the buttons change
// when the device has taken the step.
void FrmAdvanced::CmdStart4mAOutCal_Click(int16_t Index) {
    if (General::ModCom != General::LinkRS232) return;
    const auto code = static_cast<Code>(static_cast<int16_t>(Code::StartOutputCalibration4mA) + Index);
    if (SendCommand(code, outputStep(Index, CmdStart4mAOutCal[Index]))) ShowCalibrating(Index, 0);
}

void FrmAdvanced::CmdStart20mAOutCal_Click(int16_t Index) {
    if (General::ModCom != General::LinkRS232) return;
    const auto code = static_cast<Code>(static_cast<int16_t>(Code::StartOutputCalibration20mA) + Index);
    if (SendCommand(code, outputStep(Index, CmdStart20mAOutCal[Index]))) ShowCalibrating(Index, 1);
}

void FrmAdvanced::CmdIncDAConv_Click(int16_t Index) {
    if (General::ModCom != General::LinkRS232) return;
    SendCommand(Code::RaiseOutput, outputStep(Index, CmdIncDAConv[Index]));
}

void FrmAdvanced::CmdDecDAConv_Click(int16_t Index) {
    if (General::ModCom != General::LinkRS232) return;
    SendCommand(Code::LowerOutput, outputStep(Index, CmdDecDAConv[Index]));
}

void FrmAdvanced::CmdConfirm_Click(int16_t Index) {
    if (General::ModCom != General::LinkRS232) return;
    if (!SendCommand(Code::ConfirmOutputCalibration, outputStep(Index, CmdConfirm[Index]))) return;
    ShowIdle(Index);
    // The stored point comes back with the whole parameter area.
    ComProc::ResetDownloadModbus();
}

void FrmAdvanced::CmdCancel_Click(int16_t Index) {
    if (General::ModCom != General::LinkRS232) return;
    if (SendCommand(Code::CancelOutputCalibration, outputStep(Index, CmdCancel[Index]))) ShowIdle(Index);
}

// The present converter reading of an analog input becomes its calibration
// point; the new point and the channel's warning are read back.
void FrmAdvanced::CmdCalibConvPress_Click(int16_t Index) {
    const auto channel = static_cast<int16_t>(Index < 6 ? 0 : 1);
    const int point = Index % 6;
    const auto code = static_cast<ChannelCode>(static_cast<int16_t>(ChannelCode::AnalogInputPoint) + point);
    if (!SendChannelCommand(channel, code,
                            QStringLiteral("AI%1 ").arg(Index / 2 + 1) + CmdCalibConvPress[Index]->text()))
        return;
    DataDef::ReadWord(DataDef::AreaPar, DataDef::ChannelPar(AIConverterPoints + point, channel));
    DataDef::ReadWord(DataDef::AreaLive, DeviceCommands::ChannelWarningWord(channel));
}

void FrmAdvanced::CmdEraseCalib_Click(int16_t Index) {
    if (!Permitted() || !DeviceCommands::Online()) return;
    if (Confirmed(QStringLiteral("Erase Calibration?")))
        SendChannelCommand(Index, ChannelCode::EraseCalibration,
                           CmdEraseCalib[Index]->text() + QStringLiteral(" CH %1").arg(Index + 1));
}
