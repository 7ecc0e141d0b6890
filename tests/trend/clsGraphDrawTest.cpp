/*
 * Drives clsGraph onto the recording surface from GraphFakes, then checks the lines and texts it
 * recorded, finding lines by pen colour. Each test sets up curves on graph_, adds samples with Add
 * and draws through View or ZoomAll. The cases cover the grid and its labels, and how samples join
 * into segments. They also cover the error-code and trip-bit curves, the reduction of dense
 * samples, incremental passes, holds while a button is down, zooming, and the refusal to draw
 * without a picture.
 */
#include "GraphFakes.h"

#include <algorithm>
#include <set>

namespace {

// Pens the tests look lines up by; each test names the ones it expects, for instance Green for
// dead-band lines and Red for time labels and the fore colour.
constexpr General::Rgb Grid{220, 220, 220};
constexpr General::Rgb Green{0, 255, 0};
constexpr General::Rgb Blue{100, 100, 255};
constexpr General::Rgb Black{0, 0, 0};
constexpr General::Rgb Grey{160, 160, 160};
constexpr General::Rgb Red{255, 0, 0};

class Draw : public GraphTest {
protected:
    // The lines drawn in curve c's own colour.
    std::vector<PlotLine> Curve(int c) const { return surface_.LinesIn(Colour(c)); }
    std::vector<std::string> Texts() const { return surface_.TextStrings(); }
    bool HasText(const std::string& text) const {
        const auto texts = Texts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
};

TEST_F(Draw, FullVerticalViewHasElevenValueLinesAndTheRepeatedTopLine) {
    View(0, 10000);
    std::vector<double> horizontal;
    std::set<double> vertical;
    for (const PlotLine& l : surface_.LinesIn(Grid)) {
        if (l.Y1 == l.Y2) {
            horizontal.push_back(l.Y1);
            EXPECT_EQ(l.X1, 0);
            EXPECT_EQ(l.X2, 10000);
        } else {
            vertical.insert(l.X1);
            EXPECT_EQ(l.Y1, 0);
            EXPECT_EQ(l.Y2, 10000);
        }
    }
    EXPECT_EQ(horizontal,
              (std::vector<double>{0, 1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 10000, 10000}));
    // A line a second; the one closing the run at 11 s lies past the view.
    EXPECT_EQ(vertical, (std::set<double>{0, 1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 10000}));
}

struct LabelCase {
    const char* What;
    double Start;
    double Width;
    std::vector<std::string> Labels;
};

TEST_F(Draw, TimeLabelsInSecondsOrClockTime) {
    PercentUnit();
    const LabelCase cases[] = {
        {"10 s in seconds", 0, 10000, {"0.00", "3.00", "6.00", "9.00"}},
        {"5 s in seconds", 0, 5000, {"0.00", "1.50", "3.00", "4.50"}},
        {"10 s from 05/03/2021 12:00:00", 668260800, 10000, {"12:00:00", "12:00:03", "12:00:06", "12:00:09"}},
        {"a minute of clock time",
         668260800,
         60000,
         {"12:00:00", "12:00:15", "12:00:30", "12:00:45", "12:01:00"}},
    };
    for (const LabelCase& c : cases) {
        graph_.SetStartTime(c.Start);
        View(0, c.Width);
        std::vector<std::string> labels;
        for (const auto& t : surface_.Texts())
            if (t.Text.find('%') == std::string::npos) {
                labels.push_back(t.Text);
                EXPECT_EQ(t.Top, 0) << c.What; // just below the 0 % line
            }
        EXPECT_EQ(labels, c.Labels) << c.What;
    }
}

TEST_F(Draw, TimeLabelsOfAHistoryViewCountSeconds) {
    // With a time unit of one second, the line at 3000 units is labelled 3000.00 rather than 3.00.
    graph_.ScaleTime(1.0); // a time unit is a second
    View(0, 10000);
    EXPECT_TRUE(HasText("3000.00"));
}

TEST_F(Draw, TimeLabelsStandCentredOnTheirLines) {
    View(0, 10000);
    const auto& first = surface_.Texts().front();
    EXPECT_EQ(first.Text, "0.00");
    // The label is centred by half the width of "1.00", which has as many characters as "0.00".
    EXPECT_DOUBLE_EQ(first.X, -W("1.00") / 2);
    EXPECT_EQ(first.Colour, Red);
}

TEST_F(Draw, ValueLabelsInTheChosenUnitSitOnTheirLines) {
    PercentUnit();
    graph_.SetMUName(1, "An.Input (4-20mA)");
    // Unit 1 maps raw values to mA as raw × 0.0016 + 4, so 0 gives 4.0, 5000 gives 12.0 and 10000
    // gives 20.0.
    graph_.SetMUScale(1, 0.0016);
    graph_.SetMUOffset(1, 4);
    graph_.SetMUForm(1, "0.0", "mA");
    View(0, 10000);
    std::vector<std::string> values;
    for (const auto& t : surface_.Texts())
        if (t.Text.back() == '%') {
            values.push_back(t.Text);
            // Value labels start one space width in from the left edge.
            EXPECT_DOUBLE_EQ(t.X, W(" "));
        }
    EXPECT_EQ(values.front(), "0.0%");
    EXPECT_EQ(values.back(), "100.0%");
    EXPECT_EQ(values.size(), 11u);
    // The top of the last label is one text height above 10000, so its bottom sits on the 100 %
    // line.
    EXPECT_DOUBLE_EQ(surface_.Texts().back().Top, 10000 + H());

    graph_.SetYScale(1);
    graph_.RefreshView();
    EXPECT_TRUE(HasText("4.0mA"));
    EXPECT_TRUE(HasText("12.0mA"));
    EXPECT_TRUE(HasText("20.0mA"));
}

// A view with less than a line of text above 100 % (a low plot) still shows
// that label whole, just inside its top edge.
TEST_F(Draw, TheTopValueLabelStaysWholeInALowView) {
    PercentUnit();
    // The top edge is 10100, less than one text height above 100 %, so the label has to be moved
    // down to stay whole.
    const double top = 10100;
    View(0, 10000, top);
    ASSERT_GT(10000 + H(), top);
    bool shown = false;
    for (const auto& t : surface_.Texts())
        if (t.Text.back() == '%') {
            EXPECT_LE(t.Top, top) << t.Text;
            shown = shown || t.Text == "100.0%";
        }
    EXPECT_TRUE(shown);
}

// Curve 1 plain, curve 2 plain with a dead band, curve 3 their difference.
TEST_F(Draw, PlainCurvesAreHeldWithinTheRangeAndDifferencesAreNot) {
    PlainCurves(3);
    graph_.SetCurveType(3, CurveDifference, 1, 2);
    graph_.SetCurveDeadBand(2, 500);
    Add({2000, 12000, 14000});
    Add({3000, -1000, 1000});
    View(0, 10000, 11500, -15000);
    // Plain values past the range are held, 12000 at 10300 and -1000 at -300, while the difference
    // 12000 − 14000 = −2000 is drawn as it is.
    EXPECT_EQ(Curve(1), (std::vector<PlotLine>{{2000, 10300, 3000, -300}}));
    EXPECT_EQ(Curve(2), (std::vector<PlotLine>{{2000, 10300, 3000, 1000}}));
    EXPECT_EQ(Curve(3), (std::vector<PlotLine>{{2000, -2000, 3000, -2000}}));
    // The dead band lies ±500 around curve 2's held line: 10300 ± 500 at 2000 and 1000 ± 500 at
    // 3000.
    EXPECT_EQ(surface_.LinesIn(Green, true),
              (std::vector<PlotLine>{{2000, 10800, 3000, 1500}, {2000, 9800, 3000, 500}}));
}

struct JoinCase {
    const char* What;
    std::vector<int64_t> Times;
    std::vector<PlotLine> Lines;
};

TEST_F(Draw, SegmentsJoinOnlyForwardWithinBreakTimeAndRightOfTheMargin) {
    // The margin: w("10.0%") = 5 characters of 7 pixels = 350 time units.
    const JoinCase cases[] = {
        {"a gap of BreakTime", {1000, 1100, 6100, 6200}, {{1000, 0, 1100, 100}, {6100, 200, 6200, 300}}},
        {"just under BreakTime", {1000, 5999}, {{1000, 0, 5999, 100}}},
        {"time going back", {1000, 2000, 1500, 2500}, {{1000, 0, 2000, 100}, {1500, 200, 2500, 300}}},
        {"newer end within the margin", {100, 300, 400}, {{300, 100, 400, 200}}},
        {"older end past the right edge", {9000, 10000, 11000}, {{9000, 0, 10000, 100}}},
    };
    graph_.TimeType(0); // times as given
    // Each case resets the curve and clears the samples, which take the values 0, 100, 200 and so
    // on, so each line's Y values show which samples it joins. A gap of 5000 breaks the trace, a
    // segment whose newer end lies within the 350-unit margin still draws, and the segment
    // starting at 10000 is dropped.
    for (const JoinCase& c : cases) {
        PlainCurves(1);
        graph_.Clear();
        for (std::size_t i = 0; i < c.Times.size(); ++i)
            Add({c.Times[i], int64_t(100 * i)});
        View(0, 10000);
        EXPECT_EQ(Curve(1), c.Lines) << c.What;
    }
}

TEST_F(Draw, ErrorCodeChangesAreMarkedAndListed) {
    graph_.NumCurve(1);
    graph_.SetCurveType(1, CurveErrorCode, 2, 0);
    graph_.SetCurveEnabled(1, true);
    // The code changes at 2000, 3000, 4000 and 5000, and each change is marked at the sample
    // before it, so the marks stand at 1000 to 4000. The list is read from index 1.
    for (auto [t, code] : {std::pair{1000, 0}, {2000, 5}, {3000, 0}, {4000, -5}, {5000, 40000}})
        Add({t, code});
    View(0, 10000);
    EXPECT_EQ(
        surface_.LinesIn(Black, true),
        (std::vector<PlotLine>{
            {1000, 0, 1000, 10000}, {2000, 0, 2000, 10000}, {3000, 0, 3000, 10000}, {4000, 0, 4000, 10000}}));
    ASSERT_EQ(graph_.EventCount(), 4);
    const auto& e = graph_.Events();
    EXPECT_EQ(e[1].X, 1000);
    EXPECT_EQ(e[1].Code, 5);
    EXPECT_EQ(e[1].PrevCode, 0);
    EXPECT_EQ(e[1].Channel, 2);
    EXPECT_EQ(e[2].Code, 0);
    EXPECT_EQ(e[2].PrevCode, 5);
    EXPECT_EQ(e[3].Code, -5);
    EXPECT_EQ(e[4].Code, 40000); // kept whole past 32767
    EXPECT_EQ(e[4].PrevCode, -5);
}

TEST_F(Draw, OneHundredFiftyChangesFillTheListAndGoNoFurther) {
    graph_.NumCurve(1);
    graph_.SetCurveType(1, CurveErrorCode, 1, 0);
    graph_.SetCurveEnabled(1, true);
    // 151 samples that alternate give 150 changes, and all 150 are marked. The list stops at 100
    // entries, with entry k at 1000 + 50 × (k − 1), and entry 100 exists but is left zero.
    for (int i = 0; i <= 150; ++i)
        Add({1000 + 50 * i, i % 2});
    View(0, 10000);
    EXPECT_EQ(graph_.EventCount(), 100);
    const auto& e = graph_.Events();
    EXPECT_EQ(e[99].X, 1000 + 50 * 98);
    EXPECT_EQ(e[99].Code, 1);
    EXPECT_EQ(e[100].X, 0); // never written
    EXPECT_EQ(e[100].Code, 0);
    EXPECT_EQ(surface_.LinesIn(Black, true).size(), 150u);
}

// Trip 1 (bit 0, low byte) and its high-byte twin (bit 8) go up at the second sample.
TEST_F(Draw, TripBitsDrawStepTracesAtTheirLanes) {
    graph_.NumCurve(1);
    graph_.SetCurveType(1, CurveTripBits, 0, 0);
    graph_.SetCurveEnabled(1, true);
    // The mask shows bit 0 and bit 8 together.
    graph_.SetCurveVisibleMask(0x0101);
    Add({1000, 0});
    Add({2000, 0x0101});
    Add({3000, 0x0101});
    View(0, 10000);
    // The lane of bit 0 is at 6000, and a set bit raises its trace by half a text height.
    const double up = 6000 + H() / 2;
    // The bit's change is drawn at the sample before it; the level it then
    // holds is one line.
    const std::vector<PlotLine> trace = {{1000, 6000, 1000, up}, {1000, up, 3000, up}};
    EXPECT_EQ(surface_.LinesIn(Blue), trace);
    // Bit 0 draws in blue and its high-byte twin in black on the same lane, and the grey line
    // spans the full height at the change.
    EXPECT_EQ(surface_.LinesIn(Black), trace);
    EXPECT_EQ(surface_.LinesIn(Grey, true), (std::vector<PlotLine>{{1000, 0, 1000, 10000}}));
}

TEST_F(Draw, TripBoxesStandAtTheirLanesForLowByteBitsOnly) {
    std::array<FakeBox, TripBoxes> boxes;
    for (int i = 0; i < TripBoxes; ++i)
        graph_.SetLabelStatus(&boxes[std::size_t(i)], i);
    // Bits 0, 2 and 9 are visible. Only the low-byte bits 0 and 2 get boxes, so box 1 stays hidden
    // even though bit 9 is set.
    graph_.SetCurveVisibleMask(0b101 | 0x0200);
    View(0, 10000);
    // The view maps a top of 10500 and a height of −11000 onto 500 pixels. Lanes lie 500 apart per
    // bit, so bit 0 is at 6000 and bit 2 at 7000.
    const auto pixel = [](double y) { return (y - 10500) * 500 / -11000; };
    EXPECT_TRUE(boxes[0].Visible);
    EXPECT_DOUBLE_EQ(boxes[0].Bottom, pixel(6000 - H() / 2));
    EXPECT_FALSE(boxes[1].Visible);
    EXPECT_TRUE(boxes[2].Visible);
    EXPECT_DOUBLE_EQ(boxes[2].Bottom, pixel(7000 - H() / 2));
    for (int i = 3; i < TripBoxes; ++i)
        EXPECT_FALSE(boxes[std::size_t(i)].Visible) << i;
}

// A history day: 20 000 samples, each in a pixel column of its own, are all
// drawn in one pass.
TEST_F(Draw, ALargeHistoryIsDrawnWholeInOnePass) {
    // At 40000 pixels each of the 20000 samples, 10 units apart, gets a column of its own, which
    // gives 19999 segments.
    RecordingSurface wide(40000, 500);
    graph_.SetPicture(&wide);
    PlainCurves(1);
    graph_.MaxPunti(20005);
    for (int i = 0; i < 20000; ++i)
        Add({10 * i, (i % 7) * 1000});
    graph_.ZoomAll(0);
    EXPECT_EQ(wide.LinesIn(Colour(1)).size(), 19999u);
    EXPECT_FALSE(graph_.DrawPending());
    graph_.SetPicture(&surface_); // before the wide one goes
}

// Where samples outnumber the pixels, each column keeps its extremes: the
// trace still runs from the first sample to the last, top to bottom.
TEST_F(Draw, SamplesOutnumberingThePixelsAreReducedPerColumn) {
    PlainCurves(1);
    // 86400 samples on the default surface outnumber its columns, so the trace is reduced. It
    // still starts at 0, ends at 86399, has no breaks and keeps the extremes 0 and 6000.
    graph_.MaxPunti(86405);
    for (int i = 0; i < 86400; ++i)
        Add({i, (i % 7) * 1000});
    graph_.ZoomAll(0);
    const auto lines = Curve(1);
    EXPECT_LT(lines.size(), 4000u);
    EXPECT_EQ(lines.front().X1, 0);
    EXPECT_EQ(lines.back().X2, 86399);
    double low = 1e9, high = -1e9;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        low = std::min({low, lines[i].Y1, lines[i].Y2});
        high = std::max({high, lines[i].Y1, lines[i].Y2});
        if (i > 0) {
            ASSERT_EQ(lines[i].X1, lines[i - 1].X2) << i; // one unbroken trace
        }
    }
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 6000);
}

