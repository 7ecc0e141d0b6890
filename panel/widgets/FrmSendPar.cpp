#include "FrmSendPar.h"

#include "DataDef.h"
#include "FormState.h"
#include "General.h"
#include "HartView.h"
#include "MemoryAccess.h"
#include "NumberFormat.h"

#include <QBoxLayout>
#include <QCursor>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// With no long address known the panel reaches a HART device through this one.

QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

// A word whose field keeps the other bits as they are (a bit mask of 0 is
// the whole word).
bool mergesWithStoredWord(const VarDef& d) {
    return d.ModeMask != 0 && d.BitMask != 0;
}

// The raw word of v, in the units shown, for parameter d: divided by the
// scale (the float widened) and rounded, halves to even; shifted; and merged
// under the bit mask with the stored word when the mode mask is not 0.
// Empty when it does not fit 32 bits.
std::optional<int32_t> rawValue(double v, const VarDef& d) {
    std::optional<int32_t> raw = General::RoundToInt32(v / static_cast<double>(d.Scale));
    if (raw && d.BitShift > 0) raw = General::RoundToInt32(*raw * std::ldexp(1.0, d.BitShift));
    if (raw && mergesWithStoredWord(d)) raw = (*raw & d.BitMask) | (d.Value & ~d.BitMask);
    return raw;
}

} // namespace

FrmSendPar& FrmSendPar::instance() {
    FrmSendPar& dialog = SingleWindow::instance();
    dialog.EnsureLoaded();
    return dialog;
}

FrmSendPar::FrmSendPar() {
    setObjectName("FrmSendPar");
    TParGen = new QLineEdit(this);
    TParGen->setObjectName("TParGen");
    TParGen->setAlignment(Qt::AlignRight);
    TParGen->installEventFilter(this);
    Body()->addWidget(TParGen);

    auto* slider = new QHBoxLayout;
    LbMin = new QLabel(this);
    LbMin->setObjectName("LbMin");
    SliderSendPar = new QSlider(Qt::Horizontal, this);
    SliderSendPar->setObjectName("SliderSendPar");
    SliderSendPar->setTickPosition(QSlider::TicksBelow);
    LbMax = new QLabel(this);
    LbMax->setObjectName("LbMax");
    slider->addWidget(LbMin);
    slider->addWidget(SliderSendPar, 1);
    slider->addWidget(LbMax);
    Body()->addLayout(slider);

    TNumPar = new QLineEdit(this);
    TNumPar->setObjectName("TNumPar");
    TNumPar->hide();
    Body()->addWidget(TNumPar);

    // Only the user's moves reach the text: the program's own positioning is blocked.
    connect(SliderSendPar, &QSlider::valueChanged, this, &FrmSendPar::AggiornaValoreDaSlider);
}

void FrmSendPar::Form_Load() {
    SendToDevice = true;
    SendStep = 0;
    // The window is loaded afresh: no tip left from the last parameter's slider.
    SliderSendPar->setToolTip({});
}

void FrmSendPar::showEvent(QShowEvent* event) {
    EditDialog::showEvent(event);
    Form_Activate();
}

bool FrmSendPar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == TParGen && event->type() == QEvent::FocusOut) TParGen_LostFocus();
    return EditDialog::eventFilter(watched, event);
}

void FrmSendPar::Form_Activate() {
    const double value = General::ValDbl(TParGen->text().toStdString());
    InitSliderSendVar();
    SetSliderSendVar(value);
    TParGen->selectAll();
    TParGen->setFocus();
}

