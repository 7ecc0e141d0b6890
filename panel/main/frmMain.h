#pragma once

#include "ColorSwatch.h"
#include "CommView.h"
#include "ControlRegistry.h"
#include "DeviceWords.h"
#include "HartView.h"
#include "Lamp.h"
#include "ParamBox.h"
#include "PendingClicks.h"
#include "PercentBar.h"
#include "SingleWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QMainWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class QAction;
class QGridLayout;
class QGroupBox;
class QMenu;

// The main window: live values and commands of both channels, the channel
// configuration, the slow trend, the HART link and the device-wide values.
// One instance, created hidden on first use and kept for the whole run.
//
// Control arrays are indexed by the device address they show, or by the
// channel (0, 1) for per-channel controls that show no single word.
class frmMain : public QMainWindow, public SingleWindow<frmMain> {
    Q_OBJECT

public:
    ~frmMain() override;

    // The error-mode word of each trip, trips 1 to 6 then 7 and 8 (extended
    // hardware); a trip's acknowledge mode is in bits 8-11 of its word.
    static constexpr std::array<int, 8> TripWords = {
        DataDef::Par::Trip1ErrMode,     DataDef::Par::Trip1ErrMode + 3,  DataDef::Par::Trip1ErrMode + 6,
        DataDef::Par::Trip1ErrMode + 9, DataDef::Par::Trip1ErrMode + 12, DataDef::Par::Trip1ErrMode + 15,
        DataDef::Par::Trip7ErrMode,     DataDef::Par::Trip8ErrMode};

    // Start-up, once, after the definition and text tables exist: fills the
    // fixed option lists in code order, gives the position bars their range,
    // restores the HART timing mode and shows the link library's version in
    // the about box. Sends nothing to the device.
    void InitControls();
    // Refills the analog-output source lists 306 and 307 for a single-channel
    // (Mono) or two-channel device; selects nothing.
    void FillCmbOpzAnalogOut(bool Mono);

    // Menus.
    QMenu* MnuFile = nullptr;
    QAction* MnuLoad = nullptr;
    QAction* MnuSave = nullptr;
    QAction* mnuReport = nullptr;
    QAction* MnuExit = nullptr;
    QMenu* MnuDevice = nullptr;
    QAction* MnuDownload = nullptr;
    QMenu* MnuPassword = nullptr;
    QAction* MnuLogin = nullptr;
    QAction* MnuChange = nullptr;
    QMenu* MnuHelp = nullptr;
    QAction* MnuInfo = nullptr;

    // Command bar and warning banner.
    QToolButton* CmdLogin = nullptr;
    QToolButton* CmdDownload = nullptr;
    QToolButton* CmdRefreshHART = nullptr;
    QToolButton* CmdGraph = nullptr;
    QToolButton* CmdDOSetting = nullptr;
    QToolButton* CmdEVConfig = nullptr;
    QPushButton* CmdAdvanced = nullptr;
    QPushButton* CmdDiagnostic = nullptr;
    QLabel* PictureWarning = nullptr;
    QLabel* LbWarning = nullptr;

    // Live view of the channels (tabs "CHANNEL 1", "CHANNEL 2", "CH 1 + CH 2").
    QTabWidget* SSTabVar = nullptr;
    ControlArray<QLabel> LbChanDesc{"LbChanDesc"};
    ControlArray<QPushButton> CmdDescChan{"CmdDescChan"};
    ControlArray<QLabel> LbVar{"LbVar"};
    ControlArray<QLabel> LbVar2{"LbVar2"};
    ControlArray<PercentBar> ProgBarReqPos{"ProgBarReqPos"};
    ControlArray<PercentBar> ProgBarActPos{"ProgBarActPos"};
    ControlArray<PercentBar> ProgBarReqPos2{"ProgBarReqPos2"};
    ControlArray<PercentBar> ProgBarActPos2{"ProgBarActPos2"};
    ControlArray<QCheckBox> ChkStato{"ChkStato"};
    ControlArray<QCheckBox> ChkStato2{"ChkStato2"};
    ControlArray<QComboBox> CmbStatoServ{"CmbStatoServ"};
    ControlArray<QPushButton> CmdCalibration{"CmdCalibration"};
    ControlArray<QPushButton> CmdCalib4mA{"CmdCalib4mA"};
    ControlArray<QPushButton> CmdCalib20mA{"CmdCalib20mA"};
    ControlArray<QLineEdit> TPos{"TPos"};
    ControlArray<QPushButton> CmdPos{"CmdPos"};

