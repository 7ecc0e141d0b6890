// The full read of the device over HART: message, tag and the three memory
// areas in blocks of ten words, under the wait window.
#include "DataDef.h"
#include "HartEngine.h"
#include "HartView.h"
#include "LongOperation.h"
#include "MemoryAccess.h"
#include "Prompt.h"

#include <algorithm>
#include <optional>

namespace {

constexpr int16_t Tries = 5;
constexpr int16_t BlockWords = 10;

// One read of the plan: a range read block by block, or a single live word.
struct PlanRow {
    int16_t Area;
    int32_t Base;
    int32_t Size; // words of a range; 0 for a single word
};

using namespace DataDef;

const PlanRow Plan[] = {
    {AreaLive, Live::Status, 27},                                        // channel 1
    {AreaLive, Live::CalibrationStatus, 0},                              // calibration status, channel 1
    {AreaLive, Ch2Var(Live::Status), 27},                                // channel 2
    {AreaLive, Ch2Var(Live::CalibrationStatus), 0},                      // calibration status, channel 2
    {AreaLive, Live::Temperature, LastVarAddr + 1 - Live::Temperature},  // common live words
    {AreaDiag, 0, Ch2DiagOffset},                                        // diagnostic counters, channel 1
    {AreaDiag, Ch2DiagOffset, Ch2DiagOffset},                            // channel 2
    {AreaDiag, 2 * Ch2DiagOffset, LastDiagAddr + 1 - 2 * Ch2DiagOffset}, // common
    {AreaPar, 0, Ch2ParOffset},                                          // parameters, channel 1
    {AreaPar, Ch2ParOffset, Ch2ParOffset},                               // channel 2
    {AreaPar, Par::FirstCommon, LastParAddr + 1 - Par::FirstCommon},     // common
};

// Progress steps: one for each text command and single word, ten a block.
constexpr int TotalSteps = 673;

} // namespace

bool clsPacket::HARTGetRequests() {
    if (EnteredFromEvents() || PortNumber.empty()) return false;
    const CommTimerPause timerOff;
    std::optional<LongOperation> operation(std::in_place, "Download");
    Prompt::ShowWait("Downloading");
    LetEventsRun();
    Prompt::SetWaitProgress(0);

    int steps = 0;
    const auto advance = [&steps](int n) {
        steps = std::min(steps + n, TotalSteps);
        Prompt::SetWaitProgress(static_cast<float>(steps * 100.0 / TotalSteps));
    };
    // A read the device refuses as not implemented or not selectable is
    // skipped; any other failure ends the download.
    const auto read = [this](bool ok) { return ok || IsResponseCodeEqualCmdNotImplemented(); };

    bool ok = true;
    for (int16_t cmd : {12, 13}) {
        ok = HARTRunRequest(cmd, 0, "", Tries, RequestKind::Command);
        if (Prompt::WaitAbortRequested() || !ok) break;
        advance(1);
    }
    for (const PlanRow& row : Plan) {
        if (Prompt::WaitAbortRequested() || !ok) break;
        if (row.Size == 0) {
            ok = read(DataDef::ReadWord(row.Area, row.Base));
            advance(1);
            continue;
        }
        for (int32_t offset = 0; !Prompt::WaitAbortRequested() && ok && offset < row.Size;
             offset += BlockWords) {
            ok = read(DataDef::ReadBlock(row.Area, row.Base + offset, BlockWords));
            advance(BlockWords);
        }
    }

    const bool complete = ok && !Prompt::WaitAbortRequested();
    if (complete) {
        Prompt::SetWaitProgress(100);
        ShowDeviceWarning(false, "");
    }
    Prompt::HideWait();
    // The link is free again: the controls come back before the result is read.
    operation.reset();
    try {
        Prompt::ShowResult(complete ? "Download ok" : "Download aborted", true);
    } catch (...) {
        // The result window is only a report; the download is over either way.
    }
    return complete;
}
