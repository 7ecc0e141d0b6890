#include "OnScreen.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace OnScreen {

namespace {

FrameSource frameSource;

// Set on a window once Place has placed it: it has opened before.
const char* const PlacedProperty = "onScreenPlaced";

std::optional<QMargins> knownFrame(const QWidget* window) {
    if (frameSource) return frameSource(window);
    // A window closed since keeps the frame it had, as the window system told it.
    if (!window->isVisible() && !window->property(PlacedProperty).toBool()) return std::nullopt;
    const QRect outer = window->frameGeometry();
    const QRect inner = window->geometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                    outer.bottom() - inner.bottom());
}

// The frame as the window system drew it, once the window has one, but
// never less than the assumed frame: the first showing is placed before the
// real frame is known, and must leave room for it.
QMargins roomyFrame(const QWidget* window) {
    const QMargins known = knownFrame(window).value_or(AssumedFrame);
    return {std::max(AssumedFrame.left(), known.left()), std::max(AssumedFrame.top(), known.top()),
            std::max(AssumedFrame.right(), known.right()), std::max(AssumedFrame.bottom(), known.bottom())};
}

// The shown window that window belongs to: its parent's, else the one it is
// the transient of.
const QWidget* owner(const QWidget* window) {
    const QWidget* found = window->parentWidget() != nullptr ? window->parentWidget()->window() : nullptr;
    if (found == nullptr && window->windowHandle() != nullptr) {
        if (const QWindow* transientParent = window->windowHandle()->transientParent()) {
            for (const QWidget* w : QApplication::topLevelWidgets())
                if (w->windowHandle() == transientParent) found = w;
        }
    }
    return found != nullptr && found->isVisible() ? found : nullptr;
}

QRect frameOf(const QWidget* window, const QMargins& frame) {
    return window->geometry().marginsAdded(frame);
}

// Puts the window itself (not its frame) at topLeft. Before the window system
// has told the frame, move() places the window itself; afterwards its frame.
void moveWindowTo(QWidget* window, QPoint topLeft) {
    window->move(topLeft - (window->geometry().topLeft() - window->pos()));
}

void centre(QWidget* dialog, bool frameKnown) {
    const QWidget* over = owner(dialog);
    std::optional<QMargins> frame = frameKnown ? knownFrame(dialog) : std::nullopt;
    if (!frame && over != nullptr) frame = knownFrame(over);
    const QMargins margins = frame.value_or(AssumedFrame);
    const QRect room = (over != nullptr ? over->screen() : dialog->screen())->availableGeometry();
    const QRect placed =
        Within(QRect(QPoint(), dialog->size().grownBy(margins)),
               over != nullptr ? frameOf(over, knownFrame(over).value_or(QMargins())) : room, room);
    moveWindowTo(dialog, placed.topLeft() + QPoint(margins.left(), margins.top()));
}

// A dialog's own placement (QDialog's) puts the frame where it means the
// window itself while the frame is not known, a title bar too high the first
// time: this one runs first and tells it the dialog is placed.
class Centring : public QObject {
public:
    explicit Centring(QWidget* dialog) : QObject(dialog), dialog_(dialog) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != dialog_ || event->spontaneous()) return false;
        if (event->type() == QEvent::Show && !dialog_->testAttribute(Qt::WA_Moved)) {
            centre(dialog_, shownBefore_);
            placedHere_ = true;
        } else if (event->type() == QEvent::Hide) {
            shownBefore_ = true;
            // The next opening is centred again, over the window it is opened from then.
            if (placedHere_) dialog_->setAttribute(Qt::WA_Moved, false);
            placedHere_ = false;
        }
        return false;
    }

private:
    QWidget* dialog_;
    bool shownBefore_ = false;
    bool placedHere_ = false;
};

const char* const CentredProperty = "onScreenCentred";

} // namespace

void SetFrameSource(FrameSource source) {
    frameSource = std::move(source);
}

QRect Within(QRect frame, const QRect& over, const QRect& room) {
    if (!over.isNull()) frame.moveCenter(over.center());
    frame.moveRight(std::min(frame.right(), room.right()));
    frame.moveBottom(std::min(frame.bottom(), room.bottom()));
    frame.moveLeft(std::max(frame.left(), room.left()));
    frame.moveTop(std::max(frame.top(), room.top()));
    return frame;
}

void Place(QWidget* window) {
    const QMargins frame = roomyFrame(window);
    const QRect room = window->screen()->availableGeometry();
    const QSize least = window->minimumSizeHint().expandedTo(window->minimumSize());
    // A window given no size of its own opens at the size its parts ask for.
    if (!window->testAttribute(Qt::WA_Resized)) window->adjustSize();
    window->resize(window->size().boundedTo(room.marginsRemoved(frame).size()).expandedTo(least));

    if (window->property(PlacedProperty).toBool()) {
        // Opened before: it stays where it was, or where the user moved it,
        // and only moves as far as it must to lie whole on the screen. Its
        // frame is the one it had: the assumed one, larger, would move it.
        const QRect was = frameOf(window, knownFrame(window).value_or(AssumedFrame));
        const QPoint by = Within(was, QRect(), room).topLeft() - was.topLeft();
        if (!by.isNull()) moveWindowTo(window, window->geometry().topLeft() + by);
        return;
    }
    QRect over;
    if (!window->testAttribute(Qt::WA_Moved)) {
        const QWidget* belongsTo = owner(window);
        over = belongsTo != nullptr ? frameOf(belongsTo, roomyFrame(belongsTo)) : room;
    }
    // A window's position is that of its frame.
    window->move(Within(frameOf(window, frame), over, room).topLeft());
    window->setProperty(PlacedProperty, true);
}

void Open(QWidget* window) {
    Place(window);
    window->show();
    window->raise();
    window->activateWindow();
}

void CentreOnOpening(QWidget* dialog) {
    if (dialog->property(CentredProperty).toBool()) return;
    dialog->setProperty(CentredProperty, true);
    dialog->installEventFilter(new Centring(dialog));
}

} // namespace OnScreen
