#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kv7sim {

using Clock = std::chrono::steady_clock;
using TimePoint = Clock::time_point;
using Bytes = std::vector<uint8_t>;

// What the request log and the fault filters know of one request.
struct Request {
    // The requests some faults are made for, whatever the link calls them.
    enum class Op { Other, WriteWord, TrendPoll };

    std::string to = "-"; // slave address (Modbus), s<poll> or l<10 hex digits> (HART)
    int function = -1;    // Modbus function code or HART command; -1 unknown
    std::optional<int> address;
    std::string arg = "-"; // count, value, "start" or "poll"
    Op op = Op::Other;
};

// One request seen on the line and what the device does about it.
struct Exchange {
    Request request;
    TimePoint end{};              // when its last character was on the wire
    Clock::duration turnaround{}; // silence before the answer starts
    Bytes answer;                 // empty: no answer
    std::string outcome;          // as the request log shows it
    Bytes held{};                 // the rest of the answer, held back until the next request arrives
};

} // namespace kv7sim
