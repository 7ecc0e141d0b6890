#pragma once

// Shows stored live words in the windows' controls: each valid word of
// first..last (addresses already within 0..615, first <= last) by its
// definition's kind and page, and derives the run-state flags of the status
// words (single-channel device, invalid positions, extended hardware). A
// warning number opens the warning window. Sends nothing to the device and
// runs no user handler.
namespace LiveDisplay {

void Show(int first, int last);

// The device's clock, unique identifier, firmware version and temperature as
// the image holds them, empty while unread; Show skips unread words, so when
// the image forgets these (a parameter file shown in the device's place) the
// screen is told here, and says what the parameter report says.
void ShowDeviceTexts();

} // namespace LiveDisplay
