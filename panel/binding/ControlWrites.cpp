/*
 * Setters that put device values into controls. Each does nothing for a null control, most write
 * only when the value differs, and the list and check-box setters block the control's signals
 * while writing.
 */
#include "ControlWrites.h"

#include "Lamp.h"
#include "PercentBar.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace General {

void SelectComboByData(QComboBox* list, int32_t value, bool byData) {
    if (list == nullptr) return;
    int index = -1;
    // By data, the item whose data equals value; otherwise value is a position, and one out of
    // range, such as 7 on a five-item list, gives -1, which clears the selection.
    if (byData)
        index = list->findData(value);
    else if (value >= 0 && value < list->count())
        index = value;
    if (index == list->currentIndex()) return;
    ComboEventsGuard guard;
    const QSignalBlocker blocker(list);
    list->setCurrentIndex(index);
}

void SetSliderValue(PercentBar* bar, double value) {
    if (bar != nullptr) bar->setValue(value);
}

} // namespace General

namespace Binding {

void SetText(QLineEdit* box, const QString& text) {
    if (box != nullptr && box->text() != text) box->setText(text);
}

void SetCaption(QLabel* label, const QString& text) {
    if (label != nullptr && label->text() != text) label->setText(text);
}

void SetTitle(QGroupBox* frame, const QString& text) {
    const QString title = Literal(text);
    if (frame != nullptr && frame->title() != title) frame->setTitle(title);
}

void SetChecked(QAbstractButton* box, bool checked) {
    if (box == nullptr || box->isChecked() == checked) return;
    const QSignalBlocker blocker(box);
    box->setChecked(checked);
}

void SetShown(QWidget* control, bool shown) {
    // isHidden equal to shown means the control's own flag differs from the wanted state; it is
    // the widget's flag, not whether its window is on screen.
    if (control != nullptr && control->isHidden() == shown) control->setVisible(shown);
}

void SetFill(Lamp* lamp, General::Rgb colour) {
    if (lamp != nullptr) lamp->setColor(QColor(colour.R, colour.G, colour.B));
}

// Qt reads a single ampersand as a shortcut marker; doubling it shows it as typed, so "A&B"
// becomes "A&&B".
QString Literal(const QString& text) {
    QString literal = text;
    return literal.replace(QLatin1Char('&'), QLatin1String("&&"));
}

} // namespace Binding
