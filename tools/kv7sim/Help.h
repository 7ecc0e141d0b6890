#pragma once

#include <string_view>

namespace kv7sim {

// The text of --help: the simulator's documentation (options, the device's
// behaviour, control commands, request log).
std::string_view helpText();

} // namespace kv7sim
