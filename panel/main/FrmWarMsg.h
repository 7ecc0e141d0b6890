#pragma once

#include "AlertDialog.h"
#include "SingleWindow.h"

#include <cstdint>
#include <optional>
#include <string>

// The device-warning window. A device warning is shown modeless and its Ok
// acknowledges the warning on the channel's or the device's command word; the
// same window also shows plain messages, modal, whose Ok only closes it.
class FrmWarMsg : public AlertDialog, public SingleWindow<FrmWarMsg> {
    Q_OBJECT

public:
    // The command word that receives the acknowledge: a channel's or the
    // device's. Empty for a plain message, and once the window has closed.
    std::optional<int32_t> WarnParAddr;

    QLabel* LbWarMsg;
    QPushButton* CmdOK;

    // A plain message, modal; nothing is sent, whatever warning came before.
    void ShowPlainMessage(const QString& text);

    void CmdOK_Click();

    // The close box and Esc close the window without acknowledging.
    void reject() override;

private:
    friend SingleWindow;
    FrmWarMsg();
};

// Shows a device warning with the command word of its acknowledge, modeless.
// While a modal window is open nothing changes: the warning comes again with
// the next poll. This is what the start-up installs as the warning shower of
// General::ShowWarMsg.
void ShowDeviceWarning(const std::string& text, int32_t commandWord);
