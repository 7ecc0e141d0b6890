#pragma once

#include "SingleWindow.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

// The progress window of a long device operation, shown modeless. The
// operation clears AbortRequested before its loop, tests it between its
// exchanges and lets window events run so that Abort is seen.
class FrmWait : public QDialog, public SingleWindow<FrmWait> {
    Q_OBJECT

public:
    bool AbortRequested = false;

    QLabel* lblAttivita; // the activity
    QLabel* Label1;
    QProgressBar* ProgressBarWait; // percent, hundredths kept
    QPushButton* CmdAbort;

    // Percent 0..100 with its fractions; the bar is redrawn at once, since
    // the operation blocks the window events between its steps.
    void SetProgress(float percent);

    void CmdAbort_Click();

    // Closing the window asks to abort, as the Abort button does.
    void reject() override;

private:
    friend SingleWindow;
    FrmWait();
};
