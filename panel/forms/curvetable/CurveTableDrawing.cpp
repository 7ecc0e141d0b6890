/*
 * Draws the whole table picture onto a PlotSurface in one pass. DrawTable sets the view, clears,
 * then draws the grid and labels, the curve with its markers, and the limits with the limited
 * curve, and flushes once at the end. TableCanvas is built on each redraw from the surface's
 * current pixel size and converts text sizes and marker radii into table units. BuildLimitedCurve
 * does the shaping; this file draws its Points and marks the table points it lists as Unchanged.
 * StemHeader builds the padded caption for the vertical strip.
 */
#include "CurveTableDrawing.h"

#include "NumberFormat.h"
#include "PlotSurface.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace CurveTable {

namespace {

constexpr double MarkerRadius = 0.4; // along X; the markers are round on the screen
// Sixteen chords approximate each circle, so 11 markers add 176 lines in one Lines call.
constexpr int MarkerSides = 16;

std::string Percent(int value) {
    return General::FormatNumber(value, "0.0") + "%";
}

std::string Milliamperes(float value) {
    return General::FormatNumber(value, "0.0") + "mA";
}

// Drawing in the table's units, with texts measured in them.
class TableCanvas {
public:
    // The max guards the division when the surface has no pixels yet.
    explicit TableCanvas(PlotSurface& surface)
        : surface_(surface), unitsPerPixelX_(TableView.ScaleWidth / std::max(surface.PixelWidth(), 1)),
          unitsPerPixelY_(-TableView.ScaleHeight / std::max(surface.PixelHeight(), 1)) {}

    // Width of text, and height of a line, in picture units.
    double W(std::string_view text) const { return surface_.TextWidth(text) * unitsPerPixelX_; }
    double H() const { return surface_.TextHeight("1") * unitsPerPixelY_; }

    void Lines(const std::vector<PlotLine>& lines, General::Rgb colour, int width = 1, bool dotted = false) {
        surface_.Lines(lines, {colour, width, dotted});
    }
    void Print(double x, double top, const std::string& text) {
        surface_.Text(x, top, text, TableForeColour);
    }

