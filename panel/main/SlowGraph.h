#pragma once

#include "clsGraph.h"

class frmMain;

// The main window's slow trend: a plot of both channels on its graph tab that
// runs for the whole run without any request of its own, one sample for each
// cycle of live words the polling stores (LiveCycle.h). A cycle that failed
// gives no sample, so a lost link shows as a gap once it outlasts the break
// time. The plot draws the new samples at most once per turn of the event
// loop, however many came in it; only a scroll of the view or a changed dead
// band draws it whole again.
namespace SlowGraph {

// Binds the slow trend to the main window: its plot in the graph tab's
// picture, the legend, trip boxes, "Roll" box and tools wired (and switched
// on by the set-up at the first activation), the main window's activation and
// the polling's live cycles heard. It goes with the window, or with Uninstall.
void Install(frmMain& mainWindow);
void Uninstall();

// Milliseconds of a steady clock, which times the samples and the scrolling;
// tests put a fake one in before Install.
void SetClock(clsGraph::MsClock clock);

// The plot. Only while installed.
clsGraph& gSlowGraph();

// At every activation of the main window: the mouse state cleared and, the
// first time, the set-up; then a full redraw.
void AttivaSlowGraph();
void InitSlowGraph();
// One sample of the device image, its time the milliseconds since the first.
// Nothing before the set-up.
void AggiungiPuntoSlow();
// The dead bands of the requested positions from the channels' parameters;
// a changed one has the next drawing pass draw the whole plot again.
void ImpostaDeadBandSlow();
// The legend's colours and ticks, then the trip lanes of the ticked trip
// boxes, then a full redraw.
void AggiornaCurveSlow();
// Automatic scrolling as the "Roll" box says.
void SlowScorrimento();

} // namespace SlowGraph
