#pragma once

#include <deque>
#include <optional>

#include "Exchange.h"
#include "LineModel.h"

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
// written as the line model says: their bytes leave the wire one character
// (plus the model's gap) after each other, and the adapter hands them on to
// the PC as they arrive, in packets or whole.
class LinePacer {
public:
    // epoch: where a packet adapter's free-running timer started
    LinePacer(const LineTiming& timing, const LineModel& line, TimePoint epoch)
        : timing_(timing), line_(line), epoch_(epoch) {}

    // When the last bit of a byte read at readTime was on the wire.
    TimePoint arrival(TimePoint readTime);
    // An answer whose first bit goes on the wire at start, or the line's frame
    // gap after the one before it has left, whichever is later; the line model
    // of this moment holds for all of it.
    void send(Bytes answer, TimePoint start);
    // The peer has closed the port: what has not left is lost.
    void drop() { queue_.clear(); }
    // Writes every byte handed on by now; false when the port refused them
    // for the time being (then wait for it to take more).
    bool flush(int fd, TimePoint now);
    std::optional<TimePoint> nextDue() const;

private:
    struct Pending {
        Bytes bytes;
        std::vector<TimePoint> handedOn; // when each byte reaches the PC
        size_t sent = 0;
    };
    // When the adapter hands on each of the bytes that were through the wire at these times.
    std::vector<TimePoint> handOn(const std::vector<TimePoint>& wire) const;

    LineTiming timing_;
    const LineModel& line_;
    TimePoint epoch_;
    TimePoint lastArrival_{};
    TimePoint lastSent_{}; // when the last character of the last answer leaves
    std::deque<Pending> queue_;
};

} // namespace kv7sim
