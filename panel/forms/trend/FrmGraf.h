#pragma once

#include "ControlRegistry.h"
#include "LiveTrend.h"
#include "SingleWindow.h"
#include "TrendFilesScan.h"
#include "WindowHelpers.h"
#include "cLogo.h"
#include "clsGraph.h"

#include <QMainWindow>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

class ColorSwatch;
class PlotWidget;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTimer;
class QToolButton;

// "Position Graph": the trend window. Its plot shows a live trend of both
// channels read from the device over Modbus, with a legend to colour and
// switch the curves, the trip lanes to show, zoom and scroll buttons, and a
// position box per channel with "Mov", which moves the actuators there.
// Opened modal from the main window's graph button; Exit, the close box and
// Esc stop a running trend and hide it, keeping curves, samples and legend
// for the next showing. While the live trend runs the main window's
// communication timer is off, and it is given back after 9 s of trend or
// when the device stops answering, so the panel's own reads go on between
// trend polls.
class FrmGraf : public QMainWindow, public SingleWindow<FrmGraf> {
    Q_OBJECT

public:
    ~FrmGraf() override;

    // The main window's graph button: both position boxes emptied, the window
    // shown modal and brought up.
    static void Open();

    clsGraph Graph;
    bool Running = false;
    int16_t PeriodMs = LiveTrend::DefaultPeriodMs;
    // TimerGraf ticks since the last answer that carried records.
    int16_t TickCount = 0;
    bool CurvesReady = false;
    // Dead bands of the requested positions (curves 2 and 10).
    std::array<double, 2> DeadBandValues{};
    // The device type and hardware the legend is laid out for.
    bool LayoutMono = false;
    bool LayoutHwExt = false;
    // The history file last chosen (empty after a cancelled choice), and its
    // runs of days as the day list shows them.
    QString HistoryFileName;
    TrendFiles::DayTable DayTable;

    PlotWidget* PicCrv = nullptr;
    QWidget* PicAsseX = nullptr;
    QWidget* picAsseY = nullptr;
    cLogo LogoAsseX;
    cLogo LogoAsseY;
    QComboBox* CmbUmGraph = nullptr;
    QLabel* LbX = nullptr;
    QLabel* LbY = nullptr;
    QLabel* LbDTime = nullptr;
    QLabel* LbDPerc = nullptr;
    QLabel* LbDateTime = nullptr;
    QLabel* LbDebug = nullptr;
    QLineEdit* txtToolTip = nullptr;
    ControlArray<QLineEdit> txtTrip{"txtTrip"};
    // The legend, indexed by curve; the trip boxes 1 to 8.
    ControlArray<ColorSwatch> PicColor{"PicColor"};
    ControlArray<QCheckBox> CkDraw{"CkDraw"};
    ControlArray<QCheckBox> CkT{"CkT"};
    ControlArray<QLabel> LbGrafAI{"LbGrafAI"};
    QCheckBox* CkAllinea = nullptr;
    QToolButton* CmdClear = nullptr;
    QToolButton* CmdRefresh = nullptr;
    QToolButton* CmdZall = nullptr;
    QToolButton* CmdZallVert = nullptr;
    QToolButton* cmdZoomIn = nullptr;
    QToolButton* cmdZoomOut = nullptr;
    QToolButton* CmdSx = nullptr;
    QToolButton* CmdDx = nullptr;
    QToolButton* CmdSu = nullptr;
    QToolButton* CmdGiu = nullptr;
    QPushButton* CmdStartGraf = nullptr;
    QLineEdit* TMsec = nullptr;
    ControlArray<QLineEdit> TPosGraf{"TPosGraf"};
    QPushButton* CmdMoveGraf = nullptr;
    QComboBox* CmbDate = nullptr;
    QPushButton* CmdLoadHis = nullptr;
    QToolButton* CmdEsc = nullptr;
    QMenu* MnuFile = nullptr;
    QAction* MnuSaveGraf = nullptr;
    QAction* MnuSaveValues = nullptr;
    QAction* MnuLoadSnapShot = nullptr;
    QAction* MnuLoadHistory = nullptr;
    QAction* MnuConvertHFile = nullptr;
    QTimer* TimerGraf = nullptr;
    // The next poll of a running live trend.
    QTimer* PollTimer = nullptr;

    // The legend for one or two channels; nothing when neither the device type
    // nor the extended hardware changed since the last layout, unless forced.
    void SetInterfaBiMono(bool oneChannel, bool force = false);
    // Colours and drawn curves from the legend, trip lanes, full redraw.
    void AggiornaCurve();
    // The enabling of the position boxes and "Mov" (the form-state rules' part).
    void SetAbilitazioneControlli();

    // The live trend (FrmGrafLive.cpp).
    void CmdStartGraf_Click();
    void StartGrafico(bool oneChannel);
    // Adds the samples of one trend answer (empty after a failed exchange)
    // and answers how many; an answer that does not agree with its record
    // count is dropped and counted as a failed exchange.
    std::size_t AggiungiPunto(std::span<const uint8_t> answer);
    // The communication timer back on (Modbus).
    void ContinuaGrafico();
    void StopGrafico();
    void TimerGraf_Timer();
    void CmdMoveGraf_Click();

    // The history files (FrmGrafHistory.cpp): a file scanned, loaded whole
    // or offered day by day, a day loaded, a file converted to CSV.
    void MnuLoadHistory_Click();
    void CaricaFileStorico(const QString& FileName);
    void CmdLoadHis_Click();
    void ConvertiFileStorico();

    // Snapshots and the image (FrmGrafFiles.cpp).
    void MnuLoadSnapShot_Click();
    void SalvaSnapShot();
    void SalvaImmagine();

    // The rest of the window's handlers.
    void PicColor_Click(int curve);
    void CmdClear_Click();
    void CmdEsc_Click();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend SingleWindow;
    FrmGraf();
    void registerControls(); // FrmGrafRegistry.cpp
    void buildMenu();
    QWidget* buildPlot();
    QWidget* buildTools();
    QWidget* buildLegend();
    void connectHandlers();

    void Form_Activate();
    // Curves, units and labels given to the graph, once per window.
    void SistemaParametriTipoApplicazione();
    void InizializzaCurve();
    // Start button and housekeeping timer on.
    void SistemaStatoControlli();
    void ImpostaDeadBand();
    // The sample period of the box, "25" put in for a text that is no number;
    // none, with a message, for a period the device cannot take.
    std::optional<int16_t> SamplePeriod();
    // One poll of the running live trend, and the next one scheduled.
    void Poll();
    // The records of FileName of one date, or all of them, in the plot as a
    // history view; false, with the message shown, when the file was
    // refused or failed, and false when the load was cancelled.
    bool CaricaSessioneStorico(const QString& FileName, std::optional<TrendFiles::DeviceDate> day);
    // The day list shown, or hidden.
    void ShowDays(bool shown);
    // Why a file was refused or not read or written, in a plain message box.
    static void TellFileMessage(const QString& message);

    bool oneChannelTrend_ = false;
    General::ActivationWatch activation_{this};
    LiveTrend::Decoder decoder_;
};
