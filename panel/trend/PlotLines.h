#pragma once

#include "PlotSurface.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

// The pixel column of a time on a surface showing a view; times far outside
// the view all count as the farthest column.
class PixelColumns {
public:
    PixelColumns(const ViewRect& view, int pixelWidth)
        : left_(view.ScaleLeft), pixelsPerUnit_(std::max(pixelWidth, 1) / view.ScaleWidth) {}
    // floor() by a truncating conversion: this runs once a sample.
    int64_t operator()(double x) const {
        const double c = std::clamp((x - left_) * pixelsPerUnit_, -1e15, 1e15);
        const auto t = static_cast<int64_t>(c);
        return double(t) > c ? t - 1 : t;
    }

private:
    double left_;
    double pixelsPerUnit_;
};

// The lines of one trace across the visible view, appended to a buffer that
// several traces of one pen may share. Runs of points are reduced to at
// most four per pixel column (the first, the lowest, the highest and the
// last, in the order they came), so a view of any number of samples is drawn
// whole at the cost of its width and looks as if every segment were drawn.
// Where points lie in columns of their own, every segment is kept as it is.
// Each line is clipped to the view in doubles before it reaches a painter,
// whose fixed-point coordinates a deep zoom would otherwise overflow.
class PlotLines {
public:
    PlotLines(const ViewRect& view, int pixelWidth, int pixelHeight, std::vector<PlotLine>& out);
    ~PlotLines() { Finish(); }
    PlotLines(const PlotLines&) = delete;
    PlotLines& operator=(const PlotLines&) = delete;

    // A run starts at (x, y), in pixel column column.
    void MoveTo(double x, double y) { MoveTo(x, y, columns_(x)); }
    void MoveTo(double x, double y, int64_t column);
    // The run goes on to (x, y).
    void LineTo(double x, double y) { LineTo(x, y, columns_(x)); }
    void LineTo(double x, double y, int64_t column) {
        if (inColumn_ && column == column_) {
            if (x == kept_[Last].P.X && y == kept_[Last].P.Y) return;
            const Kept k{{x, y}, order_++};
            if (y < kept_[Lowest].P.Y) kept_[Lowest] = k;
            if (y > kept_[Highest].P.Y) kept_[Highest] = k;
            kept_[Last] = k;
            return;
        }
        NewColumn({x, y}, column);
    }
    // One line on its own.
    void Line(const PlotLine& line) { Emit(line); }
    // A vertical line at x from bottom to top, unless the last one of this
    // trace stands in the same pixel column.
    void Marker(double x, double bottom, double top);
    // Writes out the last column; the buffer then holds every line of the trace.
    void Finish() { FlushColumn(); }

private:
    struct Kept {
        PlotPoint P;
        int64_t Order = 0;
    };
    enum : std::size_t { First, Lowest, Highest, Last };

    void NewColumn(PlotPoint p, int64_t column);
    void FlushColumn();
    void DrawTo(PlotPoint p);
    void Emit(const PlotLine& line);
    void Push(const PlotLine& line);
    bool Inside(double x, double y) const {
        return x >= clipLeft_ && x <= clipRight_ && y >= clipBottom_ && y <= clipTop_;
    }

    PixelColumns columns_;
    double clipLeft_, clipRight_, clipBottom_, clipTop_;
    std::vector<PlotLine>& out_;

    bool inColumn_ = false;
    int64_t column_ = 0;
    std::array<Kept, 4> kept_; // first, lowest, highest, last of the column
    int64_t order_ = 0;
    bool runStarted_ = false;
    PlotPoint last_;                  // the run's last point drawn to
    std::size_t lastLine_ = SIZE_MAX; // this trace's last line in the buffer
    bool markerDrawn_ = false;
    int64_t markerColumn_ = 0;
};
