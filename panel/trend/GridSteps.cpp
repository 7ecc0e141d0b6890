#include "GridSteps.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr std::array<double, 20> Candidates = {0.01, 0.015, 0.02, 0.05, 0.1, 0.2, 0.5,  1,    2,    5,
                                               10,   20,    50,   100,  200, 500, 1000, 2000, 5000, 10000};

// Whole index of a position in steps; views never come near the ends of int64.
int64_t Index(double steps) {
    return static_cast<int64_t>(std::nearbyint(std::clamp(steps, -9.0e15, 9.0e15)));
}

// Indices first.. whose multiples of step stay at most end.
int64_t CountUpTo(int64_t first, double step, double end) {
    // A line that lands on the end is kept even when the division falls just short.
    const double last = std::floor(std::clamp(end / step + 1e-9, -9.0e15, 9.0e15));
    return std::max<int64_t>(0, static_cast<int64_t>(last) - first + 1);
}

} // namespace

double ScegliPassoGriglia(double scaleWidth) {
    const double target = scaleWidth / 10000;
    double best = Candidates.front();
    for (double candidate : Candidates)
        if (std::fabs(target - candidate) < std::fabs(target - best)) best = candidate;
    return best;
}

double ValueGridStep(double scaleHeight) {
    const double v = std::fabs(scaleHeight) / 1000;
    double step = 1;
    if (v <= 5) step = 0.5;
    if (v <= 2) step = 0.2;
    if (v <= 1) step = 0.1;
    if (v < 0.2) step = 0.01;
    return step;
}

TimeGrid TimeGridOf(double scaleLeft, double scaleWidth) {
    TimeGrid grid;
    grid.Step = ScegliPassoGriglia(scaleWidth) * 1000;
    // Past the table's largest step a view would hold too many lines: widen
    // the step by whole multiples instead.
    const double lines = scaleWidth / grid.Step + 2;
    if (lines > MaxGridLines) grid.Step *= std::ceil(lines / MaxGridLines);

    // The first line one step left of the one nearest the left edge, never
    // left of 0; the last on the first step at or past the right edge, so
    // that no line stands off the grid.
    grid.FirstLine = std::max<int64_t>(0, Index(scaleLeft / grid.Step) - 1);
    const double right = scaleLeft + scaleWidth;
    grid.End = std::max(double(grid.FirstLine), std::ceil(std::clamp(right / grid.Step, -9.0e15, 9.0e15))) *
               grid.Step;
    grid.Lines = CountUpTo(grid.FirstLine, grid.Step, grid.End);

    const double labelStep = 3 * grid.Step;
    grid.FirstLabel = std::max<int64_t>(0, Index(scaleLeft / labelStep) - 1);
    grid.Labels = CountUpTo(grid.FirstLabel, labelStep, grid.End);
    return grid;
}
