#pragma once

#include "GraphRecords.h"
#include "TrendFilesHistory.h"

#include <array>
#include <optional>
#include <vector>

class clsGraph;

namespace TrendFiles {

// The plot of a history file: every data record of the file, or those of
// one date (all its runs), read first and put into a plot only by Apply,
// so that a refused, failed or cancelled load leaves the plot as it was.
// Accepts the header words 0x0301 and 0x0401 only.
//
// Each record becomes a sample of the trend window's curve set: its time
// stamp, then curves 1 to 7 = words 1 to 7, curve 8 = ActErr1, curves 9 to
// 15 = words 14 to 20, curve 16 = ActErr2, curve 17 = TripStatus.
class HistoryLoad : public HistoryPass {
public:
    static constexpr int Curves = 17;
    // The plot's ring keeps five samples spare beyond the records loaded.
    static constexpr int32_t SpareSamples = 5;
    static constexpr int64_t MostSamples = MaxRingSize - SpareSamples;

    // date empty: every record of the file. At most mostSamples samples are
    // loaded: more fail with the message TooManySamples(mostSamples).
    explicit HistoryLoad(const QString& path, std::optional<DeviceDate> date = std::nullopt,
                         int64_t mostSamples = MostSamples);

    int64_t Samples() const { return int64_t(stamps_.size()); }

    // Once the pass is done: clears the plot and fills it as a history view,
    // times in seconds from the first record's stamp (ScaleTime 1, TimeType
    // 0, StartDate that stamp, StartDate kept when no record was found),
    // a ring of Samples() + 5, BreakTime 3600, ZoomAll 2000. The plot
    // must have its curves and its picture; Apply draws it.
    void Apply(clsGraph& graph) const;

protected:
    void Record(const HistoryRecord& record) override;

private:
    std::optional<DeviceDate> date_;
    int64_t mostSamples_;
    StampDates dates_;
    std::vector<uint32_t> stamps_;
    std::vector<std::array<int16_t, Curves>> curves_;
};

QString TooManySamples(int64_t most);

} // namespace TrendFiles
