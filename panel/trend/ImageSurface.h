#pragma once

#include "PlotSurface.h"

#include <QFont>
#include <QImage>
#include <QLineF>
#include <QPainter>

#include <vector>

// A PlotSurface that paints into a cached image on a white background, with
// plain, non-antialiased lines, so a full pass of many thousand lines costs a
// few milliseconds and an incremental one almost nothing. It keeps the part
// of the image a pass changed, so that only that part is shown again.
class ImageSurface : public PlotSurface {
public:
    explicit ImageSurface(QSize size = {});
    ~ImageSurface() override;

    const QImage& Image() const { return image_; }
    void SetFont(const QFont& font);
    const QFont& Font() const { return font_; }
    // The graph attached to this surface, if any.
    clsGraph* Graph() const { return graph_; }

    void Attach(clsGraph* graph) override { graph_ = graph; }
    int PixelWidth() const override { return TargetSize().width(); }
    int PixelHeight() const override { return TargetSize().height(); }
    double TextWidth(std::string_view text) const override;
    double TextHeight(std::string_view text) const override;
    void SetView(const ViewRect& view) override;
    void Clear() override;
    void Lines(std::span<const PlotLine> lines, const PlotPen& pen) override;
    void Text(double x, double top, std::string_view text, General::Rgb colour) override;
    void Flush() override;

protected:
    // The size the image follows: fixed here, the widget's size in PlotWidget.
    virtual QSize TargetSize() const { return size_; }
    // A pass changed this part of the image (never empty).
    virtual void Shown(const QRect& /*changed*/) {}

private:
    QPainter& Painter();
    void Scale();
    void SolidLines(std::span<const PlotLine> lines, QRgb colour, int width);
    QPointF At(double x, double y) const {
        return {(x - view_.ScaleLeft) * pixelsPerX_, (y - view_.ScaleTop) * pixelsPerY_};
    }
    // The pixels from a to b, and a pixel more each way for a wide pen or a dot.
    void Changed(QPoint a, QPoint b);
    // Whether the part changed is worth tracking: after a clear it is the whole image.
    bool Tracking() const { return changed_ != image_.rect(); }

    QSize size_;
    QFont font_;
    QImage image_;
    QPainter painter_;
    ViewRect view_;
    double pixelsPerX_ = 1;
    double pixelsPerY_ = 1;
    std::vector<QLineF> pixels_;
    QRect changed_; // since the last flush
    clsGraph* graph_ = nullptr;
};
