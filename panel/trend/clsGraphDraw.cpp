// The drawing: grid and labels, the curves of each type, and the operations
// that set the view as a whole.
#include "clsGraph.h"

#include "GridSteps.h"
#include "NumberFormat.h"
#include "PlotClock.h"
#include "PlotLines.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

namespace {

// Plain curves are held within -3 % .. 103 %.
constexpr double YMax = 10300;
constexpr double YMin = -300;
// Bits per byte of a trip word: bits 0..7 (low byte) and bits 8..15 (high byte) share the same
// eight lanes, each bit using lane bit % 8.
constexpr int TripBits = 8;

constexpr General::Rgb GridColour{220, 220, 220};
constexpr General::Rgb DeadBandColour{0, 255, 0};
constexpr General::Rgb LowTripColour{100, 100, 255};
constexpr General::Rgb HighTripColour{0, 0, 0};
constexpr General::Rgb TripMarkerColour{160, 160, 160};
constexpr General::Rgb ErrorMarkerColour{0, 0, 0};
// The label colour that ZoomAll and ZoomAllVert give the view.
constexpr General::Rgb ViewForeColour{255, 0, 0};

// Trip words and error codes are stored as floats, so they are rounded back to whole numbers
// before their bits are tested or their codes are listed.
int64_t Word(float value) {
    return static_cast<int64_t>(General::RoundHalfEven(value));
}

} // namespace

// Every drawing step reaches the surface through here, so a call made without a surface throws
// before it changes any state.
PlotSurface& clsGraph::Picture() const {
    if (!picture_) throw std::logic_error("clsGraph: no drawing surface attached");
    return *picture_;
}

// Never below 1, so TextW and TextH do not divide by zero on a surface that has no size yet.
double clsGraph::PixelWidth() const {
    return std::max(Picture().PixelWidth(), 1);
}

double clsGraph::PixelHeight() const {
    return std::max(Picture().PixelHeight(), 1);
}

// Pixels scaled to time units. For example, text 30 px wide on a 600 px surface showing 10000
// units is 30 * 10000 / 600 = 500 units.
double clsGraph::TextW(std::string_view text) const {
    return Picture().TextWidth(text) * view_.ScaleWidth / PixelWidth();
}

// ScaleHeight is kept negative (see Resize), so its magnitude is used here to give a positive
// height in Y units.
double clsGraph::TextH(std::string_view text) const {
    return Picture().TextHeight(text) * std::fabs(view_.ScaleHeight) / PixelHeight();
}

// The old surface is detached first so that its mouse events stop reaching this engine. The new
// surface holds nothing yet, so the next pass must be full.
void clsGraph::SetPicture(PlotSurface* picture) {
    if (picture_) picture_->Attach(nullptr);
    picture_ = picture;
    if (picture_) picture_->Attach(this);
    fullRedraw_ = true;
}

// Only the time strip is set up here; the value strip is only stored.
void clsGraph::SetCoordPicture(CaptionStrip* timeStrip, CaptionStrip* valueStrip) {
    timeStrip_ = timeStrip;
    valueStrip_ = valueStrip;
    if (!timeStrip_) return;
    timeStrip_->SetDirHor();
    timeStrip_->Caption(" Time (s)");
    timeStrip_->Draw();
}

void clsGraph::DisegnaGriglia() {
    DrawGrid();
    Picture().Flush();
}

