#pragma once

#include <deque>
#include <optional>

#include "Exchange.h"

namespace kv7sim {

// Character times of the emulated line: 11 bits a character (start, 8 data,
// parity, stop); baud 0 is a line without delays.
struct LineTiming {
    explicit LineTiming(int baud);
    Clock::duration characters(double count) const;

    Clock::duration character{};
    Clock::duration frameGap{}; // the silence between two frames: 3.5 characters
};

// Keeps the pseudo-terminal at the pace of the emulated line: received bytes
// count as arrived one character time after each other, and answers are
// written byte by byte as their characters would have left the wire.
class LinePacer {
public:
    explicit LinePacer(const LineTiming& timing) : timing_(timing) {}

    // When the last bit of a byte read at readTime was on the wire.
    TimePoint arrival(TimePoint readTime);
    // An answer that starts to leave at start, or the line's frame gap after
    // the one before it has left, whichever is later.
    void send(Bytes answer, TimePoint start);
    // The peer has closed the port: what has not left is lost.
    void drop() { queue_.clear(); }
    // Writes every byte that is due by now; false when the port refused them
    // for the time being (then wait for it to take more).
    bool flush(int fd, TimePoint now);
    std::optional<TimePoint> nextDue() const;

private:
    struct Pending {
        Bytes bytes;
        TimePoint start;
        size_t sent = 0;
    };
    TimePoint dueOf(const Pending& p, size_t index) const;

    LineTiming timing_;
    TimePoint lastArrival_{};
    TimePoint lastSent_{}; // when the last character of the last answer leaves
    std::deque<Pending> queue_;
};

} // namespace kv7sim
