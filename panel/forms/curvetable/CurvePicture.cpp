/*
 * Turns the picture widget's Qt events into the curve table's signals. Mouse presses and moves go
 * out in table percent, converted through CurveTable::TableView at the widget's current size, with
 * buttons and keys packed as bit sums. Size and font changes go out as Resized so the window
 * redraws. PixelOf runs the same view the other way.
 */
#include "CurvePicture.h"

#include "CurveTableDrawing.h"

#include <QMouseEvent>

#include <cmath>

namespace {

int ButtonsOf(Qt::MouseButtons buttons) {
    // Only left, right and middle count. Left with right held gives 3, and any other button adds
    // nothing.
    return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0) |
           (buttons & Qt::MiddleButton ? 4 : 0);
}

int KeysOf(Qt::KeyboardModifiers keys) {
    return (keys & Qt::ShiftModifier ? 1 : 0) | (keys & Qt::ControlModifier ? 2 : 0) |
           (keys & Qt::AltModifier ? 4 : 0);
}

} // namespace

CurvePicture::CurvePicture(QWidget* parent) : PlotWidget(parent) {}

QPoint CurvePicture::PixelOf(double x, double y) const {
    const ViewRect& view = CurveTable::TableView;
    return {int(std::lround(view.PixelX(x, width()))), int(std::lround(view.PixelY(y, height())))};
}

void CurvePicture::resizeEvent(QResizeEvent*) {
    emit Resized();
}

void CurvePicture::changeEvent(QEvent* event) {
    PlotWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) emit Resized();
}

void CurvePicture::mousePressEvent(QMouseEvent* event) {
    const ViewRect& view = CurveTable::TableView;
    // A press reports only the button that changed, so it is always 1, 2, 4 or 0.
    emit MouseDown(ButtonsOf(event->button()), KeysOf(event->modifiers()),
                   view.UserX(event->position().x(), width()), view.UserY(event->position().y(), height()));
}

void CurvePicture::mouseMoveEvent(QMouseEvent* event) {
    const ViewRect& view = CurveTable::TableView;
    // A move reports every button held, so a drag with left and right both down gives 3 rather
    // than 1.
    emit MouseMove(ButtonsOf(event->buttons()), KeysOf(event->modifiers()),
                   view.UserX(event->position().x(), width()), view.UserY(event->position().y(), height()));
}
