#pragma once

#include "AlertDialog.h"
#include "SingleWindow.h"

// Asks before a calibration, which moves the actuator; shown modal.
class FrmAlertCal : public ConfirmDialog, public SingleWindow<FrmAlertCal> {
    Q_OBJECT

public:
    QLabel* Label2;
    QLabel* LbCalibration;       // the opener names the channel here
    QLabel* LbWarning;           // hidden until the opener shows it
    QPushButton* CmdCalibration; // Click: Confirm
    QPushButton* CmdCancel;      // Click: Refuse

private:
    friend SingleWindow;
    FrmAlertCal();
};
