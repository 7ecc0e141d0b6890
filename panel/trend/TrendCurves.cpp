/*
 * Sets up a clsGraph with the 19-curve trend set. Define gives each curve its name, offset, scale
 * and type, and DefineUnits sets the three value-axis units. ApplyLegend then sets the user's
 * colours and on/off choices and redraws. TripMask, InChannel2Row, TripShown and
 * UntickedForOneChannel decide which trip lanes and legend rows a device layout shows.
 */
#include "TrendCurves.h"

#include "clsGraph.h"

#include <string>

namespace TrendCurves {

// Covers channel 1's curves 1–7, channel 2's 9–15 and the differences 18–19. Curves 8, 16 and 17
// are absent; Define enables those itself. Channel 2's inputs and currents repeat channel 1's
// colours.
const std::array<LegendEntry, 16> Legend = {{{1, {0, 0, 255}, true},
                                             {2, {255, 0, 0}, true},
                                             {3, {192, 192, 255}, false},
                                             {4, {255, 255, 128}, false},
                                             {5, {255, 192, 128}, false},
                                             {6, {192, 192, 0}, false},
                                             {7, {255, 128, 128}, false},
                                             {9, {112, 112, 255}, true},
                                             {10, {255, 112, 112}, true},
                                             {11, {192, 192, 255}, false},
                                             {12, {255, 255, 128}, false},
                                             {13, {255, 192, 128}, false},
                                             {14, {192, 192, 0}, false},
                                             {15, {255, 128, 128}, false},
                                             {18, {128, 128, 128}, false},
                                             {19, {128, 128, 128}, false}}};

namespace {

// Analog inputs: raw 4000..20000 (4 to 20 mA in thousandths) become 0..10000.
constexpr int16_t InputOffset = -2500;
// With the scale applied before the offset, 4000 × 0.625 − 2500 = 0 and 20000 × 0.625 − 2500 =
// 10000.
constexpr double InputScale = 0.625;
constexpr double ValveCurrentScale = 0.7326;
constexpr int16_t DeltaPOffset = 5000;

void Plain(clsGraph& graph, int curve, const std::string& name, int16_t offset, double scale) {
    graph.SetCurveName(curve, name);
    graph.SetCurveOffset(curve, offset);
    graph.SetCurveScale(curve, scale);
    // A plain curve takes no parameters, hence the two zeros.
    graph.SetCurveType(curve, CurvePlain, 0, 0);
}

void Channel(clsGraph& graph, int channel) {
    const int base = channel * Channel2;
    Plain(graph, base + ActPosition, "ActPosition", 0, 1.0);
    Plain(graph, base + ReqPosition, "ReqPosition", 0, 1.0);
    for (int k = 0; k < 3; ++k)
        Plain(graph, base + FirstInput + k, "AI" + std::to_string(1 + 3 * channel + k), InputOffset,
              InputScale);
    for (int k = 0; k < 2; ++k)
        Plain(graph, base + FirstValveCurrent + k, "EV current", 0, ValveCurrentScale);
    graph.SetCurveEnabled(base + ErrorCode, true);
    // The error-code curve is always enabled and takes its channel number, 1 or 2, as its first
    // parameter.
    graph.SetCurveType(base + ErrorCode, CurveErrorCode, static_cast<int16_t>(channel + 1), 0);
}

void Difference(clsGraph& graph, int curve, int channel) {
    const int base = channel * Channel2;
    graph.SetCurveName(curve, "Delta P");
    graph.SetCurveOffset(curve, DeltaPOffset);
    graph.SetCurveScale(curve, InputScale);
    // The difference takes the channel's inputs 2 and 3 as curve numbers: 4 and 5 for channel 1,
    // 12 and 13 for channel 2.
    graph.SetCurveType(curve, CurveDifference, static_cast<int16_t>(base + FirstInput + 1),
                       static_cast<int16_t>(base + FirstInput + 2));
}

} // namespace

void Define(clsGraph& graph) {
    // Sets the count before any curve is configured.
    graph.NumCurve(Count);
    Channel(graph, 0);
    Channel(graph, 1);
    graph.SetCurveEnabled(TripWord, true);
    graph.SetCurveType(TripWord, CurveTripBits, 0, 0);
    Difference(graph, DeltaP, 0);
    Difference(graph, DeltaP + 1, 1);
}

void DefineUnits(clsGraph& graph, UnitSet set) {
    // Only the trend window gets the input unit's format, and "mA" on the valve-current unit.
    const bool window = set == UnitSet::TrendWindow;
    graph.SetMUName(0, "Position (%)");
    graph.SetMUScale(0, 0.01);
    graph.SetMUOffset(0, 0);
    graph.SetMUForm(0, "0.0", "%");
    graph.SetMUName(1, "An.Input (4-20mA)");
    // With the scale applied before the offset, the input curves' 0..10000 becomes 4..20: 10000 ×
    // 0.0016 + 4 = 20.
    graph.SetMUScale(1, 0.0016);
    graph.SetMUOffset(1, 4);
    if (window) graph.SetMUForm(1, "0.0", "mA");
    graph.SetMUName(2, "Prop Valve (mA)");
    graph.SetMUScale(2, 1.0);
    graph.SetMUOffset(2, 0);
    graph.SetMUForm(2, "0", window ? "mA" : "");
}

void ApplyLegend(clsGraph& graph, const std::function<General::Rgb(int curve)>& colour,
                 const std::function<bool(int curve)>& drawn, uint32_t tripMask) {
    // colour and drawn are each called once for each of the 16 legend curves. The error codes and
    // the trip word are left as Define set them.
    for (const LegendEntry& entry : Legend) {
        graph.SetCurveColor(entry.Curve, colour(entry.Curve));
        graph.SetCurveEnabled(entry.Curve, drawn(entry.Curve));
    }
    graph.SetCurveVisibleMask(tripMask);
    // Redraws everything, so the new colours and lanes show at once.
    graph.RefreshView();
}

uint32_t TripMask(int valves, const std::function<bool(int trip)>& ticked) {
    uint32_t mask = 0;
    for (int trip = 1; trip <= valves && trip <= Trips; ++trip)
        if (ticked(trip)) mask |= 1u << (trip - 1) | 1u << (valves + trip - 1);
    return mask;
}

bool InChannel2Row(int curve) {
    // Covers curves 9 to 15; channel 2's error code, 16, is not in the row.
    return curve >= Channel2 + ActPosition && curve < Channel2 + ErrorCode;
}

bool TripShown(int trip, bool oneChannel, bool hwExt) {
    // Trips 1–4 always show. A one-channel device shows no more, and a two-channel one adds 5 and
    // 6, plus 7 and 8 only with extended hardware.
    if (trip <= 4) return true;
    if (oneChannel) return false;
    return trip <= 6 || hwExt;
}

bool UntickedForOneChannel(int trip) {
    // Only trips 5 and 6 lose their tick.
    return trip == 5 || trip == 6;
}

} // namespace TrendCurves
