#pragma once

#include "CurveTable.h"

#include <vector>

// The curve as the channel's position limits shape it. A low limit in
// "Limit" mode holds the position at the limit where the curve lies below
// it; in "Cut Off" mode the position drops to 0 there. A high limit holds it
// at the limit, or in "Cut Off" mode raises it to 100. The main window sets
// both limits; the curve table draws the result over the curve.
namespace CurveTable {

enum class LimitMode { Off = 0, Limit = 1, CutOff = 2 };

struct PositionLimit {
    LimitMode Mode = LimitMode::Off;
    float Value = 0; // percent
    bool On() const { return Mode != LimitMode::Off; }
};

// Points of the limited curve after its origin; further points are dropped.
inline constexpr int MaxLimitedPoints = 16;

struct LimitedCurve {
    // From the origin (0, 0) on, as a polyline; empty when neither limit is on.
    std::vector<Point> Points;
    // Table points (index 1 to 10, never the first) that the limits leave
    // where they are, found on the limited curve: one per curve point at most.
    std::vector<int> Unchanged;
    // A crossing with a limit could not be computed (two neighbouring points
    // with the same X across it): the curve ends before that step.
    bool Ended = false;
};

// The table passes first below the low limit, up to its first point at or
// above it, then on through the high limit. Every pass ends, whatever the
// points and limits (a point above 100 with the high limit off, limits
// inverted).
LimitedCurve BuildLimitedCurve(const Points& table, PositionLimit low, PositionLimit high);

} // namespace CurveTable
