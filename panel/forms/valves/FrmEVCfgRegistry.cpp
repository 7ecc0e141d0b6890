// What the valve configuration offers the form-state rules: its part of the
// channel layout, run now for the device already known and again when the
// device type changes, and its own enabling, run again with the rules, so
// that a login, a logout or a change of a channel's service state counts
// while the window is open.
#include "FrmEVCfg.h"

void FrmEVCfg::registerControls() {
    ControlRegistry::SetLayOut(Window::EVCfg, [this] { LayOut(); });
    ControlRegistry::SetRules(Window::EVCfg, [this] { AggiornaAbilitazioni(); });
    LayOut();
}
