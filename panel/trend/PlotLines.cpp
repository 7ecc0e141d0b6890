#include "PlotLines.h"

#include <algorithm>
#include <cmath>

namespace {

// Lines a little past the edges are kept whole, so wide pens end cleanly there.
constexpr double EdgePixels = 2;

} // namespace

PlotLines::PlotLines(const ViewRect& view, int pixelWidth, int pixelHeight, std::vector<PlotLine>& out)
    : columns_(view, pixelWidth), out_(out) {
    const double dx = EdgePixels * view.ScaleWidth / std::max(pixelWidth, 1);
    const double dy = EdgePixels * std::fabs(view.ScaleHeight) / std::max(pixelHeight, 1);
    clipLeft_ = view.ScaleLeft - dx;
    clipRight_ = view.Right() + dx;
    clipBottom_ = std::min(view.ScaleTop, view.Bottom()) - dy;
    clipTop_ = std::max(view.ScaleTop, view.Bottom()) + dy;
}

void PlotLines::MoveTo(double x, double y, int64_t column) {
    FlushColumn();
    runStarted_ = false;
    NewColumn({x, y}, column);
}

void PlotLines::NewColumn(PlotPoint p, int64_t column) {
    FlushColumn();
    inColumn_ = true;
    column_ = column;
    kept_.fill({p, order_++});
}

void PlotLines::FlushColumn() {
    if (!inColumn_) return;
    inColumn_ = false;
    if (kept_[First].Order == kept_[Last].Order) { // a column of one point
        DrawTo(kept_[First].P);
        return;
    }
    // First and last stay in place; lowest and highest in the order they came.
    const bool lowFirst = kept_[Lowest].Order < kept_[Highest].Order;
    const Kept& a = lowFirst ? kept_[Lowest] : kept_[Highest];
    const Kept& b = lowFirst ? kept_[Highest] : kept_[Lowest];
    DrawTo(kept_[First].P);
    if (a.Order != kept_[First].Order && a.Order != kept_[Last].Order) DrawTo(a.P);
    if (b.Order != kept_[First].Order && b.Order != kept_[Last].Order) DrawTo(b.P);
    DrawTo(kept_[Last].P);
}

void PlotLines::DrawTo(PlotPoint p) {
    if (runStarted_) Emit({last_.X, last_.Y, p.X, p.Y});
    last_ = p;
    runStarted_ = true;
}

void PlotLines::Marker(double x, double bottom, double top) {
    const int64_t column = columns_(x);
    if (markerDrawn_ && column == markerColumn_) return;
    markerDrawn_ = true;
    markerColumn_ = column;
    Emit({x, bottom, x, top});
}

// Liang-Barsky: the part of the line inside the clip rectangle, if any.
void PlotLines::Emit(const PlotLine& line) {
    if (Inside(line.X1, line.Y1) && Inside(line.X2, line.Y2)) {
        Push(line);
        return;
    }
    const double dx = line.X2 - line.X1;
    const double dy = line.Y2 - line.Y1;
    double t0 = 0;
    double t1 = 1;
    const auto keep = [&](double p, double q) {
        if (p == 0) return q >= 0;
        const double t = q / p;
        if (p < 0) {
            if (t > t1) return false;
            t0 = std::max(t0, t);
        } else {
            if (t < t0) return false;
            t1 = std::min(t1, t);
        }
        return true;
    };
    if (!keep(-dx, line.X1 - clipLeft_) || !keep(dx, clipRight_ - line.X1) ||
        !keep(-dy, line.Y1 - clipBottom_) || !keep(dy, clipTop_ - line.Y1))
        return;
    Push({line.X1 + t0 * dx, line.Y1 + t0 * dy, line.X1 + t1 * dx, line.Y1 + t1 * dy});
}

// A level held over many samples (a trip lane, a steady demand) becomes one
// line: a level line that goes on from the end of this trace's last one
// extends it, wherever other traces put theirs in the buffer meanwhile.
void PlotLines::Push(const PlotLine& line) {
    if (lastLine_ < out_.size() && line.Y1 == line.Y2 && line.X2 >= line.X1) {
        PlotLine& last = out_[lastLine_];
        if (last.Y1 == last.Y2 && last.Y2 == line.Y1 && last.X2 == line.X1 && last.X2 >= last.X1) {
            last.X2 = line.X2;
            return;
        }
    }
    lastLine_ = out_.size();
    out_.push_back(line);
}