    void Markers(const std::vector<Point>& centres, General::Rgb colour) {
        const double rx = MarkerRadius;
        // rx is turned into pixels and back into Y units, so the marker spans the same pixels both
        // ways. At 0.16 X units and 0.23 Y units per pixel, rx 0.4 is 2.5 pixels and ry is 0.575.
        const double ry = MarkerRadius / unitsPerPixelX_ * unitsPerPixelY_;
        std::vector<PlotLine> lines;
        for (const Point& c : centres)
            for (int s = 0; s < MarkerSides; ++s) {
                const double a0 = 2 * std::numbers::pi * s / MarkerSides;
                const double a1 = 2 * std::numbers::pi * (s + 1) / MarkerSides;
                lines.push_back({c.X + rx * std::cos(a0), c.Y + ry * std::sin(a0), c.X + rx * std::cos(a1),
                                 c.Y + ry * std::sin(a1)});
            }
        Lines(lines, colour);
    }

private:
    PlotSurface& surface_;
    double unitsPerPixelX_;
    double unitsPerPixelY_;
};

void DrawGridAndLabels(TableCanvas& canvas, const TablePicture& picture) {
    std::vector<PlotLine> grid;
    for (int i = 0; i <= 10; ++i)
        grid.push_back({10.0 * i, 0, 10.0 * i, 100});
    for (int i = 0; i <= 10; ++i)
        grid.push_back({0, 10.0 * i, 100, 10.0 * i});
    canvas.Lines(grid, TableGridColour);

    const double h = canvas.H();
    // Each label is centred on its tick by half the width of "1.00", whatever its own width.
    const double halfNumber = canvas.W("1.00") / 2;
    // The top is the larger of 0 and -8 + h. A line height of 3 puts the labels' top at 0; a
    // height of 10 raises it to 2, so their foot stays at -8.
    const double xLabelsTop = -8 + h > 0 ? -8 + h : 0;
    for (int i = 0; i <= 10; ++i)
        canvas.Print(10 * i - halfNumber, xLabelsTop, Percent(10 * i));

    // The signal at either end of the axis: its range runs the other way
    // when the stem ends for a zero signal and a zero position differ.
    const bool sameEnds = picture.CtrlSignalItem == picture.PositionItem;
    canvas.Print(-halfNumber, -4, Milliamperes(sameEnds ? picture.SignalMin : picture.SignalMax));
    canvas.Print(100 - halfNumber, -4, Milliamperes(sameEnds ? picture.SignalMax : picture.SignalMin));

    const double widest = canvas.W("100.00% ");
    // When the widest label does not fit the 6-unit margin, the labels start one blank inside the
    // left edge at -6; otherwise they end at 0.
    const double yLabelsX = widest > 6 ? -6 + canvas.W(" ") : -widest;
    // A top of 10·i + h sets each label just above its grid line.
    for (int i = 0; i <= 10; ++i)
        canvas.Print(yLabelsX, 10 * i + h, Percent(10 * i));
}

void DrawCurve(TableCanvas& canvas, const Points& table) {
    std::vector<PlotLine> lines;
    for (int k = 0; k + 1 < NumPoints; ++k)
        lines.push_back({table[k].X, table[k].Y, table[k + 1].X, table[k + 1].Y});
    canvas.Lines(lines, TableForeColour);
    canvas.Markers({table.begin(), table.end()}, TableForeColour);
}

LimitedCurve DrawLimits(TableCanvas& canvas, const TablePicture& picture) {
    const double dx = -canvas.W("1.00") / 2;
    // The label's top stands three quarters of a line above the limit, so the dotted line runs
    // through its lower part.
    const double dy = 3 * canvas.H() / 4;
    for (const PositionLimit& limit : {picture.Low, picture.High}) {
        if (!limit.On()) continue;
        canvas.Lines({{0, limit.Value, 100, limit.Value}}, TableLimitColour, 1, true);
        // Any mode other than Limit is labelled CutOff.
        canvas.Print(103 + dx, limit.Value + dy, limit.Mode == LimitMode::Limit ? "Limit" : "CutOff");
    }

    LimitedCurve curve = BuildLimitedCurve(picture.Table, picture.Low, picture.High);
    std::vector<PlotLine> lines;
    for (std::size_t j = 0; j + 1 < curve.Points.size(); ++j)
        lines.push_back({curve.Points[j].X, curve.Points[j].Y, curve.Points[j + 1].X, curve.Points[j + 1].Y});
    // Width 2 in the limit colour, drawn after the red curve, so it shows over it where they meet.
    canvas.Lines(lines, TableLimitColour, 2);
    std::vector<Point> kept;
    // Unchanged holds table indices; their markers are drawn again in blue over the red ones.
    for (int k : curve.Unchanged)
        kept.push_back(picture.Table[k]);
    canvas.Markers(kept, TableLimitColour);
    return curve;
}

} // namespace

LimitedCurve DrawTable(PlotSurface& surface, const TablePicture& picture) {
    // The view is set before clearing and drawing, and Flush comes after every part of the
    // picture.
    surface.SetView(TableView);
    surface.Clear();
    TableCanvas canvas(surface);
    DrawGridAndLabels(canvas, picture);
    DrawCurve(canvas, picture.Table);
    LimitedCurve curve = DrawLimits(canvas, picture);
    surface.Flush();
    return curve;
}

std::optional<std::string> StemHeader(int positionItem) {
    const auto blanks = [](int n) { return std::string(static_cast<std::size_t>(n), ' '); };
    const std::string title = "Requested Position (%)";
    switch (positionItem) {
    case 0:
        // Both cases keep the title starting at column 37 (2 + 7 + 28 and 2 + 8 + 27): "Stem In"
        // is one character shorter, so its blank run is one longer.
        return blanks(2) + "Stem In" + blanks(28) + title + blanks(25) + "Stem Out" + blanks(1);
    case 1:
        return blanks(2) + "Stem Out" + blanks(27) + title + blanks(26) + "Stem In" + blanks(1);
    default:
        // Any other item, including -1, gives no caption; the window then keeps the one it had.
        return std::nullopt;
    }
}

} // namespace CurveTable
