#pragma once

#include <functional>

class QObject;

// A user's click that comes while a device exchange lets window events run
// (between HART tries, during a download) cannot act then: the link is taken,
// and a window opened there would hold the exchange up. It is kept and runs
// as soon as the running exchange has ended, from the event loop, in the
// order the clicks came. During a long operation (LongOperation) the controls
// that need the link are disabled, and the others' clicks act at once.
namespace PendingClicks {

// Runs action at once when no exchange is running. Otherwise keeps it; a
// second click of the same control (and index) while its first still waits
// adds nothing, since the first does what it asks.
void Run(const QObject* control, int index, std::function<void()> action);
inline void Run(const QObject* control, std::function<void()> action) {
    Run(control, -1, std::move(action));
}

// A click is waiting for the running exchange to end.
bool Waiting();

// Drops the clicks still waiting (their window goes away).
void Forget();

} // namespace PendingClicks
