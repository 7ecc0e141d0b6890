// What the trip error-mode dialog offers the channel layout: its channel-2
// frame, hidden on a single-channel device.
#include "FrmOpzErrMode2.h"

#include "ControlRegistry.h"

#include <QGroupBox>

void FrmOpzErrMode2::registerControls() {
    ControlRegistry::Register(Window::OpzErrMode2, Family::Frame2, Frame2);
}
