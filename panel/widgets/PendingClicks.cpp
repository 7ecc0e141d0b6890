#include "PendingClicks.h"

#include "LinkControls.h"
#include "LinkGuard.h"
#include "LongOperation.h"

#include <QCoreApplication>
#include <QTimer>

#include <deque>

namespace PendingClicks {

namespace {

// While the link stays taken the waiting clicks look again this often.
constexpr int RetryMs = 10;

struct Click {
    const QObject* Control;
    int Index;
    std::function<void()> Action;
};

std::deque<Click> waiting;
// A kept click is running: clicks kept meanwhile follow it, not inside it.
bool running = false;

void runWaiting();

QTimer& timer() {
    static QTimer* t = [] {
        auto* made = new QTimer(QCoreApplication::instance());
        made->setSingleShot(true);
        QObject::connect(made, &QTimer::timeout, &runWaiting);
        return made;
    }();
    return *t;
}

void runWaiting() {
    if (running) return; // the click running now goes on to the next one when it ends
    if (LinkGuard::busy()) {
        timer().start(RetryMs);
        return;
    }
    running = true;
    while (!waiting.empty()) {
        const Click click = std::move(waiting.front());
        waiting.pop_front();
        click.Action();
    }
    running = false;
}

} // namespace

void Run(const QObject* control, int index, std::function<void()> action) {
    // A click that comes while a kept one runs (in a dialog that click
    // opened) acts at once when the link is free: waiting behind the click
    // that waits for it would never end.
    // A long operation has taken the link's controls away: a click that
    // still comes needs no link and acts at once, not after the operation.
    const bool linkTaken = LinkGuard::busy() && !(LongOperation::Running() && !LinkControls::Uses(control));
    const bool keep = linkTaken || (!waiting.empty() && !running);
    if (!keep) {
        action();
        return;
    }
    for (const Click& click : waiting)
        if (click.Control == control && click.Index == index) return;
    waiting.push_back({control, index, std::move(action)});
    if (!running && !timer().isActive()) timer().start(0);
}

bool Waiting() {
    return !waiting.empty();
}

void Forget() {
    waiting.clear();
}

} // namespace PendingClicks
