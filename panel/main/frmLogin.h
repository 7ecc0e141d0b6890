#pragma once

#include <QDialog>

#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;

// The login window, shown modal. OK gives level 1 for the user password and
// level 2 for the service password; Abort logs out.
class frmLogin : public QDialog {
    Q_OBJECT

public:
    static frmLogin& instance();

    // 0 nobody logged in (the level at start-up), 1 user, 2 service. Lives
    // until the next login or Abort; never stored.
    static inline int16_t PwdLevel = 0;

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
    frmLogin();
    void clearPassword();
};
