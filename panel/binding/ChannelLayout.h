#pragma once

// Lays the windows out for the device actually connected: one or two
// channels, six or eight solenoid valves. The windows are designed for two
// channels and six valves; a single-channel device hides channel 2 and gives
// channel 1 the room, extended hardware shows valves and trips 7 and 8.
namespace ChannelLayout {

// Lays out when the device type differs from the one last laid out for: the
// controls the binding shows and hides, then each window's own part (its
// lists refilled, ControlRegistry::SetLayOut); then asks for a full
// parameter read (outside the parameters-from-file mode), which fills the
// refilled lists and the controls shown again. Only the form-state rules call
// it; everyone else calls DataDef::ApplicaLayoutCanali, which runs the rules
// after a layout.
void LayOut();

} // namespace ChannelLayout
