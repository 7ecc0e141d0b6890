#pragma once

#include <functional>
#include <string>

// A device operation of many exchanges that lets window events run for its
// whole length (the HART download and device search, the data-group upload).
// A click that waits for it would act long after it was made, so while one
// runs the windows take away the controls that need the link and say why,
// and let the others act at once. A click during one short exchange still
// waits for its end (PendingClicks).
class LongOperation {
public:
    // name: what the user is told is running ("Download").
    explicit LongOperation(std::string name);
    ~LongOperation();
    LongOperation(const LongOperation&) = delete;
    LongOperation& operator=(const LongOperation&) = delete;

    static bool Running();
    // The running operation's name; empty while none runs.
    static const std::string& Name();
    // Called when an operation has started and when it has ended (Running()
    // tells which); the windows install it, none is called without them.
    static void SetListener(std::function<void()> listener);

private:
    // An operation inside another (a download started by a longer one) adds nothing.
    bool outermost_;
};
