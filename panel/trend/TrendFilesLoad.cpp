/*
 * Collects the samples of a history file, or of one date, during the pass and only later fills a
 * plot with them. Record filters by date, caps the count and stores each stamp with 17 chosen
 * words. Apply is allowed only after a successful pass; it clears the plot and adds each sample
 * with its stamp as its time.
 */
#include "TrendFilesLoad.h"

#include "clsGraph.h"

#include <stdexcept>

namespace TrendFiles {

namespace {

// The record's word of each curve 1 to 17.
constexpr std::array<int, HistoryLoad::Curves> CurveWords = {
    ActPos1, ReqPos1, Ai1, Ai2, Ai3,          CurrentEv1_1, CurrentEv2_1, ActErr1,   ActPos2,
    ReqPos2, Ai4,     Ai5, Ai6, CurrentEv1_2, CurrentEv2_2, ActErr2,      TripStatus};

} // namespace

QString TooManySamples(int64_t most) {
    return QStringLiteral("More than %1 records to load: a plot holds no more").arg(qlonglong(most));
}

HistoryLoad::HistoryLoad(const QString& path, std::optional<DeviceDate> date, int64_t mostSamples)
    : HistoryPass(path, HeaderRule::Exact), date_(date), mostSamples_(mostSamples) {}

void HistoryLoad::Record(const HistoryRecord& record) {
    if (date_ && dates_.Of(record.Stamp) != *date_) return;
    // The cap is checked before storing: with mostSamples 3, the fourth matching record fails the
    // pass, and the three stored samples stay.
    if (Samples() >= mostSamples_) {
        Fail(TooManySamples(mostSamples_));
        return;
    }
    stamps_.push_back(record.Stamp);
    std::array<int16_t, Curves>& sample = curves_.emplace_back();
    for (std::size_t c = 0; c < CurveWords.size(); ++c)
        sample[c] = record.Word(CurveWords[c]);
}

void HistoryLoad::Apply(clsGraph& graph) const {
    if (!Done()) throw std::logic_error("HistoryLoad: applied before the load was done");
    graph.Clear();
    graph.ScaleTime(1.0);
    graph.TimeType(0);
    graph.MaxPunti(int32_t(Samples()) + SpareSamples);
    if (!stamps_.empty()) graph.SetStartTime(stamps_.front());
    // Index 0 holds the time, and indexes 1 to 17 hold the curves.
    std::array<int64_t, Curves + 1> sample{};
    for (std::size_t i = 0; i < stamps_.size(); ++i) {
        sample[0] = stamps_[i];
        std::copy(curves_[i].begin(), curves_[i].end(), sample.begin() + 1);
        graph.AddPoint(sample);
    }
    graph.BreakTime(3600);
    graph.ZoomAll(2000);
}

} // namespace TrendFiles
