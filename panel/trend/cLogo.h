#pragma once

#include "GraphControls.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <string>

// A colour gradient with a one-line caption painted over its picture: the
// axis title strips of the plots and of the curve table. Horizontal strips
// run from the start colour at the left to the end colour at the right,
// vertical ones from the bottom up, with their caption turned to read
// upward. The picture keeps nothing of its own: the strip paints it in each
// of its paint events, so a resize repaints it whole.
class cLogo : public QObject, public CaptionStrip {
    Q_OBJECT

public:
    explicit cLogo(QObject* parent = nullptr);

    // Colours as OLE colours: 0x00BBGGRR, or 0x80000000 + a system colour
    // index (0x8000000F: the picture's button face).
    static constexpr uint32_t ButtonFace = 0x8000000F;
    static constexpr int16_t Horizontal = 1;
    static constexpr int16_t Vertical = 2;

    void Caption(const std::string& text) override { caption_ = text; }
    std::string Caption() const { return caption_; }
    void DrawingObject(QWidget* picture);
    uint32_t StartColor() const { return startColor_; }
    void StartColor(uint32_t colour);
    uint32_t EndColor() const { return endColor_; }
    void EndColor(uint32_t colour);
    // Paints the picture again (at its next paint event).
    void Draw() override;
    void SetDirHor() override { direction_ = Horizontal; }
    void SetDirVer() { direction_ = Vertical; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Components {
        int R, G, B;
    };
    Components Translate(uint32_t colour) const;
    void Paint(QPainter& painter) const;
    void DisegnaOrizzontale(QPainter& painter, int w, int h) const;
    void DisegnaVerticale(QPainter& painter, int w, int h) const;
    // The colour at distance d of span along the gradient.
    QColor Colour(int d, int span) const;

    QPointer<QWidget> picture_;
    std::string caption_;
    uint32_t startColor_ = 0;
    uint32_t endColor_ = ButtonFace;
    int16_t direction_ = Vertical;
};