void FrmSendPar::InitSliderSendVar() {
    LbMin->clear();
    LbMax->clear();
    if (SendStep <= 0) {
        SliderSendPar->hide();
        return;
    }
    if (SendMin == SendMax) {
        SliderSendPar->hide();
        SliderSendPar->setEnabled(false);
        return;
    }
    // Twenty ticks over the range.
    const auto tick = General::RoundToInt32(std::max((SendMax - SendMin) * SendStep / 20, 1.0));
    const auto maximum = General::RoundToInt32(SendStep * SendMax);
    const auto minimum = General::RoundToInt32(SendStep * SendMin);
    // A range the slider cannot take leaves the text box alone to edit the value.
    if (!tick || !maximum || !minimum) return;
    const QSignalBlocker blocker(SliderSendPar);
    SliderSendPar->setTickInterval(*tick);
    SliderSendPar->setMaximum(*maximum);
    SliderSendPar->setMinimum(*minimum);
    LbMin->setText(qt(General::FormatNumber(SendMin, SendFmt)));
    LbMax->setText(qt(General::FormatNumber(SendMax, SendFmt)));
    SliderSendPar->show();
    SliderSendPar->setEnabled(true);
}

void FrmSendPar::SetSliderSendVar(double value) {
    if (!SliderSendPar->isEnabled()) return;
    const double position = value * SendStep;
    const QSignalBlocker blocker(SliderSendPar);
    if (position < SliderSendPar->minimum())
        SliderSendPar->setValue(SliderSendPar->minimum());
    else if (position > SliderSendPar->maximum())
        SliderSendPar->setValue(SliderSendPar->maximum());
    else
        SliderSendPar->setValue(General::RoundToInt32(position).value_or(SliderSendPar->value()));
}

void FrmSendPar::AggiornaValoreDaSlider() {
    if (!SliderSendPar->isEnabled() || SendStep <= 0) return;
    const QString text = qt(General::FormatNumber(SliderSendPar->value() / SendStep, SendFmt));
    SliderSendPar->setToolTip(text);
    if (SliderSendPar->isSliderDown()) QToolTip::showText(QCursor::pos(), text, SliderSendPar);
    TParGen->setText(text);
}

void FrmSendPar::TParGen_LostFocus() {
    const double value = General::ValDbl(TParGen->text().toStdString());
    if (value >= SendMin && value <= SendMax) SetSliderSendVar(value);
}

void FrmSendPar::CmdInvia_Click() {
    SendMin = General::ValDbl(General::FormatNumber(SendMin, "0.00"));
    const std::string text = TParGen->text().toStdString();
    if (!General::IsNumeric(text) || SendNumPar < 0 || SendNumPar > DataDef::LastParAddr) return;
    const double v = General::ValDbl(text);
    if (v < SendMin || v > SendMax) return ShowError("Data out of range");
    const VarDef& d = DataDef::ParDefs[SendNumPar];
    const std::optional<int32_t> raw = rawValue(v, d);
    // Only a word or a double word can be written.
    if (!raw || (SendDataType <= 1 && (*raw < WordValue::Min || *raw > WordValue::Max)))
        return ShowError("Data out of range");
    // The bits outside the mask are the device's: never guessed from a word not read.
    const bool hartText = General::ModCom == General::LinkHart && SendHartCmd >= 0;
    if (SendToDevice && !hartText && mergesWithStoredWord(d) && !d.Valid)
        return ShowError(qt(General::NotReadMessage(SendNumPar)));
    LbErr->hide();

    if (!SendToDevice) {
        if (SendSourceBox) SendSourceBox->setText(TParGen->text());
    } else if (hartText) {
        General::RunHartRequest(SendHartCmd, SendHartId, text);
    } else {
        write(*raw);
    }
    if (TNumPar->isHidden()) Unload(Accepted);
}

void FrmSendPar::write(int32_t raw) {
    if (General::ModCom == General::LinkHart && SendNumPar == DataDef::Par::PollingAddress &&
        HartViews::LongAddressBlank()) {
        DataDef::MemorizzaValorePar(DataDef::Par::PollingAddress, raw);
        return;
    }
    if (SendDataType > 1) {
        DataDef::WriteDoubleWordPar(SendNumPar, General::LoWord(raw), General::HiWord(raw));
        return;
    }
    const int16_t word = General::WordToInt(raw);
    DataDef::WriteWordPar(SendNumPar, word);
    const int16_t pair = DataDef::ParDefs[SendNumPar].MonoPair;
    const int16_t channel = SendNumPar < DataDef::Ch2ParOffset ? 0 : 1;
    if (pair != -1 && FormState::MonoTicked(channel)) DataDef::WriteWordPar(pair, word);
}
