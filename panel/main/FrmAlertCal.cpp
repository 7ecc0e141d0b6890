/*
 * Lays out the calibration question: two texts the opener may replace, a warning kept hidden until
 * it is shown, and Start Calibration beside a default Cancel.
 */
#include "FrmAlertCal.h"

#include <QLabel>
#include <QPushButton>

#include <tuple>

FrmAlertCal::FrmAlertCal() {
    setObjectName("FrmAlertCal");
    Label2 = AddText("Label2", "Are you sure you want to perform");
    LbCalibration = AddText("LbCalibration", "a calibration ?");
    LbWarning = AddText("LbWarning", "System will move up and down !");
    LbWarning->setVisible(false);
    std::tie(CmdCalibration, CmdCancel) =
        AddAnswerButtons("CmdCalibration", "Start Calibration", "CmdCancel", "Cancel");
}
