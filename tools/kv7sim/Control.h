#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Device.h"
#include "Faults.h"
#include "LineModel.h"

namespace kv7sim {

// The control commands that tests and users give while the device runs
// (one a line, on standard input or the control socket; see --help).
class Control {
public:
    // line: the emulated line's model; emulated: whether there is one (--baud above 0)
    Control(Device& device, Faults& faults, LineModel& line, bool emulated)
        : device_(device), faults_(faults), line_(line), emulated_(emulated) {}

    // The one-line answer, "ok[ value]" or "error text"; nothing for a blank line.
    std::optional<std::string> run(std::string_view line, TimePoint now);
    bool quitRequested() const { return quit_; }

private:
    std::string warn(const std::vector<Token>& args);
    std::string fault(const std::vector<Token>& args);
    std::string trend(const std::vector<Token>& args);
    std::string setLine(const std::vector<Token>& args);

    Device& device_;
    Faults& faults_;
    LineModel& line_;
    bool emulated_;
    bool quit_ = false;
};

} // namespace kv7sim
