// What the main window offers the redisplay, the form-state rules and the
// channel layout.
#include "DataDef.h"
#include "LinkControls.h"
#include "frmMain.h"

void frmMain::registerControls() {
    using ControlRegistry::Register;
    constexpr Window W = Window::Main;
    Register(W, Family::TBoxPar, TBoxPar);
    Register(W, Family::TErrMode, TErrMode);
    Register(W, Family::TTripErrMode, TTripErrMode);
    Register(W, Family::TPos, TPos);
    Register(W, Family::txtDate, txtDate);
    Register(W, Family::txtTime, txtTime);
    Register(W, Family::CmbInput, CmbInput);
    Register(W, Family::CmbOpzAnalogOut, CmbOpzAnalogOut);
    Register(W, Family::CmbOpzLim, CmbOpzLim);
    Register(W, Family::CmbErrAck, CmbErrAck);
    Register(W, Family::CmbTripOnStatus, CmbTripOnStatus);
    Register(W, Family::Cmb0CtrlSignal, Cmb0CtrlSignal);
    Register(W, Family::Cmb0Position, Cmb0Position);
    Register(W, Family::CmbStatoServ, CmbStatoServ);
    Register(W, Family::ChkStato, ChkStato);
    Register(W, Family::ChkStato2, ChkStato2);
    Register(W, Family::CckTuningMONO, CckTuningMONO);
    Register(W, Family::CkT, CkT);
    Register(W, Family::CkDraw, CkDraw);
    Register(W, Family::LbVar, LbVar);
    Register(W, Family::LbVar2, LbVar2);
    Register(W, Family::LbUITemp, LbUITemp);
    Register(W, Family::LbAIName, LbAIName);
    Register(W, Family::LbAIUM, LbAIUM);
    Register(W, Family::LbGrafAI, LbGrafAI);
    Register(W, Family::LbChanDesc, LbChanDesc);
    Register(W, Family::LbTrip, LbTrip);
    Register(W, Family::LbTripMode, LbTripMode);
    Register(W, Family::LbActErr, LbActErr);
    Register(W, Family::LbLastErr, LbLastErr);
    Register(W, Family::LbC1C2, LbC1C2);
    Register(W, Family::LbTripPos, LbTripPos);
    Register(W, Family::Label2, Label2);
    Register(W, Family::LbLegendCh, LbLegendCh);
    Register(W, Family::Label39, Label39);
    Register(W, Family::Label40, Label40);
    Register(W, Family::Label44, Label44);
    Register(W, Family::Label45, Label45);
    Register(W, Family::VettLabel, VettLabel);
    Register(W, Family::Line1, Line1);
    Register(W, Family::Line2, Line2);
    Register(W, Family::Line3, Line3);
    Register(W, Family::Line4, Line4);
    Register(W, Family::ProgBarReqPos, ProgBarReqPos);
    Register(W, Family::ProgBarReqPos2, ProgBarReqPos2);
    Register(W, Family::ProgBarActPos, ProgBarActPos);
    Register(W, Family::ProgBarActPos2, ProgBarActPos2);
    Register(W, Family::ShEvState, ShEvState);
    Register(W, Family::ShTripHwSt, ShTripHwSt);
    Register(W, Family::ShTripErrSt, ShTripErrSt);
    Register(W, Family::ShDigOut, ShDigOut);
    Register(W, Family::ImageSdOK, ImageSdOK);
    Register(W, Family::ImageSdErr, ImageSdErr);
    Register(W, Family::PicColor, PicColor);
    Register(W, Family::SSTabVar, SSTabVar);
    Register(W, Family::SSTabMain, SSTabMain);
    Register(W, Family::CmdAdvanced, CmdAdvanced);
    Register(W, Family::CmdDiagnostic, CmdDiagnostic);
    Register(W, Family::CmdGraph, CmdGraph);
    Register(W, Family::CmdDOSetting, CmdDOSetting);
    Register(W, Family::CmdEVConfig, CmdEVConfig);
    Register(W, Family::CmdTable, CmdTable);
    Register(W, Family::CmdAck, CmdAck);
    Register(W, Family::CmdCalibration, CmdCalibration);
    Register(W, Family::CmdCalib4mA, CmdCalib4mA);
    Register(W, Family::CmdCalib20mA, CmdCalib20mA);
    Register(W, Family::CmdPos, CmdPos);
    Register(W, Family::CmdDescChan, CmdDescChan);

    // What writes, commands or reads the device, or opens a window that reads
    // it on opening; loading a file too, whose values the operation's answers
    // would overwrite. The trend, advanced and diagnostics windows only show
    // what is held, and open at once.
    for (const ControlArrayBase* array : std::initializer_list<const ControlArrayBase*>{
             &TBoxPar,       &TErrMode,   &TTripErrMode,    &TPos,           &CmbInput,     &CmbOpzAnalogOut,
             &CmbOpzLim,     &CmbErrAck,  &CmbTripOnStatus, &Cmb0CtrlSignal, &Cmb0Position, &CmbStatoServ,
             &CckTuningMONO, &CmdTable,   &CmdAck,          &CmdCalibration, &CmdCalib4mA,  &CmdCalib20mA,
             &CmdPos,        &CmdDescChan})
        LinkControls::Add(*array);
    for (QWidget* control : std::initializer_list<QWidget*>{
             txtDate, txtTime, txtHARTMessage, txtHARTTag, txtHARTDesc, txtHARTDate, CmdPoll, CmbHARTMode,
             CmdDownload, CmdRefreshHART, CmdDOSetting, CmdEVConfig})
        LinkControls::Add(control);
    for (QAction* action : {MnuDownload, MnuLoad})
        LinkControls::Add(action);
    // A modal dialog opened during a long operation runs inside the events
    // the operation lets run, and holds it until the dialog closes: those
    // that need no link wait for its end too. Save and Report would also
    // write an image half read.
    LinkControls::Add(CmdLogin);
    for (QAction* action : {MnuLogin, MnuSave, mnuReport, MnuInfo})
        LinkControls::Add(action);

    // Its analog-output sources depend on the channel count.
    ControlRegistry::SetLayOut(W, [this] { FillCmbOpzAnalogOut(DataDef::ModoMono); });
}
