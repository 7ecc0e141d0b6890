#include "CurveTableDrawing.h"

#include "CurveTableSamples.h"
#include "RecordingSurface.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace CurveTable;

namespace {

constexpr int Width = 1000;
constexpr int Height = 500;
// The recording surface's fixed font, in the table's units.
constexpr double UnitX = 113.0 / Width;
constexpr double UnitY = 112.0 / Height;
constexpr double HalfNumber = 4 * RecordingSurface::CharWidth * UnitX / 2; // w("1.00") / 2
constexpr double LineH = RecordingSurface::LineHeight * UnitY;             // h

TablePicture Picture() {
    TablePicture picture;
    picture.Table = Diagonal();
    picture.SignalMin = 4;
    picture.SignalMax = 20;
    picture.CtrlSignalItem = 0;
    picture.PositionItem = 0;
    return picture;
}

const RecordingSurface::Printed* Printed(const RecordingSurface& s, const std::string& text, size_t nth = 0) {
    for (const RecordingSurface::Printed& t : s.Texts())
        if (t.Text == text && nth-- == 0) return &t;
    return nullptr;
}

void ExpectAt(const RecordingSurface& s, const std::string& text, double x, double top, size_t nth = 0) {
    const RecordingSurface::Printed* t = Printed(s, text, nth);
    ASSERT_NE(t, nullptr) << text;
    EXPECT_NEAR(t->X, x, 1e-9) << text;
    EXPECT_NEAR(t->Top, top, 1e-9) << text;
    EXPECT_EQ(t->Colour, TableForeColour) << text;
}

} // namespace

TEST(CurveTableDrawing, GridLabelsAndTheCurveWithoutLimits) {
    RecordingSurface s(Width, Height);
    const LimitedCurve curve = DrawTable(s, Picture());

    EXPECT_EQ(s.Clears(), 1);
    EXPECT_EQ(s.Flushes(), 1);
    EXPECT_DOUBLE_EQ(s.View().ScaleLeft, -6);
    EXPECT_DOUBLE_EQ(s.View().Right(), 107);
    EXPECT_DOUBLE_EQ(s.View().ScaleTop, 104);
    EXPECT_DOUBLE_EQ(s.View().Bottom(), -8);

    const std::vector<PlotLine> grid = s.LinesIn(TableGridColour);
    ASSERT_EQ(grid.size(), 22u);
    EXPECT_EQ(grid[3], (PlotLine{30, 0, 30, 100}));
    EXPECT_EQ(grid[11 + 7], (PlotLine{0, 70, 100, 70}));

    // Ten segments, then a round marker of 16 sides on each of the 11 points.
    const std::vector<PlotLine> red = s.LinesIn(TableForeColour);
    ASSERT_EQ(red.size(), 10u + 11 * 16);
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(red[k], (PlotLine{10.0 * k, 10.0 * k, 10.0 * k + 10, 10.0 * k + 10})) << k;
    const PlotLine& firstSide = red[10 + 16 * 4];
    EXPECT_NEAR(firstSide.X1, 40.4, 1e-9);
    EXPECT_NEAR(firstSide.Y1, 40, 1e-9);
    double highest = 0;
    for (int side = 0; side < 16; ++side)
        highest = std::max(highest, red[10 + 16 * 4 + side].Y1 - 40);
    EXPECT_NEAR(highest, 0.4 / UnitX * UnitY, 1e-9); // round on the screen

    EXPECT_TRUE(s.LinesIn(TableLimitColour).empty());
    EXPECT_TRUE(s.LinesIn(TableLimitColour, true).empty());
    EXPECT_TRUE(curve.Points.empty());

    // The X labels under the axis (their top at 0 while a line is lower
    // than the bottom margin), the signal range below them, the Y labels
    // just above their lines, starting a blank in from the left edge as
    // "100.00% " is wider than the margin.
    ExpectAt(s, "30.0%", 30 - HalfNumber, 0);
    ExpectAt(s, "100.0%", 100 - HalfNumber, 0);
    ExpectAt(s, "4.0mA", -HalfNumber, -4);
    ExpectAt(s, "20.0mA", 100 - HalfNumber, -4);
    ExpectAt(s, "30.0%", -6 + RecordingSurface::CharWidth * UnitX, 30 + LineH, 1);
    ExpectAt(s, "0.0%", -6 + RecordingSurface::CharWidth * UnitX, LineH, 1);
    EXPECT_EQ(s.Texts().size(), 24u);
}

