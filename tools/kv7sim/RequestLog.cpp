/*
 * Formats one exchange as a line of space-separated fields. Such lines are appended to a log file,
 * which is created, or emptied, when the log opens.
 */
#include "RequestLog.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace kv7sim {

std::string formatLogLine(std::string_view link, const Exchange& exchange, TimePoint start) {
    const Request& r = exchange.request;
    // Counted from the simulator's start to the exchange's end, truncated to whole milliseconds.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(exchange.end - start).count();
    std::string line = std::to_string(ms);
    for (const std::string& field :
         {std::string(link), r.to, r.function < 0 ? std::string("-") : std::to_string(r.function),
          r.address ? std::to_string(*r.address) : std::string("-"), r.arg, exchange.outcome})
        line += ' ' + field;
    return line + '\n';
}

RequestLog::RequestLog(const std::string& path)
    : fd_(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)) {
    if (fd_ < 0)
        throw std::runtime_error("cannot create the request log " + path + ": " + std::strerror(errno));
}

RequestLog::~RequestLog() {
    ::close(fd_);
}

void RequestLog::write(const std::string& line) {
    // One write a line, so that a reader never sees half of one.
    if (::write(fd_, line.data(), line.size()) < 0)
        throw std::runtime_error(std::string("writing the request log: ") + std::strerror(errno));
}

} // namespace kv7sim
