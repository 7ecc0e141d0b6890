#pragma once

#include <cstdint>

// The device's message codes, which it puts into a warning word (live 15/289
// for a channel, 573 for the whole device) to tell what became of a command.
namespace kv7sim::message {

constexpr uint16_t kCal4mAOutOfRange = 1;
constexpr uint16_t kCal20mAOutOfRange = 2;
constexpr uint16_t kOutputCalOutOfRange = 3;
constexpr uint16_t kDefaultCalibrationRefused = 5;
constexpr uint16_t kEraseOnlyOutOfService = 6;
constexpr uint16_t kCalibrateOnlyOutOfService = 7;
constexpr uint16_t kParameterChangeRefused = 8;
constexpr uint16_t kUploadTimeout = 10;
constexpr uint16_t kUploadCompleted = 11;

} // namespace kv7sim::message
