// The mouse and keys on the plot: zoom rectangle, measuring line, pan,
// scrolling and zoom steps, the pointer's read-outs and the unit list.
#include "clsGraph.h"

#include "NumberFormat.h"
#include "PlotClock.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// The event tooltip stands just right of and above the pointer (pixels).
constexpr double ToolTipRight = 3;
constexpr double ToolTipAbove = 2;

constexpr double ZoomStep = 1.2;

} // namespace

void clsGraph::m_PicGraph_MouseDown(int button, double x, double y) {
    InteractionState& in = interaction_;
    viewHeld_ = true;
    switch (button) {
    case ButtonLeft:
        in.MeasureOn = false;
        in.Pointer = {x, y};
        StartZoomFinestra();
        break;
    case ButtonRight:
        in.MeasureOn = true;
        in.Pointer = {x, y};
        StartMeasDist();
        break;
    case ButtonMiddle:
        in.Pointer = {x, y};
        StartPanFinestra();
        break;
    default:
        break;
    }
    in.PressPoint = {x, y};
}

void clsGraph::m_PicGraph_MouseMove(double x, double y) {
    interaction_.Pointer = {x, y};
    MostraCoordinate(x, y);
    ProcessoZoom();
    if (interaction_.MeasureOn) {
        MostraDeltaT(x);
        MostraDeltaY(y);
    }
    MostraEvento(x, y);
}

void clsGraph::m_PicGraph_MouseUp(double x, double y) {
    interaction_.Released = true;
    interaction_.RefPoint = {x, y};
    viewHeld_ = false;
    ProcessoZoom();
    // Also takes the rubber band and the measuring line away.
    fullRedraw_ = true;
    DisegnaCurve();
    interaction_.MeasureOn = false;
}

void clsGraph::StartZoomFinestra() {
    InteractionState& in = interaction_;
    in.RectDrawn = false;
    in.Released = false;
    in.DragStart = in.Pointer;
    in.DragActive = true;
    in.DragMode = DragZoom;
}

void clsGraph::StartMeasDist() {
    InteractionState& in = interaction_;
    in.LineDrawn = false;
    in.Released = false;
    in.DragStart = in.Pointer;
    in.DragActive = true;
    in.DragMode = DragMeasure;
}

void clsGraph::StartPanFinestra() {
    InteractionState& in = interaction_;
    in.RectDrawn = false;
    in.RefPoint = in.Pointer;
    in.Released = false;
    in.DragActive = true;
    in.DragMode = DragPan;
}

// One step of a drag. A pan moves the view so that the point pressed is under
// the pointer again; the release only ends it, so the view stays where the
// pointer let go.
void clsGraph::ProcessoZoom() {
    InteractionState& in = interaction_;
    if (!in.DragActive) return;
    if (in.DragMode == DragZoom) RettangoloZoom(in.Pointer.X, in.Pointer.Y);
    if (in.DragMode == DragMeasure) LineaDist(in.Pointer.X, in.Pointer.Y);
    if (in.DragMode == DragPan && !in.Released)
        PanFinestra(in.Pointer.X - in.RefPoint.X, in.Pointer.Y - in.RefPoint.Y);
    if (!in.Released) return;
    in.DragEnd = in.RefPoint;
    if (in.DragMode == DragZoom) ZoomFinestra(in.DragStart.X, in.DragStart.Y, in.DragEnd.X, in.DragEnd.Y);
    in.DragActive = false;
}

// The rubber band and the measuring line are drawn over the plot by its
// widget from DragStart to LastEnd.
void clsGraph::RettangoloZoom(double x, double y) {
    if (!interaction_.DragActive) return;
    interaction_.LastEnd = {x, y};
    interaction_.RectDrawn = true;
}

void clsGraph::LineaDist(double x, double y) {
    if (!interaction_.DragActive) return;
    interaction_.LastEnd = {x, y};
    interaction_.LineDrawn = true;
}

// Only a drag right and down zooms, at least 50 Y units high; a view already
// at most 50 s wide and 51 units high goes no further.
void clsGraph::ZoomFinestra(double x1, double y1, double x2, double y2) {
    const double m = 50 / scaleTime_;
    if (view_.ScaleWidth <= m + 1 && view_.ScaleHeight >= -51) {
        fullRedraw_ = true;
        return;
    }
    if (!(y1 > y2 && x2 > x1)) return;
    if (y1 - y2 < 50) y2 = y1 - 50;
    view_.ScaleTop = y1;
    view_.ScaleHeight = std::max(y2 - y1, -MaxViewHeight);
    view_.ScaleWidth = std::clamp(x2 - x1, MinViewWidth, MaxViewWidth);
    view_.ScaleLeft = x1;
    fullRedraw_ = true;
}

void clsGraph::PanFinestra(double dx, double dy) {
    if (dx != 0 || dy != 0) {
        view_.ScaleTop -= dy;
        view_.ScaleLeft -= dx;
    }
    fullRedraw_ = true;
}

void clsGraph::Sposta(double dx, double dy) {
    view_.ScaleLeft += TextW("00000") * dx;
    view_.ScaleTop += 3 * TextH("0") * dy;
    const double height = std::fabs(view_.ScaleHeight);
    view_.ScaleLeft = std::max(view_.ScaleLeft, -view_.ScaleWidth / 10);
    view_.ScaleTop = std::max(view_.ScaleTop, 0.9 * height);
    view_.ScaleTop = std::min(view_.ScaleTop, 10000 + height / 10);
    fullRedraw_ = true;
    DisegnaCurve();
}

