/*
 * Drives the graph's mouse, keyboard and unit-combo handlers through the GraphTest fixture, then
 * checks the view rectangle, the caption of each fake label and the redraws counted by the fake
 * surface. The Interaction fixture gives unit 1 a 4-20 mA scaling and hooks up five labels for the
 * coordinate, delta and date read-outs. Events adds an error-code curve with its event texts, an
 * event label and a tooltip box. Each press, move and release must arrive in that order, because
 * only the press carries the button and so decides whether the release zooms, measures or pans.
 * Most tests loop over a table and name each row in the failure message.
 */
#include "GraphFakes.h"
#include "GridSteps.h"

#include <cmath>

namespace {

class Interaction : public GraphTest {
protected:
    // Unit 1 maps a plotted Y of y to y x 0.0016 + 4 mA, so 0 reads 4.0mA and 10000 reads 20.0mA,
    // which is the value the unit-switch test looks for.
    Interaction() {
        PercentUnit();
        graph_.SetMUName(1, "An.Input (4-20mA)");
        graph_.SetMUScale(1, 0.0016);
        graph_.SetMUOffset(1, 4);
        graph_.SetMUForm(1, "0.0", "mA");
        graph_.SetCoordLabel(&x_, &y_);
        graph_.SetDeltaLabel(&deltaT_, &deltaY_);
        graph_.SetDateTimeLabel(&dateTime_);
    }

    // Sends a press, one move and a release at the end point, so each zoom row sees exactly one
    // intermediate position, and it equals the release point.
    void Drag(int button, PlotPoint from, PlotPoint to) {
        graph_.m_PicGraph_MouseDown(button, from.X, from.Y);
        graph_.m_PicGraph_MouseMove(to.X, to.Y);
        graph_.m_PicGraph_MouseUp(to.X, to.Y);
    }
    // Compares all four edges exactly and tags each failure with the row name, so the failing
    // table row can be found.
    void ExpectView(double left, double width, double top, double height, const char* what = "") {
        EXPECT_DOUBLE_EQ(graph_.View().ScaleLeft, left) << what;
        EXPECT_DOUBLE_EQ(graph_.View().ScaleWidth, width) << what;
        EXPECT_DOUBLE_EQ(graph_.View().ScaleTop, top) << what;
        EXPECT_DOUBLE_EQ(graph_.View().ScaleHeight, height) << what;
    }

