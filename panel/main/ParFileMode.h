#pragma once

// The parameters-from-file mode: while it lasts the panel shows and edits the
// parameters of a loaded parameter file instead of the device's, and stays
// off line (DataDef::ParDaFile is the mode's flag). The communication timer
// sees the mode at its next tick and stops itself; a full parameter read from
// the device ends the mode.
namespace DataDef {

// Enters the mode: ParDaFile set, every parameter and every live word invalid
// (the spare records and the diagnostic words keep theirs).
// The timer is not touched here. Entering again while on clears the flags again.
void ImpostaModoFile();

// Leaves the mode when it is on, in this order: hides the about box's file
// version and the warning banner, invalidates every parameter and every live
// word, clears ParDaFile, switches the communication timer on and runs
// the form-state rules. Does nothing while the mode is off.
void EsciModoFile();

} // namespace DataDef
