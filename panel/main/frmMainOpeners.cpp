// The buttons that open the other windows. Each goes through the opener the
// start-up registered for its window (ControlRegistry::Open), so this window
// needs none of their classes; the form-state rules enable a button while the
// panel has its window.
#include "frmMain.h"

void frmMain::ConnectOpenerHandlers() {
    OnClick(CmdAdvanced, &QPushButton::clicked, &frmMain::CmdAdvanced_Click);
    OnClick(CmdDiagnostic, &QPushButton::clicked, &frmMain::CmdDiagnostic_Click);
    OnClick(CmdDOSetting, &QToolButton::clicked, &frmMain::CmdDOSetting_Click);
    OnClick(CmdEVConfig, &QToolButton::clicked, &frmMain::CmdEVConfig_Click);
    OnClick(CmdGraph, &QToolButton::clicked, &frmMain::CmdGraph_Click);
    for (const int16_t channel : {0, 1})
        connect(CmdTable[channel], &QPushButton::clicked, this, [this, channel] {
            PendingClicks::Run(CmdTable[channel], [this, channel] { CmdTable_Click(channel); });
        });
}

void frmMain::CmdAdvanced_Click() {
    ControlRegistry::Open(Window::Advanced);
}

void frmMain::CmdDiagnostic_Click() {
    ControlRegistry::Open(Window::Diagno);
}

void frmMain::CmdDOSetting_Click() {
    ControlRegistry::Open(Window::DigOutCfg);
}

void frmMain::CmdEVConfig_Click() {
    ControlRegistry::Open(Window::EVCfg);
}

void frmMain::CmdGraph_Click() {
    ControlRegistry::Open(Window::Graf);
}

void frmMain::CmdTable_Click(int16_t Index) {
    ControlRegistry::Open(Window::Table, Index);
}
