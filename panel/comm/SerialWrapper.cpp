/*
 * Sends every HART port call to one ValvecomNet: the one a test set, else a static one made on
 * first use. Opening is refused on any other link mode, and closing always answers 0.
 */
#include "SerialWrapper.h"

#include "General.h"
#include "ValvecomNet.h"

namespace SerialWrapper {

namespace {

// The queue-size argument the HART port has always been set up with.
constexpr int32_t HartQueueSize = 64;

ValvecomNet* custom = nullptr;

ValvecomNet& library() {
    static ValvecomNet panels;
    return custom ? *custom : panels;
}

} // namespace

void SetHartLibrary(ValvecomNet* library) {
    custom = library;
}

int32_t OpenHartPort(const std::string& port) {
    if (General::ModCom != General::LinkHart) return -1;
    return library().ESetupPortHart2(port, HartQueueSize);
}

int32_t CloseHartPort() {
    library().EClosePort();
    return 0;
}

int32_t HartSendReceive(const uint8_t* tx, int32_t txLen, uint8_t* rx, int32_t& rxLen, int32_t capacity,
                        int /*timingMode*/) {
    // rxLen is passed by address, so the library writes the received length into the caller's
    // variable.
    return library().ESendReceiveCom(tx, txLen, rx, &rxLen, capacity);
}

void DiscardHartInput() {
    library().EDiscardInput();
}

} // namespace SerialWrapper
