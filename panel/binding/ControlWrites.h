#pragma once

#include "ControlRegistry.h"
#include "General.h"

#include <QString>

#include <cstdint>
#include <string>

class QAbstractButton;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class Lamp;
class PercentBar;

// Window helpers the redisplay uses to show values.
namespace General {

// Selects the first item of list whose item data equals value (byData), or
// the item at position value; no item when nothing matches or the position is
// outside the list. ComboEventsOff is held and the list's signals are blocked
// meanwhile, so no handler of the list runs. A missing list is skipped.
void SelectComboByData(QComboBox* list, int32_t value, bool byData);

// Sets the bar to value, kept within its range. A missing bar is skipped.
void SetSliderValue(PercentBar* bar, double value);

} // namespace General

// Programmatic writes into controls. Each skips a missing control (a window
// that does not have it) and touches the control only when what it shows
// changes, so a redisplay of an unchanged block costs no repaint or relayout.
// None of them runs a user handler.
namespace Binding {

template <typename T> T* Control(Window window, Family family, int index = 0) {
    return ControlRegistry::Get<T>(window, family, index);
}

// Device and program texts are UTF-8.
inline QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

void SetText(QLineEdit* box, const QString& text);
void SetCaption(QLabel* label, const QString& text);
// A frame title or tab text shows device texts literally: "&" is not a mnemonic.
void SetTitle(QGroupBox* frame, const QString& text);
void SetChecked(QAbstractButton* box, bool checked);
void SetShown(QWidget* control, bool shown);
void SetFill(Lamp* lamp, General::Rgb colour);

// "&" doubled, for texts shown where "&" would mark a mnemonic.
QString Literal(const QString& text);

} // namespace Binding
