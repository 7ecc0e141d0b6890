#pragma once

#include "GraphControls.h"
#include "GraphRecords.h"
#include "PlotSurface.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The plotting engine of one trend display: up to 20 curves over one time
// axis in a ring of samples, drawn on a PlotSurface, zoomed, panned and
// measured with the mouse and the arrow keys. It holds no widget: the owner
// attaches its picture and controls through the interfaces of PlotSurface.h
// and GraphControls.h and keeps them alive as long as the engine.
//
// Coordinates: X in time units of ScaleTime seconds each (milliseconds by
// default); Y in hundredths of a percent of the drawing range (0 is 0 %,
// 10000 is 100 %). Curve values are stored already scaled into Y units.
//
// Calling order: attach the picture and the controls; set NumCurve (and
// MaxPunti when it is not 2000) before the first AddPoint; set the curves
// and the units (SetMUCombo before SetMUName); then ZoomAll. Samples arrive
// through AddPoint; DisegnaCurve or RefreshView shows them.
//
// Misuse throws: an index outside its table std::out_of_range, an operation
// that needs a missing picture or list std::logic_error, a time sum past the
// 64-bit range std::overflow_error. A refused call changes nothing.
class clsGraph {
public:
    // Milliseconds of a steady clock: the auto-scroll throttle.
    using MsClock = std::function<int64_t()>;
    static int64_t SteadyMs();

    explicit clsGraph(MsClock clock = SteadyMs);
    ~clsGraph();
    clsGraph(const clsGraph&) = delete;
    clsGraph& operator=(const clsGraph&) = delete;

    // Mouse buttons of the surface events, and the arrow keys of KeyMng.
    static constexpr int ButtonLeft = 1;
    static constexpr int ButtonRight = 2;
    static constexpr int ButtonMiddle = 4;
    static constexpr int KeyLeft = 37;
    static constexpr int KeyUp = 38;
    static constexpr int KeyRight = 39;
    static constexpr int KeyDown = 40;

