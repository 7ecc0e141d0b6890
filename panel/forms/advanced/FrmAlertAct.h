#pragma once

#include "AlertDialog.h"
#include "SingleWindow.h"

// The yes/no question before an advanced action; shown modal. It opens on
// "No", so Enter answers No.
class FrmAlertAct : public ConfirmDialog, public SingleWindow<FrmAlertAct> {
    Q_OBJECT

public:
    QLabel* Label2;
    QLabel* LbActivity;  // the opener's question
    QPushButton* CmdYes; // Click: Confirm
    QPushButton* CmdNo;  // Click: Refuse

private:
    friend SingleWindow;
    FrmAlertAct();
};
