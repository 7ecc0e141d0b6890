/*
 * Reads the parameter area as a state machine kept in StatoDownload. ResetDownloadModbus marks
 * every parameter invalid and moves to state 10. Each PassoDownloadModbus then reads one table
 * block of holding registers, and state 200 checks the results before ending at 100.
 */
#include "ComProc.h"

#include "DataDef.h"
#include "DeviceChecks.h"
#include "ModBusMng.h"

#include <algorithm>

namespace ComProc {

int16_t StatoDownload = 0;

void ResetRunState() {
    StatoDownload = 0;
}

namespace {

constexpr int16_t FirstBlock = 10;
constexpr int16_t LastBlock = 20;
constexpr int16_t Check = 200;
constexpr int16_t Done = 100;

struct Block {
    int32_t first;
    int32_t last;
};

// States 10..20. Parameter 267 lies in two blocks; the spare record in none.
constexpr Block Blocks[] = {{0, 29},
                            {30, 60},
                            {61, 92},
                            {93, 125},
                            {126, 159},
                            {160, 194},
                            {195, 230},
                            {231, 267},
                            {267, 304},
                            {305, 343},
                            {344, DataDef::LastParAddr}};
// There is one block for each state from 10 to 20, so the table and the state range must change
// together.
static_assert(std::size(Blocks) == LastBlock - FirstBlock + 1);

} // namespace

void ResetDownloadModbus() {
    for (VarDef& p : DataDef::ParDefs)
        p.Valid = false;
    StatoDownload = FirstBlock;
    DataDef::DownloadInCorso = true;
}

bool PassoDownloadModbus() {
    if (StatoDownload >= FirstBlock && StatoDownload <= LastBlock) {
        // State 12, for example, reads block {61, 92}: 32 registers starting at 61.
        const Block& block = Blocks[StatoDownload - FirstBlock];
        const bool read = ModBusMng::ReadHoldingRegisters(block.first, block.last - block.first + 1);
        // The last block goes on to the check even when its read failed. The check then restarts
        // the whole read if any parameter is still invalid.
        if (StatoDownload == LastBlock)
            StatoDownload = Check;
        else if (read)
            ++StatoDownload;
        return read;
    }
    if (StatoDownload == Check) {
        // Only parameters 0..LastParAddr must be valid; the record beyond them is not checked.
        const auto end = DataDef::ParDefs.begin() + DataDef::LastParAddr + 1;
        if (std::any_of(DataDef::ParDefs.begin(), end, [](const VarDef& p) { return !p.Valid; })) {
            ResetDownloadModbus();
        } else {
            StatoDownload = Done;
            DataDef::DownloadInCorso = false;
            ModBusMng::ApplicaLimitiFw();
        }
    }
    return false;
}

bool IsFwAtLeast212() {
    return DataDef::IsFwAtLeast(212);
}

bool IsFwAtLeast215() {
    return DataDef::IsFwAtLeast(215);
}

} // namespace ComProc
