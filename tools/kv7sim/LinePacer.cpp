#include "LinePacer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace kv7sim {

LineTiming::LineTiming(int baud)
    : character(baud > 0
                    ? std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(11.0 / baud))
                    : Clock::duration::zero()),
      frameGap(characters(3.5)) {}

Clock::duration LineTiming::characters(double count) const {
    return std::chrono::duration_cast<Clock::duration>(character * count);
}

TimePoint LinePacer::arrival(TimePoint readTime) {
    // A byte cannot arrive before the one ahead of it is through.
    lastArrival_ = std::max(readTime, lastArrival_) + timing_.character;
    return lastArrival_;
}

void LinePacer::send(Bytes answer, TimePoint start) {
    if (answer.empty()) return;
    // Only an answer that follows a held-back or spoilt one of the device's
    // own comes this close: a request and its turnaround lie between any two
    // others. So two answers are never one piece for a whole-frame adapter.
    start = std::max(start, lastSent_ + timing_.frameGap);
    const Clock::duration pitch = timing_.character + timing_.characters(line_.gap);
    std::vector<TimePoint> wire(answer.size());
    for (size_t i = 0; i < wire.size(); ++i)
        wire[i] = start + timing_.character + pitch * static_cast<Clock::rep>(i);
    lastSent_ = wire.back();
    queue_.push_back({std::move(answer), handOn(wire), 0});
}

std::vector<TimePoint> LinePacer::handOn(const std::vector<TimePoint>& wire) const {
    const auto ms = std::chrono::milliseconds(line_.handOn.ms);
    std::vector<TimePoint> out(wire.size());
    for (size_t i = 0; i < wire.size(); ++i) {
        switch (line_.handOn.kind) {
        case HandOn::Kind::Paced:
            out[i] = wire[i];
            break;
        case HandOn::Kind::Packets: {
            // The first tick of the adapter's timer at or after the byte is in.
            const auto ticks = (wire[i] - epoch_ + ms - Clock::duration(1)) / ms;
            out[i] = epoch_ + ms * ticks;
            break;
        }
        case HandOn::Kind::Whole:
            // The line falls silent behind a byte when the next one leaves 1.5
            // characters or more after it; with the gap below that, the whole
            // answer is one piece.
            out[i] = (line_.gap < 1.5 ? wire.back() : wire[i]) + ms;
            break;
        }
    }
    return out;
}

bool LinePacer::flush(int fd, TimePoint now) {
    while (!queue_.empty()) {
        Pending& p = queue_.front();
        size_t due = p.sent;
        while (due < p.bytes.size() && p.handedOn[due] <= now)
            ++due;
        if (due == p.sent) return true;
        const ssize_t n = ::write(fd, p.bytes.data() + p.sent, due - p.sent);
        if (n < 0) {
            if (errno == EAGAIN || errno == EINTR) return false;
            throw std::runtime_error(std::string("writing to the pseudo-terminal: ") + std::strerror(errno));
        }
        p.sent += static_cast<size_t>(n);
        if (p.sent < p.bytes.size()) return p.sent == due; // a short write means the port is full
        queue_.pop_front();
    }
    return true;
}

std::optional<TimePoint> LinePacer::nextDue() const {
    if (queue_.empty()) return std::nullopt;
    return queue_.front().handedOn[queue_.front().sent];
}

} // namespace kv7sim
