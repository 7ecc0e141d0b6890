/*
 * Keeps one window that asks before Set EV, making a new one when the previous one has been
 * deleted; its two fixed texts sit above Set EV and the default Cancel button.
 */
#include "FrmAlertSetEv.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <tuple>

FrmAlertSetEv& FrmAlertSetEv::instance() {
    static QPointer<FrmAlertSetEv> window;
    if (window.isNull()) window = new FrmAlertSetEv;
    return *window;
}

FrmAlertSetEv::FrmAlertSetEv() {
    setObjectName("FrmAlertSetEv");
    Label2 = AddText("Label2", "Are you sure you want Set EV ?");
    Label3 = AddText("Label3", "System may move up or down!");
    std::tie(CmdCalibration, CmdCancel) = AddAnswerButtons("CmdCalibration", "Set EV", "CmdCancel", "Cancel");
}
