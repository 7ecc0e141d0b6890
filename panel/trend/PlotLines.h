#pragma once

#include "PlotSurface.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

// The lines of one pen across the visible view. Runs of points are reduced to
// at most four per pixel column (the first, the lowest, the highest and the
// last, in the order they came), so a view of any number of samples is drawn
// whole at the cost of its width and looks as if every segment were drawn.
// Where points lie in columns of their own, every segment is kept as it is.
// Each line is clipped to the view in doubles before it reaches a painter,
// whose fixed-point coordinates a deep zoom would otherwise overflow.
class PlotLines {
public:
    PlotLines(const ViewRect& view, int pixelWidth, int pixelHeight);

    // A run starts at (x, y).
    void MoveTo(double x, double y);
    // The run goes on to (x, y).
    void LineTo(double x, double y);
    // One line on its own.
    void Line(const PlotLine& line) { Emit(line); }
    // A vertical line at x from bottom to top, unless the last one of this
    // batch stands in the same pixel column.
    void Marker(double x, double bottom, double top);

    // Every line so far.
    std::span<const PlotLine> Lines();

private:
    struct Kept {
        PlotPoint P;
        int64_t Order = 0;
    };

    double ColumnOf(double x) const;
    void Add(PlotPoint p);
    void FlushColumn();
    void Emit(const PlotLine& line);

    double left_;
    double pixelsPerUnit_;
    double clipLeft_, clipRight_, clipBottom_, clipTop_;

    bool inColumn_ = false;
    double column_ = 0;
    std::array<Kept, 4> kept_; // first, lowest, highest, last of the column
    int64_t order_ = 0;
    bool runStarted_ = false;
    PlotPoint last_; // the run's last point drawn to
    bool markerDrawn_ = false;
    double markerColumn_ = 0;
    std::vector<PlotLine> lines_;
};
