#pragma once

#include "OwnedDialog.h"

#include <QPointer>
#include <QString>

#include <string_view>
#include <utility>

class QBoxLayout;
class QLabel;
class QPushButton;

// Texts of the panel as a window shows them: the model writes line breaks as
// "\n\r" or "\r\n", a window wants "\n".
QString ShownText(std::string_view text);

// A bold, centred label: how the message windows show their message. It is
// at least minimumWidth wide.
void MakeMessageLabel(QLabel* label, int minimumWidth);
// Puts text into a message label made by MakeMessageLabel, widened so that
// each of its lines stays whole; only a line wider than a window should be
// is wrapped.
void SetMessageText(QLabel* label, const QString& text);

// Dialog, a window without a parent, belongs to owner from now on: the
// window system keeps it over owner, and minimises and restores it with
// owner. A later call gives it another owner; nothing else of the dialog
// changes (a new parent would reset its flags and hide it). Nothing for a
// dialog with a parent, or without an owner.
void BelongTo(QDialog& dialog, QWidget* owner);

// While it lives, dialog (about to be run modal) belongs to asker, the window
// the user works in: a dialog without a parent is made its transient, so it
// stays over it, and it opens centred over the window it belongs to
// (OnScreen::CentreOnOpening). When it ends, the window that was active
// before (asker when none was, or it is no longer shown) is the active one
// again, on top: a window system would otherwise hand the activation to any
// window of the program, the main window mostly.
class ModalOver {
public:
    ModalOver(QDialog& dialog, QWidget* asker);
    ~ModalOver();
    ModalOver(const ModalOver&) = delete;
    ModalOver& operator=(const ModalOver&) = delete;

private:
    QPointer<QWidget> back_;
    QPointer<QWidget> asker_;
};

// The frame of the windows captioned "Alert": the warning picture on the left,
// their texts beside it, their buttons below.
class AlertDialog : public OwnedDialog {
    Q_OBJECT

protected:
    AlertDialog();
    QLabel* AddText(const char* name, const QString& text);
    QPushButton* AddButton(const char* name, const QString& text);

private:
    QBoxLayout* texts_;
    QBoxLayout* buttons_;
};

// An "Alert" that asks before the panel acts. Answer is True only when the
// confirming button closed the window in this showing: every other way out
// (refusing button, Esc, the close box) leaves it False. Each showing opens on
// the refusing button, so Enter refuses.
class ConfirmDialog : public AlertDialog {
    Q_OBJECT

public:
    bool Answer = false;

    void Confirm();
    void Refuse();
    void reject() override;

protected:
    ConfirmDialog() = default;
    // The two buttons, confirming first: their Click handlers set Answer and
    // hide the window.
    std::pair<QPushButton*, QPushButton*> AddAnswerButtons(const char* confirmName,
                                                           const QString& confirmText, const char* refuseName,
                                                           const QString& refuseText);
    // Form_Activate: the answer starts False and the refusing button has the focus.
    void showEvent(QShowEvent* event) override;

private:
    QPushButton* refuse_ = nullptr;
};
