/*
 * Keeps the curve table's rules and conversions free of widgets. The limit functions clamp one
 * point against its neighbours, PointsWithinReach and StraightLine serve mouse picking and the
 * straight line, and the word functions map table word w onto the parameter block that starts at
 * CustomerCurve. Each works on points its caller passes in, and only StraightLine writes into
 * them.
 */
#include "CurveTable.h"

#include "DataDef.h"
#include "DeviceWords.h"
#include "General.h"

#include <charconv>

namespace CurveTable {

namespace {

constexpr int FirstWord = DataDef::Par::CustomerCurve;
static_assert(NumWords == DataDef::Par::CustomerCurveWords);
constexpr int Last = NumPoints - 1;
constexpr float ReachSquared = 5;

// Points 1 to 9; the end points 0 and 10 have a single neighbour.
bool inner(int k) {
    return k > 0 && k < Last;
}

const VarDef& definition(int w) {
    return DataDef::ParDefs[static_cast<std::size_t>(FirstWord + w)];
}

} // namespace

// The differences are taken in single precision, so a gap of exactly
// MinGap as typed ("20.1" after "20") is kept.
float LimitaX(const Points& points, int k, float x) {
    if (k <= 0) return 0;
    if (k >= Last) return 100;
    // The right-hand test runs second and so wins. With neighbours at 20 and 20.15, x = 20.1
    // passes the left test and then becomes 20.05.
    if (x - points[k - 1].X < MinGap) x = points[k - 1].X + MinGap;
    if (points[k + 1].X - x < MinGap) x = points[k + 1].X - MinGap;
    return x;
}

float LimitaY(const Points& points, int k, float y) {
    if (!inner(k)) return y;
    // With falling neighbours (Y 50 then 40, as the device may hold them), y = 45 is raised to 50
    // and then lowered to 40.
    if (y < points[k - 1].Y) y = points[k - 1].Y;
    if (y > points[k + 1].Y) y = points[k + 1].Y;
    return y;
}

std::vector<int> PointsWithinReach(const Points& points, float x, float y) {
    std::vector<int> hits;
    for (int k = 0; k < NumPoints; ++k) {
        const float dx = x - points[k].X;
        const float dy = y - points[k].Y;
        if (dx * dx + dy * dy < ReachSquared) hits.push_back(k);
    }
    return hits;
}

std::vector<int> StraightLine(Points& points, int p1, int p2) {
    if (p1 < 0 || p2 >= NumPoints || p1 >= p2) return {};
    const Point a = points[p1];
    const Point b = points[p2];
    // Equal X would make the slope a division by zero.
    if (a.X == b.X) return {};
    const float m = (b.Y - a.Y) / (b.X - a.X);
    const float q = a.Y - m * a.X;
    std::vector<int> moved;
    for (int i = p1 + 1; i < p2; ++i) {
        // With point 0 at X 0 and point 3 at X 30, points 1 and 2 get X 10 and 20, and Y from the
        // line m·x + q.
        const float x = a.X + (b.X - a.X) * static_cast<float>(i - p1) / static_cast<float>(p2 - p1);
        points[i] = {x, m * x + q};
        moved.push_back(i);
    }
    return moved;
}

std::string PlainText(float v) {
    char text[64];
    // Fixed format with no precision gives the shortest digits that read back as v; 64 characters
    // hold even the largest float written out.
    const auto end = std::to_chars(text, text + sizeof text, v, std::chars_format::fixed).ptr;
    return std::string(text, end);
}

int32_t WordAddress(int16_t channel, int w) {
    return DataDef::ChannelPar(FirstWord + w, channel);
}

std::string WordName(int w) {
    // w = 14 gives 14 % 11 + 1 = 4, so "Y(4)".
    const int point = w % NumPoints + 1;
    return (w < NumPoints ? "X(" : "Y(") + std::to_string(point) + ")";
}

std::optional<int16_t> RawWord(int w, float value) {
    const VarDef& def = definition(w);
    // In single precision, as the boxes' numbers are read.
    const auto raw = [&def](float v) { return General::RoundHalfEven(static_cast<double>(v / def.Scale)); };
    const double word = raw(value);
    // The limits are rounded the same way as the value, so a value that rounds onto a limit
    // passes. For example, with scale 0.01 and MaxVal 100, 100.004 gives 10000 and is accepted.
    if (word < raw(def.MinVal) || word > raw(def.MaxVal)) return std::nullopt;
    return General::RoundToInt16(word);
}

} // namespace CurveTable
