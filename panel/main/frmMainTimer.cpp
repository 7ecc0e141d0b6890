// The communication timer: the panel's main loop, one step on the link a tick.
#include "ComProc.h"
#include "DataDef.h"
#include "FormState.h"
#include "General.h"
#include "HartEngine.h"
#include "LinkControls.h"
#include "LinkGuard.h"
#include "ModBusMng.h"
#include "Polling.h"
#include "frmMain.h"

#include <QCoreApplication>

namespace {

// Intervals of the communication timer, in milliseconds.
constexpr int DesignedInterval = 250;
constexpr int ModbusDownloadInterval = 10;
constexpr int ModbusCyclicInterval = 250;
constexpr int HartInterval = 2500;
constexpr int ModbusLostInterval = 2000;
constexpr int HartLostInterval = 5000;

// Consecutive failures before the link counts as lost.
constexpr int16_t FailuresBeforeLost = 8;

// HART refresh groups rotate 5, 4, 3, 2, 1 after the first tick's 6.
constexpr int16_t HartLastGroup = 5;

const QString OffLineCaption = QStringLiteral("Off Line Mode");
const QString OffLineBanner = QStringLiteral("Press  DownLoad to go  On Line ");
const QString LostCaption = QStringLiteral("Communication Lost");

// The channels' actual-error and last-error labels.
constexpr int ActualError1 = DataDef::Live::ActualError;
constexpr int LastError1 = DataDef::Live::LastError;
constexpr int ActualError2 = DataDef::Ch2Var(ActualError1);
constexpr int LastError2 = DataDef::Ch2Var(LastError1);

bool onModbus() {
    return General::ModCom == General::LinkRS232;
}

// The interval of a working link: the full read runs block after block.
int workingInterval() {
    if (!onModbus()) return HartInterval;
    return DataDef::DownloadInCorso ? ModbusDownloadInterval : ModbusCyclicInterval;
}

} // namespace

void frmMain::ConnectStartupHandlers() {
    TimerComDSP->setInterval(DesignedInterval);
    connect(TimerComDSP, &QTimer::timeout, this, &frmMain::TimerComDSP_Timer);
    OnClick(CmdPoll, &QPushButton::clicked, &frmMain::CmdPoll_Click);
    OnClick(CmdRefreshHART, &QToolButton::clicked, &frmMain::CmdRefreshHART_Click);
    OnClick(Command1, &QPushButton::clicked, &frmMain::Command1_Click);
}

// The timer is off while the tick runs, so the window events let through in
// the middle of it never start a second tick; the next one comes an interval
// after this one has ended.
void frmMain::TimerComDSP_Timer() {
    // A tick that falls inside another device operation (an edit's write, a
    // HART button, whose window events run between tries) waits for the next
    // interval: the link was not lost, only taken.
    if (LinkGuard::busy()) return;
    TimerComDSP->stop();
    if (DataDef::ParDaFile) {
        // Off line until a download ends the mode and gives the timer back.
        LbVar[ActualError1]->setText(OffLineCaption);
        LbVar[ActualError2]->setText(OffLineCaption);
        LbVar[LastError1]->setText(QString());
        LbVar[LastError2]->setText(QString());
        SetWarningMessage(true, OffLineBanner);
        return;
    }

    bool good = false;
    if (onModbus() && DataDef::DownloadInCorso) {
        TimerComDSP->setInterval(ModbusDownloadInterval);
        good = ComProc::PassoDownloadModbus();
        // A tick between the writes of an upload: the button comes back at its end.
        if (!DataDef::DownloadInCorso) LinkControls::SetEnabled(CmdDownload, true);
    } else if (onModbus()) {
        TimerComDSP->setInterval(ModbusCyclicInterval);
        good = DataDef::RefreshStatoCiclico();
        ModBusMng::ReadOpModeRegisters();
    } else {
        if (--HartGroupCounter <= 0) HartGroupCounter = HartLastGroup;
        good = General::HartPacket->HARTRefreshGroup(HartGroupCounter);
    }
    QCoreApplication::processEvents();

    if (good) {
        FailCount = 0;
        if (CommLost || DataDef::ReloadParRequest) {
            // A parameter file loaded from the window events just let through
            // keeps the panel off line: this read would end that mode and put
            // the device's values over the file's. The download that ends the
            // mode reads them.
            if (onModbus() && !DataDef::ParDaFile) DataDef::AvviaDownloadParametri();
            DataDef::ReloadParRequest = false;
            TimerComDSP->setInterval(workingInterval());
        }
        CommLost = false;
    } else if (++FailCount > FailuresBeforeLost) {
        FailCount = FailuresBeforeLost;
        LbVar[ActualError1]->setText(LostCaption);
        if (!DataDef::ModoMono) LbVar[ActualError2]->setText(LostCaption);
        TimerComDSP->setInterval(onModbus() ? ModbusLostInterval : HartLostInterval);
        CommLost = true;
    }

    // The form state follows the channels' status words and operation modes.
    using DataDef::ChannelPar;
    using DataDef::ChannelVar;
    const std::array<int32_t, 2> opModes{DataDef::ParDefs[ChannelPar(DataDef::Par::OperationMode, 0)].Value,
                                         DataDef::ParDefs[ChannelPar(DataDef::Par::OperationMode, 1)].Value};
    const std::array<int32_t, 2> status{DataDef::VarDefs[ChannelVar(DataDef::Live::Status, 0)].Value,
                                        DataDef::VarDefs[ChannelVar(DataDef::Live::Status, 1)].Value};
    if (opModes != LastOpModeWords || status != LastStatusWords) {
        DataDef::AggiornaStatoControlli();
        LastOpModeWords = opModes;
        LastStatusWords = status;
    }
    TimerComDSP->start();
}

// The HART buttons: the start-up disables them on the "RS232" link. Showing a
// parameter file they do nothing, since what the device answers would land in
// the file's image (the search stores the device's polling address).
void frmMain::CmdPoll_Click() {
    // A click during another operation waits for its end (PendingClicks): the
    // timer is not this click's to restart then.
    if (!General::HartPacket || LinkGuard::busy() || DataDef::ParDaFile) return;
    TimerComDSP->stop();
    General::HartPacket->HARTPollDevice(0, 63);
    TimerComDSP->start();
}

void frmMain::CmdRefreshHART_Click() {
    if (General::ModCom == General::LinkHart && !DataDef::ParDaFile) General::HartPacket->HARTRefreshGroup(0);
}

void frmMain::Command1_Click() {
    LbError->setText(QString());
    LbErr->setText(QStringLiteral("0"));
    LBCounter->setText(QStringLiteral("0"));
}
