#pragma once

#include "SingleWindow.h"

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QGroupBox;
class QPushButton;
class QTimer;

// "Select Communication": the link mode, the serial port and the Modbus speed,
// asked at start-up when the command line does not give them. OK sets
// General::ModCom, PortCom and SerialSpeed and stores the mode and the port
// in the per-user settings; closing the window leaves Cancelled set.
class FrmSelezione : public QDialog, public SingleWindow<FrmSelezione> {
    Q_OBJECT

public:
    // True from the load until OK; False while the dialog was never shown.
    bool Cancelled = false;
    // Where the port list comes from; tests give their own.
    std::function<std::vector<std::string>()> PortLister;

    QGroupBox* FrameComunicaz;
    QComboBox* CmbSelezione;   // item = link mode
    QComboBox* CmbPorta;       // the serial ports by device path
    QComboBox* CmbSerialSpeed; // baud
    QPushButton* CmdConferma;
    QTimer* Timer1; // refreshes the port list while the dialog is open

    void Form_Load();
    void Timer1_Timer();
    void CmdConferma_Click();
    // Rebuilds the port list when the number of ports has changed, and then
    // selects port (the first port when it is not there).
    void FillPortList(const std::string& port);

    // The close box: the dialog is hidden, Cancelled stays set.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    friend SingleWindow;
    FrmSelezione();
};
