#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "Exchange.h"

namespace kv7sim {

// The device's side of one link protocol: it frames the received bytes and
// turns each request into an exchange (the answer and what the log shows).
class LinkSlave {
public:
    virtual ~LinkSlave() = default;
    virtual std::string_view name() const = 0;
    // One received byte and the time its last bit was on the wire.
    virtual void receive(uint8_t byte, TimePoint arrival, std::vector<Exchange>& done) = 0;
    // When a partial frame has to be looked at again because the line fell silent.
    virtual std::optional<TimePoint> deadline() const = 0;
    virtual void expire(TimePoint now, std::vector<Exchange>& done) = 0;
};

} // namespace kv7sim
