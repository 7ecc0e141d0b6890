#pragma once

#include "ControlRegistry.h"
#include "DeviceCommands.h"
#include "SingleWindow.h"

#include <QWidget>

#include <array>
#include <cstdint>
#include <vector>

class Lamp;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

// The service window of the second login level: the advanced parameters,
// the calibrations of the analog outputs and inputs, the manual drive of the
// valves and the maintenance commands, on six tabs. Opened modeless from the
// main window's "Orvan" button; "Exit Advanced Settings" hides it, so it
// keeps its tab and its controls' states. The device image fills it through
// the displays; the form-state rules and the channel layout enable and hide
// its controls, also while it is hidden. Below the second level, or after a
// logout while it is open, nothing in it writes to the device.
class FrmAdvanced : public QWidget, public SingleWindow<FrmAdvanced> {
    Q_OBJECT

public:
    ~FrmAdvanced() override;

    // What the main window's button does: the window shown and brought up.
    static void Open(int16_t index);

    QTabWidget* SSTab1 = nullptr;
    QTabWidget* SSTab2 = nullptr; // "AI1-3", "AI4-6"
    QPushButton* CmdRefresh2 = nullptr;
    QPushButton* CmdChiudi = nullptr;

    // Device values: parameter boxes (edited by double-click), parameter and
    // live labels, by address.
    ControlArray<QLineEdit> TBoxPar{"TBoxPar"};
    ControlArray<QLabel> LbPar{"LbPar"};
    ControlArray<QLabel> LbVar{"LbVar"};
    ControlArray<QLabel> VettLabel{"VettLabel"}; // "CH 1", "CH 2" over the channels' columns

    // "Probe" and "P. VALVE", by parameter 37 / 171.
    ControlArray<QComboBox> CmbProbeType{"CmbProbeType"};
    ControlArray<QComboBox> CmbPropValveType{"CmbPropValveType"};
    QComboBox* CmbCalibType = nullptr;
    // The valves' manual drive, by channel.
    ControlArray<QLineEdit> PWMReg{"PWMReg"};
    ControlArray<QPushButton> CmdPiu{"CmdPiu"};
    ControlArray<QPushButton> CmdMeno{"CmdMeno"};
    ControlArray<QPushButton> CmdSet0{"CmdSet0"};

    // "SOV": valve k's state at k, its feedback at k + 8.
    QCheckBox* CkFeedBackEV = nullptr;
    ControlArray<Lamp> ShEvState{"ShEvState"};
    ControlArray<QLabel> lbSOV{"lbSOV"};
    ControlArray<QLabel> LbUm{"LbUm"};
    ControlArray<QLabel> LbForceEV{"LbForceEV"}; // 1..8
    ControlArray<QCheckBox> ForceEVSt{"ForceEVSt"};

    // "4-20mA": the analog outputs' calibration buttons, by output.
    ControlArray<QPushButton> CmdStart4mAOutCal{"CmdStart4mAOutCal"};
    ControlArray<QPushButton> CmdStart20mAOutCal{"CmdStart20mAOutCal"};
    ControlArray<QPushButton> CmdDecDAConv{"CmdDecDAConv"};
    ControlArray<QPushButton> CmdIncDAConv{"CmdIncDAConv"};
    ControlArray<QPushButton> CmdConfirm{"CmdConfirm"};
    ControlArray<QPushButton> CmdCancel{"CmdCancel"};

    // "An. Inputs", by input 0..5; the converter points by 2 x input (4 mA)
    // and 2 x input + 1 (20 mA).
    ControlArray<QLineEdit> TAIName{"TAIName"};
    ControlArray<QLineEdit> TAIUM{"TAIUM"};
    ControlArray<QGroupBox> FrameCalibAI{"FrameCalibAI"};
    ControlArray<QGroupBox> FrameActValAI{"FrameActValAI"};
    ControlArray<QPushButton> CmdCalibConvPress{"CmdCalibConvPress"};

    // "General".
    QPushButton* CmdSave = nullptr;
    QPushButton* CmdCheckMemory = nullptr;
    QPushButton* CmdCheckMemoryReset = nullptr;
    ControlArray<QCheckBox> CkMem{"CkMem"};
    QGroupBox* FrameWD = nullptr;
    QPushButton* CndResetWD = nullptr;
    QPushButton* CmdUpload = nullptr;
    QPushButton* CmdResetDiagno = nullptr;
    QPushButton* CmdWriteSD = nullptr;
    ControlArray<QCheckBox> CkSd{"CkSd"};
    QPushButton* CmdResetDefault = nullptr;
    QPushButton* CmdSetDefault = nullptr;
    QPushButton* CmdResetFactoryDef = nullptr;
    ControlArray<QPushButton> CmdEraseCalib{"CmdEraseCalib"};
    QCheckBox* CkMCP = nullptr;
    ControlArray<QLabel> LbCamMode{"LbCamMode"};