TEST_F(Draw, IncrementalPassDrawsOnlyTheNewSegments) {
    FakeLabel debug;
    graph_.SetDebugLabel(&debug);
    PlainCurves(1);
    for (int64_t t : {1000, 2000, 3000})
        Add({t, t});
    View(0, 10000);
    EXPECT_EQ(debug.Caption, "2   2  3");
    const int clears = surface_.Clears();
    Add({4000, 4000});
    graph_.DisegnaCurve();
    // The incremental pass does not clear the surface and adds only the segment from 3000 to 4000.
    EXPECT_EQ(surface_.Clears(), clears);
    EXPECT_EQ(Curve(1), (std::vector<PlotLine>{
                            {1000, 1000, 2000, 2000}, {2000, 2000, 3000, 3000}, {3000, 3000, 4000, 4000}}));
    EXPECT_EQ(debug.Caption, "1   3  4");
    graph_.DisegnaCurve(); // nothing pending
    EXPECT_EQ(Curve(1).size(), 3u);
}

TEST_F(Draw, NothingIsDrawnWhileAButtonIsHeldOnThePlot) {
    PlainCurves(1);
    Add({1000, 0});
    View(0, 10000);
    const int flushes = surface_.Flushes();
    // While the left button is down, neither DisegnaCurve nor RefreshView flushes anything, and
    // the new segment stays pending.
    graph_.m_PicGraph_MouseDown(clsGraph::ButtonLeft, 5000, 5000);
    Add({2000, 0});
    graph_.DisegnaCurve();
    graph_.RefreshView();
    EXPECT_EQ(surface_.Flushes(), flushes);
    EXPECT_TRUE(graph_.DrawPending());
}

