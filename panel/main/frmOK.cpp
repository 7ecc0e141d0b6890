/*
 * A modal OK message box that can close itself on a countdown. Showing the window or activating it
 * calls Form_Activate, which with AutoClose starts a one-second timer that counts down on the
 * button's caption, and the timer's last step accepts the dialog. Losing activation calls
 * Form_Deactivate, which stops the count, so the count starts over from 3 whenever the window gets
 * focus back.
 */
#include "frmOK.h"

#include "AlertDialog.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

frmOK::frmOK() {
    setObjectName("frmOK");
    LblStato = new QLabel(this);
    LblStato->setObjectName("LblStato");
    MakeMessageLabel(LblStato, 200);
    CmdOK = new QPushButton("OK", this);
    CmdOK->setObjectName("CmdOK");
    CmdOK->setDefault(true);
    TimerUscitaATempo = new QTimer(this);
    TimerUscitaATempo->setObjectName("TimerUscitaATempo");
    TimerUscitaATempo->setInterval(1000);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LblStato, 1);
    layout->addWidget(CmdOK, 0, Qt::AlignHCenter);

    connect(CmdOK, &QPushButton::clicked, this, &frmOK::CmdOK_Click);
    connect(TimerUscitaATempo, &QTimer::timeout, this, &frmOK::TimerUscitaATempo_Timer);
}

void frmOK::CmdOK_Click() {
    done(Accepted);
}

// Escape and the window's close button take the OK path, so the dialog's result is Accepted
// however it ends.
void frmOK::reject() {
    CmdOK_Click();
}

void frmOK::Form_Activate() {
    if (AutoClose) {
        countdown_ = 3;
        showCount();
        TimerUscitaATempo->setInterval(1000);
        TimerUscitaATempo->start();
    } else {
        CmdOK->setText("OK");
        TimerUscitaATempo->stop();
    }
}

void frmOK::Form_Deactivate() {
    TimerUscitaATempo->stop();
}

void frmOK::TimerUscitaATempo_Timer() {
    // Starting from 3, the ticks show 2, 1, 0 and then -1, and the dialog closes on that last
    // tick: four ticks, about four seconds.
    --countdown_;
    showCount();
    if (countdown_ < 0) {
        TimerUscitaATempo->stop();
        done(Accepted);
    }
}

void frmOK::showCount() {
    CmdOK->setText("OK (" + QString::number(countdown_) + ")");
}

// Showing counts as an activation too: a window manager may not activate the
// window at once, and the countdown must start all the same.
void frmOK::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Form_Activate();
}

void frmOK::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Activation changes while the window is hidden are ignored, so the timer is neither restarted
    // nor stopped for a window that is not shown.
    if (event->type() != QEvent::ActivationChange || !isVisible()) return;
    if (isActiveWindow())
        Form_Activate();
    else
        Form_Deactivate();
}
