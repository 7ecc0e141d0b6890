#include "PlotLines.h"

#include <algorithm>
#include <cmath>

namespace {

// Lines a little past the edges are kept whole, so wide pens end cleanly there.
constexpr double EdgePixels = 2;

enum : std::size_t { First, Lowest, Highest, Last };

} // namespace

PlotLines::PlotLines(const ViewRect& view, int pixelWidth, int pixelHeight)
    : left_(view.ScaleLeft), pixelsPerUnit_(std::max(pixelWidth, 1) / view.ScaleWidth) {
    const double dx = EdgePixels * view.ScaleWidth / std::max(pixelWidth, 1);
    const double dy = EdgePixels * std::fabs(view.ScaleHeight) / std::max(pixelHeight, 1);
    clipLeft_ = view.ScaleLeft - dx;
    clipRight_ = view.Right() + dx;
    clipBottom_ = std::min(view.ScaleTop, view.Bottom()) - dy;
    clipTop_ = std::max(view.ScaleTop, view.Bottom()) + dy;
}

double PlotLines::ColumnOf(double x) const {
    return std::floor((x - left_) * pixelsPerUnit_);
}

void PlotLines::MoveTo(double x, double y) {
    FlushColumn();
    runStarted_ = false;
    Add({x, y});
}

void PlotLines::LineTo(double x, double y) {
    const PlotPoint p{x, y};
    if (inColumn_ && kept_[Last].P == p) return;
    Add(p);
}

void PlotLines::Add(PlotPoint p) {
    const double column = ColumnOf(p.X);
    const Kept k{p, order_++};
    if (inColumn_ && column == column_) {
        if (p.Y < kept_[Lowest].P.Y) kept_[Lowest] = k;
        if (p.Y > kept_[Highest].P.Y) kept_[Highest] = k;
        kept_[Last] = k;
        return;
    }
    FlushColumn();
    inColumn_ = true;
    column_ = column;
    kept_.fill(k);
}

void PlotLines::FlushColumn() {
    if (!inColumn_) return;
    inColumn_ = false;
    std::array<Kept, 4> inOrder = kept_;
    std::sort(inOrder.begin(), inOrder.end(), [](const Kept& a, const Kept& b) { return a.Order < b.Order; });
    int64_t previous = -1;
    for (const Kept& k : inOrder) {
        if (k.Order == previous) continue;
        previous = k.Order;
        if (runStarted_) Emit({last_.X, last_.Y, k.P.X, k.P.Y});
        last_ = k.P;
        runStarted_ = true;
    }
}

void PlotLines::Marker(double x, double bottom, double top) {
    const double column = ColumnOf(x);
    if (markerDrawn_ && column == markerColumn_) return;
    markerDrawn_ = true;
    markerColumn_ = column;
    Emit({x, bottom, x, top});
}

// Liang-Barsky: the part of the line inside the clip rectangle, if any.
void PlotLines::Emit(const PlotLine& line) {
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
    if (t0 == 0 && t1 == 1) {
        lines_.push_back(line);
        return;
    }
    lines_.push_back({line.X1 + t0 * dx, line.Y1 + t0 * dy, line.X1 + t1 * dx, line.Y1 + t1 * dy});
}

std::span<const PlotLine> PlotLines::Lines() {
    FlushColumn();
    return lines_;
}
