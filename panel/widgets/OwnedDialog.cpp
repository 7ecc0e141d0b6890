#include "OwnedDialog.h"

#include "AlertDialog.h"
#include "OnScreen.h"

#include <QApplication>

// Shown modeless too (the text editor for HART texts), it opens centred.
OwnedDialog::OwnedDialog() {
    OnScreen::CentreOnOpening(this);
}

int OwnedDialog::exec() {
    const ModalOver over(*this, QApplication::activeWindow());
    return QDialog::exec();
}