void clsGraph::KeyMng(int keyCode) {
    switch (keyCode) {
    case KeyLeft:
        Sposta(-1, 0);
        break;
    case KeyRight:
        Sposta(1, 0);
        break;
    case KeyUp:
        Sposta(0, 1);
        break;
    case KeyDown:
        Sposta(0, -1);
        break;
    default:
        break;
    }
}

void clsGraph::ZoomPiu() {
    Resize(view_.ScaleWidth / ZoomStep, view_.ScaleHeight / ZoomStep);
    fullRedraw_ = true;
    DisegnaCurve();
}

void clsGraph::ZoomMeno() {
    Resize(view_.ScaleWidth * ZoomStep, view_.ScaleHeight * ZoomStep);
    fullRedraw_ = true;
    DisegnaCurve();
}

std::string clsGraph::UnitText(double value, bool withOffset) const {
    const MURec& unit = units_[std::size_t(yScale_)];
    return General::FormatNumber(value * unit.Scale + (withOffset ? unit.Offset : 0), unit.Format) +
           unit.Unit;
}

// Times read out in seconds, whatever the time unit.
void clsGraph::MostraCoordinate(double x, double y) {
    if (labelX_) labelX_->SetCaption(General::FormatNumber(x * scaleTime_, "0.000s"));
    if (labelY_) labelY_->SetCaption(UnitText(y, true));
    if (labelDateTime_) labelDateTime_->SetCaption(StampDateTimeText(x * scaleTime_ + startDate_));
}

void clsGraph::MostraDeltaT(double x) {
    if (labelDeltaT_)
        labelDeltaT_->SetCaption(
            General::FormatNumber(std::fabs(x - interaction_.PressPoint.X) * scaleTime_, "0.000sec"));
}

void clsGraph::MostraDeltaY(double y) {
    if (labelDeltaY_) labelDeltaY_->SetCaption(UnitText(y - interaction_.PressPoint.Y, false));
}

// A code the owner's table does not cover is named by its number.
std::string clsGraph::EventText(int32_t code) const {
    if (code >= 0 && std::size_t(code) < eventStrings_.size()) return eventStrings_[std::size_t(code)];
    return "Msg " + std::to_string(code);
}

// The change of error code under the pointer, the earliest listed within a
// five-hundredth of the view's width; y only places the tooltip.
void clsGraph::MostraEvento(double x, double y) {
    if (!eventStringsSet_ || (!labelErr_ && !toolTip_)) return;
    const double tolerance = view_.ScaleWidth / 500;
    std::string text;
    for (int i = 0; i <= eventCount_; ++i) {
        const GraphEventRec& e = events_[std::size_t(i)];
        if (std::fabs(x - e.X) >= tolerance) continue;
        if (i > 0) text = EventText(e.PrevCode) + " -> ";
        text += EventText(e.Code);
        if (e.Channel != 0) text += " on Ch " + std::to_string(e.Channel);
        break;
    }
    if (labelErr_) {
        labelErr_->SetCaption(text);
        labelErr_->SetVisible(!text.empty());
    }
    if (toolTip_) MostraToolTip(toolTip_, x, y, text);
}

void clsGraph::MostraToolTip(GraphBox* box, double x, double y, const std::string& text) {
    if (text.empty()) {
        box->SetVisible(false);
        return;
    }
    box->SetText(text);
    box->SetLeft(view_.PixelX(x, PixelWidth()) + ToolTipRight);
    box->SetBottom(view_.PixelY(y, PixelHeight()) - ToolTipAbove);
    box->FitWidth();
    box->SetVisible(true);
}

void clsGraph::SetCoordLabel(GraphLabel* x, GraphLabel* y) {
    labelX_ = x;
    labelY_ = y;
}

void clsGraph::SetDeltaLabel(GraphLabel* time, GraphLabel* value) {
    labelDeltaT_ = time;
    labelDeltaY_ = value;
}

void clsGraph::SetDebugLabel(GraphLabel* label) {
    labelDebug_ = label;
}

void clsGraph::SetErrLabel(GraphLabel* label) {
    labelErr_ = label;
}

void clsGraph::SetToolTip(GraphBox* box) {
    toolTip_ = box;
}

void clsGraph::SetDateTimeLabel(GraphLabel* label) {
    labelDateTime_ = label;
}

void clsGraph::SetLabelStatus(GraphBox* box, int index) {
    tripBoxes_[Checked(index, TripBoxes, "trip box")] = box;
}

void clsGraph::SetMUCombo(GraphUnitList* list) {
    unitList_ = list;
}

void clsGraph::SetMUName(int index, const std::string& name) {
    MURec& unit = units_[Checked(index, UnitSlots, "unit")];
    if (!unitList_) throw std::logic_error("clsGraph: no unit list attached");
    unit.Name = name;
    unitList_->Insert(index, name);
}

void clsGraph::SetMUScale(int index, double scale) {
    units_[Checked(index, UnitSlots, "unit")].Scale = scale;
}

void clsGraph::SetMUOffset(int index, int16_t offset) {
    units_[Checked(index, UnitSlots, "unit")].Offset = offset;
}

void clsGraph::SetMUForm(int index, const std::string& format, const std::string& unit) {
    MURec& u = units_[Checked(index, UnitSlots, "unit")];
    u.Format = format;
    u.Unit = unit;
}

// Value labels, Y read-out and the value strip's title switch to the unit chosen.
void clsGraph::m_UmCombo_Click() {
    if (!unitList_) return;
    const int chosen = unitList_->Selected();
    if (chosen < 0 || chosen >= UnitSlots) return;
    SetYScale(chosen);
    if (valueStrip_) {
        valueStrip_->Caption(units_[std::size_t(yScale_)].Name);
        valueStrip_->Draw();
    }
    RefreshView();
}
