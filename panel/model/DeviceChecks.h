#pragma once

#include <cstdint>

// Questions asked of the device image. None looks at the words' valid flags:
// a word not yet read holds 0.
namespace DataDef {

// The channel (0 = channel 1, any other = channel 2) may be calibrated: its
// actual error (live word 4 or 278) is not a trip, "Trip 1" to "Trip 6".
bool PuoCalibrare(int16_t channel);

// The device firmware (live word 572, version x 100) is at least version, or
// is below 100 (unknown, as before it is first read).
bool IsFwAtLeast(int32_t version);

// Solenoid valve 0..7 is assigned to a channel or to direct drive: bits 4-5 of
// its configuration word (parameters 271-276 for valves 0-5, 258 and 259 for
// valves 6 and 7) are not both 0. False for any other valve number.
bool IsEVConfigurata(int16_t valve);

} // namespace DataDef
