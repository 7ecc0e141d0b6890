/*
 * Builds the modeless waiting window: an activity label, a second label, a progress bar of 10000
 * steps and an Abort button. SetProgress turns a percent into hundredths. Abort and closing set
 * AbortRequested and hide the window; nothing here clears the flag.
 */
#include "FrmWait.h"

#include "AlertDialog.h"
#include "OnScreen.h"

#include <QBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace {
constexpr int BarSteps = 10000; // hundredths of a percent
}

FrmWait::FrmWait() {
    setObjectName("FrmWait");
    setWindowTitle("Waiting");
    setModal(false);
    OnScreen::CentreOnOpening(this);
    lblAttivita = new QLabel(this);
    lblAttivita->setObjectName("lblAttivita");
    MakeMessageLabel(lblAttivita, 0);
    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    ProgressBarWait = new QProgressBar(this);
    ProgressBarWait->setObjectName("ProgressBarWait");
    ProgressBarWait->setRange(0, BarSteps);
    ProgressBarWait->setTextVisible(false);
    ProgressBarWait->setMinimumWidth(240);
    CmdAbort = new QPushButton("Abort", this);
    CmdAbort->setObjectName("CmdAbort");

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblAttivita);
    layout->addWidget(Label1);
    layout->addWidget(ProgressBarWait);
    layout->addWidget(CmdAbort, 0, Qt::AlignHCenter);

    connect(CmdAbort, &QPushButton::clicked, this, &FrmWait::CmdAbort_Click);
}

void FrmWait::SetProgress(float percent) {
    // 37.256 gives round(3725.6) = 3726 steps; NaN and infinities give 0, and the clamp keeps -5
    // at 0 and 120 at 10000.
    const double steps = std::isfinite(percent) ? std::round(percent * 100.0) : 0.0;
    ProgressBarWait->setValue(static_cast<int>(std::clamp(steps, 0.0, double(BarSteps))));
    // Painted at once only while shown; a hidden bar takes the value for its next showing.
    if (isVisible()) ProgressBarWait->repaint();
}

void FrmWait::CmdAbort_Click() {
    AbortRequested = true;
    hide();
}

void FrmWait::reject() {
    CmdAbort_Click();
}
