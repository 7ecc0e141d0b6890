#pragma once

#include <QDialog>

// A dialog the panel runs modal from the window the user works in: it
// belongs to that window (ModalOver), opens with its whole frame centred over
// it, and gives it back the activation and the top when it closes.
class OwnedDialog : public QDialog {
    Q_OBJECT

public:
    // Modal over the active window.
    int exec() override;

protected:
    OwnedDialog();
};
