#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kv7sim {

// One event of the device's log, as live words 595-599 show it.
struct Event {
    uint16_t header = 0; // bits 0-1 channel code, 2-4 kind, 5-15 identifier
    uint32_t time = 0;   // device clock: seconds since 2000-01-01
    uint16_t oldValue = 0;
    uint16_t newValue = 0;

    bool operator==(const Event&) const = default;
};

namespace event {
enum Kind { Warning = 0, Error = 1, Info = 2, ParameterChange = 3 };
constexpr int kBothChannels = 2;   // channel code of an event of the whole device
constexpr uint16_t kNone = 0xFFFF; // the header that says no further event

// Identifiers of events the device logs by itself (the error and event codes)
constexpr int kNoErrors = 0;
constexpr int kCalibrationErased = 23;
constexpr int kCalibrationAborted = 31;
constexpr int kCalibrationCompleted = 43;

constexpr uint16_t header(int channel, int kind, int id) {
    return static_cast<uint16_t>((id & 0x7FF) << 5 | (kind & 7) << 2 | (channel & 3));
}
} // namespace event

// The device's event log, oldest first, and how far its reading has come
// (command 10 begins it, each command 11 steps on).
class EventLog {
public:
    static constexpr size_t kCapacity = 1000; // a full log drops its oldest event for a new one

    void add(const Event& e);
    // Cuts the log to its first n events, or fills it up to n with made-up
    // ones (a mix of every kind and channel) after the last.
    void resize(size_t n);
    size_t size() const { return events_.size(); }
    const Event& at(size_t i) const { return events_.at(i); }

    // The first event, or the one after the last given; nullptr when there
    // is none (also for a step before any beginning).
    const Event* begin();
    const Event* next();

private:
    static constexpr size_t kNotReading = static_cast<size_t>(-1);

    Event madeUp(size_t index) const;

    std::vector<Event> events_;
    size_t cursor_ = kNotReading; // the event the next step gives
};

} // namespace kv7sim