    FakeLabel x_, y_, deltaT_, deltaY_, dateTime_;
};

// One left-drag row: the view set before, the press and release points in plot units, and the view
// expected after the release.
struct ZoomCase {
    const char* What;
    ViewRect Before;
    PlotPoint From, To;
    ViewRect After;
};

TEST_F(Interaction, LeftDragZoomsOnlyRightAndDown) {
    const ViewRect wide{0, 100000, FullViewTop, FullViewHeight};
    // Y grows upward, so going from Y 8000 to 2000 is a drag downward. The first row gives left
    // 1000, width 5000 - 1000 = 4000, top 8000 and height 2000 - 8000 = -6000. A drag upward or to
    // the left leaves the view as it was, and the 20-unit-high drag comes out 50 units high with
    // its top kept.
    const ZoomCase cases[] = {
        {"right and down", wide, {1000, 8000}, {5000, 2000}, {1000, 4000, 8000, -6000}},
        {"upward", wide, {1000, 2000}, {5000, 8000}, wide},
        {"to the left", wide, {5000, 8000}, {1000, 2000}, wide},
        {"20 units high", wide, {1000, 8000}, {5000, 7980}, {1000, 4000, 8000, -50}},
        // 40 s by 50 units: already at its smallest both ways.
        {"at the smallest", {0, 40000, 5040, -50}, {1000, 5030}, {5000, 5010}, {0, 40000, 5040, -50}},
    };
    for (const ZoomCase& c : cases) {
        View(c.Before.ScaleLeft, c.Before.ScaleWidth, c.Before.ScaleTop, c.Before.ScaleHeight);
        // The count is taken before the drag so the check below also covers rows that change
        // nothing: even an unchanged view is redrawn once on release.
        const int clears = surface_.Clears();
        Drag(clsGraph::ButtonLeft, c.From, c.To);
        ExpectView(c.After.ScaleLeft, c.After.ScaleWidth, c.After.ScaleTop, c.After.ScaleHeight, c.What);
        EXPECT_EQ(surface_.Clears(), clears + 1) << c.What; // the release redraws
        EXPECT_FALSE(graph_.Interaction().RectDrawn) << c.What;
        EXPECT_FALSE(graph_.ViewHeld()) << c.What;
    }
}

TEST_F(Interaction, RubberBandFollowsTheDrag) {
    View(0, 10000);
    // The press alone holds the view. The two moves show that the rectangle keeps one corner at
    // the press point while the other follows the latest move, not the first.
    graph_.m_PicGraph_MouseDown(clsGraph::ButtonLeft, 1000, 8000);
    EXPECT_TRUE(graph_.ViewHeld());
    graph_.m_PicGraph_MouseMove(3000, 6000);
    graph_.m_PicGraph_MouseMove(4000, 5000);
    const InteractionState& in = graph_.Interaction();
    EXPECT_TRUE(in.RectDrawn);
    EXPECT_EQ(in.DragStart, (PlotPoint{1000, 8000}));
    EXPECT_EQ(in.LastEnd, (PlotPoint{4000, 5000}));
}

TEST_F(Interaction, RightDragMeasuresFromThePressPoint) {
    View(0, 10000);
    graph_.m_PicGraph_MouseDown(clsGraph::ButtonRight, 1000, 3000);
    // Measured from the press at (1000, 3000): 3500 - 1000 = 2500 time units read 2.500sec, and
    // 5500 - 3000 = 2500 Y units read 25.0%.
    graph_.m_PicGraph_MouseMove(3500, 5500);
    EXPECT_EQ(deltaT_.Caption, "2.500sec");
    EXPECT_EQ(deltaY_.Caption, "25.0%");
    EXPECT_TRUE(graph_.Interaction().LineDrawn);
    EXPECT_EQ(graph_.Interaction().LastEnd, (PlotPoint{3500, 5500}));
    // Moving back past the press gives -500 in time and -2000 in Y. The time delta shows without
    // its sign, as 0.500sec, while the Y delta keeps it, as -20.0%.
    graph_.m_PicGraph_MouseMove(500, 1000);
    EXPECT_EQ(deltaT_.Caption, "0.500sec");
    EXPECT_EQ(deltaY_.Caption, "-20.0%");

    graph_.m_PicGraph_MouseUp(500, 1000);
    EXPECT_FALSE(graph_.Interaction().LineDrawn); // gone with the redraw
    EXPECT_FALSE(graph_.Interaction().MeasureOn);
    // A move after the release no longer measures, and the right drag never changed the view.
    graph_.m_PicGraph_MouseMove(9000, 9000);
    EXPECT_EQ(deltaT_.Caption, "0.500sec"); // the labels keep their values
    ExpectView(0, 10000, FullViewTop, FullViewHeight);
}

// Expected read-outs for one unit index, with the pointer pressed at Y 0 and moved to Y 5000.
struct UnitCase {
    int Unit;
    std::string Value; // at Y 5000
    std::string Delta; // of 5000, without the offset
};

TEST_F(Interaction, ReadOutsInEachUnit) {
    graph_.SetMUName(2, "Prop Valve (mA)");
    graph_.SetMUScale(2, 1.0);
    graph_.SetMUForm(2, "0", "mA");
    // Unit 1 reads 5000 x 0.0016 + 4 = 12.0mA, but its delta is 5000 x 0.0016 = 8.0mA because a
    // difference drops the offset. Unit 2 has scale 1 and form "0", so it shows the raw 5000.
    const UnitCase cases[] = {{0, "50.0%", "50.0%"}, {1, "12.0mA", "8.0mA"}, {2, "5000mA", "5000mA"}};
    View(0, 10000);
    for (const UnitCase& c : cases) {
        graph_.SetYScale(c.Unit);
        // Pressing at Y 0 makes the delta equal to the value without its offset.
        graph_.m_PicGraph_MouseDown(clsGraph::ButtonRight, 1000, 0);
        graph_.m_PicGraph_MouseMove(1000, 5000);
        graph_.m_PicGraph_MouseUp(1000, 5000);
        EXPECT_EQ(y_.Caption, c.Value) << c.Unit;
        EXPECT_EQ(deltaY_.Caption, c.Delta) << c.Unit;
    }
}

// Positions as a widget gives them: in the view current at each event, so
// the point pressed is under the pointer again after each pan step.
TEST_F(Interaction, MiddleDragPansWithThePointerAndStopsWhereReleased) {
    View(0, 10000);
    const int flushes = surface_.Flushes();
    // View(0, 10000) starts with top 10500, as the arrow-key rows show. Moving 1000 right and 1000
    // down shifts left to -1000 and top up to 11500.
    graph_.m_PicGraph_MouseDown(clsGraph::ButtonMiddle, 5000, 5000);
    graph_.m_PicGraph_MouseMove(6000, 4000); // 1000 right, 1000 down
    ExpectView(-1000, 10000, 11500, -11000);
    // In the view after the first step the pressed point is at X 5000 again, so 5500 is 500
    // further and left goes to -1500. Y 5000 is the pressed point itself, so the top stays.
    graph_.m_PicGraph_MouseMove(5500, 5000); // 500 further right
    ExpectView(-1500, 10000, 11500, -11000);
    EXPECT_EQ(surface_.Flushes(), flushes); // nothing drawn while held
    graph_.m_PicGraph_MouseUp(5000, 5000);  // released where the last move was
    ExpectView(-1500, 10000, 11500, -11000);
    EXPECT_EQ(surface_.Flushes(), flushes + 1);
}

// One key row: the key code, how many times it is pressed from View(0, 10000), and the left and
// top expected afterwards.
struct KeyCase {
    const char* What;
    int Key;
    int Presses;
    double Left;
    double Top;
};

TEST_F(Interaction, ArrowKeysMoveTheViewWithinItsLimits) {
    // Steps: w("00000") = 350 time units, 3 h("0") = 924 Y units; limits:
    // left edge -1000, top edge 11100, bottom edge -1100 (top 9900).
    const KeyCase cases[] = {
        {"left once", clsGraph::KeyLeft, 1, -350, 10500},
        {"left to the limit", clsGraph::KeyLeft, 10, -1000, 10500},
        {"right has no limit", clsGraph::KeyRight, 100, 35000, 10500},
        {"up to the limit", clsGraph::KeyUp, 5, 0, 11100},
        {"down to the limit", clsGraph::KeyDown, 5, 0, 9900},
        {"another key", 65, 3, 0, 10500},
    };
    // Each row starts from the same view. Ten steps of 350 would reach -3500 but stop at -1000,
    // while a single step up (10500 + 924) already passes 11100 and is held there. Key 65 is not
    // an arrow and moves nothing.
    for (const KeyCase& c : cases) {
        View(0, 10000);
        for (int i = 0; i < c.Presses; ++i)
            graph_.KeyMng(c.Key);
        ExpectView(c.Left, 10000, c.Top, FullViewHeight, c.What);
    }
}

TEST_F(Interaction, ZoomInThenOutRestoresTheView) {
    View(12345, 6789, 8000, -3000);
    // ZoomPiu divides the width by 1.2 about the centre: 6789 / 1.2 = 5657.5 wide, with the centre
    // still at 12345 + 3394.5 = 15739.5.
    graph_.ZoomPiu();
    EXPECT_NEAR(graph_.View().ScaleWidth, 6789 / 1.2, 1e-9);
    EXPECT_NEAR(graph_.View().ScaleLeft + graph_.View().ScaleWidth / 2, 12345 + 6789 / 2.0, 1e-9);
    // ZoomMeno undoes the step to within 1e-9 on all four edges, including top and height, which
    // the zoom in also scaled.
    graph_.ZoomMeno();
    const ViewRect& v = graph_.View();
    EXPECT_NEAR(v.ScaleLeft, 12345, 1e-9);
    EXPECT_NEAR(v.ScaleWidth, 6789, 1e-9);
    EXPECT_NEAR(v.ScaleTop, 8000, 1e-9);
    EXPECT_NEAR(v.ScaleHeight, -3000, 1e-9);
}

// However often the user zooms, the view keeps a workable size and the grid
// a bounded number of lines.
TEST_F(Interaction, ZoomStepsAreBoundedBothWays) {
    View(0, 10000);
    // 200 steps out are enough to reach the largest view. The grid drawn in colour {220, 220, 220}
    // is then counted to show the number of lines stays bounded.
    for (int i = 0; i < 200; ++i)
        graph_.ZoomMeno();
    EXPECT_EQ(graph_.View().ScaleWidth, MaxViewWidth);
    EXPECT_EQ(graph_.View().ScaleHeight, -MaxViewHeight);
    EXPECT_LE(surface_.LinesIn({220, 220, 220}).size(), std::size_t(MaxGridLines + 2 + 12));
    for (int i = 0; i < 400; ++i)
        graph_.ZoomPiu();
    EXPECT_EQ(graph_.View().ScaleWidth, MinViewWidth);
    EXPECT_EQ(graph_.View().ScaleHeight, -MinViewHeight);
    EXPECT_TRUE(std::isfinite(graph_.View().ScaleLeft));
    EXPECT_LE(surface_.LinesIn({220, 220, 220}).size(), 30u);
}

// One pointer position: the time scale and start stamp set first, the plotted X, and the expected
// time and date captions.
struct ReadOutCase {
    const char* What;
    double Scale;
    double Start;
    double X;
    std::string XText;
    std::string DateTime;
};

TEST_F(Interaction, PointerReadOutsInSecondsAndDayFirstDates) {
    const ReadOutCase cases[] = {
        {"milliseconds", 0.001, 0, 1500, "1.500s", "01/01/2000 00:00:02"},
        {"a history view in seconds", 1.0, 0, 60, "60.000s", "01/01/2000 00:01:00"},
        {"clock time", 0.001, 668260800, 0, "0.000s", "05/03/2021 12:00:00"},
        {"clock time later that day", 1.0, 668260800, 7509, "7509.000s", "05/03/2021 14:05:09"},
        {"left of time 0", 0.001, 0, -2000, "-2.000s", ""},
        {"in 2098", 1.0, 3123619200, 10, "10.000s", "25/12/2098 00:00:10"},
        {"past 2099", 1.0, 3155760000, 10, "10.000s", ""},
    };
    View(0, 10000);
    // X 1500 at scale 0.001 reads 1.500s, and the date line uses start plus X x scale: 1.5 s shows
    // as second 02. An X left of time 0, and the stamp in the last row, leave the date empty. Y
    // 2500 reads 25.0% in every row because the percent unit stays chosen.
    for (const ReadOutCase& c : cases) {
        graph_.ScaleTime(c.Scale);
        graph_.SetStartTime(c.Start);
        graph_.m_PicGraph_MouseMove(c.X, 2500);
        EXPECT_EQ(x_.Caption, c.XText) << c.What;
        EXPECT_EQ(dateTime_.Caption, c.DateTime) << c.What;
        EXPECT_EQ(y_.Caption, "25.0%") << c.What;
    }
}

// Curve 1: channel 2's error code, with text i for code i.
class Events : public Interaction {
protected:
    // Curve 1 becomes an error-code curve on channel 2, which the captions name as "on Ch 2". The
    // ten texts are only kept here, and each test passes them to the graph itself, so one test can
    // leave them out.
    Events() {
        graph_.NumCurve(1);
        graph_.SetCurveType(1, CurveErrorCode, 2, 0);
        graph_.SetCurveEnabled(1, true);
        graph_.SetErrLabel(&event_);
        graph_.SetToolTip(&tip_);
        for (int i = 0; i < 10; ++i)
            texts_.push_back("text " + std::to_string(i));
    }
    // Adds every (time, code) sample and only then sets the view, so each test reads against the
    // same 10000-wide view.
    void Codes(std::vector<std::pair<int64_t, int64_t>> samples) {
        for (auto [t, code] : samples)
            Add({t, code});
        View(0, 10000); // the tolerance is 20 time units
    }

