#include "FrmWarMsg.h"

#include "PendingClicks.h"

#include "DeviceCommands.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

FrmWarMsg::FrmWarMsg() {
    setObjectName("FrmWarMsg");
    setModal(false);
    LbWarMsg = AddText("LbWarMsg", "");
    MakeMessageLabel(LbWarMsg, 260);
    CmdOK = AddButton("CmdOK", "Ok");
    CmdOK->setDefault(true);
    // OK acknowledges on the device: a click while an exchange runs waits for its end.
    connect(CmdOK, &QPushButton::clicked, this,
            [this] { PendingClicks::Run(CmdOK, [this] { CmdOK_Click(); }); });
}

void FrmWarMsg::ShowPlainMessage(const QString& text) {
    SetMessageText(LbWarMsg, text);
    WarnParAddr.reset();
    // A window already shown modeless becomes modal only by showing it anew.
    hide();
    exec();
}

// The address is taken before the write, so that no later showing can send
// this acknowledge again.
void FrmWarMsg::CmdOK_Click() {
    const std::optional<int32_t> commandWord = WarnParAddr;
    WarnParAddr.reset();
    // Through the command words: showing a parameter file, the acknowledge
    // has no device to go to and must not land in the file's image either.
    if (commandWord)
        DeviceCommands::SendTo(*commandWord, static_cast<int16_t>(DeviceCommands::Code::AckWarning));
    done(Accepted);
}

void FrmWarMsg::reject() {
    WarnParAddr.reset();
    done(Rejected);
}

void ShowDeviceWarning(const std::string& text, int32_t commandWord) {
    if (QApplication::activeModalWidget()) return;
    FrmWarMsg& window = FrmWarMsg::instance();
    SetMessageText(window.LbWarMsg, ShownText(text));
    window.WarnParAddr = commandWord;
    window.show();
}
