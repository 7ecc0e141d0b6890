/*
 * Paints the lamp as an antialiased circle centred in the widget, one pixel inside its shorter
 * side, outlined in the palette's Mid colour and filled with color_. setColor skips the repaint
 * when unchanged.
 */
#include "Lamp.h"

#include <QPainter>

Lamp::Lamp(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void Lamp::setColor(const QColor& color) {
    if (color == color_) return;
    color_ = color;
    update();
}

void Lamp::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int side = qMin(width(), height()) - 2;
    const QRectF circle((width() - side) / 2.0, (height() - side) / 2.0, side, side);
    painter.setPen(QPen(palette().color(QPalette::Mid), 1));
    painter.setBrush(color_);
    painter.drawEllipse(circle);
}
