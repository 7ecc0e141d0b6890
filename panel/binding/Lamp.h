#pragma once

#include <QColor>
#include <QWidget>

// An indicator lamp: a filled circle whose fill colour shows a state (valve
// on, trip present, output set, fault). Black until the display colours it.
class Lamp : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setColor)

public:
    explicit Lamp(QWidget* parent = nullptr);

    QColor color() const { return color_; }
    // Repaints only when the colour changes.
    void setColor(const QColor& color);

    QSize sizeHint() const override { return {18, 18}; }
    QSize minimumSizeHint() const override { return {12, 12}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor color_{Qt::black};
};
