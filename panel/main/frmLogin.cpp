/*
 * Password dialog that sets General::PwdLevel. OK checks the typed text against the level-1 record
 * and then the level-2 record, wipes its copy of the text, and on a match clears the box and
 * accepts. On no match it shows "Password not valid" and keeps the dialog open with the text
 * selected. Abort, Escape and the close box all set level 0, clear the box and reject.
 */
#include "frmLogin.h"

#include "General.h"
#include "PasswordDigest.h"
#include "Prompt.h"
#include "frmChPwd.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmLogin::frmLogin() {
    setObjectName("frmLogin");
    setWindowTitle("Login");
    lblLabels = new QLabel("&Password:", this);
    lblLabels->setObjectName("lblLabels");
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName("txtPassword");
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setStyleSheet("lineedit-password-character: 42"); // "*"
    lblLabels->setBuddy(txtPassword);
    CmdOK = new QPushButton("OK", this);
    CmdOK->setObjectName("CmdOK");
    CmdOK->setDefault(true);
    CmdCancel = new QPushButton("Abort", this);
    CmdCancel->setObjectName("CmdCancel");
    // Without auto-default, pressing Enter while typing in the box triggers OK, not Abort.
    CmdCancel->setAutoDefault(false);

    auto* field = new QHBoxLayout;
    field->addWidget(lblLabels);
    field->addWidget(txtPassword, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CmdOK);
    buttons->addWidget(CmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(field);
    layout->addLayout(buttons);

    connect(CmdOK, &QPushButton::clicked, this, &frmLogin::CmdOK_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &frmLogin::CmdCancel_Click);
}

void frmLogin::showEvent(QShowEvent* event) {
    // Focus is set after the base show, so the box gets it once the dialog is on screen.
    QDialog::showEvent(event);
    Form_Activate();
}

void frmLogin::Form_Activate() {
    txtPassword->setFocus();
}

void frmLogin::CmdOK_Click() {
    // The UTF-8 copy is kept in a mutable buffer so it can be wiped after checking.
    QByteArray typed = txtPassword->text().toUtf8();
    const std::string_view password(typed.constData(), static_cast<size_t>(typed.size()));
    int16_t level = 0;
    // The user record is checked first, so a password matching both records gives level 1.
    if (PasswordDigest::Matches(password, General::UserPassword))
        level = 1;
    else if (PasswordDigest::Matches(password, General::ServicePassword))
        level = 2;
    // Wiped before branching, so the copy is cleared on success and on failure alike.
    PasswordDigest::Wipe(typed.data(), static_cast<size_t>(typed.size()));

    if (level != 0) {
        clearPassword();
        General::PwdLevel = level;
        done(Accepted);
        return;
    }
    // On failure PwdLevel is left as it was; selecting the text lets the next attempt replace it.
    Prompt::ShowMessage("Password not valid", "Access", Prompt::Icon::None);
    txtPassword->setFocus();
    txtPassword->selectAll();
}

void frmLogin::CmdCancel_Click() {
    General::PwdLevel = 0;
    clearPassword();
    done(Rejected);
}

// Escape and the window's close box come here, so they behave exactly like Abort.
void frmLogin::reject() {
    CmdCancel_Click();
}

// The box's own buffer is overwritten before it is let go; the copies made
// while checking are wiped where they are made.
void frmLogin::clearPassword() {
    const QString held = txtPassword->text();
    // The text is overwritten in place only when its storage is mutable; otherwise it is only
    // cleared.
    if (!held.isEmpty() && held.data_ptr().isMutable())
        PasswordDigest::Wipe(const_cast<QChar*>(held.constData()),
                             static_cast<size_t>(held.size()) * sizeof(QChar));
    txtPassword->clear();
}
