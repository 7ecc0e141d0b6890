#pragma once

#include <cstdint>

// The grid arithmetic of the plot, apart from any drawing.

// The time grid step in thousands of time units: of 0.01 ... 10000, the one
// nearest a tenth of the visible span (ScaleWidth / 10000); on a tie the smaller.
double ScegliPassoGriglia(double scaleWidth);

// The value grid step in tenths of the range (1: a line every 10 %, 0.01:
// every 0.1 %), from the visible height.
double ValueGridStep(double scaleHeight);

// A view holds at most this many vertical grid lines (plus the two that close
// it at its ends), and fewer time labels.
inline constexpr int64_t MaxGridLines = 200;

// The vertical grid lines and time labels across a view, as whole indices so
// that a view far from 0 or a step far below the time's resolution cannot
// make the loop stall or run away.
struct TimeGrid {
    double Step = 0;        // time units between lines
    int64_t FirstLine = 0;  // lines at k x Step, k = FirstLine ...
    int64_t Lines = 0;      // ... up to FirstLine + Lines - 1
    double End = 0;         // the last line, on the first step at or past the right edge
    int64_t FirstLabel = 0; // labels at j x 3 Step, j = FirstLabel ...
    int64_t Labels = 0;
};
TimeGrid TimeGridOf(double scaleLeft, double scaleWidth);
