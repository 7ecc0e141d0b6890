// The curve table, the sample ring and its walks.
#include "clsGraph.h"

#include "ValvecomLoader.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>
#include <stdexcept>

namespace {

// Clamps before rounding so that the cast never sees a value outside int64_t, whose limit is about
// 9.22e18. A time or value beyond ±9e18 comes back as ±9e18.
int64_t Rounded(double x) {
    constexpr double limit = 9.0e18;
    return static_cast<int64_t>(General::RoundHalfEven(std::clamp(x, -limit, limit)));
}

int64_t CheckedSum(int64_t a, int64_t b) {
    int64_t sum = 0;
    // Throws instead of wrapping, so a counter time plus its accumulated offset can never turn
    // into a negative or otherwise wrong time.
    if (__builtin_add_overflow(a, b, &sum)) throw std::overflow_error("clsGraph: sample time out of range");
    return sum;
}

} // namespace

int64_t clsGraph::SteadyMs() {
    using namespace std::chrono;
    // A millisecond reading that changes to the wall clock do not move, which suits spacing tests
    // such as AutoScroll's 500 ms.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

clsGraph::clsGraph(MsClock clock) : clock_(std::move(clock)) {
    // Slots 0 to CurveSlots-2 become plain inputs with P1 and P2 at zero. Slot 0 has to be an
    // input so that GetNextPoint puts the time first. The last slot keeps its defaults.
    for (int slot = 0; slot < CurveSlots - 1; ++slot)
        SetCurveType(slot, CurvePlain, 0, 0);
}

clsGraph::~clsGraph() {
    // Detaches from the picture widget before the graph goes away.
    if (picture_) picture_->Attach(nullptr);
}

std::size_t clsGraph::Checked(int index, std::size_t size, const char* what) {
    // A valid index runs from 0 to size-1. Anything else throws, naming the table and the index,
    // for example "clsGraph: curve 40 out of range".
    if (index < 0 || static_cast<std::size_t>(index) >= size)
        throw std::out_of_range(std::string("clsGraph: ") + what + " " + std::to_string(index) +
                                " out of range");
    return static_cast<std::size_t>(index);
}

const CurveRec& clsGraph::Curve(int index) const {
    return curves_[Checked(index, CurveSlots, "curve")];
}

const MURec& clsGraph::Unit(int index) const {
    return units_[Checked(index, UnitSlots, "unit")];
}

void clsGraph::SetCurveOffset(int index, int16_t offset) {
    curves_[Checked(index, CurveSlots, "curve")].Offset = offset;
}

void clsGraph::SetCurveScale(int index, double scale) {
    curves_[Checked(index, CurveSlots, "curve")].Scale = scale;
}

void clsGraph::SetCurveColor(int index, General::Rgb colour) {
    curves_[Checked(index, CurveSlots, "curve")].Colour = colour;
}

void clsGraph::SetCurveEnabled(int index, bool enabled) {
    curves_[Checked(index, CurveSlots, "curve")].Enabled = enabled;
}

void clsGraph::SetCurveVisibleMask(uint32_t mask) {
    visibleMask_ = mask;
}

void clsGraph::SetCurveName(int index, const std::string& name) {
    curves_[Checked(index, CurveSlots, "curve")].Name = name;
}

void clsGraph::SetCurveDeadBand(int index, double deadBand) {
    curves_[Checked(index, CurveSlots, "curve")].DeadBand = deadBand;
}

void clsGraph::SetCurveType(int index, int32_t type, int16_t p1, int16_t p2) {
    CurveRec& curve = curves_[Checked(index, CurveSlots, "curve")];
    // Both checks throw before the curve is touched. The channel must fit the uint8_t it is stored
    // in.
    if (type < std::numeric_limits<int16_t>::min() || type > std::numeric_limits<int16_t>::max())
        throw std::overflow_error("clsGraph: curve type " + std::to_string(type) + " out of range");
    if (type == CurveErrorCode && (p1 < 0 || p1 > 255))
        throw std::overflow_error("clsGraph: channel " + std::to_string(p1) + " out of range");
    curve.Type = static_cast<int16_t>(type);
    curve.P1 = p1;
    curve.P2 = p2;
    // Only input curves take a value from each AddPoint sample. Trip-bit and error-code curves are
    // stored unscaled.
    curve.IsInput = type == CurvePlain || type == CurveTripBits || type == CurveErrorCode;
    if (type == CurveTripBits || type == CurveErrorCode) curve.Scale = 1.0;
    if (type == CurveErrorCode) curve.Channel = static_cast<uint8_t>(p1);
}

void clsGraph::SetYScale(int unit) {
    yScale_ = static_cast<int16_t>(Checked(unit, UnitSlots, "unit"));
}

void clsGraph::NumCurve(int n) {
    // n is the highest curve slot in use. Reallocating zeroes every sample array.
    Checked(n, CurveSlots, "highest curve");
    numCurve_ = n;
    Allocate();
}

void clsGraph::MaxPunti(int32_t n) {
    // Setting the same size keeps the stored samples. Any other size clears the ring first, so the
    // counters restart with the new capacity.
    if (n == ring_.MaxPunti) return;
    if (n < 1 || n > MaxRingSize)
        throw std::out_of_range("clsGraph: a ring of " + std::to_string(n) + " samples; it holds 1 to " +
                                std::to_string(MaxRingSize));
    Clear();
    ring_.MaxPunti = n;
    Allocate();
}

// Every slot in use starts again from zeros.
void clsGraph::Allocate() {
    // Slot 0 gets no value array, because its column is ring_.Times. Slots above numCurve_ are
    // emptied.
    ring_.Times.assign(static_cast<std::size_t>(ring_.MaxPunti), 0.0);
    for (int c = 1; c < CurveSlots; ++c) {
        if (c <= numCurve_)
            curves_[static_cast<std::size_t>(c)].Values.assign(static_cast<std::size_t>(ring_.MaxPunti),
                                                               0.0f);
        else
            curves_[static_cast<std::size_t>(c)].Values = {};
    }
}

void clsGraph::StartDate(double stamp) {
    startDate_ = stamp;
}

void clsGraph::MaxQuality(int16_t quality) {
    maxQuality_ = quality;
}

void clsGraph::BreakTime(int64_t units) {
    breakTime_ = units;
}

void clsGraph::ScaleTime(double seconds) {
    scaleTime_ = seconds;
}

void clsGraph::TimeType(int32_t type) {
    timeType_ = type;
}

void clsGraph::AddPoint(std::span<const int64_t> values) {
    if (ring_.Times.empty()) throw std::out_of_range("clsGraph: no sample arrays before NumCurve is set");
    // values[0] is the time, followed by one value per input curve among slots 1 to numCurve_.
    // Extra values are ignored, and too few throw before anything is written.
    const auto inputs = std::count_if(curves_.begin() + 1, curves_.begin() + numCurve_ + 1,
                                      [](const CurveRec& c) { return c.IsInput; });
    if (values.size() < static_cast<std::size_t>(inputs) + 1)
        throw std::out_of_range("clsGraph: a sample of " + std::to_string(values.size()) + " values for " +
                                std::to_string(inputs) + " curves");

    // 1. The time; a counter that restarts (type 2) goes on from the last time.
    double time = 0;
    int64_t offset = ring_.TimeOffset;
    // Type 0 takes an absolute stamp relative to startDate_. Type 1 adds each value to a running
    // total, so with offset 100 a value of 5 gives time 105 and offset 105.
    if (timeType_ == 0) {
        time = double(values[0]) - startDate_;
    } else {
        int64_t sum = CheckedSum(values[0], offset);
        if (timeType_ == 1) {
            offset = sum;
        } else if (sum < ring_.LastTime) {
            offset = ring_.LastTime;
            sum = CheckedSum(values[0], offset);
        }
        time = double(sum);
    }
    const std::size_t w = static_cast<std::size_t>(ring_.WriteIndex);
    ring_.Times[w] = time;
    ring_.TimeOffset = offset;

    // 2. The input curves in slot order.
    std::size_t j = 1;
    for (int c = 1; c <= numCurve_; ++c) {
        CurveRec& curve = curves_[static_cast<std::size_t>(c)];
        if (!curve.IsInput) continue;
        // Stored as raw*Scale+Offset in a float. GetNextPoint undoes this.
        curve.Values[w] = static_cast<float>(double(values[j++]) * curve.Scale + curve.Offset);
    }

    // 3. to 5.
    ring_.LastTime = Rounded(time);
    AutoScroll();
    // added_ counts every sample ever added, and WriteIndex is the slot for the next one. With
    // MaxPunti 4, after five samples PointCount is 4 and Wrapped is true. Wrapped is already true
    // after four.
    ++added_;
    ring_.WriteIndex = SlotOf(added_);
    ring_.PointCount = static_cast<int32_t>(std::min<int64_t>(added_, ring_.MaxPunti));
    ring_.Wrapped = added_ >= ring_.MaxPunti;
    drawPending_ = true;
}

// At most one scroll per 500 ms, never while a button is held on the plot:
// the newest sample goes to two thirds of the width.
void clsGraph::AutoScroll() {
    if (!scorrimento_) return;
    const int64_t now = clock_();
    // The tick is stored before the held-button and view tests, so a skipped scroll still uses up
    // its 500 ms turn. The first call always passes.
    if (lastScrollTick_ && now - *lastScrollTick_ <= 500) return;
    lastScrollTick_ = now;
    if (viewHeld_ || view_.Right() >= double(ring_.LastTime)) return;
    // For example, with width 300 and LastTime 1000, ScaleLeft becomes 800, which puts the newest
    // sample 200 units in, at two thirds of the width.
    view_.ScaleLeft = double(ring_.LastTime) - view_.ScaleWidth + view_.ScaleWidth / 3;
    fullRedraw_ = true;
}

// Where a drawing pass starts: after the last sample drawn while it is still
// stored, else at the oldest sample.
int64_t clsGraph::PrimoIndice() const {
    // Works in sample numbers counted like added_, not in ring slots. A lastDrawnSample_ of -1
    // means nothing has been drawn.
    return std::max(lastDrawnSample_, OldestSample());
}

int32_t clsGraph::LastDrawn() const {
    return lastDrawnSample_ < 0 ? -1 : SlotOf(lastDrawnSample_);
}

bool clsGraph::GetPoint(int32_t index, std::vector<int64_t>& values) const {
    if (ring_.Times.empty()) throw std::out_of_range("clsGraph: no sample arrays before NumCurve is set");
    // index is a ring slot. The values returned are the stored, scaled ones for every slot from 1
    // to numCurve_, inputs or not. An index outside the ring returns false and leaves values
    // untouched.
    if (index < 0 || index >= ring_.MaxPunti) return false;
    const std::size_t slot = static_cast<std::size_t>(index);
    values.assign(1, Rounded(ring_.Times[slot]));
    for (int c = 1; c <= numCurve_; ++c)
        values.push_back(Rounded(curves_[static_cast<std::size_t>(c)].Values[slot]));
    return true;
}

bool clsGraph::GetNextPoint(bool first, std::vector<int64_t>& values) {
    if (ring_.Times.empty()) throw std::out_of_range("clsGraph: no sample arrays before NumCurve is set");
    if (first) {
        // Starting a walk also forgets the last drawn sample, so the next drawing pass begins
        // again at the oldest sample.
        lastDrawnSample_ = -1;
        walkSample_ = OldestSample();
    } else {
        ++walkSample_;
    }
    // Ends past the newest sample, and also when the walk has fallen behind samples that newer
    // ones have overwritten.
    if (walkSample_ < OldestSample() || walkSample_ >= added_) return false;
    ring_.WalkIndex = SlotOf(walkSample_);

    // The raw value back from the stored one, rounded once: rounding before
    // the division as well would put scaled curves one count off.
    const std::size_t slot = static_cast<std::size_t>(ring_.WalkIndex);
    values.clear();
    for (int c = 0; c <= numCurve_; ++c) {
        const CurveRec& curve = curves_[static_cast<std::size_t>(c)];
        if (!curve.IsInput) continue;
        const double stored = c == 0 ? ring_.Times[slot] : double(curve.Values[slot]);
        const double unshifted = stored - curve.Offset;
        // For example, with Scale 0.1 a raw value of 37 is stored as about 3.7000000477. Dividing
        // gives 37.0000005, which rounds to 37, whereas rounding the stored value first would give
        // 4 and then 40. Slot 0's Offset and Scale apply to the time as well.
        values.push_back(Rounded(curve.Scale != 0 ? unshifted / curve.Scale : unshifted));
    }
    return true;
}

void clsGraph::Clear() {
    Picture();
    // The sample arrays keep their old contents, but with the counters at zero none of them counts
    // as stored.
    ring_.WriteIndex = 0;
    ring_.PointCount = 0;
    ring_.LastTime = 0;
    ring_.TimeOffset = 0;
    ring_.Wrapped = false;
    added_ = 0;
    lastDrawnSample_ = -1;
    maxQuality_ = 0;
    RefreshView();
}

void clsGraph::SetStartNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Outside the years 2000 to 2099 the start keeps its value.
    Valvecom::DT2DTSerial(local.tm_mday, local.tm_mon + 1, local.tm_year + 1900, local.tm_hour, local.tm_min,
                          local.tm_sec, &startDate_);
}

void clsGraph::SetEventStrings(std::span<const std::string> texts) {
    eventStrings_.assign(texts.begin(), texts.end());
    // From now on MostraEvento shows events even with an empty table, naming each code as "Msg n".
    eventStringsSet_ = true;
}
