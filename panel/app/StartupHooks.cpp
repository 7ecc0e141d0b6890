#include "StartupHooks.h"

#include "CommView.h"
#include "ControlRegistry.h"
#include "FrmAdvanced.h"
#include "FrmDiagno.h"
#include "FrmDigOutCfg.h"
#include "FrmEVCfg.h"
#include "FrmGraf.h"
#include "FrmOpzErrMode2.h"
#include "FrmTable.h"
#include "FrmWarMsg.h"
#include "HartView.h"
#include "ImageBinding.h"
#include "Prompt.h"
#include "QtPrompter.h"
#include "SlowGraph.h"
#include "WarningMessage.h"
#include "frmAbout.h"
#include "frmMain.h"

#include <memory>

namespace StartupHooks {

namespace {

std::unique_ptr<QtPrompter>& prompter() {
    static std::unique_ptr<QtPrompter> installed;
    return installed;
}

} // namespace

void InstallWindows() {
    // The about box shows device values; the first one to arrive creates it.
    ControlRegistry::SetFactory(Window::About, frmAbout::instance);
    // The trip error-mode dialog is laid out for the device before it is first shown.
    ControlRegistry::SetFactory(Window::OpzErrMode2, FrmOpzErrMode2::instance);
    ControlRegistry::SetOpener(Window::Table, FrmTable::Open);
    // The trend window's legend shows the input names before it is first opened.
    ControlRegistry::SetFactory(Window::Graf, FrmGraf::instance);
    ControlRegistry::SetOpener(Window::Graf, [](int16_t) { FrmGraf::Open(); });
    // The advanced window shows device values and its calibration type is
    // read by the calibration start: the first touch creates it.
    ControlRegistry::SetFactory(Window::Advanced, FrmAdvanced::instance);
    ControlRegistry::SetOpener(Window::Advanced, FrmAdvanced::Open);
    ControlRegistry::SetOpener(Window::EVCfg, [](int16_t) { FrmEVCfg::Open(); });
    ControlRegistry::SetOpener(Window::DigOutCfg, [](int16_t) { FrmDigOutCfg::Open(); });
    ControlRegistry::SetOpener(Window::Diagno, FrmDiagno::Open);
}

void Install(frmMain& mainWindow) {
    prompter() = std::make_unique<QtPrompter>(&mainWindow);
    Prompt::Install(prompter().get());
    ImageBinding::Install();
    General::InstallWarMsgShower(ShowDeviceWarning);
    HartViews::Install(&mainWindow.WindowHartView());
    Comm::InstallView(&mainWindow.WindowCommView());
    SlowGraph::Install(mainWindow);
    InstallWindows();
}

void Uninstall() {
    for (int w = 0; w < static_cast<int>(Window::Count); ++w) {
        ControlRegistry::SetFactory(static_cast<Window>(w), {});
        ControlRegistry::SetOpener(static_cast<Window>(w), {});
    }
    SlowGraph::Uninstall();
    Comm::InstallView(nullptr);
    HartViews::Install(nullptr);
    General::InstallWarMsgShower({});
    ImageBinding::Uninstall();
    Prompt::Install(nullptr);
    prompter().reset();
}

} // namespace StartupHooks
