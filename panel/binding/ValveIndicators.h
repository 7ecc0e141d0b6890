#pragma once

// The solenoid-valve indicators of the main and advanced windows, coloured
// from live words 549 (valve states, feedbacks) and 612 (valve faults),
// whatever their valid flags.
namespace DataDef {

void AggiornaLedEV();

} // namespace DataDef