TEST_F(Draw, ZoomAllSpansTheStoredSamplesWithALabelWideMargin) {
    PlainCurves(1);
    for (int64_t t : {1000, 5000, 9000})
        Add({t, 0});
    graph_.ZoomAll(0);
    // 42 pixels is the width of "100.0%", 6 characters of 7 pixels. Over 1000 pixels, a span of
    // 8000 is 8 units a pixel, so the margin is 336 on each side.
    const double m = 42 * 8000.0 / 1000; // w("100.0%") at the new scale
    EXPECT_DOUBLE_EQ(graph_.View().ScaleLeft, 1000 - m);
    EXPECT_DOUBLE_EQ(graph_.View().ScaleWidth, 8000 + 2 * m);
    EXPECT_EQ(graph_.View().ScaleTop, 10500);
    EXPECT_EQ(graph_.View().ScaleHeight, -11000);
    EXPECT_EQ(graph_.ForeColour(), Red);

    // The span is raised to 30000, which is 30 units a pixel, giving a margin of 42 × 30 = 1260.
    graph_.ZoomAll(30000); // at least this wide
    EXPECT_DOUBLE_EQ(graph_.View().ScaleLeft, 1000 - 42 * 30.0);
    EXPECT_DOUBLE_EQ(graph_.View().ScaleWidth, 30000 + 2 * 42 * 30.0);
}

