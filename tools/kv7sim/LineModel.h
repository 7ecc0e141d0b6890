#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Exchange.h"

namespace kv7sim {

// How the serial adapter between the line and the PC hands the answer's bytes
// on: each as it has arrived, in packets on a free-running timer (as a USB
// serial chip's latency timer does), or whole once the line has fallen silent
// (as network serial servers and frame-packing adapters do).
struct HandOn {
    enum class Kind { Paced, Packets, Whole };
    Kind kind = Kind::Paced;
    int ms = 0; // the packet period, or the wait after the silence
};

// What the emulated line does to the device's answers; the control channel
// changes it while the device runs.
struct LineModel {
    HandOn handOn;
    Clock::duration turnaround{}; // from a request's last character to the answer's first bit
    double gap = 0;               // idle characters between the bytes of one answer
};

// Settings given on the command line or with the control command "line";
// those left out keep the line's values.
struct LineSettings {
    std::optional<HandOn> handOn;
    std::optional<Clock::duration> turnaround;
    std::optional<double> gap;

    bool empty() const { return !handOn && !turnaround && !gap; }
    void applyTo(LineModel& line) const;
};

// Parses the value of one setting (handon, turnaround or gap) into settings;
// gives "KEY needs ..." naming the allowed values, or an empty text.
std::string parseLineSetting(std::string_view key, std::string_view value, LineSettings& settings);

// "handon=whole:0 turnaround=2.005 gap=1.5", as the control command answers.
std::string describeLine(const LineModel& line);

} // namespace kv7sim