// Clearing the surface wipes any rubber band or measuring line, so their drawn flags must drop
// with it.
void clsGraph::DrawGrid() {
    PlotSurface& surface = Picture();
    surface.SetView(view_);
    surface.Clear();
    interaction_.RectDrawn = false;
    interaction_.LineDrawn = false;

    const TimeGrid grid = TimeGridOf(view_.ScaleLeft, view_.ScaleWidth);
    const double sy = ValueGridStep(view_.ScaleHeight);
    // Value lines fall at i * sy * 1000 for i = 0..round(10 / sy). For example, sy 2 gives lines
    // at 0, 2000, ..., 10000.
    const int64_t valueLines = std::llround(10 / sy);
    // Lines(0) empties pen 0's buffer but keeps its capacity for reuse.
    std::vector<PlotLine>& gridLines = Lines(0);
    {
        // The writer's scope closes before its buffer is handed to the surface at the end of the
        // block.
        PlotLines lines(view_, surface.PixelWidth(), surface.PixelHeight(), gridLines);
        for (int64_t k = 0; k < grid.Lines; ++k) {
            const double x = double(grid.FirstLine + k) * grid.Step;
            lines.Line({x, 0, x, 10000});
        }
        // A closing vertical line at grid.End, past the counted lines.
        lines.Line({grid.End, 0, grid.End, 10000});
        // Horizontal lines start at the first time line, not at the view's left edge.
        const double x0 = double(grid.FirstLine) * grid.Step;
        for (int64_t i = 0; i <= valueLines; ++i) {
            const double y = double(i) * sy * 1000;
            lines.Line({x0, y, view_.Right(), y});
        }
        // Drawn even when sy does not divide 10. For example, sy 3 rounds to 3 intervals, giving
        // lines at 0, 3000, 6000 and 9000; this line adds the one at 10000.
        lines.Line({x0, 10000, view_.Right(), 10000});
    }
    surface.Lines(gridLines, {GridColour, 1, false});

    // Time labels hang below the 0 % line, or fill the lowest text line of the view.
    const double top = std::max(0.0, view_.Bottom() + TextH("1"));
    // Each label is centred on its grid line by half the width of a typical label.
    const double halfLabel = TextW("1.00") / 2;
    for (int64_t j = 0; j < grid.Labels; ++j) {
        // Only every third time line carries a label.
        const double x = double(grid.FirstLabel + j) * 3 * grid.Step;
        // With no StartDate the label shows plain seconds, for example x 1500 at ScaleTime 0.001
        // gives "1.50". Otherwise the label is a clock text of the start date plus those seconds.
        const double seconds = x * scaleTime_;
        const std::string text =
            startDate_ == 0 ? General::FormatNumber(seconds, "0.00") : StampClockText(seconds + startDate_);
        surface.Text(x - halfLabel, top, text, foreColour_);
    }

    // Value labels sit on their lines, inside the view or in the margin left of time 0.
    const double wide = TextW("100.00% ");
    // When the view starts more than one label width left of time 0, the labels go just left of 0.
    // For example, wide 800 and ScaleLeft -2000 put them at -800. Otherwise they sit a space in
    // from the view's left edge.
    const double left = view_.ScaleLeft + wide > 0 ? view_.ScaleLeft + TextW(" ") : -wide;
    const double lineHeight = TextH("1");
    for (int64_t i = 0; i <= valueLines; ++i) {
        const double y = double(i) * sy * 1000;
        const double labelTop = y + lineHeight;
        // A line is skipped when its label would lie wholly below the view or the line itself is
        // above the view's top.
        if (labelTop < view_.Bottom() || y > view_.ScaleTop) continue;
        // A line near the top keeps its label whole below the view's edge.
        surface.Text(left, std::min(labelTop, view_.ScaleTop), UnitText(y, true), foreColour_);
    }

    // Box i follows bit i of the visible mask. It is placed half a line below its lane at 60 % + 5
    // % per bit, and it is hidden when the bit is clear.
    for (int i = 0; i < TripBoxes; ++i) {
        GraphBox* box = tripBoxes_[static_cast<std::size_t>(i)];
        if (!box) continue;
        const bool shown = (visibleMask_ >> i) & 1u;
        if (shown) PosizionaEtichetta(box, 6000 + 500 * i - lineHeight / 2);
        box->SetVisible(shown);
    }
}

void clsGraph::PosizionaEtichetta(GraphBox* box, double y) const {
    box->SetBottom(view_.PixelY(y, PixelHeight()));
}

