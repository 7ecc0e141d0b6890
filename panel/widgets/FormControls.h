#pragma once

#include "MemoryAccess.h"

#include <QComboBox>
#include <QString>
#include <QStringList>
#include <QStyle>

#include <functional>
#include <initializer_list>

class QHBoxLayout;
class QLabel;
class QToolButton;
class QWidget;

// Controls the configuration windows build alike.
namespace FormControls {

// A label that shows its text as it is (device and program texts, no markup).
QLabel* PlainLabel(const QString& text = {});

// A list whose least width is that of its widest item, measured anew whenever
// the items change; a plain list keeps the least width it had when first
// measured, empty or with other items.
class ItemList : public QComboBox {
public:
    ItemList() { setSizeAdjustPolicy(QComboBox::AdjustToContents); }
    QSize minimumSizeHint() const override { return sizeHint(); }
};

// A list as wide as its widest item, whatever it is filled with later: a
// list refilled for another device, or in a window at its least size, cuts
// no item.
QComboBox* List();

// The window takes the size of the layout it shows now, as at a fresh
// opening: after its parts were shown or hidden for another device, it
// keeps no empty room and squeezes nothing. An open window changes at once,
// a hidden one when it opens next.
void FitToLayout(QWidget* window);

// A picture button (Send, Cancel) with window's style picture and a tip. It
// takes the focus on a click, as a push button does, so that the box being
// edited is done with before the button acts.
QToolButton* PictureButton(QWidget* window, QStyle::StandardPixmap picture, const char* name,
                           const char* tip);

// The foot of a configuration window: a message line that wraps, then the
// Send and Cancel picture buttons ("CmdInvia", "CmdAnnulla"). A click that
// comes while an exchange lets window events run acts once it has ended.
// The foot goes last in the window's layout.
struct SendCancelFoot {
    QHBoxLayout* Layout;
    QLabel* Message;
    QToolButton* Send;
    QToolButton* Cancel;
};
SendCancelFoot SendCancel(QWidget* window, std::function<void()> send, std::function<void()> cancel);

// Shows text in the message line of a foot, which is in the window's
// layout. The window grows by the lines the
// text needs beyond the room the line has, and shrinks by as much when a
// shorter text follows: a message moves and squeezes no control.
void Say(QLabel* message, const QString& text);

// What became of the words of a send that the device stopped part way, for
// the message line: each part names its words and what became of them, in
// the order given ("OUT 1 written; OUT 2 not taken by the device; OUT 3 not
// sent"); a part without words is left out. A word the device refused is
// not taken; one without an answer, or with a damaged one, may have been
// taken all the same: it is not confirmed.
inline constexpr const char* Written = "written";
inline constexpr const char* NotTaken = "not taken by the device";
inline constexpr const char* NotConfirmed = "not confirmed by the device";
inline constexpr const char* NotSent = "not sent";
const char* Outcome(DataDef::WordWrite write);
struct SendPart {
    QStringList Words; // "A", "A and B", "A, B and C"
    const char* Outcome;
};
QString SendOutcome(std::initializer_list<SendPart> parts);

} // namespace FormControls