    // Travel control and tuning of both channels side by side.
    ControlArray<QLabel> VettLabel{"VettLabel"};
    QFrame* Line1 = nullptr;
    QFrame* Line2 = nullptr;
    QFrame* Line3 = nullptr;
    QFrame* Line4 = nullptr;
    ControlArray<QComboBox> Cmb0CtrlSignal{"Cmb0CtrlSignal"};
    ControlArray<QComboBox> Cmb0Position{"Cmb0Position"};
    ControlArray<QComboBox> CmbOpzLim{"CmbOpzLim"};
    ControlArray<ParamBox> TBoxPar{"TBoxPar"};
    ControlArray<QCheckBox> CckTuningMONO{"CckTuningMONO"};

    // Errors and acknowledge of both channels.
    QLabel* LbActErr = nullptr;
    QLabel* LbLastErr = nullptr;
    ControlArray<QPushButton> CmdAck{"CmdAck"};

    // Lower tabs "GRAPH", "CHANNEL 1 CFG", "CHANNEL 2 CFG", "HART".
    QTabWidget* SSTabMain = nullptr;

    // Slow trend.
    QFrame* PicCrv = nullptr;
    QFrame* PicAsseX = nullptr;
    QFrame* picAsseY = nullptr;
    QLabel* LbDebugGraf = nullptr;
    QLabel* LbDateTime = nullptr;
    QLineEdit* txtToolTip = nullptr;
    ControlArray<QLineEdit> txtTrip{"txtTrip"};
    QComboBox* CmbUmGraph = nullptr;
    QCheckBox* CkAllinea = nullptr;
    ControlArray<ColorSwatch> PicColor{"PicColor"};
    ControlArray<QCheckBox> CkDraw{"CkDraw"};
    ControlArray<QCheckBox> CkT{"CkT"};
    ControlArray<QLabel> LbGrafAI{"LbGrafAI"};
    ControlArray<QLabel> Label2{"Label2"};
    ControlArray<QLabel> LbLegendCh{"LbLegendCh"}; // "CH 1", "CH 2": the legend's rows
    QLabel* Label39 = nullptr;
    QLabel* Label40 = nullptr;
    QLabel* Label44 = nullptr;
    QLabel* Label45 = nullptr;
    QToolButton* CmdRefresh = nullptr;
    QToolButton* CmdZall = nullptr;
    QToolButton* CmdZallVert = nullptr;
    QToolButton* cmdZoomIn = nullptr;
    QToolButton* cmdZoomOut = nullptr;

    // Channel configuration.
    ControlArray<QComboBox> CmbInput{"CmbInput"};
    ControlArray<QPushButton> CmdTable{"CmdTable"};
    ControlArray<ParamBox> TErrMode{"TErrMode"};
    ControlArray<QComboBox> CmbErrAck{"CmbErrAck"};

    // HART link.
    ParamBox* txtHARTMessage = nullptr;
    ParamBox* txtHARTTag = nullptr;
    ParamBox* txtHARTDesc = nullptr;
    ParamBox* txtHARTDate = nullptr;
    QPushButton* CmdPoll = nullptr;
    QLineEdit* txtLongAddress = nullptr;
    QLineEdit* txtComando = nullptr;
    QLineEdit* txtResponseCode = nullptr;
    QLineEdit* txtDeviceStatus = nullptr;
    QLineEdit* txtErrorCode = nullptr;
    QLabel* lblDebugBuf = nullptr;
    Lamp* Shape1 = nullptr;
    QComboBox* CmbHARTMode = nullptr;