void clsGraph::DisegnaCurve() {
    // A pass is skipped while viewHeld_ is set. If the pass was full, fullRedraw_ stays set, so
    // the first pass afterwards is full.
    if (viewHeld_ || (!drawPending_ && !fullRedraw_)) return;
    PlotSurface& surface = Picture();
    const bool full = fullRedraw_;
    // A full pass forgets the samples already drawn and the events already listed, so both are
    // rebuilt from the start.
    if (full) {
        lastDrawnSample_ = -1;
        eventCount_ = 0;
    }
    const int64_t start = PrimoIndice();
    if (full)
        DrawGrid();
    else
        surface.SetView(view_);
    // Half the height of a line of text in Y units. A set trip bit lifts its trace by this much.
    const double ht = TextH("Trip") / 2;
    drawPending_ = false;
    fullRedraw_ = false;

    // Every segment in view is drawn in this one pass.
    CollectSegments(start);
    for (int c = 1; c <= numCurve_; ++c)
        if (curves_[static_cast<std::size_t>(c)].Enabled) DrawCurve(c, ht);

    // The debug text shows the segment count, the slot last drawn and the ring's write slot.
    if (labelDebug_)
        labelDebug_->SetCaption(std::to_string(segments_.size()) + "   " + std::to_string(LastDrawn()) +
                                "  " + std::to_string(ring_.WriteIndex));
    surface.Flush();
}

// The segments from sample start on that show: the newer end right of a
// margin one label wide, the older end left of the right edge, time going
// forward and no gap of BreakTime or more.
void clsGraph::CollectSegments(int64_t start) {
    segments_.clear();
    // Segments ending under the value labels at the view's left are skipped.
    const double margin = view_.ScaleLeft + TextW("10.0%");
    const double right = view_.Right();
    const PixelColumns column(view_, Picture().PixelWidth());
    for (int64_t sample = start + 1; sample < added_; ++sample) {
        const int32_t prev = SlotOf(sample - 1);
        const int32_t idx = SlotOf(sample);
        const double tp = ring_.Times[static_cast<std::size_t>(prev)];
        const double ti = ring_.Times[static_cast<std::size_t>(idx)];
        // A time that goes back, such as a restarting counter, gives no segment. So does a gap at
        // or past BreakTime: with BreakTime 5000, times 1000 and 7000 are not joined.
        if (ti > margin && tp < right && ti >= tp && ti - tp < double(breakTime_)) {
            const bool joined = !segments_.empty() && segments_.back().Idx == prev;
            segments_.push_back({prev, idx, tp, ti, column(tp), column(ti), joined});
        }
        // The walk advances past every sample it examines, shown or not, so it ends at the newest
        // sample.
        lastDrawnSample_ = sample;
    }
}

std::vector<PlotLine>& clsGraph::Lines(std::size_t pen) {
    lines_[pen].clear();
    return lines_[pen];
}

