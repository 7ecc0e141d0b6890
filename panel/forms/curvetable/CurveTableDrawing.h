#pragma once

#include "GraphRecords.h"
#include "LimitedCurve.h"

#include <optional>
#include <string>

class PlotSurface;

// The picture of the curve table: a percent grid with its labels, the input
// signal range in mA at the ends of the X axis, the curve with a marker on
// each point, and over it the channel's position limits with the curve as
// they shape it. Drawn whole on every redraw, from what the window shows.
namespace CurveTable {

// Percent on both axes, with room for the labels: 6 units left of the plot
// square, 7 right, 4 above and 8 below.
inline constexpr ViewRect TableView{-6, 113, 104, -112};

inline constexpr General::Rgb TableForeColour{255, 0, 0}; // the curve, its markers and every text
inline constexpr General::Rgb TableGridColour{220, 220, 220};
inline constexpr General::Rgb TableLimitColour{0, 0, 255};

// What one redraw reads from the table window and the main window.
struct TablePicture {
    Points Table;
    float SignalMin = 4; // mA at 0 % of the signal, shown at the ends of the X axis
    float SignalMax = 20;
    int CtrlSignalItem = -1; // the channel's "Stem In " / "Stem Out" lists; -1 none selected
    int PositionItem = -1;
    PositionLimit Low;
    PositionLimit High;
};

// Clears the surface and draws the picture; gives the limited curve drawn.
LimitedCurve DrawTable(PlotSurface& surface, const TablePicture& picture);

// The caption of the vertical axis strip for the channel's stem position at
// zero (item 0 "Stem In ", 1 "Stem Out"), 93 characters with the stem end
// names at the ends of the axis; empty for any other item.
std::optional<std::string> StemHeader(int positionItem);

} // namespace CurveTable
