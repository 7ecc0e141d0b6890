#pragma once

#include "SingleWindow.h"

#include <QDialog>

#include <cstdint>

class QLabel;
class QPushButton;
class QTimer;

// The result message of a long operation, shown modal. With AutoClose it
// counts down from 3 on its OK button, one step a second, and hides itself
// when the count falls below 0 (about four seconds), unless OK comes first.
class frmOK : public QDialog, public SingleWindow<frmOK> {
    Q_OBJECT

public:
    bool AutoClose = false;

    QLabel* LblStato; // the opener's message
    QPushButton* CmdOK;
    QTimer* TimerUscitaATempo;

    void CmdOK_Click();
    void Form_Activate();
    void Form_Deactivate();
    void TimerUscitaATempo_Timer();

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    friend SingleWindow;
    frmOK();
    void showCount();

    int32_t countdown_ = 0;
};
