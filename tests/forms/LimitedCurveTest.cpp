/*
 * Tests BuildLimitedCurve, which lays a curve table under a low and a high position limit, each
 * Off, Limit or CutOff. The helpers build tables (zero-padded lists, a diagonal, a steep start, a
 * flat stretch) and the expected point runs, and print a curve for failure messages. Each case
 * compares three results: the points built, the Unchanged indices and the Ended flag. A zig-zag
 * table then checks that the curve holds MaxLimitedPoints points after its leading origin, even
 * when the table has more crossings.
 */
#include "LimitedCurve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace CurveTable;

namespace {

// Points p{} zeroes every entry the list does not reach, so the cases fill the table with zero
// points past their last one; the list must not hold more than NumPoints points.
Points Table(std::initializer_list<Point> points) {
    Points p{};
    std::copy(points.begin(), points.end(), p.begin());
    return p;
}

// Point k lies at (10k, 10k), so Y equals X along the whole table.
Points Diagonal() {
    Points p;
    for (int k = 0; k < NumPoints; ++k)
        p[k] = {10.0f * k, 10.0f * k};
    return p;
}

// (0, 0), (10, 20), (20, 30) ... (90, 100), (100, 100).
Points SteepStart() {
    Points p;
    for (int k = 0; k < NumPoints; ++k)
        p[k] = {10.0f * k, k == 0 ? 0 : std::min(10.0f * k + 10, 100.0f)};
    return p;
}

// (0, 0) ... (80, 80), (90, 80), (100, 100).
Points FlatThenUp() {
    Points p = Diagonal();
    // Lowering point 9 makes the curve flat from (80, 80) to (90, 80) and then steep to (100,
    // 100). Under CutOff(90), Y reaches 90 at X = 95, as the high Cut Off case expects.
    p[9] = {90, 80};
    return p;
}

// A value-initialised limit; the "both off" case expects it to add no overlay at all.
constexpr PositionLimit Off{};
PositionLimit Limit(float v) {
    return {LimitMode::Limit, v};
}
PositionLimit CutOff(float v) {
    return {LimitMode::CutOff, v};
}

std::vector<Point> Along(const Points& table, int from, int to) {
    // Both ends are included, so Along(steep, 1, 10) yields the ten points 1 to 10.
    return {table.begin() + from, table.begin() + to + 1};
}
std::vector<Point> Join(std::vector<std::vector<Point>> parts) {
    std::vector<Point> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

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
        std::vector<int> unchanged;
        bool ended = false;
    };
    const Points steep = SteepStart();
    const Points flat = FlatThenUp();
    const Points diagonal = Diagonal();
    // Worked example for the first two cases: steep rises from (0, 0) to (10, 20), so Y crosses 10
    // at X = 5. Limit(10) therefore holds the curve at (0, 10) to (5, 10). CutOff(10) holds it at
    // 0 until X = 5 and then jumps to 10. Every expected curve begins with a leading (0, 0).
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
        {"high Cut Off: up to 100 at the crossing",
         flat,
         Off,
         CutOff(90),
         Join({{{0, 0}}, Along(flat, 0, 9), {{95, 90}, {95, 100}, {100, 100}}}),
         {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"high Limit crossed between the first two points",
         Table({{0, 0},
                {10, 20},
                {20, 20},
                {30, 20},
                {40, 20},
                {50, 20},
                {60, 20},
                {70, 20},
                {80, 20},
                {90, 20},
                {100, 20}}),
         Off,
         Limit(10),
         {{0, 0},
          {0, 0},
          {5, 10},
          {10, 10},
          {20, 10},
          {30, 10},
          {40, 10},
          {50, 10},
          {60, 10},
          {70, 10},
          {80, 10},
          {90, 10},
          {100, 10}},
         {}},
        {"both limits: below, between and above",
         diagonal,
         Limit(25),
         Limit(75),
         {{0, 0},
          {0, 25},
          {10, 25},
          {20, 25},
          {25, 25},
          {30, 30},
          {40, 40},
          {50, 50},
          {60, 60},
          {70, 70},
          {75, 75},
          {80, 75},
          {90, 75},
          {100, 75}},
         {3, 4, 5, 6, 7}},
        {"both off: no overlay", diagonal, Off, Off, {}, {}},
        {"the first two points above the high limit: no crossing between them",
         Table({{0, 50},
                {10, 60},
                {20, 60},
                {30, 60},
                {40, 60},
                {50, 60},
                {60, 60},
                {70, 60},
                {80, 60},
                {90, 60},
                {100, 60}}),
         Off,
         Limit(40),
         {{0, 0},
          {0, 40},
          {10, 40},
          {20, 40},
          {30, 40},
          {40, 40},
          {50, 40},
          {60, 40},
          {70, 40},
          {80, 40},
          {90, 40},
          {100, 40}},
         {}},
        {"equal X at the low limit: the curve ends before the crossing",
         Table({{0, 0},
                {0, 20},
                {20, 30},
                {30, 40},
                {40, 50},
                {50, 60},
                {60, 70},
                {70, 80},
                {80, 90},
                {90, 95},
                {100, 100}}),
         Limit(10),
         Off,
         {{0, 0}, {0, 10}},
         {},
         true},
        {"inverted limits: every pass ends",
         diagonal,
         Limit(60),
         Limit(40),
         {{0, 0},
          {0, 60},
          {10, 60},
          {20, 60},
          {30, 60},
          {40, 60},
          {50, 60},
          {60, 60},
          {40, 40},
          {60, 40},
          {70, 40},
          {80, 40},
          {90, 40},
          {100, 40}},
         {}},
        {"above 100 with the high limit off: the curve ends before that point",
         Table({{0, 0},
                {10, 10},
                {20, 20},
                {30, 30},
                {40, 40},
                {50, 50},
                {60, 60},
                {70, 70},
                {80, 80},
                {90, 90},
                {100, 150}}),
         Limit(5),
         Off,
         {{0, 0},
          {0, 5},
          {5, 5},
          {10, 10},
          {20, 20},
          {30, 30},
          {40, 40},
          {50, 50},
          {60, 60},
          {70, 70},
          {80, 80},
          {90, 90}},
         {1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    for (const Case& c : cases) {
        const LimitedCurve curve = BuildLimitedCurve(c.table, c.low, c.high);
        // Text prints the actual points, so a failing case shows the whole curve that was built.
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
    // Each rise from (x, 0) to (x+10, 100) crosses 50 at x+5, which adds (x+5, 50) and (x+5, 100).
    // That makes four points per 20 of X, and a fall adds none. So Points[13] is (60, 0) and
    // Points[16] is (70, 100), where the curve stops without setting Ended.
    const LimitedCurve curve = BuildLimitedCurve(zigzag, Off, CutOff(50));
    ASSERT_EQ(curve.Points.size(), 1u + MaxLimitedPoints);
    EXPECT_EQ(curve.Points[1], (Point{0, 0}));
    EXPECT_EQ(curve.Points[2], (Point{5, 50}));
    EXPECT_EQ(curve.Points[3], (Point{5, 100}));
    EXPECT_EQ(curve.Points[4], (Point{10, 100}));
    EXPECT_EQ(curve.Points[13], (Point{60, 0}));
    EXPECT_EQ(curve.Points[16], (Point{70, 100}));
    EXPECT_FALSE(curve.Ended);
}