    // The public operations, curve index 0..20, unit index 0..5.
    void SetCurveOffset(int index, int16_t offset);
    void SetCurveScale(int index, double scale);
    void SetCurveColor(int index, General::Rgb colour);
    void SetCurveEnabled(int index, bool enabled);
    // Trip bits drawn for trip-word curves: bit b shows bit b of the word.
    void SetCurveVisibleMask(uint32_t mask);
    void SetCurveName(int index, const std::string& name);
    void SetCurveDeadBand(int index, double deadBand);
    // The unit of every Y read-out and label; shown at the next full pass and pointer move.
    void SetYScale(int unit);
    // Type 0 plain, 1 difference p1 - p2, 3 trip word, 4 error code of channel p1 (0..255).
    void SetCurveType(int index, int32_t type, int16_t p1, int16_t p2);
    void ZoomPiu();
    void ZoomMeno();
    // Attaches the drawing surface and receives its mouse events; nullptr detaches.
    void SetPicture(PlotSurface* picture);
    // The axis title strips: the time strip is made horizontal, captioned
    // " Time (s)" and drawn; the value strip shows the chosen unit's name.
    void SetCoordPicture(CaptionStrip* timeStrip, CaptionStrip* valueStrip);
    void SetCoordLabel(GraphLabel* x, GraphLabel* y);
    void SetDeltaLabel(GraphLabel* time, GraphLabel* value);
    void SetDebugLabel(GraphLabel* label);
    void SetErrLabel(GraphLabel* label);
    void SetToolTip(GraphBox* box);
    void SetDateTimeLabel(GraphLabel* label);
    // Trip lane box 0..7.
    void SetLabelStatus(GraphBox* box, int index);
    // Clears the surface and draws the grid, the labels and the trip boxes.
    void DisegnaGriglia();
    // A full redraw.
    void RefreshView();
    // One sample: element 0 its time as the source gives it, then one value
    // for each input curve in slot order (difference curves take none).
    void AddPoint(std::span<const int64_t> values);
    // Ring slot index as stored (time, then every slot 1..NumCurve, rounded);
    // false for a slot outside the ring.
    bool GetPoint(int32_t index, std::vector<int64_t>& values) const;
    // Walks the stored samples from the oldest, each as the raw values it
    // was given (time, then the input curves); false past the newest, and
    // at once for an empty ring. first restarts the walk.
    bool GetNextPoint(bool first, std::vector<int64_t>& values);
    // One drawing pass: full when asked for, else the samples not yet drawn.
    void DisegnaCurve();
    // Highest curve slot in use (0..20); every slot's values start again at 0.
    void NumCurve(int n);
    void StartDate(double stamp);
    void MaxQuality(int16_t quality);
    // Consecutive samples this many time units apart or more are not joined.
    void BreakTime(int64_t units);
    // Seconds per time unit.
    void ScaleTime(double seconds);
    // 0: absolute, StartDate subtracted; 1: increments; 2: a counter that may restart.
    void TimeType(int32_t type);
    // Ring size 1..MaxRingSize; a new size empties the ring.
    void MaxPunti(int32_t n);
    void ProcessoZoom();
    void ZoomFinestra(double x1, double y1, double x2, double y2);
    void PanFinestra(double dx, double dy);
    void StartZoomFinestra();
    void StartPanFinestra();
    void StartMeasDist();
    void RettangoloZoom(double x, double y);
    void LineaDist(double x, double y);
    // The view over every stored sample, at least width time units wide, full height.
    void ZoomAll(double width);
    void ZoomAllVert();
    // Owners call it when their window becomes active; the engine keeps
    // nothing that needs resetting then.
    void ResetInterfaceStatus() {}
    // Moves the view by steps: dx of five digits' width, dy of three text lines.
    void Sposta(double dx, double dy);
    void SetMUCombo(GraphUnitList* list);
    void SetMUName(int index, const std::string& name);
    void SetMUScale(int index, double scale);
    void SetMUOffset(int index, int16_t offset);
    void SetMUForm(int index, const std::string& format, const std::string& unit);
    void Clear();
    int32_t NumPunti() const { return ring_.PointCount; }
    // The newest sample to the right edge, unless a button is held on the plot.
    void AllineaDX();
    // Automatic scrolling while samples arrive.
    void Scorrimento(bool on) { scorrimento_ = on; }
    void KeyMng(int keyCode);
    // StartDate = now, local time.
    void SetStartNow();
    void SetStartTime(double stamp) { startDate_ = stamp; }
    double GetStartTime() const { return startDate_; }
    // The texts of the error codes, indexed by code.
    void SetEventStrings(std::span<const std::string> texts);

    // The drawing surface's mouse events, in the view's units.
    void m_PicGraph_MouseDown(int button, double x, double y);
    void m_PicGraph_MouseMove(double x, double y);
    void m_PicGraph_MouseUp(double x, double y);
    // A unit chosen in the unit list. An owner that selects an entry itself
    // calls this after it, as a user's choice would.
    void m_UmCombo_Click();

    // State, read by the Qt side and by tests.
    const SampleRing& Ring() const { return ring_; }
    const ViewRect& View() const { return view_; }
    const InteractionState& Interaction() const { return interaction_; }
    const CurveRec& Curve(int index) const;
    const MURec& Unit(int index) const;
    const std::array<GraphEventRec, EventEntries>& Events() const { return events_; }
    int16_t EventCount() const { return eventCount_; }
    int NumCurve() const { return numCurve_; }
    int16_t YScale() const { return yScale_; }
    double ScaleTime() const { return scaleTime_; }
    int64_t BreakTime() const { return breakTime_; }
    int32_t TimeType() const { return timeType_; }
    int16_t MaxQuality() const { return maxQuality_; }
    bool FullRedraw() const { return fullRedraw_; }
    bool DrawPending() const { return drawPending_; }
    bool ViewHeld() const { return viewHeld_; }
    // Ring slot of the last sample drawn, -1 for none.
    int32_t LastDrawn() const;
    // Colour of the labels, the rubber band and the measuring line.
    General::Rgb ForeColour() const { return foreColour_; }

private:
    // index as a table position; std::out_of_range naming what when it lies outside 0..size-1.
    static std::size_t Checked(int index, std::size_t size, const char* what);

