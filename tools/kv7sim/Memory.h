#pragma once

#include <cstdint>
#include <string>

#include "EventLog.h"
#include "Words.h"

namespace kv7sim {

// What the device tells a HART master about itself.
struct HartIdentity {
    uint8_t manufacturer = 0;
    uint8_t deviceType = 0;
    uint8_t preambles = 5; // preambles the device wants in requests
    uint8_t revision = 5;  // universal command revision
    uint8_t deviceRevision = 0;
    uint8_t softwareRevision = 0;
    uint8_t hardwareRevision = 0;
    uint8_t flags = 0;
    // Always full length and packable.
    std::string message = std::string(32, ' ');
    std::string tag = std::string(8, ' ');
    std::string descriptor = std::string(16, ' ');
    uint8_t day = 1;
    uint8_t month = 1;
    uint8_t year = 100; // years since 1900
};

// Everything the device keeps: its words, its HART identity and its event log.
struct Memory {
    Words words;
    HartIdentity hart;
    EventLog events;
};

} // namespace kv7sim
