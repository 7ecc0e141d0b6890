#pragma once

// Shows stored diagnostic words in the diagnostics window's labels (LbDiag):
// each valid word of first..last (addresses already within 0..191, first <=
// last) that the window shows, by its data type: a counter or value as its
// number, a date stamp as its date and time while its counter is above 0
// (empty otherwise), a total of seconds as a duration. Invalid words keep
// what their labels show. Touches no other window and sends nothing.
namespace DiagnosticDisplay {

void Show(int first, int last);

} // namespace DiagnosticDisplay
