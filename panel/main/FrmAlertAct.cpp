#include "FrmAlertAct.h"

#include <QLabel>
#include <QPushButton>

FrmAlertAct& FrmAlertAct::instance() {
    static auto* window = new FrmAlertAct;
    return *window;
}

FrmAlertAct::FrmAlertAct() {
    setObjectName("FrmAlertAct");
    Label2 = AddText("Label2", "Do You really want to ");
    LbActivity = AddText("LbActivity", "");
    CmdYes = AddButton("CmdYes", "Yes");
    CmdNo = AddButton("CmdNo", "No");
    SetRefuseButton(CmdNo);
    connect(CmdYes, &QPushButton::clicked, this, &FrmAlertAct::CmdYes_Click);
    connect(CmdNo, &QPushButton::clicked, this, &FrmAlertAct::CmdNo_Click);
}

void FrmAlertAct::CmdYes_Click() {
    Confirm();
}

void FrmAlertAct::CmdNo_Click() {
    Refuse();
}
