#include "EventLog.h"

#include <algorithm>
#include <array>

namespace kv7sim {

namespace {

// The made-up events, in turn: the device turned on, errors and warnings that
// come and go, parameter changes, a calibration.
struct Template {
    int channel;
    int kind;
    int id;
    int oldValue; // parameter changes: the first old value; each round adds step
    int step;
};
constexpr std::array<Template, 10> kTemplates{{
    {event::kBothChannels, event::Info, 46, 0, 0}, // System Turned ON
    {0, event::ParameterChange, 40, 500, 10},      // error position tolerance
    {0, event::Error, 10, 0, 0},                   // Position Excess Error
    {0, event::Error, event::kNoErrors, 0, 0},     // ... gone
    {1, event::Warning, 11, 0, 0},                 // Position Excess Warning
    {1, event::ParameterChange, 178, 300, 5},      // warning position tolerance
    {event::kBothChannels, event::Error, 1, 0, 0}, // Trip 1
    {event::kBothChannels, event::Error, event::kNoErrors, 0, 0},
    {1, event::Info, event::kCalibrationCompleted, 0, 0},
    {event::kBothChannels, event::ParameterChange, 304, 10, 1}, // log time
}};

constexpr uint32_t kFirstMadeUp = 757382400; // 2024-01-01 00:00:00

} // namespace

void EventLog::add(const Event& e) {
    if (events_.size() == kCapacity) {
        events_.erase(events_.begin());
        if (cursor_ != kNotReading && cursor_ > 0) --cursor_; // the same event comes next
    }
    events_.push_back(e);
}

Event EventLog::madeUp(size_t index) const {
    const Template& t = kTemplates[index % kTemplates.size()];
    const auto round = static_cast<int>(index / kTemplates.size());
    Event e;
    e.header = event::header(t.channel, t.kind, t.id);
    // One to six minutes after the event before.
    e.time =
        (events_.empty() ? kFirstMadeUp : events_.back().time) + 60 * static_cast<uint32_t>(1 + index % 6);
    if (t.kind == event::ParameterChange) {
        e.oldValue = static_cast<uint16_t>(t.oldValue + round * t.step);
        e.newValue = static_cast<uint16_t>(e.oldValue + t.step);
    }
    return e;
}

void EventLog::resize(size_t n) {
    n = std::min(n, kCapacity);
    if (n < events_.size()) events_.resize(n);
    for (size_t i = 0; events_.size() < n; ++i)
        events_.push_back(madeUp(i));
}

const Event* EventLog::begin() {
    cursor_ = 0;
    return next();
}

const Event* EventLog::next() {
    // Past the last event the reading waits there: an event added later is the next.
    if (cursor_ >= events_.size()) return nullptr;
    return &events_[cursor_++];
}

} // namespace kv7sim
