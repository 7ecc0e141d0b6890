#pragma once

#include <QString>
#include <QStyle>

#include <functional>

class QHBoxLayout;
class QLabel;
class QToolButton;
class QWidget;

// Controls the configuration windows build alike.
namespace FormControls {

// A label that shows its text as it is (device and program texts, no markup).
QLabel* PlainLabel(const QString& text = {});

// A picture button (Send, Cancel) with window's style picture and a tip. It
// takes the focus on a click, as a push button does, so that the box being
// edited is done with before the button acts.
QToolButton* PictureButton(QWidget* window, QStyle::StandardPixmap picture, const char* name,
                           const char* tip);

// The foot of a configuration window: a message line that wraps, then the
// Send and Cancel picture buttons ("CmdInvia", "CmdAnnulla"). A click that
// comes while an exchange lets window events run acts once it has ended.
struct SendCancelFoot {
    QHBoxLayout* Layout;
    QLabel* Message;
    QToolButton* Send;
    QToolButton* Cancel;
};
SendCancelFoot SendCancel(QWidget* window, std::function<void()> send, std::function<void()> cancel);

} // namespace FormControls
