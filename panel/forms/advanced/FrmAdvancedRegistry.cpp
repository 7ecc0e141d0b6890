// What the advanced window offers the displays, the form-state rules and the
// channel layout: its controls, its own enabling (run again with every run of
// the rules, so that a logout counts while it is open) and its layout.
#include "FrmAdvanced.h"

#include "ControlWrites.h"
#include "DataDef.h"
#include "DeviceChecks.h"
#include "DeviceWords.h"
#include "FormControls.h"
#include "FormState.h"
#include "General.h"
#include "Lamp.h"
#include "LinkControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

constexpr int Valves = 8;
constexpr int PoweredValves = 6;

} // namespace

void FrmAdvanced::registerControls() {
    using ControlRegistry::Register;
    constexpr Window W = Window::Advanced;
    Register(W, Family::TBoxPar, TBoxPar);
    Register(W, Family::LbPar, LbPar);
    Register(W, Family::LbVar, LbVar);
    Register(W, Family::CmbProbeType, CmbProbeType);
    Register(W, Family::CmbPropValveType, CmbPropValveType);
    Register(W, Family::CmbCalibType, CmbCalibType);
    Register(W, Family::CkFeedBackEV, CkFeedBackEV);
    Register(W, Family::ForceEVSt, ForceEVSt);
    Register(W, Family::ShEvState, ShEvState);
    Register(W, Family::TAIName, TAIName);
    Register(W, Family::TAIUM, TAIUM);
    Register(W, Family::FrameCalibAI, FrameCalibAI);
    Register(W, Family::FrameActValAI, FrameActValAI);
    Register(W, Family::CkMem, CkMem);
    Register(W, Family::CkSd, CkSd);
    Register(W, Family::CkMCP, CkMCP);
    Register(W, Family::LbCamMode, LbCamMode);
    Register(W, Family::VettLabel, VettLabel);
    // Every control that acts here writes, commands or reads the device, but Close.
    for (const ControlArrayBase* array : std::initializer_list<const ControlArrayBase*>{
             &TBoxPar, &TAIName, &TAIUM, &CmbProbeType, &CmbPropValveType, &ForceEVSt, &CmdPiu, &CmdMeno,
             &CmdSet0, &CmdStart4mAOutCal, &CmdStart20mAOutCal, &CmdIncDAConv, &CmdDecDAConv, &CmdConfirm,
             &CmdCancel, &CmdCalibConvPress, &CmdEraseCalib})
        LinkControls::Add(*array);
    for (QWidget* control : std::initializer_list<QWidget*>{
             CkFeedBackEV, CmdSave, CmdCheckMemory, CmdCheckMemoryReset, CndResetWD, CmdWriteSD,
             CmdResetDiagno, CmdSetDefault, CmdResetFactoryDef, CmdResetDefault, CmdUpload, CmdRefresh2})
        LinkControls::Add(control);
    ControlRegistry::SetRules(W, [this] { SetAbilitazioneControlli(); });
    ControlRegistry::SetLayOut(W, [this] { ApplicaLayout(); });
}

// Everything that writes needs the second login level, so a logout while the
// window is open leaves it showing values only. Commands have no device to
// go to while a parameter file is shown; the upload sends the file.
void FrmAdvanced::SetAbilitazioneControlli() {
    const bool service = General::PwdLevel >= 2;
    const bool online = !DataDef::ParDaFile;
    const bool modbus = General::ModCom == General::LinkRS232;

    Binding::SetShown(CmdUpload, modbus);
    Binding::SetShown(CmdResetDiagno, General::ServiceMode);
    Binding::SetShown(FrameWD, General::ServiceMode && DataDef::IsFwAtLeast(101));
    Binding::SetShown(CmdWriteSD, DataDef::IsFwAtLeast(101));

    for (const int a : TBoxPar.Indices())
        TBoxPar[a]->setEnabled(service && FormState::ParameterEditable(a));
    for (int16_t ch = 0; ch < 2; ++ch) {
        const bool types =
            service && ((!DataDef::IsCalibOK(ch) && !DataDef::IsCalibInCorso(ch)) || DataDef::ParDaFile);
        const int word = DataDef::ChannelPar(DataDef::Par::HwConfig, ch);
        for (QWidget* control :
             std::initializer_list<QWidget*>{CmbProbeType[word], CmbPropValveType[word], CmdPiu[ch],
                                             CmdSet0[ch], CmdMeno[ch], PWMReg[ch]})
            control->setEnabled(types);
        CmdEraseCalib[ch]->setEnabled(service && online);
    }
    for (const int k : ForceEVSt.Indices())
        ForceEVSt[k]->setEnabled(service && online);
    CkFeedBackEV->setEnabled(service);
    for (const int n : TAIName.Indices()) {
        TAIName[n]->setEnabled(service);
        TAIUM[n]->setEnabled(service);
    }
    for (const int i : CmdCalibConvPress.Indices())
        CmdCalibConvPress[i]->setEnabled(service && online);
    // The analog outputs are calibrated over Modbus only.
    for (const ControlArray<QPushButton>* buttons :
         {&CmdStart4mAOutCal, &CmdStart20mAOutCal, &CmdDecDAConv, &CmdIncDAConv, &CmdConfirm, &CmdCancel})
        for (const int o : buttons->Indices())
            (*buttons)[o]->setEnabled(service && online && modbus);
    for (QPushButton* command : {CmdSave, CmdCheckMemory, CmdCheckMemoryReset, CndResetWD, CmdWriteSD,
                                 CmdResetDiagno, CmdSetDefault, CmdResetFactoryDef, CmdResetDefault})
        command->setEnabled(service && online);
    CmdUpload->setEnabled(service);
    CmdRefresh2->setEnabled(modbus);
}

// Channel 2's column on a dual-channel device only; valves 4 to 6 there too,
// and valves 7 and 8 with the extended hardware as well.
void FrmAdvanced::ApplicaLayout() {
    const bool dual = !DataDef::ModoMono;
    const bool ext = General::HwExt;
    for (QWidget* control : channel2_)
        Binding::SetShown(control, dual);
    for (int k = 3; k < Valves; ++k) {
        const bool shown = k < PoweredValves ? dual : dual && ext;
        for (QWidget* control : std::initializer_list<QWidget*>{lbSOV[k], ShEvState[k], ShEvState[k + Valves],
                                                                LbForceEV[k + 1], ForceEVSt[k]})
            Binding::SetShown(control, shown);
        if (k < PoweredValves) {
            Binding::SetShown(TBoxPar[DataDef::Par::ValvePower1 + k], shown);
            Binding::SetShown(LbUm[k], shown);
        }
    }
    if (!dual) SSTab2->setCurrentIndex(0);
    SSTab2->setTabVisible(1, dual);
    FormControls::FitToLayout(this);
}
