#pragma once

#include <QWidget>

// A horizontal bar that keeps fractional values: a position of 42.5 % fills
// 42.5 % of it, where a progress bar would round to whole steps.
class PercentBar : public QWidget {
    Q_OBJECT
    Q_PROPERTY(double value READ value WRITE setValue)

public:
    explicit PercentBar(QWidget* parent = nullptr);

    double minimum() const { return minimum_; }
    double maximum() const { return maximum_; }
    double value() const { return value_; }
    // The value is kept within the range; a range set later clamps it again.
    void setMinimum(double minimum);
    void setMaximum(double maximum);
    // Clamped to minimum..maximum; repaints only when the value changes.
    void setValue(double value);

    QSize sizeHint() const override { return {160, 16}; }
    QSize minimumSizeHint() const override { return {40, 10}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double minimum_ = 0.0;
    double maximum_ = 100.0;
    double value_ = 0.0;
};
