// How the window tests wait for the window a user sees. A window is not laid
// out in one event pass: a layout posts its requests for the next pass, a
// widget is polished on a posted event, and item views and lists that adjust
// to their contents do so on timers of their own (20 ms for a list, none
// longer than 100 ms). A reading taken after a fixed number of passes may
// catch the window between two of those steps; a reading that two looks,
// more than those timers apart, agree on is what the window shows.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace Settle {

using Ms = std::chrono::milliseconds;

// Longer than any timer a widget lays itself out on.
inline constexpr Ms Gap{120};
// A window that has not settled in this time never will: it is relaying
// itself out without end. The bound is no speed measure.
inline constexpr Ms Bound{20000};

// Runs the events due now, timers that are due included, and what they post
// in turn for a few rounds; anything still left shows in the next reading.
inline void Drain() {
    for (int round = 0; round < 4; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

// Processes events for at least `gap`, then runs what is due: a process held
// off the CPU during the gap still runs the timers that fell due in it.
inline void Pass(Ms gap) {
    QTest::qWait(static_cast<int>(gap.count()));
    Drain();
}

// Each part of the window, the window first, as "name class: x,y widthxheight"
// in the window's own coordinates, or "name class: hidden": what the window
// shows of its parts' places and sizes.
inline std::vector<std::string> Layout(const QWidget* window) {
    std::vector<std::string> parts;
    const auto describe = [&](const QWidget* part) {
        std::string line = part->objectName().toStdString() + " " + part->metaObject()->className() + ": ";
        if (part != window && !part->isVisibleTo(window)) {
            parts.push_back(line + "hidden");
            return;
        }
        const QPoint at = part == window ? part->pos() : part->mapTo(window, QPoint(0, 0));
        parts.push_back(line + std::to_string(at.x()) + "," + std::to_string(at.y()) + " " +
                        std::to_string(part->width()) + "x" + std::to_string(part->height()));
    };
    describe(window);
    for (const QWidget* part : window->findChildren<QWidget*>())
        describe(part);
    return parts;
}

// Processes events until two readings of `read`, taken more than `gap` apart
// with every event due run before each, agree; the settled reading goes to
// `settled` when given. Fails, with the last two readings, when they still
// differ after `bound`.
template <typename Read, typename Reading = decltype(std::declval<Read&>()())>
testing::AssertionResult Until(Read read, Reading* settled = nullptr, Ms bound = Bound, Ms gap = Gap) {
    QElapsedTimer clock;
    clock.start();
    Drain();
    Reading last = read();
    for (;;) {
        Pass(gap);
        Reading now = read();
        if (now == last) {
            if (settled != nullptr) *settled = std::move(now);
            return testing::AssertionSuccess();
        }
        if (clock.elapsed() > bound.count())
            return testing::AssertionFailure()
                   << "not settled after " << clock.elapsed() << " ms; the last two readings were\n"
                   << testing::PrintToString(last) << "\nand\n"
                   << testing::PrintToString(now);
        last = std::move(now);
    }
}

// Waits until the window's parts keep their places and sizes: the window as
// the user sees it, laid out.
inline testing::AssertionResult Window(const QWidget* window, Ms bound = Bound) {
    return Until([window] { return Layout(window); }, static_cast<std::vector<std::string>*>(nullptr), bound);
}

} // namespace Settle
