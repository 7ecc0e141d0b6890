#pragma once

#include "AlertDialog.h"

// Asks before a calibration, which moves the actuator; shown modal.
class FrmAlertCal : public ConfirmDialog {
    Q_OBJECT

public:
    static FrmAlertCal& instance();

    QLabel* Label2;
    QLabel* LbCalibration;       // the opener names the channel here
    QLabel* LbWarning;           // hidden until the opener shows it
    QPushButton* CmdCalibration; // Click: Confirm
    QPushButton* CmdCancel;      // Click: Refuse

private:
    FrmAlertCal();
};
