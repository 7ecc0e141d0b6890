#include "ImageSurface.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace {

QColor ColourOf(General::Rgb rgb) {
    return QColor(rgb.R, rgb.G, rgb.B);
}

QString TextOf(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

ImageSurface::ImageSurface(QSize size) : size_(size) {}

ImageSurface::~ImageSurface() {
    if (painter_.isActive()) painter_.end();
}

void ImageSurface::SetFont(const QFont& font) {
    font_ = font;
}

double ImageSurface::TextWidth(std::string_view text) const {
    return QFontMetricsF(font_).horizontalAdvance(TextOf(text));
}

double ImageSurface::TextHeight(std::string_view) const {
    return QFontMetricsF(font_).height();
}

// The image follows the target size at the start of each pass; painting
// stays open until the pass is flushed.
QPainter& ImageSurface::Painter() {
    if (painter_.isActive()) return painter_;
    const QSize size = TargetSize().expandedTo({1, 1});
    if (image_.size() != size) {
        image_ = QImage(size, QImage::Format_RGB32);
        image_.fill(Qt::white);
        changed_ = image_.rect();
        Scale();
    }
    painter_.begin(&image_);
    painter_.setFont(font_);
    return painter_;
}

void ImageSurface::SetView(const ViewRect& view) {
    view_ = view;
    Scale();
}

void ImageSurface::Scale() {
    pixelsPerX_ = image_.width() / view_.ScaleWidth;
    pixelsPerY_ = image_.height() / view_.ScaleHeight;
}

void ImageSurface::Clear() {
    Painter().fillRect(image_.rect(), Qt::white);
    changed_ = image_.rect();
}

void ImageSurface::Changed(QPoint a, QPoint b) {
    changed_ |= QRect(a, b).normalized().adjusted(-1, -1, 1, 1);
}

void ImageSurface::Lines(std::span<const PlotLine> lines, const PlotPen& pen) {
    if (lines.empty()) return;
    QPainter& painter = Painter();
    if (!pen.Dotted) {
        SolidLines(lines, QColor(ColourOf(pen.Colour)).rgb(), pen.Width);
        return;
    }
    QPen dotted(ColourOf(pen.Colour), 1, Qt::DotLine);
    dotted.setCosmetic(true);
    painter.setPen(dotted);
    pixels_.clear();
    const bool track = Tracking();
    for (const PlotLine& line : lines) {
        pixels_.emplace_back(At(line.X1, line.Y1), At(line.X2, line.Y2));
        if (track) Changed(pixels_.back().p1().toPoint(), pixels_.back().p2().toPoint());
    }
    painter.drawLines(pixels_.data(), static_cast<int>(pixels_.size()));
}

// Solid lines are set straight into the image's pixels, one step a pixel
// along the longer axis, with the pixel beside each step for a 2-pixel pen:
// a painter would stroke a wide pen as an outline, many times slower, and a
// full redraw sets tens of thousands of short lines. The engine has clipped
// them to the view already; pixels off the image are skipped.
void ImageSurface::SolidLines(std::span<const PlotLine> lines, QRgb colour, int width) {
    const int w = image_.width();
    const int h = image_.height();
    QRgb* pixels = reinterpret_cast<QRgb*>(image_.bits());
    const qsizetype stride = image_.bytesPerLine() / qsizetype(sizeof(QRgb));
    const auto set = [&](int x, int y) {
        if (unsigned(x) < unsigned(w) && unsigned(y) < unsigned(h)) pixels[y * stride + x] = colour;
    };
    const auto pixel = [](double v) { // the nearest pixel, halves up, without a library call
        const double r = std::clamp(v, -1e6, 1e6) + 0.5;
        const int t = int(r);
        return double(t) > r ? t - 1 : t;
    };
    // The part changed is found apart from the drawing: an incremental pass
    // has few lines, and a full pass (which changes the whole image) pays
    // nothing for it in its loop of many thousand.
    if (Tracking()) {
        QPoint low(w, h), high(-1, -1);
        for (const PlotLine& line : lines) {
            const QPointF a = At(line.X1, line.Y1);
            const QPointF b = At(line.X2, line.Y2);
            const int x = pixel(a.x()), y = pixel(a.y()), x1 = pixel(b.x()), y1 = pixel(b.y());
            low = {std::min({low.x(), x, x1}), std::min({low.y(), y, y1})};
            high = {std::max({high.x(), x, x1}), std::max({high.y(), y, y1})};
        }
        if (high.x() >= 0) Changed(low, high);
    }
    for (const PlotLine& line : lines) {
        const QPointF a = At(line.X1, line.Y1);
        const QPointF b = At(line.X2, line.Y2);
        int x = pixel(a.x()), y = pixel(a.y());
        const int x1 = pixel(b.x()), y1 = pixel(b.y());
        const int dx = std::abs(x1 - x), dy = -std::abs(y1 - y);
        const int sx = x < x1 ? 1 : -1, sy = y < y1 ? 1 : -1;
        const bool alongX = dx >= -dy;
        int err = dx + dy;
        for (;;) {
            set(x, y);
            if (width > 1) alongX ? set(x, y + 1) : set(x + 1, y);
            if (x == x1 && y == y1) break;
            const int e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y += sy;
            }
        }
    }
}

void ImageSurface::Text(double x, double top, std::string_view text, General::Rgb colour) {
    QPainter& painter = Painter();
    painter.setPen(ColourOf(colour));
    const QPointF corner = At(x, top);
    const QFontMetricsF metrics(font_);
    const QString shown = TextOf(text);
    const QPointF baseline(corner.x(), corner.y() + metrics.ascent());
    painter.drawText(baseline, shown);
    // Measuring a text costs as much as drawing it.
    if (!Tracking()) return;
    const QRect box = metrics.boundingRect(shown).translated(baseline).toAlignedRect();
    Changed(box.topLeft(), box.bottomRight());
}

void ImageSurface::Flush() {
    if (painter_.isActive()) painter_.end();
    const QRect changed = changed_ & image_.rect();
    changed_ = QRect();
    if (!changed.isEmpty()) Shown(changed);
}
