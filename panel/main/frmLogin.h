#pragma once

#include "OwnedDialog.h"
#include "SingleWindow.h"

#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;

// The login window, shown modal. OK gives level 1 for the user password and
// level 2 for the service password; Abort logs out.
class frmLogin : public OwnedDialog, public SingleWindow<frmLogin> {
    Q_OBJECT

public:
    // The level it sets is General::PwdLevel (0 at start-up), kept until the
    // next login or Abort and never stored; the form-state rules read it there.

    QLabel* lblLabels;
    QLineEdit* txtPassword;
    QPushButton* CmdOK;
    QPushButton* CmdCancel;

    void Form_Activate();
    void CmdOK_Click();
    void CmdCancel_Click();

    // Esc and the close box abort, as the Abort button does.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    friend SingleWindow;
    frmLogin();
    void clearPassword();
};
