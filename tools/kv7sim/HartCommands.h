#pragma once

#include "Device.h"

namespace kv7sim {

// What a command does to the device and what its answer carries after the
// response code and device status.
struct HartReply {
    uint8_t code = 0; // response code
    Bytes data;
};

namespace hart {
constexpr uint8_t kInvalidSelection = 2;
constexpr uint8_t kTooLarge = 3;
constexpr uint8_t kTooFewDataBytes = 5;
constexpr uint8_t kInvalidDate = 9;
constexpr uint8_t kNotImplemented = 64;
constexpr uint8_t kCheckByteError = 0x88; // communication error: longitudinal parity
} // namespace hart

HartReply runHartCommand(Device& device, uint8_t command, const Bytes& data);

// Fills the address and count or value of a request for the log and the fault filters.
void describeHartRequest(uint8_t command, const Bytes& data, Request& request);

} // namespace kv7sim
