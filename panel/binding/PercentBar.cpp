/*
 * Draws a framed bar in the palette's base colour and fills it from the left in the highlight
 * colour by the value's share of minimum..maximum. The setters keep minimum no greater than
 * maximum and the value inside that range.
 */
#include "PercentBar.h"

#include <QPainter>

#include <algorithm>

PercentBar::PercentBar(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// A minimum above the maximum lifts the maximum to it: 120 on 0..100 gives 120..120. The value is
// clamped again, and update() repaints even when the value stays put, because the fill's share has
// moved.
void PercentBar::setMinimum(double minimum) {
    minimum_ = minimum;
    maximum_ = std::max(maximum_, minimum_);
    setValue(value_);
    update();
}

void PercentBar::setMaximum(double maximum) {
    maximum_ = maximum;
    minimum_ = std::min(minimum_, maximum_);
    setValue(value_);
    update();
}

void PercentBar::setValue(double value) {
    const double clamped = std::clamp(value, minimum_, maximum_);
    if (clamped == value_) return;
    value_ = clamped;
    update();
}

void PercentBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect frame = rect().adjusted(0, 0, -1, -1);
    painter.setPen(palette().color(QPalette::Mid));
    painter.setBrush(palette().color(QPalette::Base));
    painter.drawRect(frame);
    const double span = maximum_ - minimum_;
    // When minimum equals maximum only the frame is drawn, since the fraction would divide by
    // zero.
    if (span <= 0.0) return;
    const QRectF inside = QRectF(frame).adjusted(1.5, 1.5, -1.0, -1.0);
    // For example, 42.5 on 0..100 gives 0.425 of the inner width.
    const double fraction = (value_ - minimum_) / span;
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().color(QPalette::Highlight));
    painter.drawRect(QRectF(inside.left(), inside.top(), inside.width() * fraction, inside.height()));
}