    // Trips.
    QLabel* LbTripMode = nullptr;
    QLabel* LbC1C2 = nullptr;
    QLabel* LbTripPos = nullptr; // the position columns' header on a single-channel device
    ControlArray<QLabel> LbTrip{"LbTrip"};
    ControlArray<ParamBox> TTripErrMode{"TTripErrMode"};
    ControlArray<QComboBox> CmbTripOnStatus{"CmbTripOnStatus"};
    ControlArray<Lamp> ShTripHwSt{"ShTripHwSt"};
    ControlArray<Lamp> ShTripErrSt{"ShTripErrSt"};

    // Device-wide values.
    ParamBox* txtDate = nullptr;
    ParamBox* txtTime = nullptr;
    QLabel* LbUITemp = nullptr;
    QLabel* ImageSdOK = nullptr;
    QLabel* ImageSdErr = nullptr;
    ControlArray<Lamp> ShEvState{"ShEvState"};
    ControlArray<Lamp> ShDigOut{"ShDigOut"};
    ControlArray<QLabel> LbAIName{"LbAIName"};
    ControlArray<QLabel> LbAIUM{"LbAIUM"};
    ControlArray<QComboBox> CmbOpzAnalogOut{"CmbOpzAnalogOut"};

    // Link counters.
    QLabel* LBCounter = nullptr;
    QLabel* LbErr = nullptr;
    QLabel* LbError = nullptr;
    QPushButton* Command1 = nullptr;

private:
    friend SingleWindow;
    frmMain();

    void CmbHARTMode_Click();
    void MnuInfo_Click();

    // Parts of the window (frmMainLayout.cpp, frmMainChannels.cpp,
    // frmMainTabs.cpp, frmMainDevice.cpp).
    void buildMenus();
    QWidget* buildCommandBar();
    QWidget* buildChannelTabs();
    QWidget* buildChannelTab(int channel);
    QWidget* buildBothChannelsTab();
    QGroupBox* buildTuning();
    QGroupBox* buildErrors();
    QWidget* buildMainTabs();
    QWidget* buildGraphTab();
    QWidget* buildGraphLegend();
    QWidget* buildConfigTab(int channel);
    QWidget* buildHartTab();
    QGroupBox* buildTrips();
    QGroupBox* buildDeviceValues();
    QGroupBox* buildValves();
    QGroupBox* buildAnalogInputs();
    QGroupBox* buildAnalogOutputs();
    QGroupBox* buildLink();
    void registerControls();

    // Parameter file, parameter report and parameters-from-file mode
    // (frmMainFiles.cpp, ParFileMode.cpp).
public:
    // The warning banner: LbWarning's caption becomes Text; the label and
    // PictureWarning are shown when Show is true and hidden otherwise.
    void SetWarningMessage(bool Show, const QString& Text);
    // Writes the parameter image to the file, replacing it only once the
    // whole file is written. False, after telling the user, when it failed.
    bool SalvaParametriKV7(const QString& FileName);
    // Reads the whole file first; only a file without fault enters the
    // parameters-from-file mode and replaces the parameters. False, after
    // telling the user and with nothing changed, when it is refused.
    bool CaricaParametriKV7(const QString& FileName);

private:
    void ConnectFileHandlers();
    void MnuLoad_Click();
    void MnuSave_Click();
    void mnuReport_Click();

    // Start-up and shut-down, the communication timer and this window's views
    // for the link code (frmMainStartup.cpp, frmMainTimer.cpp, frmMainViews.cpp).
public:
    // The whole run up to the event loop: the load, then the window shown.
    // False when the program ends at once instead (second instance declined,
    // link choice cancelled, HART port not opened); the shut-down has run then.
    // commandLine: the words of the command line joined by single blanks.
    bool Start(const std::string& commandLine);
    // The program's exit status when Start gave false: 1 when the link could
    // not be opened, 0 when the user ended it (second instance declined, link
    // choice cancelled).
    int ExitStatusAtStart() const;
    // The load: single instance, device image, window set-up, caption,
    // passwords, service switch, form state, link choice and opening.
    void Form_Load(const std::string& commandLine);
    // Closes the HART port (restoring the priority), releases the instance
    // lock and ends the event loop. Nothing is saved.
    void Form_Unload();
    // "Lumetra  (Pwd Level: n)" with the current login level.
    void TitoloForm();
    // Starts (or, while it runs, stops) the calibration of channel 0 or 1.
    void StartCalibration(int16_t channel);
    // One tick of the communication timer: one step on the link.
    void TimerComDSP_Timer();
    void CmdPoll_Click();
    void CmdRefreshHART_Click();
    void Command1_Click();

