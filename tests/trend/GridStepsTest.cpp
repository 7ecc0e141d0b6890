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
    EXPECT_EQ(grid.Lines, 12); // 0 to 11 s; the line at 11 s closes the run
    EXPECT_DOUBLE_EQ(grid.End, 11000);
    EXPECT_EQ(grid.FirstLabel, 0);
    EXPECT_EQ(grid.Labels, 4); // 0, 3, 6, 9 s
}

TEST(GridSteps, FirstLineIsOneStepLeftOfTheEdgeAndNeverLeftOfZero) {
    EXPECT_EQ(TimeGridOf(-5000, 10000).FirstLine, 0);
    const TimeGrid grid = TimeGridOf(4200, 10000);
    EXPECT_EQ(grid.FirstLine, 3);
    EXPECT_DOUBLE_EQ(grid.End, 10000 + 3000 + 1000);
    EXPECT_EQ(grid.FirstLine + grid.Lines - 1, 14);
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
