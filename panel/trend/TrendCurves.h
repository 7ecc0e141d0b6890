#pragma once

#include "General.h"

#include <array>
#include <cstdint>
#include <functional>

class clsGraph;

// The curve set both trend displays give their clsGraph: the trend window and
// the main window's slow trend. Nineteen curves over the time (slot 0):
//   1-8   channel 1: actual and requested position, analog inputs 1-3, valve
//         currents 1 and 2, error code
//   9-16  channel 2, the same eight (analog inputs 4-6)
//   17    trip word
//   18-19 pressure difference of each channel (analog input 2 minus 3), computed
// A sample carries the time and one raw value for each of curves 1 to 17.
namespace TrendCurves {

inline constexpr int Count = 19;
inline constexpr int Inputs = 17;
using Sample = std::array<int64_t, 1 + Inputs>; // element 0 the time, then curves 1..17

// Curve numbers of channel 1; channel 2's lie Channel2 above.
inline constexpr int ActPosition = 1;
inline constexpr int ReqPosition = 2;
inline constexpr int FirstInput = 3;
inline constexpr int FirstValveCurrent = 6;
inline constexpr int ErrorCode = 8;
inline constexpr int Channel2 = 8;
inline constexpr int TripWord = 17;
inline constexpr int DeltaP = 18; // channel 2's is 19

// The curves the user colours and switches on and off, each with the colour it
// has and whether it is drawn before the user chooses: channel 1's seven,
// channel 2's seven, then the two pressure differences (whose boxes are not
// shown). The error codes and the trip word are always drawn.
struct LegendEntry {
    int Curve;
    General::Rgb Colour;
    bool Drawn;
};
extern const std::array<LegendEntry, 16> Legend;

// NumCurve 19, then each curve's name, offset, scale, enabled flag and type.
// Legend curves are left disabled until ApplyLegend.
void Define(clsGraph& graph);

// The three measure units of the value axis: position (%), analog input (mA),
// valve current (mA). The slow trend leaves the input unit's format and text
// to the engine and shows the valve current without a unit text.
enum class UnitSet { TrendWindow, SlowTrend };
void DefineUnits(clsGraph& graph, UnitSet set);

// Each legend curve's colour and whether it is drawn, the trip lanes shown,
// then a full redraw.
void ApplyLegend(clsGraph& graph, const std::function<General::Rgb(int curve)>& colour,
                 const std::function<bool(int curve)>& drawn, uint32_t tripMask);

// Trip boxes 1..8. A ticked trip shows two bits of the trip word: trip i of a
// device with `valves` solenoid valves (6, or 8 with extended hardware) bits
// i - 1 and valves + i - 1; trips above `valves` show nothing.
inline constexpr int Trips = 8;
uint32_t TripMask(int valves, const std::function<bool(int trip)>& ticked);

// The legend of a one-channel device has no channel-2 row (curves 9-15) and
// no trips 5 to 8; trips 7 and 8 exist with the extended hardware only.
bool InChannel2Row(int curve);
bool TripShown(int trip, bool oneChannel, bool hwExt);
// Laid out for one channel, trips 5 and 6 lose their tick, as the channel-2
// row does; trips 7 and 8 only disappear.
bool UntickedForOneChannel(int trip);

} // namespace TrendCurves
