#include "LimitedCurve.h"

#include <cmath>
#include <optional>
#include <utility>

namespace CurveTable {

namespace {

// Builds the curve point by point, up to MaxLimitedPoints after the origin.
class Builder {
public:
    explicit Builder(const Points& table) : table_(table) { curve_.Points.push_back({0, 0}); }

    void Add(float x, float y) {
        if (static_cast<int>(curve_.Points.size()) <= MaxLimitedPoints) curve_.Points.push_back({x, y});
    }

    // Where the segment from point i - 1 to point i reaches level; empty when
    // the division has no finite result, which ends the curve.
    std::optional<float> Crossing(int i, float level) {
        const Point a = table_[i - 1];
        const Point b = table_[i];
        std::optional<float> xc;
        if (b.X != a.X) {
            const float m = (b.Y - a.Y) / (b.X - a.X);
            const float q = a.Y - m * a.X;
            const float x = (level - q) / m;
            if (m != 0 && std::isfinite(m) && std::isfinite(x)) xc = x;
        }
        if (!xc) curve_.Ended = true;
        return xc;
    }

    LimitedCurve Finish(float low, float high) {
        for (const Point& p : curve_.Points)
            for (int k = 1; k < NumPoints; ++k) {
                const Point t = table_[k];
                if (t == p && t.Y >= low && t.Y <= high) {
                    curve_.Unchanged.push_back(k);
                    break;
                }
            }
        return std::move(curve_);
    }

private:
    const Points& table_;
    LimitedCurve curve_;
};

} // namespace

LimitedCurve BuildLimitedCurve(const Points& table, PositionLimit low, PositionLimit high) {
    if (!low.On() && !high.On()) return {};
    const float lo = low.On() ? low.Value : 0;
    const float hi = high.On() ? high.Value : 100;
    Builder curve(table);

    // Up to the first point at or above the low limit; with the high limit
    // off, on to the end of the table or to a point above 100, which the
    // curve can neither hold nor pass.
    int start = 0;
    if (low.On()) {
        bool below = false;
        for (start = 0; start < NumPoints; ++start) {
            const Point p = table[start];
            if (p.Y < lo) {
                curve.Add(p.X, low.Mode == LimitMode::Limit ? lo : 0);
                below = true;
                continue;
            }
            if (start >= 1 && below) {
                const auto xc = curve.Crossing(start, lo);
                if (!xc) return curve.Finish(lo, hi);
                if (low.Mode == LimitMode::CutOff) curve.Add(*xc, 0);
                curve.Add(*xc, lo);
                below = false;
            }
            if (p.Y > hi) break;
            curve.Add(p.X, p.Y);
            if (high.On()) {
                ++start;
                break;
            }
        }
    }

    if (high.On()) {
        // A start above the limit is reached from below it.
        bool atOrBelow = start < NumPoints && table[start].Y > hi;
        for (int i = start; i < NumPoints; ++i) {
            const Point p = table[i];
            if (p.Y <= hi) {
                curve.Add(p.X, p.Y);
                atOrBelow = true;
                continue;
            }
            if (i >= 1 && atOrBelow) {
                const auto xc = curve.Crossing(i, hi);
                if (!xc) return curve.Finish(lo, hi);
                curve.Add(*xc, hi);
                if (high.Mode == LimitMode::CutOff) curve.Add(*xc, 100);
            }
            // Also at a first point above the limit, which has no segment
            // before it: the next one must not cross from there.
            atOrBelow = false;
            curve.Add(p.X, high.Mode == LimitMode::Limit ? hi : 100);
        }
    }
    return curve.Finish(lo, hi);
}

} // namespace CurveTable
