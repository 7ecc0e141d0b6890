#pragma once

#include "PlotWidget.h"

// The picture of the curve table: shows what the table draws into it and
// hands the mouse on in the table's units (percent on both axes), with the
// buttons held (1 left, 2 right, 4 middle) and the keys held (1 Shift,
// 2 Ctrl, 4 Alt) as their sums.
class CurvePicture : public PlotWidget {
    Q_OBJECT

public:
    explicit CurvePicture(QWidget* parent = nullptr);

    // The pixel where the picture shows the point (x, y) of the table.
    QPoint PixelOf(double x, double y) const;

signals:
    void MouseDown(int button, int shift, double x, double y);
    void MouseMove(int button, int shift, double x, double y);
    // The picture needs drawing again: its size or font changed.
    void Resized();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
};
