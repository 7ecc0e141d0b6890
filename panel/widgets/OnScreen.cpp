#include "OnScreen.h"

#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace OnScreen {

namespace {

// The frame as the window system draws it, once the window has one, but
// never less than the assumed frame: the first showing is placed before the
// real frame is known, and must leave room for it.
QMargins Frame(const QWidget* window) {
    const QRect outer = window->frameGeometry();
    const QRect inner = window->geometry();
    return {std::max(AssumedFrame.left(), inner.left() - outer.left()),
            std::max(AssumedFrame.top(), inner.top() - outer.top()),
            std::max(AssumedFrame.right(), outer.right() - inner.right()),
            std::max(AssumedFrame.bottom(), outer.bottom() - inner.bottom())};
}

} // namespace

void Place(QWidget* window) {
    const QMargins frame = Frame(window);
    const QRect room = window->screen()->availableGeometry().marginsRemoved(frame);
    const QSize least = window->minimumSizeHint().expandedTo(window->minimumSize());
    // A window given no size of its own opens at the size its parts ask for.
    if (!window->testAttribute(Qt::WA_Resized)) window->adjustSize();
    window->resize(window->size().boundedTo(room.size()).expandedTo(least));

    // The window itself, without its frame.
    QRect wanted(window->geometry().topLeft(), window->size());
    if (!window->testAttribute(Qt::WA_Moved)) {
        const QWidget* owner = window->parentWidget() != nullptr ? window->parentWidget()->window() : nullptr;
        wanted.moveCenter(owner != nullptr && owner->isVisible() ? owner->geometry().center()
                                                                 : room.center());
    }
    // The top left corner last, so that a window larger than the room
    // shows its title bar and its menus.
    wanted.moveRight(std::min(wanted.right(), room.right()));
    wanted.moveBottom(std::min(wanted.bottom(), room.bottom()));
    wanted.moveLeft(std::max(wanted.left(), room.left()));
    wanted.moveTop(std::max(wanted.top(), room.top()));
    // A window's position is that of its frame.
    window->move(wanted.topLeft() - QPoint(frame.left(), frame.top()));
}

void Open(QWidget* window) {
    Place(window);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace OnScreen
