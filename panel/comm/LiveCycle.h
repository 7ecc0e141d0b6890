#pragma once

// Who draws the live words as they come is told each time the cyclic polling
// has stored a whole cycle of them: on the "RS232" link when the channel
// words of the cyclic read have come in and no read of the cycle failed, on
// the HART link after each good group refresh of the communication timer. A
// cycle with a failed read tells nothing, so a lost link leaves a gap rather
// than repeating the last values. The slow trend installs its listener at
// start-up; tests install a recording one.
class LiveCycleListener {
public:
    virtual ~LiveCycleListener() = default;
    // The live words of the cycle are in the device image.
    virtual void LiveCycleStored() = 0;
};

namespace Comm {

// nullptr removes it. The caller keeps ownership and removes the listener before destroying it.
void InstallLiveCycleListener(LiveCycleListener* listener);
LiveCycleListener* InstalledLiveCycleListener();

// Tells the installed listener, if any.
void LiveCycleStored();

} // namespace Comm
