// What the digital-output window offers the form-state rules: its part of the
// channel layout, run now for the device already known and again when the
// device type changes, and its editing rule, run again with the rules, so
// that a login or a logout counts while the window is open.
#include "FrmDigOutCfg.h"

void FrmDigOutCfg::registerControls() {
    ControlRegistry::SetLayOut(Window::DigOutCfg, [this] { LayOut(); });
    ControlRegistry::SetRules(Window::DigOutCfg, [this] { SetAttivazioneControlli(); });
    LayOut();
}
