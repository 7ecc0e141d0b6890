// What the diagnostics window offers the redisplay and the channel layout:
// the labels of the diagnostic words, its own layout for the device, and the
// buttons that wait for a long operation's end.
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
    // The report's file dialog and result window, modal, would hold the
    // operation up until they closed.
    LinkControls::Add(CmdReport);
}
