#pragma once

#include "AlertDialog.h"
#include "SingleWindow.h"

// Asks before a solenoid valve is forced, which may move the actuator; shown modal.
class FrmAlertSetEv : public ConfirmDialog, public SingleWindow<FrmAlertSetEv> {
    Q_OBJECT

public:
    QLabel* Label2;
    QLabel* Label3;
    QPushButton* CmdCalibration; // Click: Confirm
    QPushButton* CmdCancel;      // Click: Refuse

private:
    friend SingleWindow;
    FrmAlertSetEv();
};