// After a wrap the view starts at the oldest sample still stored, whether or
// not a full pass ran since.
TEST_F(Draw, ZoomAllAfterAWrapStartsAtTheOldestStoredSample) {
    PlainCurves(1);
    graph_.MaxPunti(3);
    View(0, 10000);
    for (int64_t t : {1000, 2000, 3000, 4000, 5000}) {
        Add({t, 0});
        graph_.DisegnaCurve();
    }
    graph_.ZoomAll(0);
    // With room for 3 samples only 3000, 4000 and 5000 remain. That span of 2000 is 2 units a
    // pixel, so the margin is 84.
    EXPECT_DOUBLE_EQ(graph_.View().ScaleLeft, 3000 - 42 * 2.0);
}

TEST_F(Draw, AllineaDXPutsTheNewestSampleAtTheRightEdgeUnlessHeld) {
    PlainCurves(1);
    View(0, 10000);
    Add({25000, 0});
    graph_.m_PicGraph_MouseDown(clsGraph::ButtonMiddle, 100, 100);
    // While the middle button is held the view stays put. After release the left edge moves to
    // 25000 − 10000 so that the newest sample meets the right edge.
    graph_.AllineaDX();
    EXPECT_EQ(graph_.View().ScaleLeft, 0);
    graph_.m_PicGraph_MouseUp(100, 100);
    graph_.AllineaDX();
    EXPECT_EQ(graph_.View().ScaleLeft, 15000);
    EXPECT_EQ(graph_.View().Right(), 25000);
}

