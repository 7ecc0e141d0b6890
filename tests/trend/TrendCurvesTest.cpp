/*
 * Checks the curve set that TrendCurves puts into a clsGraph: each curve's name, scaling, type and
 * enabled state after Define, how one sample is stored and given back, the two unit sets and their
 * list, the legend's colours and default ticks, what ApplyLegend changes, and the trip mask and
 * layout rules. The tests on the Curves fixture share its graph_ and surface_, and each calls
 * Define first, since the curves must exist before samples or legend settings reach them. The
 * other tests build their own graph or call TrendCurves' static helpers alone.
 */
#include "TrendCurves.h"
#include "GraphFakes.h"

#include <algorithm>
#include <map>

namespace {

using Curves = GraphTest;

// One row of kCurves: the curve number and the CurveRec fields that Define must set for it.
struct CurveCase {
    int Curve;
    const char* Name;
    int16_t Offset;
    double Scale;
    int16_t Type;
    int16_t P1;
    int16_t P2;
};

// Every curve of the set as the engine must hold it after Define.
const CurveCase kCurves[] = {
    {1, "ActPosition", 0, 1.0, CurvePlain, 0, 0},
    {2, "ReqPosition", 0, 1.0, CurvePlain, 0, 0},
    {3, "AI1", -2500, 0.625, CurvePlain, 0, 0},
    {4, "AI2", -2500, 0.625, CurvePlain, 0, 0},
    {5, "AI3", -2500, 0.625, CurvePlain, 0, 0},
    {6, "EV current", 0, 0.7326, CurvePlain, 0, 0},
    {7, "EV current", 0, 0.7326, CurvePlain, 0, 0},
    {8, "", 0, 1.0, CurveErrorCode, 1, 0},
    {9, "ActPosition", 0, 1.0, CurvePlain, 0, 0},
    {10, "ReqPosition", 0, 1.0, CurvePlain, 0, 0},
    {11, "AI4", -2500, 0.625, CurvePlain, 0, 0},
    {12, "AI5", -2500, 0.625, CurvePlain, 0, 0},
    {13, "AI6", -2500, 0.625, CurvePlain, 0, 0},
    {14, "EV current", 0, 0.7326, CurvePlain, 0, 0},
    {15, "EV current", 0, 0.7326, CurvePlain, 0, 0},
    {16, "", 0, 1.0, CurveErrorCode, 2, 0},
    {17, "", 0, 1.0, CurveTripBits, 0, 0},
    {18, "Delta P", 5000, 0.625, CurveDifference, 4, 5},
    {19, "Delta P", 5000, 0.625, CurveDifference, 12, 13},
};

TEST_F(Curves, DefineGivesTheEngineEveryCurveOfTheSet) {
    TrendCurves::Define(graph_);
    EXPECT_EQ(graph_.NumCurve(), TrendCurves::Count);
    for (const CurveCase& c : kCurves) {
        const CurveRec& curve = graph_.Curve(c.Curve);
        EXPECT_EQ(curve.Name, c.Name) << c.Curve;
        EXPECT_EQ(curve.Offset, c.Offset) << c.Curve;
        EXPECT_DOUBLE_EQ(curve.Scale, c.Scale) << c.Curve;
        EXPECT_EQ(curve.Type, c.Type) << c.Curve;
        EXPECT_EQ(curve.P1, c.P1) << c.Curve;
        EXPECT_EQ(curve.P2, c.P2) << c.Curve;
        // The error codes and the trip word are always drawn; the legend switches the others.
        EXPECT_EQ(curve.Enabled, c.Type == CurveErrorCode || c.Type == CurveTripBits) << c.Curve;
    }
    // Only the two error-code curves are checked for a channel: curve 8 has channel 1 and curve 16
    // channel 2, the same numbers as their P1 in kCurves.
    EXPECT_EQ(graph_.Curve(8).Channel, 1);
    EXPECT_EQ(graph_.Curve(16).Channel, 2);
}

TEST_F(Curves, ASampleFillsCurvesOneToSeventeenInOrderScaledIntoThePlot) {
    TrendCurves::Define(graph_);
    // Value-initialised, so element 0, which the loop never sets, stays zero; elements 1 to Inputs
    // get 1000 times the curve number.
    TrendCurves::Sample sample{};
    for (int c = 1; c <= TrendCurves::Inputs; ++c)
        sample[std::size_t(c)] = 1000 * c;
    sample[3] = 4000;   // 4 mA: the bottom of the plot
    sample[13] = 20000; // 20 mA: the top
    // The stored values fit raw × Scale + Offset from kCurves: curve 3 gives 4000 × 0.625 − 2500 =
    // 0 and curve 13 gives 20000 × 0.625 − 2500 = 10000, so 4 to 20 mA spans 0 to 10000; curves 1,
    // 8, 16 and 17, with Scale 1 and Offset 0, keep their raw value.
    graph_.AddPoint(sample);
    const auto stored = [&](int c) { return graph_.Curve(c).Values[0]; };
    EXPECT_FLOAT_EQ(stored(1), 1000);
    EXPECT_FLOAT_EQ(stored(3), 0);
    EXPECT_FLOAT_EQ(stored(13), 10000);
    EXPECT_FLOAT_EQ(stored(6), 6000 * 0.7326f);
    EXPECT_FLOAT_EQ(stored(8), 8000);
    EXPECT_FLOAT_EQ(stored(16), 16000);
    EXPECT_FLOAT_EQ(stored(17), 17000);
    // The raw values come back as they were given.
    std::vector<int64_t> back;
    // The raw values, not the scaled ones, come back; only the first 18 are compared, the sample's
    // indexes 0 to 17.
    ASSERT_TRUE(graph_.GetNextPoint(true, back));
    EXPECT_EQ(std::vector<int64_t>(back.begin(), back.begin() + 18),
              std::vector<int64_t>(sample.begin(), sample.end()));
}

// One row of kUnits: the unit set, the unit's index in it, and the MURec fields DefineUnits must
// set.
struct UnitCase {
    TrendCurves::UnitSet Set;
    int Unit;
    const char* Name;
    double Scale;
    int16_t Offset;
    const char* Format;
    const char* Text;
};

// The slow trend leaves the input unit's format to the engine and has no valve-current text.
const UnitCase kUnits[] = {
    {TrendCurves::UnitSet::TrendWindow, 0, "Position (%)", 0.01, 0, "0.0", "%"},
    {TrendCurves::UnitSet::TrendWindow, 1, "An.Input (4-20mA)", 0.0016, 4, "0.0", "mA"},
    {TrendCurves::UnitSet::TrendWindow, 2, "Prop Valve (mA)", 1.0, 0, "0", "mA"},
    {TrendCurves::UnitSet::SlowTrend, 0, "Position (%)", 0.01, 0, "0.0", "%"},
    {TrendCurves::UnitSet::SlowTrend, 1, "An.Input (4-20mA)", 0.0016, 4, "", ""},
    {TrendCurves::UnitSet::SlowTrend, 2, "Prop Valve (mA)", 1.0, 0, "0", ""},
};

TEST(TrendUnits, EachSetGivesItsThreeUnitsAndListsThemInOrder) {
    for (const auto set : {TrendCurves::UnitSet::TrendWindow, TrendCurves::UnitSet::SlowTrend}) {
        clsGraph graph;
        FakeUnitList list;
        // The list is attached before DefineUnits so that it gets filled; a fresh graph and list
        // for each set keeps the two sets' results apart.
        graph.SetMUCombo(&list);
        TrendCurves::DefineUnits(graph, set);
        EXPECT_EQ(list.Items,
                  (std::vector<std::string>{"Position (%)", "An.Input (4-20mA)", "Prop Valve (mA)"}));
        for (const UnitCase& u : kUnits) {
            if (u.Set != set) continue;
            const MURec& unit = graph.Unit(u.Unit);
            EXPECT_EQ(unit.Name, u.Name);
            // The input unit's Scale 0.0016 and Offset 4 fit the stored range of the sample test
            // above: 0 × 0.0016 + 4 = 4 mA and 10000 × 0.0016 + 4 = 20 mA.
            EXPECT_DOUBLE_EQ(unit.Scale, u.Scale) << u.Name;
            EXPECT_EQ(unit.Offset, u.Offset) << u.Name;
            EXPECT_EQ(unit.Format, u.Format) << u.Name;
            EXPECT_EQ(unit.Unit, u.Text) << u.Name;
        }
    }
}

TEST(TrendLegend, DesignColoursAndTicks) {
    // Keyed by curve, so a curve listed twice would leave the map with fewer than 16 entries.
    std::map<int, TrendCurves::LegendEntry> byCurve;
    for (const auto& entry : TrendCurves::Legend)
        byCurve[entry.Curve] = entry;
    EXPECT_EQ(byCurve.size(), 16u);
    EXPECT_EQ(byCurve[1].Colour, (General::Rgb{0, 0, 255}));
    EXPECT_EQ(byCurve[10].Colour, (General::Rgb{255, 112, 112}));
    EXPECT_EQ(byCurve[13].Colour, byCurve[5].Colour);
    EXPECT_EQ(byCurve[19].Colour, (General::Rgb{128, 128, 128}));
    // Ticked by default are only the ActPosition and ReqPosition curves of both channels, 1, 2, 9
    // and 10.
    for (const auto& [curve, entry] : byCurve)
        EXPECT_EQ(entry.Drawn, curve == 1 || curve == 2 || curve == 9 || curve == 10) << curve;
}

TEST_F(Curves, ApplyLegendSetsColoursDrawnCurvesAndTripLanesThenRedraws) {
    TrendCurves::Define(graph_);
    const int before = surface_.Clears();
    TrendCurves::ApplyLegend(
        graph_,
        [](int c) {
            // Each curve's colour carries its own number in the first byte, so a colour set on the
            // wrong curve shows; only curves 4 and 19 are ticked.
            return General::Rgb{uint8_t(c), 1, 2};
        },
        [](int c) { return c == 4 || c == 19; }, 0x81);
    for (const auto& entry : TrendCurves::Legend) {
        EXPECT_EQ(graph_.Curve(entry.Curve).Colour, (General::Rgb{uint8_t(entry.Curve), 1, 2}));
        EXPECT_EQ(graph_.Curve(entry.Curve).Enabled, entry.Curve == 4 || entry.Curve == 19) << entry.Curve;
    }
    // The always-drawn curves are not the legend's.
    EXPECT_TRUE(graph_.Curve(8).Enabled);
    EXPECT_TRUE(graph_.Curve(17).Enabled);
    // A rise in the surface's clear count shows that the picture was drawn again.
    EXPECT_GT(surface_.Clears(), before);
}

struct MaskCase {
    int Valves;
    std::vector<int> Ticked;
    uint32_t Mask;
};

TEST(TrendTrips, MaskShowsTheHardwareAndErrorBitsOfEachTickedTrip) {
    const MaskCase cases[] = {
        {6, {}, 0},
        {6, {2}, 1u << 1 | 1u << 7},
        {8, {2}, 1u << 1 | 1u << 9},
        {6, {1, 6}, 1u << 0 | 1u << 6 | 1u << 5 | 1u << 11},
        {8, {8}, 1u << 7 | 1u << 15},
        // A six-valve device has no trips 7 and 8, ticked or not.
        {6, {7, 8}, 0},
    };
    for (const MaskCase& c : cases) {
        const auto ticked = [&](int trip) { return std::ranges::count(c.Ticked, trip) > 0; };
        // Each ticked trip t sets bit t − 1 and bit t − 1 + Valves: trip 2 of a six-valve device
        // gives bits 1 and 7, of an eight-valve device bits 1 and 9; trip 6 of six valves gives
        // bits 5 and 11.
        EXPECT_EQ(TrendCurves::TripMask(c.Valves, ticked), c.Mask) << c.Valves << " valves";
    }
}

TEST(TrendTrips, LayoutOfTheTripBoxesAndTheChannelTwoRow) {
    for (int trip = 1; trip <= TrendCurves::Trips; ++trip) {
        // With the second argument false and the third true every trip shows; both false leaves
        // trips 1 to 6 and both true trips 1 to 4; only trips 5 and 6 are unticked for one
        // channel.
        EXPECT_TRUE(TrendCurves::TripShown(trip, false, true)) << trip;
        EXPECT_EQ(TrendCurves::TripShown(trip, false, false), trip <= 6) << trip;
        EXPECT_EQ(TrendCurves::TripShown(trip, true, true), trip <= 4) << trip;
        EXPECT_EQ(TrendCurves::UntickedForOneChannel(trip), trip == 5 || trip == 6) << trip;
    }
    // Curves 9 to 15, the second channel's ActPosition to EV current, form the channel-two row;
    // its error-code curve 16 does not.
    for (int curve = 1; curve <= TrendCurves::Count; ++curve)
        EXPECT_EQ(TrendCurves::InChannel2Row(curve), curve >= 9 && curve <= 15) << curve;
}

} // namespace
