#pragma once

#include <QMargins>
#include <QRect>

#include <functional>
#include <optional>

class QWidget;

// Where a window opens: never partly off its screen, whatever the screen.
namespace OnScreen {

// What a window manager's title bar and borders are taken to need around a
// window before it is shown, when the real frame is not known yet.
inline constexpr QMargins AssumedFrame{4, 32, 4, 4};

// The frame margins the window system drew around a window, where it knows
// them: once the window is shown. Before a window's first showing a window
// manager has not told them yet (it may give the window no frame meanwhile).
using FrameSource = std::function<std::optional<QMargins>(const QWidget* window)>;
// Replaces the window system's frames (an empty source restores them): the
// offscreen platform draws none that a window manager would.
void SetFrameSource(FrameSource source);

// The placement's arithmetic, apart from any window: frame, a window's frame
// rectangle, centred over the rectangle over unless that is null, then moved
// within room, its top left corner last, so that a frame larger than the
// room shows its title bar and its menus.
QRect Within(QRect frame, const QRect& over, const QRect& room);

// Makes `window` at most as large as the room (never below its least size)
// and moves it so that its frame lies on the screen: centred over the window
// it belongs to, or on the screen, the first time (unless its opener placed
// it); afterwards where it was when it closed, or where the user moved it,
// moved only as far as it must to lie whole on the screen.
void Place(QWidget* window);

// Places, shows and brings to the front a window opened from another.
void Open(QWidget* window);

// Each time dialog opens, unless its opener has placed it, its whole frame
// is centred over the window it belongs to (its parent, else the window it is
// the transient of), or on the screen. At a first opening the window system
// has not told the dialog's frame yet: it is taken to be the one that window
// has, as a window manager decorates a program's windows alike. Calling it
// again for the same dialog changes nothing.
void CentreOnOpening(QWidget* dialog);

} // namespace OnScreen
