#pragma once

#include <chrono>
#include <fstream>
#include <optional>
#include <string>

// How long a task has waited, in all, for a CPU to run on since it started:
// the second figure of the kernel's schedstat, in nanoseconds. Nothing when
// the kernel keeps no such figures. A link test whose case needs a peer and
// itself to keep a line's pace reads it before and after, to tell a loaded
// machine that held one of them off from a fault of the link.
inline std::optional<std::chrono::nanoseconds> WaitedForCpu(const std::string& schedstat) {
    std::ifstream stat(schedstat);
    long long running = 0, waiting = 0;
    if (!(stat >> running >> waiting)) return std::nullopt;
    return std::chrono::nanoseconds(waiting);
}

// The same for the calling thread.
inline std::optional<std::chrono::nanoseconds> ThisThreadWaitedForCpu() {
    return WaitedForCpu("/proc/thread-self/schedstat");
}
