// What the diagnostics window offers the redisplay and the channel layout:
// the labels of the diagnostic words, its own layout for the device, and the
// buttons that use the link.
#include "FrmDiagno.h"

#include "LinkControls.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

void FrmDiagno::registerControls() {
    ControlRegistry::Register(Window::Diagno, Family::LbDiag, LbDiag);
    ControlRegistry::SetLayOut(Window::Diagno, [this] { LayOut(); });
    // The counters and the event log are read from the device.
    LinkControls::Add(CmdDownload);
    LinkControls::Add(CmdStartReadEvents);
}
