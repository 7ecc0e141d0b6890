/*
 * Builds the modal check before a valve is set: the question, a warning that the system may move,
 * and the Set EV and Cancel buttons.
 */
#include "FrmAlertSetEv.h"

#include <QLabel>
#include <QPushButton>

#include <tuple>

FrmAlertSetEv::FrmAlertSetEv() {
    setObjectName("FrmAlertSetEv");
    Label2 = AddText("Label2", "Are you sure you want Set EV ?");
    Label3 = AddText("Label3", "System may move up or down!");
    std::tie(CmdCalibration, CmdCancel) = AddAnswerButtons("CmdCalibration", "Set EV", "CmdCancel", "Cancel");
}
