#pragma once

#include <array>
#include <string>
#include <vector>

// The diagnostic report: an RTF document of what the diagnostics window
// shows, its counters, dates, totals and temperatures in fixed-width columns
// of Courier New, then the lines of the event list.
namespace DiagnosticReport {

inline constexpr int Words = 192; // diagnostic words 0..191

// What the window shows, word by word, at the moment of the report.
struct Shown {
    std::string Date; // the PC's date, "dd/mm/yyyy"
    std::string Time; // "hh:nn"
    bool SingleChannel = false;
    bool HwExt = false;
    std::array<std::string, Words> Captions{}; // LbAll
    std::array<std::string, Words> Texts{};    // LbDiag
    std::array<bool, Words> RowShown{};        // LbAll not hidden by the layout
    std::string TemperatureCaption;            // FrameTemp
    std::vector<std::string> Events;           // ListEvents, first to last
};

// The whole file: Windows-1252 bytes, every line ending with CR LF. The
// window's texts are escaped for RTF.
std::string Text(const Shown& shown);

} // namespace DiagnosticReport