    // This window as the HART engine and the Modbus layer see it: installed by
    // the start-up (StartupHooks); each takes itself out when the window goes.
    HartView& WindowHartView() { return *hartView_; }
    CommView& WindowCommView() { return *commView_; }

    QTimer* TimerComDSP = new QTimer(this);
    // The single-instance lock file; empty: valvepanel.lock in the runtime folder.
    QString InstanceLockPath;

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    class HartWindowView;
    class CommWindowView;
    void ConnectStartupHandlers();
    void CreateViews();
    bool OtherInstanceDeclined();
    void OpenLink();
    bool EndsAtStart() const;
    bool LinkFailedAtStart() const;
    void Form_Activate();

    // Connects a user signal of control to handler, through PendingClicks.
    template <typename Control, typename Signal>
    void OnClick(Control* control, Signal signal, void (frmMain::*handler)()) {
        connect(control, signal, this, [this, control, handler] {
            PendingClicks::Run(control, [this, handler] { (this->*handler)(); });
        });
    }

    std::unique_ptr<HartView> hartView_;
    std::unique_ptr<CommView> commView_;
    std::unique_ptr<QLockFile> InstanceLock;
    bool QuitRequested = false;
    bool LinkCancelled = false;
    bool FocusLogin = false;
    bool CommLost = false;
    int16_t HartGroupCounter = 0;
    int16_t FailCount = 0;
    std::array<int32_t, 2> LastStatusWords{};
    std::array<int32_t, 2> LastOpModeWords{};

    // The buttons that open the other windows (frmMainOpeners.cpp).
private:
    void ConnectOpenerHandlers();
    void CmdAdvanced_Click();
    void CmdDiagnostic_Click();
    void CmdDOSetting_Click();
    void CmdEVConfig_Click();
    void CmdGraph_Click();
    void CmdTable_Click(int16_t Index);

    // MONO boxes (frmMainMono.cpp).
private:
    void ConnectFormStateHandlers();
    void CckTuningMONO_Click(int16_t index);

    // Editing handlers: option lists, channel commands and buttons, and the
    // boxes edited through dialogs (frmMainEdit.cpp, frmMainCommands.cpp,
    // frmMainBoxes.cpp). Connected to user signals only.
private:
    void ConnectEditingHandlers();
    void Cmb0CtrlSignal_Click(int16_t Index);
    void Cmb0Position_Click(int16_t Index);
    void CmbStatoServ_Click(int16_t Index);
    void CmbOpzLim_Click(int16_t Index);
    void CmbErrAck_Click(int16_t Index);
    void CmbTripOnStatus_Click(int16_t Index);
    void CmbInput_Click(int16_t Index);
    void CmbOpzAnalogOut_Click(int16_t Index);
    void WriteBitField(int16_t Index, QComboBox* list, int32_t mask, int shift);
    void CmdAck_Click(int16_t Index);
    void CmdCalibration_Click(int16_t Index);
    void CmdCalib4mA_Click(int16_t Index);
    void CmdCalib20mA_Click(int16_t Index);
    void CmdPos_Click(int16_t Index);
    void CmdDownload_Click();
    bool DownloadOverEditsConfirmed();
    void CmdLogin_Click();
    void MnuExit_Click();
    void TBoxPar_DblClick(int16_t Index);
    void TErrMode_DblClick(int16_t Index);
    void TTripErrMode_DblClick(int16_t Index);
    bool TripInDirectDrive(int16_t k);
    void txtDate_DblClick();
    void EditHartText(ParamBox* box);
    void CmdDescChan_Click(int16_t Index);
    void EditChannelDescription(int16_t channel);
};
