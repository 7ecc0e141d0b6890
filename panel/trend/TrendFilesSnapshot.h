#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

class clsGraph;

// SnapShotFile (.E00), what a plot holds, written and read by the panel: a
// header word (0x0401 for a legend laid out for one channel, else 0x0301),
// the plot's start time (two words, high word first), a spare word, then a
// record of 20 words per sample: its time, curves 1 to 8, a filler, curves
// 9 to 16, a filler, curve 17. Values are the raw values the plot was given,
// cut to 16 bits.
//
// The time word counts from a base, the first sample's time, that moves on
// to a sample more than 10000 time units past it, where the word restarts
// at 0; a reader that runs the words through a restarting counter loses the
// gap at every restart, and the time unit is nowhere. So this writer also
// puts each sample's full time since the first sample into the two fillers
// (high word first, signed 32 bits) and marks the spare word: bit 0, the
// full times are there; bit 1, the time unit is the second. Old readers
// skip the fillers and the spare word and read the file as before; this
// reader uses the full times and the unit when the marker says so.
namespace TrendFiles {

inline constexpr uint16_t SnapShotFullTimes = 0x0001;
inline constexpr uint16_t SnapShotSeconds = 0x0002;
inline constexpr std::size_t SnapShotHeaderBytes = 8;
inline constexpr std::size_t SnapShotRecordBytes = 40;
inline constexpr int SnapShotCurves = 17;

// Writes the plot's samples, oldest first, to path; an existing file is
// replaced only once the new one is complete. Empty on success, else the
// message for the user. A plot with no samples gives a file of the header
// alone.
QString SaveSnapShot(const QString& path, clsGraph& graph, bool layoutMono);

struct SnapShotSample {
    int64_t Time = 0; // the full time, or the time word of a file without them
    std::array<int16_t, SnapShotCurves> Curves{};
};

// A snapshot file as read, for a plot to take with Apply.
struct SnapShot {
    QString Error; // empty when read; else the message for the user
    bool SingleChannel = false;
    uint32_t StartTime = 0;
    uint16_t Marker = 0; // the spare word
    std::vector<SnapShotSample> Samples;

    bool FullTimes() const { return (Marker & SnapShotFullTimes) != 0; }
    bool Seconds() const { return (Marker & SnapShotSeconds) != 0; }

    // Clears the plot and fills it: the start time, a ring of at least 2000
    // samples and as many as the file holds, then each sample. With full
    // times the plot gets them exactly, in seconds (ScaleTime 1, TimeType 0,
    // BreakTime 3600, as a history view) or in milliseconds (ScaleTime
    // 0.001, TimeType 2 afterwards, BreakTime 100, as a live trend);
    // without, the time words go through TimeType 2 in milliseconds with
    // BreakTime 100. Then ZoomAll 2000. The plot must have its curves and
    // its picture.
    void Apply(clsGraph& graph) const;
};

// The samples of a snapshot file. A header whose high byte is neither 0x03
// nor 0x04, or a file too short for the header and the start time, gives
// NotKv7File; a last record cut short is dropped.
SnapShot ReadSnapShot(const QString& path);

} // namespace TrendFiles