    struct Segment {
        int32_t Prev;
        int32_t Idx;
        double Tp;
        double Ti;
        int64_t ColumnP; // pixel columns of Tp and Ti, the same for every curve
        int64_t ColumnI;
        bool Joined; // continues the segment before it
    };

    PlotSurface& Picture() const;
    double PixelWidth() const;
    double PixelHeight() const;
    double TextW(std::string_view text) const; // in time units
    double TextH(std::string_view text) const; // in Y units

    // The ring by sample number: samples added since Clear count up from 0.
    int64_t OldestSample() const { return added_ - ring_.PointCount; }
    int32_t SlotOf(int64_t sample) const { return static_cast<int32_t>(sample % ring_.MaxPunti); }
    int64_t PrimoIndice() const;
    void Allocate();
    void AutoScroll();

    void DrawGrid();
    void DrawTimeLabels(double xEnd, double top);
    void DrawValueLabels(double sy);
    void CollectSegments(int64_t start);
    void DrawCurve(int c, double ht);
    void DrawTripWord(const CurveRec& curve, double ht);
    void DrawErrorCode(const CurveRec& curve);
    void PosizionaEtichetta(GraphBox* box, double y) const;
    // The view at its new size about its centre, within the bounds.
    void Resize(double width, double height);

    void MostraCoordinate(double x, double y);
    void MostraDeltaT(double x);
    void MostraDeltaY(double y);
    void MostraEvento(double x, double y);
    void MostraToolTip(GraphBox* box, double x, double y, const std::string& text);
    std::string UnitText(double value, bool withOffset) const;
    std::string EventText(int32_t code) const;

    MsClock clock_;
    std::array<CurveRec, CurveSlots> curves_;
    std::array<MURec, UnitSlots> units_;
    SampleRing ring_;
    int64_t added_ = 0; // samples added since Clear
    int64_t lastDrawnSample_ = -1;
    int64_t walkSample_ = 0;

    int numCurve_ = 0;
    double startDate_ = 0;
    int32_t timeType_ = 2;
    double scaleTime_ = 0.001;
    int64_t breakTime_ = 5000;
    int16_t maxQuality_ = 0;
    bool scorrimento_ = false;
    int16_t yScale_ = 0;
    uint32_t visibleMask_ = 0;

    bool fullRedraw_ = true;
    bool drawPending_ = false;
    bool viewHeld_ = false;
    std::optional<int64_t> lastScrollTick_;

    ViewRect view_;
    General::Rgb foreColour_;
    std::array<GraphEventRec, EventEntries> events_{};
    int16_t eventCount_ = 0;
    std::vector<std::string> eventStrings_;
    bool eventStringsSet_ = false;
    InteractionState interaction_;

    PlotSurface* picture_ = nullptr;
    CaptionStrip* timeStrip_ = nullptr;
    CaptionStrip* valueStrip_ = nullptr;
    GraphLabel* labelX_ = nullptr;
    GraphLabel* labelY_ = nullptr;
    GraphLabel* labelDeltaT_ = nullptr;
    GraphLabel* labelDeltaY_ = nullptr;
    GraphLabel* labelDebug_ = nullptr;
    GraphLabel* labelErr_ = nullptr;
    GraphLabel* labelDateTime_ = nullptr;
    GraphBox* toolTip_ = nullptr;
    std::array<GraphBox*, TripBoxes> tripBoxes_{};
    GraphUnitList* unitList_ = nullptr;

    std::vector<Segment> segments_; // the pass being drawn
    // Lines of up to three pens at a time, kept between passes so that a
    // pass allocates nothing.
    std::array<std::vector<PlotLine>, 3> lines_;
    std::vector<PlotLine>& Lines(std::size_t pen);
};
