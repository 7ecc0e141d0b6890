// Opening and closing the HART link, and the door every request goes through.
#include "ChangePriority.h"
#include "HartEngine.h"
#include "HartView.h"

namespace {

// The busy pointer for the life of a request, whatever way it ends.
class BusyPointer {
public:
    BusyPointer() { HartViews::Get().SetPointer(HartView::Pointer::ArrowHourglass); }
    ~BusyPointer() { HartViews::Get().SetPointer(HartView::Pointer::Default); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

} // namespace

bool clsPacket::HARTInitPort(const std::string& Port) {
    PortNumber = Port;
    const bool opened = PortOpen(true);
    if (opened) ChangePriority::SetRealtimePriority();
    return opened;
}

void clsPacket::HARTDeInitPort() {
    PortClose();
    PortLost = false;
    ChangePriority::SetNormalPriority();
}

bool clsPacket::HARTRunRequest(int16_t Cmd, int32_t ID, const std::string& Data, int16_t MaxTries,
                               RequestKind Kind) {
    if (EnteredFromEvents()) return false;
    HartView& view = HartViews::Get();
    view.SetComando("");
    if (PortNumber.empty() || Cmd < 0) return false;
    const BusyPointer busy;
    bool result = false;
    // Without the device's unique id, identify it at its polling address first.
    if (HartViews::LongAddressBlank()) result = ExecuteCommand(0, 0, "", MaxTries, true, Kind);
    if (!HartViews::LongAddressBlank()) result = ExecuteCommand(Cmd, ID, Data, MaxTries, true, Kind);
    return result;
}
