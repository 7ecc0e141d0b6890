#pragma once

#include "AlertDialog.h"

// The yes/no question before an advanced action; shown modal. It opens on
// "No", so Enter answers No.
class FrmAlertAct : public ConfirmDialog {
    Q_OBJECT

public:
    static FrmAlertAct& instance();

    QLabel* Label2;
    QLabel* LbActivity;  // the opener's question
    QPushButton* CmdYes; // Click: Confirm
    QPushButton* CmdNo;  // Click: Refuse

private:
    FrmAlertAct();
};
