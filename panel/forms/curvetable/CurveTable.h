#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The characteristic curve of a channel: eleven points that map the input
// signal position X to the requested stem position Y, both in percent. The
// device keeps them as 22 parameters in hundredths of a percent, X(1) to
// X(11) then Y(1) to Y(11); channel 2's table lies one parameter channel
// offset higher. The editing rules keep X rising and the inner Y from
// falling; what the device holds is shown as it is.
namespace CurveTable {

inline constexpr int NumPoints = 11;
inline constexpr int NumWords = 2 * NumPoints;

// The least distance an edited inner X keeps from its neighbours.
inline constexpr float MinGap = 0.1f;

struct Point {
    float X = 0;
    float Y = 0;
    bool operator==(const Point&) const = default;
};
using Points = std::array<Point, NumPoints>;

// x for point k (0..10) within the rules: the first point stays at 0, the
// last at 100; an inner one at least MinGap from both neighbours, the right
// one winning when they are closer than twice that.
float LimitaX(const Points& points, int k, float x);
// y for point k: an inner point lies between the Y of its neighbours; the
// end points are free.
float LimitaY(const Points& points, int k, float y);

// The points whose squared distance from (x, y) is below 5 (about 2.24 %),
// in ascending order: a click acts on each of them in turn.
std::vector<int> PointsWithinReach(const Points& points, float x, float y);

// Puts the points strictly between p1 and p2 on the straight line through
// them, evenly spaced in X, and gives their indices. Nothing moves when p1
// is not below p2, nor when the two points have the same X (no slope).
std::vector<int> StraightLine(Points& points, int p1, int p2);

// The shortest plain decimal text that reads back as exactly v ("20",
// "20.2475"): the straight line's values keep their precision in the boxes.
std::string PlainText(float v);

// Parameter address of table word w (0..21: X(1)..X(11), Y(1)..Y(11)) of
// the channel (0 channel 1, any other value channel 2).
int32_t WordAddress(int16_t channel, int w);
// "X(3)", "Y(11)": the word as the window numbers its points.
std::string WordName(int w);

// The raw word of value for table word w, converted by that word's
// definition (value / scale, halves to even); empty when it lies outside the
// definition's limits.
std::optional<int16_t> RawWord(int w, float value);

} // namespace CurveTable
