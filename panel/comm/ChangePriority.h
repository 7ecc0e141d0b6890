#pragma once

#include <cstdint>

// The panel's process runs at a raised priority while the HART port is open,
// so that a busy desktop does not delay its answers. The raise is best effort:
// an ordinary user may not raise a priority, and a refusal changes nothing and
// is never an error. No realtime scheduling.
namespace ChangePriority {

// The priority classes the panel asks for.
inline constexpr int32_t RealtimeClass = 256;
inline constexpr int32_t NormalClass = 32;

// RealtimeClass raises the process; NormalClass gives it back the priority it
// had before the raise.
void SetProcessPriority(int32_t priorityClass);
void SetRealtimePriority();
void SetNormalPriority();

} // namespace ChangePriority
