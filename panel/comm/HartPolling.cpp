// The device search over the polling addresses, and the cyclic refresh of
// the status blocks and one group of words a tick.
#include "DataDef.h"
#include "HartEngine.h"
#include "HartView.h"
#include "LiveCycle.h"
#include "LongOperation.h"
#include "Prompt.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

constexpr int16_t LastPollingAddress = 63;
constexpr int16_t PollTries = 2;
constexpr int16_t RefreshTries = 2;

// One read of the refresh: command, first word, word count ("" for one word).
struct Read {
    int16_t Cmd;
    int32_t First;
    const char* Count;
};

using namespace DataDef;

// Channel 1 and channel 2 status blocks, read every tick.
const std::vector<Read> StatusBlocks = {{153, Live::Status, "10"}, {153, Ch2Var(Live::Status), "10"}};

// Groups 1 to 6.
const std::vector<Read> Groups[] = {
    // temperature, valves, trips
    {{153, Live::Temperature, "3"}},
    // digital outputs, clock, version, warning
    {{153, Live::DigitalOutputs, "5"}},
    // converter readings
    {{153, 20, "7"}, {153, Ch2Var(20), "7"}},
    // valve currents, probe, warnings
    {{153, 10, "8"}, {153, Ch2Var(10), "8"}},
    // operation modes
    {{131, Par::OperationMode, ""}, {131, Ch2Par(Par::OperationMode), ""}},
    // analog input names and units
    {{151, Par::AIName1, "10"}, {151, Par::AIName1 + 10, "10"}, {151, Par::AIName1 + 20, "10"}},
};

} // namespace

bool clsPacket::HARTPollDevice(int16_t From, int16_t To) {
    if (EnteredFromEvents() || PortNumber.empty()) return false;
    // Polling addresses are 0..63; the progress below counts on it.
    From = std::max<int16_t>(From, 0);
    To = std::min(To, LastPollingAddress);
    HartView& view = HartViews::Get();
    const CommTimerPause timerOff;
    std::optional<LongOperation> operation(std::in_place, "Device Polling");

    Prompt::ShowWait("Device Polling");
    Prompt::SetWaitProgress(0);
    LetEventsRun();
    view.SetPointer(HartView::Pointer::Hourglass);
    bool found = false;
    for (int16_t address = From; !Prompt::WaitAbortRequested() && address <= To && !found;) {
        ClearUniqueID();
        if (DataDef::MemorizzaValorePar(DataDef::Par::PollingAddress, address))
            found = ExecuteCommand(0, 0, "", PollTries, false, RequestKind::Polling);
        ++address;
        Prompt::SetWaitProgress(static_cast<float>(address * 100.0 / (To + 1)));
    }
    view.SetPointer(HartView::Pointer::Default);

    std::string text = "No Field Device found";
    if (found)
        text = "Field Device found at polling address " +
               std::to_string(DataDef::ParDefs[DataDef::Par::PollingAddress].Value);
    else if (Prompt::WaitAbortRequested())
        text = "Device Polling aborted";
    Prompt::HideWait();
    // The link is free again: the controls come back before the result is read.
    operation.reset();
    try {
        Prompt::ShowResult(text, false);
    } catch (...) {
        // The result window is only a report; the search is over either way.
    }
    return found;
}

bool clsPacket::HARTRefreshGroup(int16_t Group) {
    if (EnteredFromEvents()) return false;
    const auto readAll = [this](const std::vector<Read>& reads) {
        return std::all_of(reads.begin(), reads.end(), [this](const Read& r) {
            return HARTRunRequest(r.Cmd, r.First, r.Count, RefreshTries, RequestKind::CyclicRefresh);
        });
    };
    if (!readAll(StatusBlocks)) return false;
    if (Group <= 0) return true;
    if (Group <= static_cast<int16_t>(std::size(Groups)) && !readAll(Groups[Group - 1])) return false;
    HartViews::Get().SetGroupCounter(std::to_string(Group));
    // A tick of the cyclic refresh stored the status blocks and its group.
    Comm::LiveCycleStored();
    return true;
}
