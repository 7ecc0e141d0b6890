#include "WindowBuild.h"

#include "FormControls.h"
#include "ParamBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>

namespace WindowBuild {

namespace {

// Every choice in these lists is written to the device at once. A turn of the
// wheel while the pointer merely passes over one (a channel taken out of
// service, say) must not choose: the wheel scrolls the window instead, and
// turns the list only once the user has clicked or tabbed into it. As wide as
// its widest item and its placeholder, never as the empty list it was built.
class DeviceOptionList : public FormControls::ItemList {
public:
    DeviceOptionList() { setFocusPolicy(Qt::StrongFocus); }

protected:
    void wheelEvent(QWheelEvent* event) override {
        if (hasFocus())
            QComboBox::wheelEvent(event);
        else
            event->ignore();
    }
};

} // namespace

QLabel* Caption(const QString& text) {
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLabel* ValueLabel(int minimumWidth) {
    auto* label = Caption(QString());
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(minimumWidth);
    label->setMinimumHeight(label->fontMetrics().height() + 6);
    label->setAutoFillBackground(true);
    label->setBackgroundRole(QPalette::Base);
    return label;
}

int BoxWidthFor(const QFontMetrics& metrics, const QStringList& texts) {
    int widest = 0;
    for (const QString& text : texts)
        widest = std::max(widest, metrics.horizontalAdvance(text));
    return widest + 12;
}

ParamBox* ValueBox(int width) {
    auto* box = new ParamBox;
    box->setAlignment(Qt::AlignRight);
    box->setMinimumWidth(width);
    box->setMaximumWidth(width * 2);
    return box;
}

ParamBox* ModeBox() {
    ParamBox* box = ValueBox(72);
    box->setAlignment(Qt::AlignCenter);
    return box;
}

QLineEdit* InfoBox() {
    auto* box = new QLineEdit;
    box->setReadOnly(true);
    return box;
}

QComboBox* OptionList(const QString& placeholder) {
    auto* list = new DeviceOptionList;
    list->setPlaceholderText(placeholder);
    // Never narrower than its longest item: a squeezed list would cut the
    // choice it shows ("Wait No Err").
    list->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    return list;
}

QCheckBox* Indicator(const QString& text) {
    auto* box = new QCheckBox(text);
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

QToolButton* PictureButton(const char* name, QStyle::StandardPixmap picture, const char* text,
                           const char* toolTip) {
    auto* button = Named(new QToolButton, name);
    button->setIcon(QApplication::style()->standardIcon(picture));
    button->setIconSize({24, 24});
    button->setText(QLatin1String(text));
    button->setToolTip(QLatin1String(toolTip));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    return button;
}

QGroupBox* Frame(const QString& title) {
    return new QGroupBox(title);
}

QGridLayout* Grid(QWidget* frame) {
    auto* grid = new QGridLayout(frame);
    grid->setVerticalSpacing(3);
    return grid;
}

QFrame* Separator(bool vertical) {
    auto* line = new QFrame;
    line->setFrameShape(vertical ? QFrame::VLine : QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace WindowBuild
