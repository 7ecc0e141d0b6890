#include "cLogo.h"

#include "General.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>

namespace {

// Bands of a strip: its length in 255 parts, at least a pixel each.
int BandOf(int length) {
    return std::max(length / 255, 1);
}

// The caption starts this far above the bottom edge.
constexpr int CaptionRise = 16;

} // namespace

cLogo::cLogo(QObject* parent) : QObject(parent) {}

void cLogo::DrawingObject(QWidget* picture) {
    if (picture_) picture_->removeEventFilter(this);
    picture_ = picture;
    if (picture_) picture_->installEventFilter(this);
}

void cLogo::StartColor(uint32_t colour) {
    if (colour == startColor_) return;
    startColor_ = colour;
    if (picture_) Draw();
}

void cLogo::EndColor(uint32_t colour) {
    if (colour == endColor_) return;
    endColor_ = colour;
    if (picture_) Draw();
}

void cLogo::Draw() {
    if (picture_) picture_->update();
}

// A system colour takes the picture's palette; the only one in use is the
// button face. An unknown system colour reads as black.
cLogo::Components cLogo::Translate(uint32_t colour) const {
    if (colour & 0x80000000u) {
        if (colour != ButtonFace || !picture_) return {0, 0, 0};
        const QColor face = picture_->palette().color(QPalette::Button);
        return {face.red(), face.green(), face.blue()};
    }
    return {int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF)};
}

QColor cLogo::Colour(int d, int span) const {
    const Components start = Translate(startColor_);
    const Components end = Translate(endColor_);
    const auto component = [&](int s, int e) {
        return int(General::RoundHalfEven(s + double(d) * (e - s) / std::max(span, 1)));
    };
    return QColor(std::clamp(component(start.R, end.R), 0, 255),
                  std::clamp(component(start.G, end.G), 0, 255),
                  std::clamp(component(start.B, end.B), 0, 255));
}

bool cLogo::eventFilter(QObject* watched, QEvent* event) {
    if (watched != picture_ || event->type() != QEvent::Paint) return QObject::eventFilter(watched, event);
    QPainter painter(picture_);
    Paint(painter);
    return true;
}

void cLogo::Paint(QPainter& painter) const {
    const int w = picture_->width();
    const int h = picture_->height();
    if (direction_ == Horizontal)
        DisegnaOrizzontale(painter, w, h);
    else if (direction_ == Vertical)
        DisegnaVerticale(painter, w, h);
}

void cLogo::DisegnaOrizzontale(QPainter& painter, int w, int h) const {
    const int band = BandOf(w);
    for (int x = 0; x < w; x += band)
        painter.fillRect(x, 0, band, h, Colour(x, w));
    painter.setPen(picture_->palette().color(QPalette::WindowText));
    painter.setFont(picture_->font());
    painter.drawText(QPoint(0, h - CaptionRise + painter.fontMetrics().ascent()),
                     QString::fromStdString(caption_));
}

// From the bottom up; each band takes the colour of the band below it, so
// the two bottom bands carry the start colour.
void cLogo::DisegnaVerticale(QPainter& painter, int w, int h) const {
    const int band = BandOf(h);
    QColor colour = Colour(0, h);
    for (int y = h; y >= 0; y -= band) {
        painter.fillRect(0, y - band, w, band, colour);
        colour = Colour(h - y, h);
    }
    painter.setPen(picture_->palette().color(QPalette::WindowText));
    painter.setFont(picture_->font());
    painter.translate(0, h - CaptionRise);
    painter.rotate(-90);
    painter.drawText(QPoint(0, painter.fontMetrics().ascent()), QString::fromStdString(caption_));
}