// A slow trend after three days, zoomed to 100 ms: a dozen grid lines, all
// within the view, and the curve's long segment clipped to it.
TEST_F(Draw, DeepZoomFarFromZeroDrawsABoundedClippedGrid) {
    PlainCurves(1);
    Add({299'999'950, 5000});
    Add({300'000'150, 6000});
    // Two samples 200 units apart straddle a view only 100 wide, placed 3e8 from zero. The grid
    // and the texts must stay bounded there, and the single segment is clipped to the view.
    View(3.0e8, 100, 6000, -1000);
    const auto grid = surface_.LinesIn(Grid);
    EXPECT_LE(grid.size(), 30u);
    for (const PlotLine& l : grid) {
        EXPECT_GE(std::min(l.X1, l.X2), 3.0e8 - 1);
        EXPECT_LE(std::max(l.X1, l.X2), 3.0e8 + 101);
        EXPECT_GE(std::min(l.Y1, l.Y2), 5000 - 5);
        EXPECT_LE(std::max(l.Y1, l.Y2), 6000 + 5);
    }
    EXPECT_LE(surface_.Texts().size(), 30u);
    const auto curve = Curve(1);
    ASSERT_EQ(curve.size(), 1u);
    EXPECT_GE(curve[0].X1, 3.0e8 - 1);
    EXPECT_LE(curve[0].X2, 3.0e8 + 101);
}

TEST_F(Draw, DrawingWithoutAPictureIsRefused) {
    clsGraph graph;
    // A graph given no picture throws logic_error from each drawing call tried.
    EXPECT_THROW(graph.RefreshView(), std::logic_error);
    EXPECT_THROW(graph.ZoomAll(1000), std::logic_error);
    EXPECT_THROW(graph.DisegnaGriglia(), std::logic_error);
}

TEST_F(Draw, TimeStripIsCaptionedAndDrawnValueStripWaitsForAUnit) {
    FakeStrip time, value;
    // Handing over the strips captions the time strip and draws it once, while the value strip is
    // not drawn yet.
    graph_.SetCoordPicture(&time, &value);
    EXPECT_TRUE(time.Horizontal);
    EXPECT_EQ(time.Text, " Time (s)");
    EXPECT_EQ(time.Draws, 1);
    EXPECT_EQ(value.Draws, 0);
}

} // namespace
