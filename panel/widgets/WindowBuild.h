#pragma once

#include <QString>
#include <QStringList>
#include <QStyle>

class ParamBox;
class QCheckBox;
class QComboBox;
class QFontMetrics;
class QFrame;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;
class QWidget;

// Pieces the windows are built from, so that their parts look alike.
namespace WindowBuild {

template <typename T> T* Named(T* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// A fixed caption.
QLabel* Caption(const QString& text);
// A label that shows a device value or text: sunken, plain text.
QLabel* ValueLabel(int minimumWidth = 64);
// The width a box needs to show the widest of texts whole in the font
// metrics gives: the text, the box's frame, its margins and the cursor.
int BoxWidthFor(const QFontMetrics& metrics, const QStringList& texts);
// A parameter box, edited by double-click: numbers right-aligned.
ParamBox* ValueBox(int width = 64);
// A parameter box showing the name of an error mode.
ParamBox* ModeBox();
// A read-only text box of the link's details.
QLineEdit* InfoBox();
// An option list showing placeholder until an item is selected.
QComboBox* OptionList(const QString& placeholder);
// A check box that shows a device state: the user cannot change it.
QCheckBox* Indicator(const QString& text);
// A button with a picture and its text under it.
QToolButton* PictureButton(const char* name, QStyle::StandardPixmap picture, const char* text,
                           const char* toolTip);
QGroupBox* Frame(const QString& title);
// The grid a frame lays its controls out in, rows close together.
QGridLayout* Grid(QWidget* frame);
QFrame* Separator(bool vertical);

} // namespace WindowBuild
