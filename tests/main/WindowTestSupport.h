// What the window tests of the dialogs share: the one application object of
// the test program, a recorder of message boxes, and answering a modal window.
#pragma once

#include "OffscreenApp.h"
#include "OnScreen.h"
#include "Prompt.h"
#include "QtPrompter.h"
#include "SingleWindow.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class RecordingPrompter : public Prompt::Prompter {
public:
    struct Box {
        std::string text, title;
        Prompt::Icon icon;
        bool operator==(const Box&) const = default;
    };
    void ShowMessage(const std::string& text, const std::string& title, Prompt::Icon icon) override {
        boxes.push_back({text, title, icon});
    }
    std::vector<Box> boxes;
};

// Runs `start`, which opens a modal window and returns when it has closed,
// and `act` on that window once it is up, as the user would answer it.
inline void AnswerModal(const std::function<void()>& start, const std::function<void(QWidget*)>& act) {
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            poll.stop();
            act(modal);
        }
    });
    poll.start();
    start();
}

// The panel's own message boxes in place of a recording prompter while it
// lives; the recorder is installed again after it.
class PanelBoxes {
public:
    PanelBoxes(QWidget* mainWindow, Prompt::Prompter& recorder) : boxes_(mainWindow), recorder_(recorder) {
        Prompt::Install(&boxes_);
    }
    ~PanelBoxes() { Prompt::Install(&recorder_); }
    PanelBoxes(const PanelBoxes&) = delete;
    PanelBoxes& operator=(const PanelBoxes&) = delete;

private:
    QtPrompter boxes_;
    Prompt::Prompter& recorder_;
};

// A message box as the user met it: its text and the window it belonged to.
struct MetBox {
    QString text;
    QWidget* owner = nullptr;
};

// Reads a message box into seen and closes it with OK.
inline std::function<void(QWidget*)> ReadAndOk(MetBox& seen) {
    return [&seen](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (box == nullptr) {
            modal->close();
            return;
        }
        seen = {box->text(), box->parentWidget()};
        box->button(QMessageBox::Ok)->click();
    };
}

// While it lives every shown window has the frame a window manager draws, a
// title bar and thin borders, in place of the offscreen platform's.
class ManagerFrames {
public:
    static constexpr QMargins Frame{1, 22, 1, 1};
    ManagerFrames() {
        OnScreen::SetFrameSource(
            [](const QWidget* w) { return w->isVisible() ? std::optional(Frame) : std::nullopt; });
    }
    ~ManagerFrames() { OnScreen::SetFrameSource({}); }
    ManagerFrames(const ManagerFrames&) = delete;
    ManagerFrames& operator=(const ManagerFrames&) = delete;

    // How far the centre of window's frame stands from that of owner's, in
    // pixels along each axis.
    static QPoint OffCentre(const QWidget* window, const QWidget* owner) {
        return window->geometry().marginsAdded(Frame).center() -
               owner->geometry().marginsAdded(Frame).center();
    }
};
