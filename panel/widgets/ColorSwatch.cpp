/*
 * Draws a fixed-size, boxed colour patch that repaints only when its colour actually changes, and
 * emits clicked for a left-button release inside it.
 */
#include "ColorSwatch.h"

#include <QMouseEvent>
#include <QPainter>

ColorSwatch::ColorSwatch(const QColor& color, QWidget* parent) : QFrame(parent), color_(color) {
    setFrameShape(QFrame::Box);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ColorSwatch::setColor(const QColor& color) {
    if (color == color_) return;
    color_ = color;
    update();
}

void ColorSwatch::paintEvent(QPaintEvent* event) {
    // The fill goes first so the frame's border is painted over it.
    QPainter(this).fillRect(contentsRect(), color_);
    QFrame::paintEvent(event);
}

void ColorSwatch::mouseReleaseEvent(QMouseEvent* event) {
    // A release outside the swatch emits nothing, so dragging off cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
    QFrame::mouseReleaseEvent(event);
}
