/*
 * Checks BuildLimitedCurve, which takes a table of NumPoints points and a low and a high
 * PositionLimit and returns the curve drawn over the table, the indices of table points it copies
 * as they are, and whether it stopped early. The helpers in the anonymous namespace build input
 * tables and expected point lists: whole table slices, runs held at one Y, and joins of both. A
 * table of cases compares all three outputs at once. A zig-zag then checks that the curve is cut
 * after a fixed number of points.
 */
#include "LimitedCurve.h"

#include "CurveTableSamples.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace CurveTable;

namespace {

// A point every 10 % in X, all at y.
Points Level(float y) {
    Points p;
    // Point k sits at X = 10k, which is the spacing that Held and the expected crossings also
    // assume.
    for (int k = 0; k < NumPoints; ++k)
        p[k] = {10.0f * k, y};
    return p;
}

// The table is taken by value, so the caller's table stays as it was and a changed copy comes
// back.
Points With(Points p, int k, Point point) {
    p[k] = point;
    return p;
}

// (0, 0), (10, 20), (20, 30) ... (90, 100), (100, 100).
Points SteepStart() {
    Points p = Level(100);
    // Points 0..8 are rewritten and point 9 keeps Level's 100. So k = 1 gives (10, 20), k = 8
    // gives (80, 90), and the rise from 0 to 20 crosses a limit of 10 at X = 5.
    for (int k = 0; k < 9; ++k)
        p[k].Y = k == 0 ? 0 : 10.0f * k + 10;
    return p;
}

constexpr PositionLimit Off{};
PositionLimit Limit(float v) {
    return {LimitMode::Limit, v};
}
PositionLimit CutOff(float v) {
    return {LimitMode::CutOff, v};
}

// Points from .. to of the table, as they are.
std::vector<Point> Along(const Points& table, int from, int to) {
    // The end iterator is to + 1, so both ends count: Along(t, 1, 10) gives the ten points 1..10.
    return {table.begin() + from, table.begin() + to + 1};
}
// Points from .. to of the table held at y.
std::vector<Point> Held(int from, int to, float y) {
    std::vector<Point> held;
    for (int k = from; k <= to; ++k)
        held.push_back({10.0f * k, y});
    return held;
}
std::vector<Point> Join(std::vector<std::vector<Point>> parts) {
    std::vector<Point> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Shown in the failure message so that a wrong curve can be read point by point.
std::string Text(const std::vector<Point>& points) {
    std::string s;
    for (const Point& p : points)
        s += "(" + std::to_string(p.X) + ", " + std::to_string(p.Y) + ") ";
    return s;
}

} // namespace

TEST(LimitedCurve, LimitsShapeTheCurve) {
    struct Case {
        const char* name;
        Points table;
        PositionLimit low, high;
        std::vector<Point> curve;
        // The indices of table points expected to appear in the curve unchanged.
        std::vector<int> unchanged;
        bool ended = false;
    };
    const Points steep = SteepStart();
    const Points flat = With(Diagonal(), 9, {90, 80}); // ... (80, 80), (90, 80), (100, 100)
    const Points diagonal = Diagonal();
    const std::vector<int> inner = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    // Each expected curve opens with (0, 0). For high Cut Off, flat rises from (90, 80) to (100,
    // 100), so it crosses 90 at X = 95 and then jumps straight to 100.
    const Case cases[] = {
        {"low Limit: held at the limit up to the crossing",
         steep,
         Limit(10),
         Off,
         Join({{{0, 0}, {0, 10}, {5, 10}}, Along(steep, 1, 10)}),
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"low Cut Off: at 0 up to the crossing, then up to the limit",
         steep,
         CutOff(10),
         Off,
         Join({{{0, 0}, {0, 0}, {5, 0}, {5, 10}}, Along(steep, 1, 10)}),
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"high Cut Off: up to 100 at the crossing", flat, Off, CutOff(90),
         Join({{{0, 0}}, Along(flat, 0, 9), {{95, 90}, {95, 100}, {100, 100}}}), inner},
        {"high Limit crossed between the first two points",
         With(Level(20), 0, {0, 0}),
         Off,
         Limit(10),
         Join({{{0, 0}, {0, 0}, {5, 10}}, Held(1, 10, 10)}),
         {}},
        {"both limits: below, between and above",
         diagonal,
         Limit(25),
         Limit(75),
         Join({{{0, 0}}, Held(0, 2, 25), {{25, 25}}, Along(diagonal, 3, 7), {{75, 75}}, Held(8, 10, 75)}),
         {3, 4, 5, 6, 7}},
        {"both off: no overlay", diagonal, Off, Off, {}, {}},
        {"the first two points above the high limit: no crossing between them",
         With(Level(60), 0, {0, 50}),
         Off,
         Limit(40),
         Join({{{0, 0}}, Held(0, 10, 40)}),
         {}},
        {"equal X at the low limit: the curve ends before the crossing",
         With(steep, 1, {0, 20}),
         Limit(10),
         Off,
         {{0, 0}, {0, 10}},
         {},
         true},
        {"inverted limits: every pass ends",
         diagonal,
         Limit(60),
         Limit(40),
         Join({{{0, 0}}, Held(0, 5, 60), {{60, 60}, {40, 40}, {60, 40}}, Held(7, 10, 40)}),
         {}},
        {"above 100 with the high limit off: the curve ends before that point",
         With(diagonal, 10, {100, 150}), Limit(5), Off,
         Join({{{0, 0}, {0, 5}, {5, 5}}, Along(diagonal, 1, 9)}), inner},
    };
    for (const Case& c : cases) {
        // All three outputs are checked, so a case with the right points but wrong indices or
        // ending still fails.
        const LimitedCurve curve = BuildLimitedCurve(c.table, c.low, c.high);
        EXPECT_EQ(curve.Points, c.curve) << c.name << "\n" << Text(curve.Points);
        EXPECT_EQ(curve.Unchanged, c.unchanged) << c.name;
        EXPECT_EQ(curve.Ended, c.ended) << c.name;
    }
}

TEST(LimitedCurve, KeepsSixteenPointsAfterTheOrigin) {
    // A zig-zag as a device may hold it: every rise crosses the limit.
    Points zigzag;
    for (int k = 0; k < NumPoints; ++k)
        zigzag[k] = {10.0f * k, k % 2 == 0 ? 0.0f : 100.0f};
    const LimitedCurve curve = BuildLimitedCurve(zigzag, Off, CutOff(50));
    // The curve is capped at the leading point plus MaxLimitedPoints, although the zig-zag would
    // give more.
    ASSERT_EQ(curve.Points.size(), 1u + MaxLimitedPoints);
    EXPECT_EQ(curve.Points[1], (Point{0, 0}));
    EXPECT_EQ(curve.Points[2], (Point{5, 50}));
    EXPECT_EQ(curve.Points[3], (Point{5, 100}));
    EXPECT_EQ(curve.Points[4], (Point{10, 100}));
    // Each rise adds three points (the crossing at 50, the jump to 100, the table point) and each
    // fall adds one, so X = 60 lands at index 13 and X = 70 at index 16.
    EXPECT_EQ(curve.Points[13], (Point{60, 0}));
    EXPECT_EQ(curve.Points[16], (Point{70, 100}));
    // Hitting the cap does not count as ending.
    EXPECT_FALSE(curve.Ended);
}
