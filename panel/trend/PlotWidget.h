#pragma once

#include "ImageSurface.h"

#include <QWidget>

// The plot picture of a trend window: shows the cached image its clsGraph
// draws, draws the rubber band and the measuring line over it while a drag
// runs, and hands the mouse and the arrow keys to the graph. Attach it with
// clsGraph::SetPicture. Repaints are coalesced: one per event-loop turn at
// most, however many passes ran.
class PlotWidget : public QWidget, public ImageSurface {
    Q_OBJECT

public:
    explicit PlotWidget(QWidget* parent = nullptr);
    ~PlotWidget() override;

    // The key code clsGraph::KeyMng takes for an arrow key, 0 for any other key.
    static int KeyCode(int qtKey);

protected:
    QSize TargetSize() const override { return size(); }
    void Shown(const QRect& changed) override { update(changed); }

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    PlotPoint UserPoint(const QPointF& pixel) const;
    QPointF PixelPoint(const PlotPoint& point) const;
};
