#pragma once

#include <functional>

// Lays the windows out for the device actually connected: one or two
// channels, six or eight solenoid valves. The windows are designed for two
// channels and six valves; a single-channel device hides channel 2 and gives
// channel 1 the room, extended hardware shows valves and trips 7 and 8.
namespace ChannelLayout {

// Lays out when the device type differs from the one last laid out for, then
// asks for a full parameter read (outside the parameters-from-file mode),
// which fills the refilled lists and the controls shown again. Only the
// form-state rules call it; everyone else calls DataDef::ApplicaLayoutCanali,
// which runs the rules after a layout.
void LayOut();

// The main window's refill of its analog-output source lists (single channel
// or two), installed when the window is created.
void SetAnalogOutputFiller(std::function<void(bool singleChannel)> filler);

} // namespace ChannelLayout
