// What the diagnostics window offers the redisplay and the channel layout:
// the labels of the diagnostic words, and its own layout for the device.
#include "FrmDiagno.h"

#include <QLabel>

void FrmDiagno::registerControls() {
    ControlRegistry::Register(Window::Diagno, Family::LbDiag, LbDiag);
    ControlRegistry::SetLayOut(Window::Diagno, [this] { LayOut(); });
}
