#include "GridSteps.h"

#include <gtest/gtest.h>

namespace {

struct StepCase {
    double Span;
    double Step;
};

TEST(GridSteps, TimeStepIsTheCandidateNearestATenthOfTheSpan) {
    const StepCase cases[] = {
        {10000, 1},    // 10 s at 1 ms: a line a second
        {60000, 5},    // target 6 lies nearer 5 than 10
        {15000, 1},    // target 1.5 ties between 1 and 2: the smaller wins
        {150, 0.015},  //
        {250, 0.02},   //
        {1, 0.01},     // below the table: its smallest
        {1e12, 10000}, // above the table: its largest
        {3.6e6, 500},  // an hour in milliseconds
    };
    for (const StepCase& c : cases)
        EXPECT_DOUBLE_EQ(ScegliPassoGriglia(c.Span), c.Step) << c.Span;
}

TEST(GridSteps, ValueStepFollowsTheVisibleHeight) {
    const StepCase cases[] = {
        {-11000, 1},  // full view: a line every 10 %
        {-5001, 1},   //
        {-5000, 0.5}, //
        {-1500, 0.2}, //
        {-1000, 0.1}, //
        {-999, 0.1},  //
        {-200, 0.1},  // 0.2 is not below 0.2
        {-150, 0.01}, // a line every 0.1 %
    };
    for (const StepCase& c : cases)
        EXPECT_DOUBLE_EQ(ValueGridStep(c.Span), c.Step) << c.Span;
}

TEST(GridSteps, TenSecondViewHasALineASecondAndALabelEveryThree) {
    const TimeGrid grid = TimeGridOf(0, 10000);
    EXPECT_DOUBLE_EQ(grid.Step, 1000);
    EXPECT_EQ(grid.FirstLine, 0);
    EXPECT_EQ(grid.Lines, 11); // 0 to 10 s
    EXPECT_DOUBLE_EQ(grid.End, 10000);
    EXPECT_EQ(grid.FirstLabel, 0);
    EXPECT_EQ(grid.Labels, 4); // 0, 3, 6, 9 s
}

struct RunCase {
    double Left;
    double Width;
    int64_t First;
    int64_t Last;
};

// Lines from one step left of the step nearest the left edge (never left of
// 0) to the first step at or past the right edge: every one on the grid.
TEST(GridSteps, LinesRunFromOneStepLeftOfTheViewToPastItsRightEdge) {
    const RunCase cases[] = {
        {0, 10000, 0, 10},    //
        {-5000, 10000, 0, 5}, // left of time 0
        {4200, 10000, 3, 15}, // 4.2 s rounds to 4: from 3 s
        {4700, 10000, 4, 15}, // 4.7 s rounds to 5: from 4 s
        {1400, 10300, 0, 12}, // ends on the step past 11.7 s
    };
    for (const RunCase& c : cases) {
        const TimeGrid grid = TimeGridOf(c.Left, c.Width);
        EXPECT_EQ(grid.FirstLine, c.First) << c.Left;
        EXPECT_EQ(grid.FirstLine + grid.Lines - 1, c.Last) << c.Left;
        EXPECT_DOUBLE_EQ(grid.End, double(c.Last) * grid.Step) << c.Left;
    }
}

// A slow trend after three days (3e8 ms) zoomed to a tenth of a second: the
// lines step by 10 ms from the view's left edge, a dozen of them.
TEST(GridSteps, DeepZoomFarFromZeroGivesAFewLinesAcrossTheView) {
    const TimeGrid grid = TimeGridOf(3.0e8, 100);
    EXPECT_DOUBLE_EQ(grid.Step, 10);
    EXPECT_LE(double(grid.FirstLine) * grid.Step, 3.0e8);
    EXPECT_GE(double(grid.FirstLine + grid.Lines - 1) * grid.Step, 3.0e8 + 100);
    EXPECT_LE(grid.Lines, 13);
}

TEST(GridSteps, HugeSpansKeepTheLineCountBounded) {
    for (double span : {1e9, 1e10, 1e11, 1e12}) {
        const TimeGrid grid = TimeGridOf(0, span);
        EXPECT_LE(grid.Lines, MaxGridLines + 2) << span;
        EXPECT_GE(grid.Lines, 10) << span;
        EXPECT_LE(grid.Labels, grid.Lines) << span;
    }
}

} // namespace
