/*
 * Writes a plot's samples to a snapshot file and reads one back into a plot. A record holds a
 * restarting time word, curves 1 to 8, the high half of the full time, curves 9 to 16, its low
 * half, and curve 17. The header holds the device word, the start time and a flags word.
 * SaveSnapShot gathers the bytes and writes them in pieces, ReadSnapShot decodes a whole file, and
 * SnapShot::Apply fills a plot.
 */
#include "TrendFilesSnapshot.h"

#include "AtomicFile.h"
#include "General.h"
#include "RegularFile.h"
#include "TrendFiles.h"
#include "clsGraph.h"

#include <algorithm>
#include <limits>
#include <string>

namespace TrendFiles {

namespace {

constexpr uint16_t TwoChannels = 0x0301;
constexpr uint16_t OneChannel = 0x0401;
// The time word restarts at a sample more than this past its base.
constexpr int64_t TimeWordSpan = 10000;
// A snapshot is read into a ring of at least a live trend's size.
constexpr int32_t LiveRing = 2000;
// Caps the read at a header plus a full ring of records.
constexpr qint64 LargestSnapShot = SnapShotHeaderBytes + SnapShotRecordBytes * MaxRingSize;
// Word positions in a record.
constexpr std::size_t FullTimeHigh = 9;
constexpr std::size_t FullTimeLow = 18;
constexpr std::size_t LastCurve = 19;

void PutWord(std::string& out, uint32_t word) {
    out += char(word & 0xFF);
    out += char(word >> 8 & 0xFF);
}

// Curve c of the raw values GetNextPoint gives (the time first); 0 for a
// curve the plot does not have.
uint32_t CurveWord(const std::vector<int64_t>& values, std::size_t c) {
    // PutWord writes only the low 16 bits of the value.
    return c < values.size() ? uint32_t(values[c]) : 0;
}

} // namespace

QString SaveSnapShot(const QString& path, clsGraph& graph, bool layoutMono) {
    AtomicFile output(path);
    if (!output.Error().isEmpty()) return NotWritten(path, output.Error());
    std::string bytes;
    PutWord(bytes, layoutMono ? OneChannel : TwoChannels);
    const double start = graph.GetStartTime();
    PutWord(bytes, uint32_t(General::HiWord(start)));
    PutWord(bytes, uint32_t(General::LoWord(start)));
    // The flags always set full times, and set seconds when the plot's time scale is 1.
    PutWord(bytes, SnapShotFullTimes | (graph.ScaleTime() == 1.0 ? SnapShotSeconds : 0));

    std::vector<int64_t> values;
    int64_t first = 0;
    int64_t base = 0;
    for (bool more = graph.GetNextPoint(true, values), isFirst = true; more;
         more = graph.GetNextPoint(false, values), isFirst = false) {
        const int64_t time = values[0];
        if (isFirst) first = base = time;
        int64_t word = time - base;
        // Times 0, 6000 and 12000 give words 0, 6000 and 0; the last one restarts the base at
        // 12000.
        if (word > TimeWordSpan) {
            word = 0;
            base = time;
        }
        // The full time counts from the first sample and must fit in 32 bits, because it is split
        // over two words.
        const int64_t full = time - first;
        if (full < std::numeric_limits<int32_t>::min() || full > std::numeric_limits<int32_t>::max())
            return NotWritten(path, QStringLiteral("the plot spans more time than a snapshot holds"));
        PutWord(bytes, uint32_t(word));
        for (std::size_t c = 1; c <= 8; ++c)
            PutWord(bytes, CurveWord(values, c));
        PutWord(bytes, uint32_t(full) >> 16);
        for (std::size_t c = 9; c <= 16; ++c)
            PutWord(bytes, CurveWord(values, c));
        PutWord(bytes, uint32_t(full));
        PutWord(bytes, CurveWord(values, 17));
        if (bytes.size() >= OutputPieceBytes) {
            if (!output.Write(bytes)) return NotWritten(path, output.Error());
            bytes.clear();
        }
    }
    if (!output.Write(bytes) || !output.Commit()) return NotWritten(path, output.Error());
    return {};
}

SnapShot ReadSnapShot(const QString& path) {
    SnapShot snap;
    const RegularFile::ReadResult read = RegularFile::Read(path, LargestSnapShot);
    if (!read.Error.isEmpty()) {
        snap.Error = NotRead(path, read.Error);
        return snap;
    }
    const auto* b = reinterpret_cast<const uint8_t*>(read.Bytes.constData());
    const std::size_t size = std::size_t(read.Bytes.size());
    const uint8_t device = size >= 2 ? b[1] : 0;
    // Only the high byte of the device word is checked.
    if (size < SnapShotHeaderBytes || (device != TwoChannels >> 8 && device != OneChannel >> 8)) {
        snap.Error = NotKv7File;
        return snap;
    }
    snap.SingleChannel = device == OneChannel >> 8;
    // The high word of the start time comes first.
    snap.StartTime = uint32_t(WordAt(b + 2)) << 16 | WordAt(b + 4);
    snap.Marker = WordAt(b + 6);
    // The division ignores a partial record at the end.
    snap.Samples.resize((size - SnapShotHeaderBytes) / SnapShotRecordBytes);
    const uint8_t* record = b + SnapShotHeaderBytes;
    for (SnapShotSample& sample : snap.Samples) {
        const auto word = [record](std::size_t k) { return WordAt(record + 2 * k); };
        sample.Time = snap.FullTimes() ? int32_t(uint32_t(word(FullTimeHigh)) << 16 | word(FullTimeLow))
                                       : int16_t(word(0));
        for (std::size_t c = 1; c <= 8; ++c)
            sample.Curves[c - 1] = int16_t(word(c));
        // Curves 9 to 16 sit one word later, after the high half of the full time.
        for (std::size_t c = 9; c <= 16; ++c)
            sample.Curves[c - 1] = int16_t(word(c + 1));
        sample.Curves[16] = int16_t(word(LastCurve));
        record += SnapShotRecordBytes;
    }
    return snap;
}

void SnapShot::Apply(clsGraph& graph) const {
    graph.Clear();
    graph.ScaleTime(Seconds() ? 1.0 : 0.001);
    // Full times are taken as they are; time words go through the
    // restarting counter, as they always did.
    graph.TimeType(FullTimes() ? 0 : 2);
    // A snapshot of 300 samples still gets a ring of 2000.
    graph.MaxPunti(std::max(LiveRing, int32_t(Samples.size())));
    graph.SetStartTime(StartTime);
    graph.BreakTime(Seconds() ? 3600 : 100);
    std::array<int64_t, SnapShotCurves + 1> values{};
    for (const SnapShotSample& sample : Samples) {
        // Full times are offsets from StartTime; time words are passed on raw.
        values[0] = FullTimes() ? sample.Time + StartTime : sample.Time;
        std::copy(sample.Curves.begin(), sample.Curves.end(), values.begin() + 1);
        graph.AddPoint(values);
    }
    // Left as a history view or a live trend leaves the plot.
    graph.TimeType(Seconds() ? 0 : 2);
    graph.ZoomAll(2000);
}

} // namespace TrendFiles
