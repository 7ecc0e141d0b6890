#include "PlotLines.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// 1000 x 500 pixels over 0..10000 time units and the full height: 10 time
// units a pixel, and 2 pixels of margin beyond the edges.
const ViewRect Wide{0, 10000, FullViewTop, FullViewHeight};

// The lines of one trace, drawn by draw.
template <typename Draw> std::vector<PlotLine> Traced(Draw draw) {
    std::vector<PlotLine> out;
    PlotLines lines(Wide, 1000, 500, out);
    draw(lines);
    lines.Finish();
    return out;
}

struct ClipCase {
    const char* What;
    PlotLine In;
    std::vector<PlotLine> Out;
};

TEST(PlotLines, LinesAreClippedToTheViewInDoubles) {
    const ClipCase cases[] = {
        {"inside", {100, 100, 900, 5000}, {{100, 100, 900, 5000}}},
        {"left of the view", {-5000, 0, -1000, 100}, {}},
        {"above the view", {0, 20000, 100, 30000}, {}},
        {"across the left edge", {-1020, 0, 980, 1000}, {{-20, 500, 980, 1000}}},
        {"across both ends", {-1e15, 5000, 1e15, 5000}, {{-20, 5000, 10020, 5000}}},
        {"vertical through the top", {500, 0, 500, 1e9}, {{500, 0, 500, 10544}}},
    };
    for (const ClipCase& c : cases) {
        const auto out = Traced([&](PlotLines& lines) { lines.Line(c.In); });
        ASSERT_EQ(out.size(), c.Out.size()) << c.What;
        for (std::size_t i = 0; i < out.size(); ++i) {
            EXPECT_NEAR(out[i].X1, c.Out[i].X1, 1e-6) << c.What;
            EXPECT_NEAR(out[i].Y1, c.Out[i].Y1, 1e-6) << c.What;
            EXPECT_NEAR(out[i].X2, c.Out[i].X2, 1e-6) << c.What;
            EXPECT_NEAR(out[i].Y2, c.Out[i].Y2, 1e-6) << c.What;
        }
    }
}

TEST(PlotLines, PointsInColumnsOfTheirOwnKeepEverySegment) {
    const auto out = Traced([](PlotLines& lines) {
        lines.MoveTo(0, 100);
        lines.LineTo(100, 300);
        lines.LineTo(200, 200);
        lines.MoveTo(500, 0);
        lines.LineTo(600, 50);
    });
    const std::vector<PlotLine> expected = {{0, 100, 100, 300}, {100, 300, 200, 200}, {500, 0, 600, 50}};
    EXPECT_EQ(out, expected);
}

TEST(PlotLines, ManyPointsInOneColumnKeepTheirFirstLowestHighestAndLast) {
    const auto out = Traced([](PlotLines& lines) {
        lines.MoveTo(0, 5000); // column 0
        // 100 points within column 10 (100 .. 109.9 time units), from 4000
        // down to 1000, up to 9000 and back to 6100.
        for (int i = 0; i < 100; ++i) {
            const double y = i < 30 ? 4000 - 100 * i : i < 70 ? 1000 + 200 * (i - 30) : 9000 - 100 * (i - 70);
            lines.LineTo(100 + 0.099 * i, y);
        }
        lines.LineTo(200, 5000); // column 20
    });
    ASSERT_LE(out.size(), 5u);
    double low = 1e9, high = -1e9;
    for (const PlotLine& l : out) {
        low = std::min({low, l.Y1, l.Y2});
        high = std::max({high, l.Y1, l.Y2});
    }
    EXPECT_DOUBLE_EQ(low, 1000);
    EXPECT_DOUBLE_EQ(high, 9000);
    EXPECT_EQ(out.front().X1, 0);
    EXPECT_EQ(out.back().X2, 200);
    for (std::size_t i = 1; i < out.size(); ++i) // one connected run
        EXPECT_EQ((PlotPoint{out[i].X1, out[i].Y1}), (PlotPoint{out[i - 1].X2, out[i - 1].Y2}));
}

TEST(PlotLines, MarkersInOnePixelColumnAreDrawnOnce) {
    const auto out = Traced([](PlotLines& lines) {
        lines.Marker(100, 0, 10000);
        lines.Marker(105, 0, 10000); // same column
        lines.Marker(110, 0, 10000);
    });
    const std::vector<PlotLine> expected = {{100, 0, 100, 10000}, {110, 0, 110, 10000}};
    EXPECT_EQ(out, expected);
}

} // namespace
