#pragma once

#include <string>
#include <string_view>

#include "Exchange.h"

namespace kv7sim {

// One line per request:
//   MS LINK TO FUNCTION ADDRESS ARG OUTCOME [DETAIL]
// MS: milliseconds since start when the request's last character was on the
// wire; "-" for a field the request did not carry.
std::string formatLogLine(std::string_view link, const Exchange& exchange, TimePoint start);

// The request log file, written a whole line at a time.
class RequestLog {
public:
    explicit RequestLog(const std::string& path); // throws when it cannot be created
    ~RequestLog();
    RequestLog(const RequestLog&) = delete;
    RequestLog& operator=(const RequestLog&) = delete;

    void write(const std::string& line);

private:
    int fd_ = -1;
};

} // namespace kv7sim
