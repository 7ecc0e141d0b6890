// What the curve table offers the form-state rules: its own enabling, run
// again with them, so that a login, a logout or a change of the channel's
// service state counts while the window is open. Send uses the link.
#include "FrmTable.h"

#include "LinkControls.h"

#include <QToolButton>

void FrmTable::registerControls() {
    ControlRegistry::SetRules(Window::Table, [this] { SetAbilitazioneControlli(); });
    LinkControls::Add(CmdInvia);
}
