/*
 * Adapts clsGraph's label, box and unit-list interfaces to Qt widgets. Each link is a QObject
 * parented to its widget, so Qt deletes it with that widget. The factories hand back plain
 * interface pointers, and the caller must not delete them.
 */
#include "PlotLinks.h"

#include "clsGraph.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

QString TextOf(const std::string& text) {
    return QString::fromStdString(text);
}

class LabelLink : public QObject, public GraphLabel {
public:
    explicit LabelLink(QLabel* label) : QObject(label), label_(label) {}
    void SetCaption(const std::string& text) override { label_->setText(TextOf(text)); }
    void SetVisible(bool visible) override { label_->setVisible(visible); }

private:
    QLabel* label_;
};

class BoxLink : public QObject, public GraphBox {
public:
    // The link is owned by the box. The plot is only used to map plot pixels into the box's
    // parent.
    BoxLink(QLineEdit* box, const QWidget* plot) : QObject(box), box_(box), plot_(plot) {}
    void SetText(const std::string& text) override { box_->setText(TextOf(text)); }
    void SetVisible(bool visible) override {
        box_->setVisible(visible);
        // Raised so the box stays on top of the plot it sits over.
        if (visible) box_->raise();
    }
    // The box's bottom edge is put at plot pixel y. For example, y = 100 with a 20-pixel box puts
    // its top at the parent's mapping of 80.
    void SetBottom(double y) override { box_->move(box_->x(), Local(0, y).y() - box_->height()); }
    void SetLeft(double x) override { box_->move(Local(x, 0).x(), box_->y()); }
    void FitWidth() override {
        // Width is the text plus two spaces, measured in the box's own font; the height is kept.
        box_->resize(box_->fontMetrics().horizontalAdvance(box_->text() + "  "), box_->height());
    }

private:
    // A pixel of the plot in the box's parent.
    QPoint Local(double x, double y) const {
        // Goes through global coordinates so the plot and the box need not share a parent. A box
        // without a parent takes the global point as it is.
        const QPoint global = plot_->mapToGlobal(QPointF(x, y)).toPoint();
        return box_->parentWidget() ? box_->parentWidget()->mapFromGlobal(global) : global;
    }

    QLineEdit* box_;
    const QWidget* plot_;
};

class UnitListLink : public QObject, public GraphUnitList {
public:
    UnitListLink(QComboBox* list, clsGraph& graph) : QObject(list), list_(list) {
        // The lambda holds graph by reference, so the graph must outlive the list. QComboBox emits
        // activated only for a user's choice, not for a change made in code.
        QObject::connect(list, &QComboBox::activated, this, [&graph] { graph.m_UmCombo_Click(); });
    }
    void Insert(int position, const std::string& name) override { list_->insertItem(position, TextOf(name)); }
    int Selected() const override { return list_->currentIndex(); }

private:
    QComboBox* list_;
};

} // namespace

namespace PlotLinks {

GraphLabel* Label(QLabel* label) {
    return new LabelLink(label);
}

GraphBox* Box(QLineEdit* box, const QWidget* plot) {
    return new BoxLink(box, plot);
}

GraphUnitList* UnitList(QComboBox* list, clsGraph& graph) {
    return new UnitListLink(list, graph);
}

} // namespace PlotLinks
