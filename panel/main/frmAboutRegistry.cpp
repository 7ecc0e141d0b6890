// What the about box offers the redisplay: the firmware version and the
// device's unique identifier.
#include "frmAbout.h"

#include <QLineEdit>

void frmAbout::registerControls() {
    using ControlRegistry::Register;
    constexpr Window W = Window::About;
    Register(W, Family::LbVar, LbVar);
    Register(W, Family::TUniqueID, TUniqueID);
}
