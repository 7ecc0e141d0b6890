/*
 * Keeps one yes/no question window, making a new one on first use and again after the last one was
 * deleted, and leaves the question text for the opener to fill.
 */
#include "FrmAlertAct.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <tuple>

FrmAlertAct& FrmAlertAct::instance() {
    static QPointer<FrmAlertAct> window;
    if (window.isNull()) window = new FrmAlertAct;
    return *window;
}

FrmAlertAct::FrmAlertAct() {
    setObjectName("FrmAlertAct");
    Label2 = AddText("Label2", "Do You really want to ");
    LbActivity = AddText("LbActivity", "");
    std::tie(CmdYes, CmdNo) = AddAnswerButtons("CmdYes", "Yes", "CmdNo", "No");
}
