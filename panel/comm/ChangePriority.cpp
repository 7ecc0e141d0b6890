#include "ChangePriority.h"

#include <cerrno>
#include <optional>
#include <sys/resource.h>

namespace ChangePriority {

namespace {

// The nice value of the raise: well above the desktop, short of what audio
// and system services use.
constexpr int RaisedNice = -10;

// The nice value before a raise that took effect.
std::optional<int> before;

int currentNice() {
    errno = 0;
    const int nice = ::getpriority(PRIO_PROCESS, 0);
    return errno == 0 ? nice : 0;
}

} // namespace

void SetProcessPriority(int32_t priorityClass) {
    if (priorityClass == RealtimeClass) {
        const int nice = currentNice();
        if (!before && nice > RaisedNice && ::setpriority(PRIO_PROCESS, 0, RaisedNice) == 0) before = nice;
    } else if (before) {
        ::setpriority(PRIO_PROCESS, 0, *before);
        before.reset();
    }
}

void SetRealtimePriority() {
    SetProcessPriority(RealtimeClass);
}

void SetNormalPriority() {
    SetProcessPriority(NormalClass);
}

} // namespace ChangePriority
