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
    // others.
    start = std::max(start, lastSent_ + timing_.frameGap);
    queue_.push_back({std::move(answer), start, 0});
    lastSent_ = dueOf(queue_.back(), queue_.back().bytes.size() - 1);
}

TimePoint LinePacer::dueOf(const Pending& p, size_t index) const {
    return p.start + timing_.character * static_cast<Clock::rep>(index + 1);
}

bool LinePacer::flush(int fd, TimePoint now) {
    while (!queue_.empty()) {
        Pending& p = queue_.front();
        size_t due = p.sent;
        while (due < p.bytes.size() && dueOf(p, due) <= now)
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
    return dueOf(queue_.front(), queue_.front().sent);
}

} // namespace kv7sim
