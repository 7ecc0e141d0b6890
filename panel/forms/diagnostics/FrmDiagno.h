#pragma once

#include "ControlRegistry.h"
#include "DeviceEvent.h"
#include "SingleWindow.h"

#include <QDateTime>
#include <QDialog>

#include <array>
#include <cstdint>
#include <functional>
#include <span>

class QButtonGroup;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTimer;
class QToolButton;

namespace DiagnoRows {
// A row of the window: the diagnostic word and the caption beside its value.
struct Row {
    int Word;
    const char* Caption;
};
} // namespace DiagnoRows

// "Diagnostic": the device's diagnostic counters with the dates of their last
// events, the time totals and temperatures, read on request; the device's
// event log, read event by event into a list filtered by channel and kind;
// and the report of all of it. Opened modeless from the main window's
// diagnostic button; closing hides it, and what it read stays.
class FrmDiagno : public QDialog, public SingleWindow<FrmDiagno> {
    Q_OBJECT

public:
    ~FrmDiagno() override;

    // What the main window's button does: the window shown and brought up.
    static void Open(int16_t index);

    // Captions (LbAll) and values (LbDiag) by diagnostic word.
    ControlArray<QLabel> LbAll{"LbAll"};
    ControlArray<QLabel> LbDiag{"LbDiag"};
    // "CH 1" and "CH 2" over the channels' frames.
    ControlArray<QLabel> VettLabel{"VettLabel"};
    QFrame* Line1 = nullptr; // between the channels
    QFrame* Line4 = nullptr; // under channel 2's heading
    QFrame* Line2 = nullptr; // under channel 1's heading
    // Channel 1's and channel 2's "Error Counters", "System Counters", "Position History".
    QGroupBox* Frame3 = nullptr;
    QGroupBox* Frame4 = nullptr;
    QGroupBox* Frame5 = nullptr;
    QGroupBox* Frame6 = nullptr;
    QGroupBox* Frame7 = nullptr;
    QGroupBox* Frame8 = nullptr;
    QGroupBox* FrameAlarm = nullptr;
    QGroupBox* FrameMemory = nullptr;
    QGroupBox* FrameTemp = nullptr;
    QGroupBox* FrameListEvents = nullptr;
    QToolButton* CmdDownload = nullptr;
    QToolButton* CmdReport = nullptr;
    QToolButton* CmdChiudi = nullptr;
    QPushButton* CmdStartReadEvents = nullptr;
    QPushButton* CmdStopReadEvents = nullptr;
    // "Ch 1", "Ch 2", "Ch 1+2"; "Warning", "Errors", "Info", "Parameters", "All".
    ControlArray<QRadioButton> OpListCh{"OpListCh"};
    ControlArray<QRadioButton> OptListEvents{"OptListEvents"};
    QListWidget* ListEvents = nullptr;
    QTimer* TmrReadEvent = nullptr;

    // The events of the last reading, in the order they came.
    std::array<DeviceEvents::DeviceEvent, DeviceEvents::MaxEvents> Events{};
    int16_t EventCount = 0;
    // Failed reads in a row while reading the log.
    int16_t ReadRetries = 0;

    // The report's clock; tests fix it.
    std::function<QDateTime()> ReportClock = [] { return QDateTime::currentDateTime(); };

    // What the user does.
    void CmdDownload_Click();
    void CmdStartReadEvents_Click();
    void CmdStopReadEvents_Click();
    void CmdChiudi_Click();
    void CmdReport_Click();
    void OpListCh_Click();
    void OptListEvents_Click();
    // One step of the reading, each tick of TmrReadEvent.
    void TmrReadEvent_Timer();

    // The record's line at the end of the list when it passes the filters;
    // autoScroll shows the end of the list.
    void AggiungiEventoLista(int16_t index, bool autoScroll);
    // The list again from every stored record.
    void AggiornaListaEventi();
    // The report file (FrmDiagnoReport.cpp).
    void CreaReportDiagnostica();

    // Shows and hides what the device has: channel 2, trips and valves 7 and 8.
    void LayOut();

protected:
    // Hidden, by its buttons or its title bar: the reading stops.
    void hideEvent(QHideEvent* event) override;

private:
    friend SingleWindow;
    FrmDiagno();
    void registerControls(); // FrmDiagnoRegistry.cpp
    QWidget* buildChannel(int channel);
    QWidget* buildCommon();
    QWidget* buildEvents();
    QToolButton* pictureButton(int picture, const char* name, const char* tip);
    // A frame of rows (channel 1's words, off higher): caption, value and,
    // when dated, the date of the counter's last event.
    QGroupBox* counterFrame(const QString& title, std::span<const DiagnoRows::Row> rows, int off, bool dated);
    void storeEvent();
    // The index of the option chosen; -1 none.
    int checkedOption(const ControlArray<QRadioButton>& options) const;
};
