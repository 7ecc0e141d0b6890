// Tables the curve table's tests start from.
#pragma once

#include "CurveTable.h"

// The table a new device holds: a point every 10 % on the straight line
// from (0, 0) to (100, 100).
inline CurveTable::Points Diagonal() {
    CurveTable::Points p;
    for (int k = 0; k < CurveTable::NumPoints; ++k)
        p[k] = {10.0f * k, 10.0f * k};
    return p;
}
