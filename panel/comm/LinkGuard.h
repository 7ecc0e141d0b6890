#pragma once

// One device exchange at a time. Window events may run in the middle of a
// long operation (between HART tries, during the download, between a write
// and its read-back); a device operation started from such an event must be
// refused, not nested inside the running one.
class LinkGuard {
public:
    LinkGuard() : acquired_(!busy_) {
        if (acquired_) busy_ = true;
    }
    ~LinkGuard() {
        if (acquired_) busy_ = false;
    }
    LinkGuard(const LinkGuard&) = delete;
    LinkGuard& operator=(const LinkGuard&) = delete;

    // False when another operation holds the link: the caller gives up.
    bool acquired() const { return acquired_; }
    static bool busy() { return busy_; }

private:
    bool acquired_;
    static inline bool busy_ = false;
};
