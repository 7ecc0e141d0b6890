#include "FrmAlertCal.h"

#include <QLabel>
#include <QPushButton>

FrmAlertCal& FrmAlertCal::instance() {
    static auto* window = new FrmAlertCal;
    return *window;
}

FrmAlertCal::FrmAlertCal() {
    setObjectName("FrmAlertCal");
    Label2 = AddText("Label2", "Are you sure you want to perform");
    LbCalibration = AddText("LbCalibration", "a calibration ?");
    LbWarning = AddText("LbWarning", "System will move up and down !");
    LbWarning->setVisible(false);
    CmdCalibration = AddButton("CmdCalibration", "Start Calibration");
    CmdCancel = AddButton("CmdCancel", "Cancel");
    // The actuator may move on a confirmation, so Enter must not give one.
    SetRefuseButton(CmdCancel);
    connect(CmdCalibration, &QPushButton::clicked, this, &FrmAlertCal::CmdCalibration_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &FrmAlertCal::CmdCancel_Click);
}

void FrmAlertCal::CmdCalibration_Click() {
    Confirm();
}

void FrmAlertCal::CmdCancel_Click() {
    Refuse();
}
