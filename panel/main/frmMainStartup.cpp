// Start-up and shut-down: the main window's load, activation and unload, its
// caption and the calibration start.
#include "AlertDialog.h"
#include "DataDef.h"
#include "DeviceCommands.h"
#include "FormState.h"
#include "FrmSelezione.h"
#include "FtdiLatency.h"
#include "General.h"
#include "GestGen.h"
#include "HartEngine.h"
#include "InstallSettings.h"
#include "LinkChoice.h"
#include "ModBusMng.h"
#include "OnScreen.h"
#include "SerialPorts.h"
#include "frmChPwd.h"
#include "frmMain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QMessageBox>
#include <QStandardPaths>

namespace {

// The command line is read as at most this many words.
constexpr std::size_t MaxCommandWords = 11;

QString defaultLockPath() {
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) +
           QStringLiteral("/valvepanel.lock");
}

// Both words given, with a link mode the panel has and a serial port of the
// machine: no need to ask. Any other mode would open a link that nothing
// closes again; a port word that names no serial port (a missing path,
// /dev/null, a file) is a slip the user puts right in the link window. A
// serial port that then fails to open is told by the link's own set-up.
bool linkFromCommandLine(const std::string& commandLine) {
    const bool given = LinkChoice::FromCommandLine(GestGen::SplitWords(commandLine, MaxCommandWords));
    const bool knownMode = General::ModCom == General::LinkRS232 || General::ModCom == General::LinkHart;
    return given && knownMode && SerialPorts::IsSerialPort(General::PortCom);
}

} // namespace

bool frmMain::Start(const std::string& commandLine) {
    Form_Load(commandLine);
    if (EndsAtStart()) {
        Form_Unload();
        return false;
    }
    OnScreen::Place(this);
    show();
    return true;
}

void frmMain::Form_Load(const std::string& commandLine) {
    // The first run of the channel layout lays every window out.
    General::HwExt = false;
    DataDef::LayoutHwExt = true;
    if (OtherInstanceDeclined()) {
        QuitRequested = true;
        return;
    }
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    DataDef::InitDataDef();
    InitControls();
    TitoloForm();
    frmChPwd::InitPassword();
    if (InstallSettings::IsServiceSwitch(commandLine)) General::ServiceMode = true;
    DataDef::AggiornaStatoControlli();

    if (!linkFromCommandLine(commandLine)) {
        FrmSelezione& choice = FrmSelezione::instance();
        choice.exec();
        LinkCancelled = choice.Cancelled;
        if (LinkCancelled) return;
    }
    OpenLink();
    if (ModBusMng::Connesso) {
        TimerComDSP->start();
        // The first good tick then runs what a regained link needs.
        CommLost = true;
    }
    FocusLogin = true;
}

bool frmMain::OtherInstanceDeclined() {
    InstanceLock =
        std::make_unique<QLockFile>(InstanceLockPath.isEmpty() ? defaultLockPath() : InstanceLockPath);
    // The lock holds for the whole run, however long; only the lock of a
    // process that has ended is stale.
    InstanceLock->setStaleLockTime(0);
    if (InstanceLock->tryLock(0)) return false;
    const bool heldByOther = InstanceLock->error() == QLockFile::LockFailedError;
    // Only the instance that holds the lock removes it at its end.
    InstanceLock.reset();
    // A lock that cannot be made at all tells nothing about other instances.
    if (!heldByOther) return false;
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(),
                    ShownText("KV7 RC is already running.\n\rDo you want to continue?"),
                    QMessageBox::Yes | QMessageBox::No);
    return box.exec() != QMessageBox::Yes;
}

void frmMain::OpenLink() {
    if (General::ModCom == General::LinkRS232) {
        USBDrv::SetFtdiLatency(General::PortCom);
        for (QWidget* hartOnly :
             std::initializer_list<QWidget*>{txtHARTMessage, txtHARTDate, txtHARTTag, txtHARTDesc, CmdPoll})
            hartOnly->setEnabled(false);
        ModBusMng::Connesso = ModBusMng::ConnectWithSerialDevice();
        return;
    }
    CmdRefreshHART->setVisible(true);
    // The trend window works on the Modbus link only.
    CmdGraph->setVisible(false);
    HartGroupCounter = 7;
    General::HartPacket = std::make_unique<clsPacket>();
    ModBusMng::Connesso = General::HartPacket->HARTInitPort(General::PortCom);
}

// The HART link without its port has nothing to work on. This is judged once,
// at the end of the start-up: a port lost later (a failed reopen after a
// time-out) shows as a lost link and never ends the program by itself.
bool frmMain::EndsAtStart() const {
    return QuitRequested || LinkCancelled || LinkFailedAtStart();
}

bool frmMain::LinkFailedAtStart() const {
    return General::ModCom == General::LinkHart && !ModBusMng::Connesso && !QuitRequested && !LinkCancelled;
}

int frmMain::ExitStatusAtStart() const {
    return LinkFailedAtStart() ? 1 : 0;
}

void frmMain::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) Form_Activate();
}

void frmMain::Form_Activate() {
    // Only the first activation after the start-up.
    if (!FocusLogin) return;
    FocusLogin = false;
    CmdLogin->setFocus();
}

void frmMain::closeEvent(QCloseEvent* event) {
    Form_Unload();
    event->accept();
}

// The engine itself stays until the program has ended: a close that comes
// from window events inside an exchange returns into it.
void frmMain::Form_Unload() {
    TimerComDSP->stop();
    if (General::ModCom == General::LinkHart && General::HartPacket) General::HartPacket->HARTDeInitPort();
    InstanceLock.reset();
    QCoreApplication::quit();
}

void frmMain::TitoloForm() {
    setWindowTitle(QStringLiteral("Lumetra  (Pwd Level: %1)").arg(General::PwdLevel));
}

void frmMain::StartCalibration(int16_t channel) {
    // The calibration type is the advanced window's list: "Autosearch" first,
    // "Manual" (shown after the set-up) for anything else.
    const auto* type = ControlRegistry::Get<QComboBox>(Window::Advanced, Family::CmbCalibType);
    const bool autosearch = type != nullptr && type->currentIndex() == 0;
    DeviceCommands::SendAndReadWarning(channel, autosearch ? DeviceCommands::ChannelCode::CalibrateAutosearch
                                                           : DeviceCommands::ChannelCode::CalibrateManual);
}
