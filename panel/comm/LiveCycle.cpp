/*
 * Keeps one listener pointer it does not own and forwards each stored-cycle notice to it when one
 * is set.
 */
#include "LiveCycle.h"

namespace Comm {

namespace {
LiveCycleListener* installed = nullptr;
}

void InstallLiveCycleListener(LiveCycleListener* listener) {
    installed = listener;
}

LiveCycleListener* InstalledLiveCycleListener() {
    return installed;
}

void LiveCycleStored() {
    if (installed) installed->LiveCycleStored();
}

} // namespace Comm