void clsGraph::DrawCurve(int c, double ht) {
    const CurveRec& curve = curves_[static_cast<std::size_t>(c)];
    PlotSurface& surface = Picture();
    const int w = surface.PixelWidth();
    const int h = surface.PixelHeight();
    switch (curve.Type) {
    case CurvePlain: {
        std::vector<PlotLine>& trace = Lines(0);
        std::vector<PlotLine>& band = Lines(1);
        const double db = curve.DeadBand;
        {
            PlotLines line(view_, w, h, trace), above(view_, w, h, band), below(view_, w, h, band);
            for (const Segment& s : segments_) {
                // The curve is clamped first and the dead band is offset from the clamped value.
                // For example, a value of 5000 with DeadBand 200 gives band lines at 4800 and
                // 5200.
                const double yp = std::clamp<double>(curve.Values[std::size_t(s.Prev)], YMin, YMax);
                const double yi = std::clamp<double>(curve.Values[std::size_t(s.Idx)], YMin, YMax);
                // A new run starts with a move; a joined segment continues from where the previous
                // one ended.
                if (!s.Joined) line.MoveTo(s.Tp, yp, s.ColumnP);
                line.LineTo(s.Ti, yi, s.ColumnI);
                if (db == 0) continue;
                if (!s.Joined) {
                    above.MoveTo(s.Tp, yp + db, s.ColumnP);
                    below.MoveTo(s.Tp, yp - db, s.ColumnP);
                }
                above.LineTo(s.Ti, yi + db, s.ColumnI);
                below.LineTo(s.Ti, yi - db, s.ColumnI);
            }
            // The band above before the one below, as each segment draws them.
            above.Finish();
            below.Finish();
        }
        surface.Lines(trace, {curve.Colour, 2, false});
        surface.Lines(band, {DeadBandColour, 1, true});
        return;
    }
    case CurveDifference: {
        // Both source slots must lie within 1..NumCurve; otherwise the curve draws nothing.
        if (curve.P1 < 1 || curve.P1 > numCurve_ || curve.P2 < 1 || curve.P2 > numCurve_) return;
        const std::vector<float>& a = curves_[std::size_t(curve.P1)].Values;
        const std::vector<float>& b = curves_[std::size_t(curve.P2)].Values;
        std::vector<PlotLine>& trace = Lines(0);
        {
            PlotLines line(view_, w, h, trace);
            for (const Segment& s : segments_) {
                if (!s.Joined)
                    line.MoveTo(s.Tp, double(a[std::size_t(s.Prev)]) - b[std::size_t(s.Prev)] + curve.Offset,
                                s.ColumnP);
                // The difference is not clamped. For example, a at 7000, b at 4000 and Offset 5000
                // draw at 8000.
                line.LineTo(s.Ti, double(a[std::size_t(s.Idx)]) - b[std::size_t(s.Idx)] + curve.Offset,
                            s.ColumnI);
            }
        }
        surface.Lines(trace, {curve.Colour, 2, false});
        return;
    }
    case CurveTripBits:
        DrawTripWord(curve, ht);
        return;
    case CurveErrorCode:
        DrawErrorCode(curve);
        return;
    default:
        return;
    }
}

// One step trace per visible bit, at 60 % + 5 % a bit, lifted while the bit
// is set; the high byte's changes are also marked across the plot.
void clsGraph::DrawTripWord(const CurveRec& curve, double ht) {
    PlotSurface& surface = Picture();
    const int w = surface.PixelWidth();
    const int h = surface.PixelHeight();
    std::vector<PlotLine>& low = Lines(0);
    std::vector<PlotLine>& high = Lines(1);
    std::vector<PlotLine>& changes = Lines(2);
    {
        std::array<std::optional<PlotLines>, 2 * TripBits> traces;
        for (int bit = 0; bit < 2 * TripBits; ++bit)
            if ((visibleMask_ >> bit) & 1u)
                traces[std::size_t(bit)].emplace(view_, w, h, bit < TripBits ? low : high);
        PlotLines markers(view_, w, h, changes);
        for (const Segment& s : segments_) {
            const int64_t wordP = Word(curve.Values[std::size_t(s.Prev)]);
            const int64_t wordI = Word(curve.Values[std::size_t(s.Idx)]);
            bool highChanged = false;
            for (int bit = 0; bit < 2 * TripBits; ++bit) {
                std::optional<PlotLines>& trace = traces[std::size_t(bit)];
                if (!trace) continue;
                const double lane = 6000 + 500 * (bit % TripBits);
                const double lp = (wordP >> bit) & 1 ? lane + ht : lane;
                const double li = (wordI >> bit) & 1 ? lane + ht : lane;
                // The step rises or falls at the older sample's time and then runs flat to the
                // newer one.
                if (!s.Joined) trace->MoveTo(s.Tp, lp, s.ColumnP);
                trace->LineTo(s.Tp, li, s.ColumnP);
                trace->LineTo(s.Ti, li, s.ColumnI);
                // Only visible high-byte bits can set the change marker.
                highChanged |= bit >= TripBits && li != lp;
            }
            if (highChanged) markers.Marker(s.Tp, 0, 10000);
        }
    }
    surface.Lines(low, {LowTripColour, 1, false});
    surface.Lines(high, {HighTripColour, 1, false});
    surface.Lines(changes, {TripMarkerColour, 1, true});
}

