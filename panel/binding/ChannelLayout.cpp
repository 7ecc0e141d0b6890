#include "ChannelLayout.h"

#include "ControlWrites.h"
#include "DataDef.h"
#include "FormState.h"
#include "General.h"

#include <QCheckBox>
#include <QLabel>
#include <QTabWidget>
#include <QVariant>

#include <initializer_list>

namespace ChannelLayout {

namespace {

using Binding::Control;
using namespace DataDef::Par;
using DataDef::Ch2Par;
using DataDef::Ch2Var;

QWidget* mainControl(Family family, int index = 0) {
    return Control<QWidget>(Window::Main, family, index);
}

void show(Family family, std::initializer_list<int> indices, bool shown) {
    for (int index : indices)
        Binding::SetShown(mainControl(family, index), shown);
}

// A trip row: its number, mode, positions, acknowledge and output lists and
// both lamps; the trip's word is its index, k (0..7) its place.
void showTrip(int word, int k, bool shown) {
    show(Family::LbTrip, {k}, shown);
    show(Family::TTripErrMode, {word}, shown);
    show(Family::TBoxPar, {word + 1, word + 2}, shown);
    show(Family::CmbErrAck, {word}, shown);
    show(Family::CmbTripOnStatus, {word}, shown);
    show(Family::ShTripErrSt, {k}, shown);
    show(Family::ShTripHwSt, {k}, shown);
}

// A single-channel device gives channel 1 the width of both: the designed
// width is kept on the control the first time it is laid out.
const char* const DesignedMin = "designedMinimumWidth";
const char* const DesignedMax = "designedMaximumWidth";

void setWide(QWidget* control, bool wide) {
    if (control == nullptr) return;
    if (!control->property(DesignedMin).isValid()) {
        control->setProperty(DesignedMin, control->minimumWidth());
        control->setProperty(DesignedMax, control->maximumWidth());
    }
    const int min = control->property(DesignedMin).toInt();
    const int max = control->property(DesignedMax).toInt();
    const int base = min > 0 ? min : control->sizeHint().width();
    control->setMinimumWidth(wide ? 2 * base : min);
    control->setMaximumWidth(wide && max < QWIDGETSIZE_MAX / 2 ? 2 * max : max);
}

void showTabs(Family family, std::initializer_list<int> tabs, bool shown) {
    auto* tabControl = Control<QTabWidget>(Window::Main, family);
    if (tabControl == nullptr) return;
    for (int tab : tabs)
        tabControl->setTabVisible(tab, shown);
}

void untick(Family family, std::initializer_list<int> indices) {
    for (int index : indices)
        Binding::SetChecked(Control<QCheckBox>(Window::Main, family, index), false);
}

void layOutMain(bool dual, bool ext) {
    show(Family::VettLabel, {22, 32, 31, 7}, dual);
    for (Family line : {Family::Line1, Family::Line2, Family::Line3, Family::Line4})
        show(line, {0}, dual);

    show(Family::Cmb0CtrlSignal, {Ch2Par(OperationMode)}, dual);
    show(Family::Cmb0Position, {Ch2Par(OperationMode)}, dual);
    show(Family::CmbOpzLim, {Ch2Par(LowLimit), Ch2Par(HighLimit)}, dual);
    setWide(mainControl(Family::Cmb0CtrlSignal, OperationMode), !dual);
    setWide(mainControl(Family::Cmb0Position, OperationMode), !dual);
    setWide(mainControl(Family::CmbOpzLim, LowLimit), !dual);
    setWide(mainControl(Family::CmbOpzLim, HighLimit), !dual);
    for (int a = LowLimit; a <= DeadBand; ++a)
        setWide(mainControl(Family::TBoxPar, a), !dual);
    // The rules set its enabled state again right after.
    Binding::SetShown(mainControl(Family::CckTuningMONO, 1), dual);
    if (QWidget* mono2 = mainControl(Family::CckTuningMONO, 1)) mono2->setEnabled(dual);
    for (int a = Ch2Par(LowLimit); a <= Ch2Par(DeadBand); ++a)
        show(Family::TBoxPar, {a}, dual);

    show(Family::LbC1C2, {0}, dual);
    // "C1/C2" goes with the second channel; the columns keep a header.
    show(Family::LbTripPos, {0}, !dual);
    showTrip(Trip1ErrMode + 3 * 4, 4, dual);
    showTrip(Trip1ErrMode + 3 * 5, 5, dual);
    showTrip(Trip7ErrMode, 6, dual && ext);
    showTrip(Trip8ErrMode, 7, dual && ext);

    // The next display of the channel-2 error words fills them again.
    for (int a : {Ch2Var(DataDef::Live::ActualError), Ch2Var(DataDef::Live::LastError)}) {
        show(Family::LbVar, {a}, dual);
        Binding::SetCaption(Control<QLabel>(Window::Main, Family::LbVar, a), QString());
    }
    show(Family::CmdAck, {1}, dual);

    show(Family::CkT, {5, 6}, dual);
    show(Family::CkT, {7, 8}, dual && ext);
    if (!dual) untick(Family::CkT, {5, 6});
    show(Family::LbLegendCh, {1}, dual);
    for (int curve = 9; curve <= 15; ++curve) {
        show(Family::PicColor, {curve}, dual);
        show(Family::CkDraw, {curve}, dual);
    }
    show(Family::LbGrafAI, {3, 4, 5}, dual);
    // Analog inputs 4 to 6 are channel 2's.
    constexpr int Inputs4 = Ch2Var(DataDef::Live::AnalogInput1);
    show(Family::LbAIName, {3, 4, 5}, dual);
    show(Family::LbVar, {Inputs4, Inputs4 + 1, Inputs4 + 2}, dual);
    show(Family::LbAIUM, {3, 4, 5}, dual);
    showTabs(Family::SSTabVar, {1, 2}, dual);
    showTabs(Family::SSTabMain, {2}, dual);
}

} // namespace

void LayOut() {
    if (DataDef::ModoMono == DataDef::LayoutModoMono && General::HwExt == DataDef::LayoutHwExt) return;
    DataDef::NumEV = General::HwExt ? 8 : 6;
    layOutMain(!DataDef::ModoMono, General::HwExt);
    // The trip error-mode dialog's channel-2 reactions.
    Binding::SetShown(Control<QWidget>(Window::OpzErrMode2, Family::Frame2), !DataDef::ModoMono);
    // Then each window's own part: its lists refilled for the device.
    ControlRegistry::RunLayOuts();
    DataDef::LayoutModoMono = DataDef::ModoMono;
    DataDef::ReloadParRequest = !DataDef::ParDaFile;
    DataDef::LayoutHwExt = General::HwExt;
}

} // namespace ChannelLayout

namespace DataDef {

void ApplicaLayoutCanali() {
    // A layout shows and enables controls that the rules may have to lock
    // again, so a changed device type runs the whole rules, layout first.
    if (ModoMono != LayoutModoMono || General::HwExt != LayoutHwExt) AggiornaStatoControlli();
}

} // namespace DataDef