TEST(CurveTableDrawing, TheSignalRangeRunsBackWhenTheStemEndsDiffer) {
    RecordingSurface s(Width, Height);
    TablePicture picture = Picture();
    picture.CtrlSignalItem = 1;
    DrawTable(s, picture);
    ExpectAt(s, "20.0mA", -HalfNumber, -4);
    ExpectAt(s, "4.0mA", 100 - HalfNumber, -4);

    picture.CtrlSignalItem = picture.PositionItem = 1;
    picture.SignalMin = 3.96f;
    DrawTable(s, picture);
    ExpectAt(s, "4.0mA", -HalfNumber, -4);
}

TEST(CurveTableDrawing, LabelsOfALargeFontStandInsideTheMargins) {
    // Twice the height: an X label then reaches above the bottom margin's
    // top and stands on the axis; the Y labels fit the left margin.
    RecordingSurface s(Width * 2, Height / 5);
    DrawTable(s, Picture());
    const double h = RecordingSurface::LineHeight * 112.0 / (Height / 5);
    ExpectAt(s, "50.0%", 50 - HalfNumber / 2, -8 + h);
    ExpectAt(s, "50.0%", -8 * RecordingSurface::CharWidth * UnitX / 2, 50 + h, 1);
}

TEST(CurveTableDrawing, LimitsAndTheLimitedCurve) {
    RecordingSurface s(Width, Height);
    TablePicture picture = Picture();
    picture.Low = {LimitMode::Limit, 15};
    picture.High = {LimitMode::CutOff, 85};
    const LimitedCurve curve = DrawTable(s, picture);

    EXPECT_EQ(s.LinesIn(TableLimitColour, true), (std::vector<PlotLine>{{0, 15, 100, 15}, {0, 85, 100, 85}}));
    ExpectAt(s, "Limit", 103 - HalfNumber, 15 + 3 * LineH / 4);
    ExpectAt(s, "CutOff", 103 - HalfNumber, 85 + 3 * LineH / 4);

    ASSERT_FALSE(curve.Points.empty());
    EXPECT_EQ(curve.Points, BuildLimitedCurve(picture.Table, picture.Low, picture.High).Points);
    std::vector<PlotLine> path;
    for (size_t j = 0; j + 1 < curve.Points.size(); ++j)
        path.push_back({curve.Points[j].X, curve.Points[j].Y, curve.Points[j + 1].X, curve.Points[j + 1].Y});
    std::vector<PlotLine> wide, thin;
    for (const RecordingSurface::Drawn& d : s.Drawings())
        if (d.Pen.Colour == TableLimitColour && !d.Pen.Dotted)
            (d.Pen.Width == 2 ? wide : thin).push_back(d.Line);
    EXPECT_EQ(wide, path);
    // A blue marker on each point the limits leave where it is: 20 % to 80 %.
    EXPECT_EQ(curve.Unchanged, (std::vector<int>{2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(thin.size(), 16 * curve.Unchanged.size());
}

TEST(CurveTableDrawing, StemHeaderPutsTheStemEndsAtTheEndsOfTheAxis) {
    const std::string title = "Requested Position (%)";
    EXPECT_EQ(StemHeader(0), "  Stem In" + std::string(28, ' ') + title + std::string(25, ' ') + "Stem Out ");
    EXPECT_EQ(StemHeader(1), "  Stem Out" + std::string(27, ' ') + title + std::string(26, ' ') + "Stem In ");
    EXPECT_EQ(StemHeader(0)->size(), 93u);
    EXPECT_EQ(StemHeader(1)->size(), 93u);
    EXPECT_EQ(StemHeader(-1), std::nullopt);
    EXPECT_EQ(StemHeader(2), std::nullopt);
}