// A marker at every change of the code; the first 99 changes of a full pass
// go to the event list, whatever the codes.
void clsGraph::DrawErrorCode(const CurveRec& curve) {
    PlotSurface& surface = Picture();
    std::vector<PlotLine>& changes = Lines(0);
    {
        PlotLines markers(view_, surface.PixelWidth(), surface.PixelHeight(), changes);
        for (const Segment& s : segments_) {
            const float yp = curve.Values[std::size_t(s.Prev)];
            const float yi = curve.Values[std::size_t(s.Idx)];
            // Codes are compared as stored floats, before rounding.
            if (yi == yp) continue;
            markers.Marker(s.Tp, 0, 10000);
            // The counter increments before its entry is stored, so listed events occupy entries 1
            // onward. Once the count reaches MaxEventCount, further changes are marked on the plot
            // but no longer listed.
            if (eventCount_ >= MaxEventCount) continue;
            ++eventCount_;
            if (eventCount_ < MaxEventCount)
                events_[std::size_t(eventCount_)] = {s.Tp, static_cast<int32_t>(Word(yi)),
                                                     static_cast<int32_t>(Word(yp)), curve.Channel};
        }
    }
    surface.Lines(changes, {ErrorMarkerColour, 1, true});
}

void clsGraph::RefreshView() {
    fullRedraw_ = true;
    DisegnaCurve();
}

void clsGraph::AllineaDX() {
    // The newest sample goes to the right edge. The redraw is still requested, and it runs once
    // the view is no longer held.
    if (!viewHeld_) view_.ScaleLeft = double(ring_.LastTime) - view_.ScaleWidth;
    RefreshView();
}

void clsGraph::ZoomAll(double width) {
    // Called only so that a missing surface throws before the view changes.
    Picture();
    // Starting from LastTime, an empty ring gives a first time equal to LastTime.
    double first = double(ring_.LastTime);
    for (int64_t sample = OldestSample(); sample < added_; ++sample)
        first = std::min(first, ring_.Times[std::size_t(SlotOf(sample))]);
    view_.ScaleTop = FullViewTop;
    view_.ScaleHeight = FullViewHeight;
    // For example, times 1000..9000 with width 2000 give a span of 8000, within the bounds.
    view_.ScaleWidth =
        std::clamp(std::max(double(ring_.LastTime) - first, width), MinViewWidth, MaxViewWidth);
    // A margin one label wide on each side.
    const double m = TextW("100.0%");
    view_.ScaleLeft = first - m;
    view_.ScaleWidth += 2 * m;
    foreColour_ = ViewForeColour;
    fullRedraw_ = true;
    lastDrawnSample_ = -1;
    DisegnaCurve();
}

void clsGraph::ZoomAllVert() {
    // Only the height is reset; the time range is kept.
    view_.ScaleTop = FullViewTop;
    view_.ScaleHeight = FullViewHeight;
    foreColour_ = ViewForeColour;
    fullRedraw_ = true;
    DisegnaCurve();
}

void clsGraph::Resize(double width, double height) {
    // The centre stays fixed. For example, left 0 and width 10000 give centre 5000, and a new
    // width of 4000 puts the left edge at 3000.
    const double cx = view_.ScaleLeft + view_.ScaleWidth / 2;
    const double cy = view_.ScaleTop + view_.ScaleHeight / 2;
    view_.ScaleWidth = std::clamp(width, MinViewWidth, MaxViewWidth);
    // The height is always stored negative, whatever the sign passed in, so Y grows upward from
    // ScaleTop.
    view_.ScaleHeight = -std::clamp(std::fabs(height), MinViewHeight, MaxViewHeight);
    view_.ScaleLeft = cx - view_.ScaleWidth / 2;
    view_.ScaleTop = cy - view_.ScaleHeight / 2;
}
