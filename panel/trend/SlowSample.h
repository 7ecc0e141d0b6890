#pragma once

#include "TrendCurves.h"

#include <cstdint>

// What the main window's slow trend takes from the device image.
namespace SlowGraph {

// One sample: element 0 the time given, then curves 1 to 17 from the live
// words of both channels (channel 2's 274 higher) and the trip word. The
// actual positions are signed and read 0 while the channel's position is not
// valid; every other word goes in as stored.
TrendCurves::Sample BuildSample(int64_t time);

// Milliseconds between two samples beyond which they are not joined: longer
// on HART, whose refresh comes every 2.5 s.
int64_t BreakTimeFor(int16_t link);

} // namespace SlowGraph
