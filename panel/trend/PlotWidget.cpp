/*
 * Shows a clsGraph's cached image in a Qt widget and overlays the drag shapes from the graph's
 * interaction state. It turns mouse positions from pixels into the view's user units before
 * calling the graph's handlers, and maps arrow keys to the graph's key codes. Everything except
 * the destructor and key mapping first checks that a graph is attached. On destruction the widget
 * detaches itself from the graph.
 */
#include "PlotWidget.h"

#include "clsGraph.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

PlotWidget::PlotWidget(QWidget* parent) : QWidget(parent) {
    // paintEvent covers every pixel, either with the image or a white fill first, so Qt need not
    // erase the background.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Tracking makes moves without a pressed button reach m_PicGraph_MouseMove too.
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    // The surface measures text in the widget's font. changeEvent repeats this on every font
    // change.
    SetFont(font());
}

PlotWidget::~PlotWidget() {
    // Clears the graph's picture so it no longer draws on or reads from this widget.
    if (Graph()) Graph()->SetPicture(nullptr);
}

// Returns 0 for anything but the four arrows. keyPressEvent then leaves that key to QWidget's
// default handling.
int PlotWidget::KeyCode(int qtKey) {
    switch (qtKey) {
    case Qt::Key_Left:
        return clsGraph::KeyLeft;
    case Qt::Key_Up:
        return clsGraph::KeyUp;
    case Qt::Key_Right:
        return clsGraph::KeyRight;
    case Qt::Key_Down:
        return clsGraph::KeyDown;
    default:
        return 0;
    }
}

PlotPoint PlotWidget::UserPoint(const QPointF& pixel) const {
    // Needs an attached graph; every caller checks Graph() first.
    const ViewRect& view = Graph()->View();
    return {view.UserX(pixel.x(), width()), view.UserY(pixel.y(), height())};
}

QPointF PlotWidget::PixelPoint(const PlotPoint& point) const {
    const ViewRect& view = Graph()->View();
    return {view.PixelX(point.X, width()), view.PixelY(point.Y, height())};
}

void PlotWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // An image of another size, such as right after a resize, would leave part of the opaque
    // widget unpainted; white fills it first.
    if (Image().size() != size()) painter.fillRect(rect(), Qt::white);
    painter.drawImage(0, 0, Image());
    if (!Graph()) return;
    const InteractionState& in = Graph()->Interaction();
    if (!in.RectDrawn && !in.LineDrawn) return;
    const General::Rgb fore = Graph()->ForeColour();
    painter.setPen(QPen(QColor(fore.R, fore.G, fore.B), 1));
    const QPointF start = PixelPoint(in.DragStart);
    const QPointF end = PixelPoint(in.LastEnd);
    // Normalized so a drag up or to the left still gives a rectangle of positive size.
    if (in.RectDrawn) painter.drawRect(QRectF(start, end).normalized());
    if (in.LineDrawn) painter.drawLine(start, end);
}

// The view keeps its user scale; the picture is drawn again at its new size.
void PlotWidget::resizeEvent(QResizeEvent*) {
    if (Graph()) Graph()->RefreshView();
}

void PlotWidget::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        SetFont(font());
        if (Graph()) Graph()->RefreshView();
    }
    QWidget::changeEvent(event);
}

void PlotWidget::mousePressEvent(QMouseEvent* event) {
    if (!Graph()) return;
    int button = 0;
    // Any other button is still forwarded, with button code 0.
    if (event->button() == Qt::LeftButton) button = clsGraph::ButtonLeft;
    if (event->button() == Qt::RightButton) button = clsGraph::ButtonRight;
    if (event->button() == Qt::MiddleButton) button = clsGraph::ButtonMiddle;
    const PlotPoint at = UserPoint(event->position());
    Graph()->m_PicGraph_MouseDown(button, at.X, at.Y);
    // Press and release can start or end the rubber band or the line, so the overlay is repainted.
    update();
}

void PlotWidget::mouseMoveEvent(QMouseEvent* event) {
    if (!Graph()) return;
    const PlotPoint at = UserPoint(event->position());
    Graph()->m_PicGraph_MouseMove(at.X, at.Y);
    // Only a drag changes what is drawn over the image.
    if (Graph()->Interaction().DragActive) update();
}

void PlotWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (!Graph()) return;
    const PlotPoint at = UserPoint(event->position());
    Graph()->m_PicGraph_MouseUp(at.X, at.Y);
    update();
}

void PlotWidget::keyPressEvent(QKeyEvent* event) {
    const int code = KeyCode(event->key());
    if (!Graph() || code == 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    // An arrow key is consumed here and does not reach the parent widget.
    Graph()->KeyMng(code);
}
