#include "FrmAlertSetEv.h"

#include <QLabel>
#include <QPushButton>

FrmAlertSetEv& FrmAlertSetEv::instance() {
    static auto* window = new FrmAlertSetEv;
    return *window;
}

FrmAlertSetEv::FrmAlertSetEv() {
    setObjectName("FrmAlertSetEv");
    Label2 = AddText("Label2", "Are you sure you want Set EV ?");
    Label3 = AddText("Label3", "System may move up or down!");
    CmdCalibration = AddButton("CmdCalibration", "Set EV");
    CmdCancel = AddButton("CmdCancel", "Cancel");
    // The actuator may move on a confirmation, so Enter must not give one.
    SetRefuseButton(CmdCancel);
    connect(CmdCalibration, &QPushButton::clicked, this, &FrmAlertSetEv::CmdCalibration_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &FrmAlertSetEv::CmdCancel_Click);
}

void FrmAlertSetEv::CmdCalibration_Click() {
    Confirm();
}

void FrmAlertSetEv::CmdCancel_Click() {
    Refuse();
}
