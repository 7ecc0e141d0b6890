/*
 * Builds the modal yes/no question: a fixed lead-in text, an empty activity label for the opener
 * to fill, and the Yes and No buttons.
 */
#include "FrmAlertAct.h"

#include <QLabel>
#include <QPushButton>

#include <tuple>

FrmAlertAct::FrmAlertAct() {
    setObjectName("FrmAlertAct");
    Label2 = AddText("Label2", "Do You really want to ");
    LbActivity = AddText("LbActivity", "");
    std::tie(CmdYes, CmdNo) = AddAnswerButtons("CmdYes", "Yes", "CmdNo", "No");
}
