#pragma once

#include "General.h"

#include <cstdint>
#include <string>
#include <vector>

// The records of one plot (clsGraph): curve slots, measure units, the sample
// ring, the view and the list of error-code changes.

// Curve types.
inline constexpr int16_t CurvePlain = 0;
inline constexpr int16_t CurveDifference = 1; // P1 minus P2, plus Offset
inline constexpr int16_t CurveTripBits = 3;   // trip word, one lane per visible bit
inline constexpr int16_t CurveErrorCode = 4;  // error code of channel P1; changes become events

inline constexpr int CurveSlots = 21; // slot 0 is the time axis
inline constexpr int UnitSlots = 6;
inline constexpr int TripBoxes = 8;

// One curve slot.
struct CurveRec {
    int16_t Offset = 0; // added after scaling when a sample is stored (difference: to the difference)
    double Scale = 0;   // multiplier applied when a sample is stored; 0 until set
    General::Rgb Colour;
    bool Enabled = false;
    double DeadBand = 0; // Y units; a plain curve is drawn with a dotted band at +/- this
    std::string Name;    // kept for the owner; the engine does not read it
    int16_t Type = CurvePlain;
    bool IsInput = false; // takes one value from every sample handed to AddPoint
    int16_t P1 = 0;
    int16_t P2 = 0;
    uint8_t Channel = 0;       // error-code curve: its channel, shown with its events
    std::vector<float> Values; // one per ring slot; slot 0 keeps its times in SampleRing::Times
};

// A measure unit in which Y is read out: Y x Scale + Offset, formatted with
// Format, followed by Unit.
struct MURec {
    std::string Name;
    int16_t Offset = 0;
    double Scale = 0;
    std::string Format;
    std::string Unit;
};

// The ring every curve shares. Times are 64-bit: a slow trend runs for weeks
// in milliseconds, past what a 32-bit count or a float keeps exactly.
struct SampleRing {
    int32_t MaxPunti = 2000;
    int32_t WriteIndex = 0; // the slot the next sample goes to
    int32_t PointCount = 0; // stored samples, at most MaxPunti
    bool Wrapped = false;   // the write index has wrapped since the last Clear
    int64_t LastTime = 0;   // time of the newest sample, rounded
    int64_t TimeOffset = 0; // running offset of time types 1 and 2
    int32_t WalkIndex = 0;  // where GetNextPoint stands
    std::vector<double> Times;
};

// The largest ring: one sample a second for more than eleven days; a history
// day needs at most 86 400.
inline constexpr int32_t MaxRingSize = 1'000'000;

// The view onto the samples: time units across, Y units up (ScaleHeight < 0).
struct ViewRect {
    double ScaleLeft = 0;
    double ScaleWidth = 10000;
    double ScaleTop = 10500;
    double ScaleHeight = -11000;

    double Right() const { return ScaleLeft + ScaleWidth; }
    double Bottom() const { return ScaleTop + ScaleHeight; }
    // Pixel of a surface width pixels wide (height high) showing this view, and back.
    double PixelX(double x, double width) const { return (x - ScaleLeft) * width / ScaleWidth; }
    double PixelY(double y, double height) const { return (y - ScaleTop) * height / ScaleHeight; }
    double UserX(double px, double width) const { return ScaleLeft + px * ScaleWidth / width; }
    double UserY(double py, double height) const { return ScaleTop + py * ScaleHeight / height; }
};

// The full vertical view: 105 % at the top, -5 % at the bottom.
inline constexpr double FullViewTop = 10500;
inline constexpr double FullViewHeight = -11000;

// The view keeps a size the arithmetic can work with, however far it is
// zoomed in or out.
inline constexpr double MinViewWidth = 1e-3;
inline constexpr double MaxViewWidth = 1e12;
inline constexpr double MinViewHeight = 1e-3;
inline constexpr double MaxViewHeight = 1e6;

// One change of an error code found by the drawing.
struct GraphEventRec {
    double X = 0;         // time of the sample before the change
    int32_t Code = 0;     // the new code
    int32_t PrevCode = 0; // the code before
    uint8_t Channel = 0;
};

// Entries 1 to 99 hold the first changes of a full pass; entry 0 is never
// filled and the count stops at 100.
inline constexpr int EventEntries = 101;
inline constexpr int16_t MaxEventCount = 100;

struct PlotPoint {
    double X = 0;
    double Y = 0;
    bool operator==(const PlotPoint&) const = default;
};

// What the mouse is doing on the plot.
inline constexpr int16_t DragZoom = 1;
inline constexpr int16_t DragMeasure = 2;
inline constexpr int16_t DragPan = 3;

struct InteractionState {
    PlotPoint Pointer;    // last pointer position seen
    PlotPoint PressPoint; // where the last button went down: origin of the deltas
    PlotPoint RefPoint;   // pan reference; the release position
    PlotPoint DragStart;
    PlotPoint DragEnd;
    PlotPoint LastEnd; // far corner of the rubber band, far end of the measuring line
    int16_t DragMode = 0;
    bool DragActive = false;
    bool Released = false;
    bool RectDrawn = false; // the rubber band is shown
    bool LineDrawn = false; // the measuring line is shown
    bool MeasureOn = false; // right button down: the delta labels follow the pointer
};
