#pragma once

#include <cstdint>

// The full read of the parameter area on the "RS232" link, one block per tick
// of the communication timer, and two firmware checks.
namespace ComProc {

// 10..20: the next block to read; 200: check that every parameter arrived;
// 100: done. Any other value (0 at program start): no read runs.
extern int16_t StatoDownload;

// No read runs, as at program start.
void ResetRunState();

// Starts (or restarts) the read: parameters 0..355 invalid, first block next,
// DataDef::DownloadInCorso set.
void ResetDownloadModbus();

// One step. True when this step's block was read; False for a failed block,
// for the check and when no read runs. A failed block is read again at the
// next step, except the last, after which the check runs anyway; the check
// restarts the read when a parameter is not valid, otherwise it ends
// the read (DownloadInCorso cleared) and applies the firmware's option masks.
bool PassoDownloadModbus();

bool IsFwAtLeast212();
bool IsFwAtLeast215();

} // namespace ComProc
