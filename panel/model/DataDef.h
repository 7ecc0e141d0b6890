#pragma once

#include "VarDef.h"

#include <array>
#include <string>

// The panel's image of the device memory: one definition record per device
// word of each area, indexed by the word's address, plus one spare record.
namespace DataDef {

inline constexpr int NumVarDefs = 617;  // live words 0..615 + spare
inline constexpr int NumParDefs = 356;  // parameters 0..354 + spare
inline constexpr int NumDiagDefs = 193; // diagnostic words 0..191 + spare

extern std::array<VarDef, NumVarDefs> VarDefs;
extern std::array<VarDef, NumParDefs> ParDefs;
extern std::array<VarDef, NumDiagDefs> DiagDefs;

} // namespace DataDef