    // The window's own enabling and showing, run with the form-state rules.
    void SetAbilitazioneControlli();
    // The window's part of the channel layout.
    void ApplicaLayout();

    // Calibrations and outputs (FrmAdvancedOutputs.cpp).
    void CmbProbeType_Click(int16_t Index);
    void CmbPropValveType_Click(int16_t Index);
    void CmdPiu_Click(int16_t Index);
    void CmdMeno_Click(int16_t Index);
    void CmdSet0_Click(int16_t Index);
    void CkFeedBackEV_Click();
    void ForceEVSt_Click(int16_t Index);
    void CmdStart4mAOutCal_Click(int16_t Index);
    void CmdStart20mAOutCal_Click(int16_t Index);
    void CmdIncDAConv_Click(int16_t Index);
    void CmdDecDAConv_Click(int16_t Index);
    void CmdConfirm_Click(int16_t Index);
    void CmdCancel_Click(int16_t Index);
    void CmdCalibConvPress_Click(int16_t Index);
    void CmdEraseCalib_Click(int16_t Index);

    // Maintenance commands and editors (FrmAdvancedCommands.cpp).
    void CmdSave_Click();
    void CmdCheckMemory_Click();
    void CmdCheckMemoryReset_Click();
    void CndResetWD_Click();
    void CmdWriteSD_Click();
    void CmdResetDiagno_Click();
    void CmdSetDefault_Click();
    void CmdResetFactoryDef_Click();
    void CmdResetDefault_Click();
    void CmdUpload_Click();
    void CmdRefresh2_Click();
    void CmdChiudi_Click();
    void TAIName_DblClick(int16_t Index);
    void TAIUM_DblClick(int16_t Index);
    void TBoxPar_DblClick(int16_t Index);

protected:
    // Esc closes the window, as in every other window.
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend SingleWindow;
    FrmAdvanced();
    void registerControls(); // FrmAdvancedRegistry.cpp
    void connectHandlers();

    // The tabs (FrmAdvancedTabs.cpp).
    QWidget* buildProbeTab();
    QWidget* buildValveTab();
    QWidget* buildSovTab();
    QWidget* buildCurrentLoopTab();
    QWidget* buildInputsTab();
    QWidget* buildInputs(int first);
    QWidget* buildGeneralTab();
    QWidget* buildOutputCalibration(int output);
    // A frame whose rows show a value per channel; returns its grid.
    QGroupBox* channelFrame(const QString& title, int headerCh1, int headerCh2);
    // A row of such a frame: its caption, then make(ch) in each channel's column.
    template <class Make> void channelRow(QGroupBox* frame, const char* caption, Make make);
    // A control of channel 2 (ch 1), hidden on a single-channel device.
    QWidget* ofChannel(int ch, QWidget* control);

    // Writing is for the second login level: False below it, or when the
    // window is shown before a login.
    static bool Permitted();
    // A maintenance command, at the second login level and on line: True
    // when the device took it; otherwise the user is told, under what.
    static bool SendCommand(DeviceCommands::Code code, const QString& what);
    static bool SendChannelCommand(int16_t channel, DeviceCommands::ChannelCode code, const QString& what);
    // Asks "Do You really want to " with the question; True on Yes.
    static bool Confirmed(const QString& question);
    // The drive value of the channel's PWM box into its PWM register.
    void WritePwm(int16_t channel, int sign);
    // The word's field under mask (from bit shift) takes value, the other bits
    // as the device holds them, then every parameter is read again.
    void WriteHwConfig(int16_t address, QComboBox* list, int32_t mask, int shift);
    // The analog outputs' buttons: o's own four shown (calibrating point 0,
    // 4 mA, or 1, 20 mA, whose box takes the focus), or both outputs' start
    // buttons shown (o's four hidden; the focus stays on the point).
    void ShowCalibrating(int16_t output, int point);
    void ShowIdle(int16_t output);
    // A packed text of an analog input (first word p, length characters).
    void EditInputText(QLineEdit* box, int32_t first, int16_t length);

    std::vector<QWidget*> channel2_;
    std::array<QLineEdit*, 2> pointInProgress_{}; // by output
};
