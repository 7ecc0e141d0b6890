#pragma once

#include <optional>
#include <string>
#include <vector>

#include "LineModel.h"
#include "Presets.h"

namespace kv7sim {

struct Options {
    enum class LinkMode { Modbus, Hart };
    LinkMode mode = LinkMode::Modbus;
    std::string link; // symbolic link to the port; empty: none
    int baud = 0;     // emulated line speed; 0 = no delays
    Preset preset = Preset::Dual;
    std::string control; // control socket path; empty: none
    std::string log;     // request log path; empty: none
    LineSettings line;   // hand-on, turnaround and gap of an emulated line
    bool help = false;
};

struct OptionsParse {
    std::optional<Options> options;
    std::string error;
};
OptionsParse parseOptions(const std::vector<std::string>& args);

} // namespace kv7sim