    FakeLabel event_;
    FakeBox tip_;
    std::vector<std::string> texts_;
};

TEST_F(Events, ChangeUnderThePointerShowsItsTextsAndChannel) {
    graph_.SetEventStrings(texts_);
    Codes({{1000, 3}, {2000, 7}});
    // 1015 is 15 units from the sample at 1000, inside the 20-unit reach.
    graph_.m_PicGraph_MouseMove(1015, 5000);
    EXPECT_EQ(event_.Caption, "text 3 -> text 7 on Ch 2");
    EXPECT_TRUE(event_.Visible);
    EXPECT_EQ(tip_.Text, "text 3 -> text 7 on Ch 2");
    EXPECT_TRUE(tip_.Visible);
    EXPECT_TRUE(tip_.Fitted);
    EXPECT_DOUBLE_EQ(tip_.Left, 101.5 + 3); // 1015 at 10 units a pixel, 3 right
    EXPECT_DOUBLE_EQ(tip_.Bottom, 250 - 2); // 50 % is row 250, 2 above

    // 1025 is 25 units away, out of reach, so the label is emptied and hidden and the tip is
    // hidden too.
    graph_.m_PicGraph_MouseMove(1025, 5000);
    EXPECT_EQ(event_.Caption, "");
    EXPECT_FALSE(event_.Visible);
    EXPECT_FALSE(tip_.Visible);
}

TEST_F(Events, OfTwoChangesWithinReachTheEarlierIsShown) {
    graph_.SetEventStrings(texts_);
    Codes({{1000, 3}, {1010, 7}, {1020, 4}});
    // 1012 is within reach of the samples at 1000, 1010 and 1020, and the caption names the change
    // at 1000.
    graph_.m_PicGraph_MouseMove(1012, 5000);
    EXPECT_EQ(event_.Caption, "text 3 -> text 7 on Ch 2");
}

TEST_F(Events, CodesOutsideTheTextsAreNamedByNumber) {
    graph_.SetEventStrings(texts_);
    // 999 and -5 fall outside the ten texts, so "Msg" and the number take their place.
    Codes({{1000, 999}, {2000, -5}});
    graph_.m_PicGraph_MouseMove(1000, 5000);
    EXPECT_EQ(event_.Caption, "Msg 999 -> Msg -5 on Ch 2");
}

TEST_F(Events, NearTimeZeroTheTextOfCodeZeroShows) {
    graph_.SetEventStrings(texts_);
    Codes({{1000, 3}, {2000, 7}});
    // X 10 is within 20 units of time 0, and there the caption holds only code 0's text, with no
    // arrow or channel.
    graph_.m_PicGraph_MouseMove(10, 5000);
    EXPECT_EQ(event_.Caption, "text 0");
}

TEST_F(Events, NothingIsShownBeforeTheTextsAreGiven) {
    Codes({{1000, 3}, {2000, 7}});
    // Set beforehand so the check shows that the move wrote nothing to the label.
    event_.Caption = "untouched";
    graph_.m_PicGraph_MouseMove(1000, 5000);
    EXPECT_EQ(event_.Caption, "untouched");
}

TEST_F(Interaction, ChoosingAUnitSwitchesLabelsReadOutAndStrip) {
    // The combo lists the two unit names in index order.
    EXPECT_EQ(units_.Items, (std::vector<std::string>{"Position (%)", "An.Input (4-20mA)"}));
    FakeStrip time, value;
    graph_.SetCoordPicture(&time, &value);
    View(0, 10000);
    units_.Chosen = 1;
    // Choosing index 1 switches the Y scale, writes the unit name on the value strip and draws it
    // once. It also redraws the axis, whose text now includes 20.0mA (10000 x 0.0016 + 4).
    graph_.m_UmCombo_Click();
    EXPECT_EQ(graph_.YScale(), 1);
    EXPECT_EQ(value.Text, "An.Input (4-20mA)");
    EXPECT_EQ(value.Draws, 1);
    const auto texts = surface_.TextStrings();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "20.0mA"), texts.end());
    graph_.m_PicGraph_MouseMove(0, 10000);
    EXPECT_EQ(y_.Caption, "20.0mA");

    units_.Chosen = -1; // nothing chosen: nothing changes
    graph_.m_UmCombo_Click();
    EXPECT_EQ(graph_.YScale(), 1);
}

TEST_F(Interaction, UnitNamesNeedTheUnitList) {
    // This graph is built here rather than taken from the fixture, so it has no unit list: naming
    // unit 0 throws and its name stays empty.
    clsGraph graph;
    EXPECT_THROW(graph.SetMUName(0, "Position (%)"), std::logic_error);
    EXPECT_EQ(graph.Unit(0).Name, "");
}

} // namespace
