#pragma once

#include <QColor>
#include <QFrame>

// A box filled with a curve's colour; a click asks for another colour.
class ColorSwatch : public QFrame {
    Q_OBJECT

public:
    explicit ColorSwatch(const QColor& color, QWidget* parent = nullptr);

    QColor color() const { return color_; }
    void setColor(const QColor& color);

    QSize sizeHint() const override { return {18, 14}; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QColor color_;
};
