#pragma once

#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <utility>

// How long a task has waited for a CPU to run on since the watch was made:
// the growth of the second figure of the kernel's schedstat (nanoseconds
// spent runnable but not running); zero when the kernel keeps no such
// figures. A link test whose case needs a peer and itself to keep a line's
// pace watches both, to tell a loaded machine that held one of them off from
// a fault of the link. The default watches the calling thread, and must then
// be read on the thread that made it.
class CpuWaitWatch {
public:
    explicit CpuWaitWatch(std::string schedstat = "/proc/thread-self/schedstat")
        : schedstat_(std::move(schedstat)), start_(read()) {}

    std::chrono::nanoseconds waited() const {
        const auto now = read();
        return start_ && now ? *now - *start_ : std::chrono::nanoseconds(0);
    }

private:
    std::optional<std::chrono::nanoseconds> read() const {
        std::ifstream stat(schedstat_);
        long long running = 0, waiting = 0;
        if (!(stat >> running >> waiting)) return std::nullopt;
        return std::chrono::nanoseconds(waiting);
    }

    std::string schedstat_;
    std::optional<std::chrono::nanoseconds> start_;
};
