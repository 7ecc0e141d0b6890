#pragma once

#include <QMargins>

class QWidget;

// Where a window opens: never partly off its screen, whatever the screen.
namespace OnScreen {

// What a window manager's title bar and borders are taken to need around a
// window before it is shown, when the real frame is not known yet.
inline constexpr QMargins AssumedFrame{4, 32, 4, 4};

// Makes `window` at most as large as the room (never below its least size)
// and moves it so that its frame lies on the screen: centred over the window
// it belongs to, or on the screen, the first time; where it was afterwards.
void Place(QWidget* window);

// Places, shows and brings to the front a window opened from another.
void Open(QWidget* window);

} // namespace OnScreen
