#pragma once

#include <cstdint>

// Keeping the device image fresh: the cyclic read of the live words on the
// "RS232" link, one step per tick of the communication timer, and the reads
// that windows start.
namespace DataDef {

// The next step of the cyclic read, 0..4; kept for the whole run.
extern int16_t PassoCiclico;

// The cyclic read starts again from its first step, as at program start.
void ResetPolling();

// One step of the cyclic read: 0 live words 0-26, 1 words 274-301, 2 words
// 82 and 356, 3 words 548-581, 4 words 582-615. The cycle goes on whatever
// the result; step 1 tells the live-cycle listener when no read since the
// previous step 1 failed. The step's result (step 2: both reads good).
bool RefreshStatoCiclico();

// One step of the cyclic read on request.
void RefreshManuale();

// The common parameters again, from Par::FirstCommon to the last.
bool RileggiParametriComuni();

// Leaves the parameters-from-file mode and reads every parameter: on "RS232"
// the block-wise read of the communication timer starts; on HART the full
// download runs at once with the communication timer stopped meanwhile.
void AvviaDownloadParametri();

} // namespace DataDef
