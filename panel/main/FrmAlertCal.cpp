#include "FrmAlertCal.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <tuple>

FrmAlertCal& FrmAlertCal::instance() {
    static QPointer<FrmAlertCal> window;
    if (window.isNull()) window = new FrmAlertCal;
    return *window;
}

FrmAlertCal::FrmAlertCal() {
    setObjectName("FrmAlertCal");
    Label2 = AddText("Label2", "Are you sure you want to perform");
    LbCalibration = AddText("LbCalibration", "a calibration ?");
    LbWarning = AddText("LbWarning", "System will move up and down !");
    LbWarning->setVisible(false);
    std::tie(CmdCalibration, CmdCancel) =
        AddAnswerButtons("CmdCalibration", "Start Calibration", "CmdCancel", "Cancel");
}
