// What the tests of the trend files share: a folder of the case's own, a
// plot on a recording surface with the trend window's curves, and a pass
// run to its end.
#pragma once

#include "GraphFakes.h"
#include "TrendFilesFixtures.h"

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>

#include <vector>

// A pass run to its end, as a caller with no progress to show runs it.
template <typename Pass> Pass& Finished(Pass& pass) {
    while (pass.Step()) {
    }
    return pass;
}

class TrendFilesTest : public GraphTest {
protected:
    TrendFilesTest() { TrendWindowCurves(); }

    // The trend window's 19 curves: positions, analog inputs (4 to 20 mA),
    // valve currents and error codes of both channels, the trip word and
    // the two pressure differences.
    void TrendWindowCurves() {
        graph_.NumCurve(19);
        for (int c : {1, 2, 9, 10})
            graph_.SetCurveScale(c, 1.0);
        for (int c : {3, 4, 5, 11, 12, 13}) {
            graph_.SetCurveOffset(c, -2500);
            graph_.SetCurveScale(c, 0.625);
        }
        for (int c : {6, 7, 14, 15})
            graph_.SetCurveScale(c, 0.7326);
        graph_.SetCurveType(8, CurveErrorCode, 1, 0);
        graph_.SetCurveType(16, CurveErrorCode, 2, 0);
        graph_.SetCurveType(17, CurveTripBits, 0, 0);
        for (auto [c, p1, p2] : {std::tuple{18, 4, 5}, std::tuple{19, 12, 13}}) {
            graph_.SetCurveOffset(c, 5000);
            graph_.SetCurveScale(c, 0.625);
            graph_.SetCurveType(c, CurveDifference, int16_t(p1), int16_t(p2));
        }
    }

    // The plot's samples, oldest first, as raw values: the time, then curves 1 to 17.
    std::vector<std::vector<int64_t>> Samples() {
        std::vector<std::vector<int64_t>> samples;
        std::vector<int64_t> values;
        for (bool more = graph_.GetNextPoint(true, values); more; more = graph_.GetNextPoint(false, values))
            samples.push_back(values);
        return samples;
    }
    std::vector<int64_t> Times() {
        std::vector<int64_t> times;
        for (const auto& sample : Samples())
            times.push_back(sample[0]);
        return times;
    }

    QString Path(const QString& name) const { return dir_.filePath(name); }
    // The names in the case's folder.
    QStringList Files() const {
        return QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }

    QTemporaryDir dir_;
};
