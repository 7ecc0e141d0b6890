#pragma once

#include "AlertDialog.h"

// Asks before a solenoid valve is forced, which may move the actuator; shown modal.
class FrmAlertSetEv : public ConfirmDialog {
    Q_OBJECT

public:
    static FrmAlertSetEv& instance();

    QLabel* Label2;
    QLabel* Label3;
    QPushButton* CmdCalibration; // Click: Confirm
    QPushButton* CmdCancel;      // Click: Refuse

private:
    FrmAlertSetEv();
};
