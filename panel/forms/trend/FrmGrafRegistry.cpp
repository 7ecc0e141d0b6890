// What the trend window offers the binding: the input names of its legend,
// and its own enabling, run again with the form-state rules: a channel's
// position box only while the channel is in manual with a valid calibration,
// "Mov" while either box is.
#include "FrmGraf.h"

#include "ControlWrites.h"
#include "FormState.h"
#include "General.h"

#include <QLineEdit>
#include <QPushButton>

void FrmGraf::registerControls() {
    ControlRegistry::Register(Window::Graf, Family::LbGrafAI, LbGrafAI);
    ControlRegistry::SetRules(Window::Graf, [this] { SetAbilitazioneControlli(); });
}

void FrmGraf::SetAbilitazioneControlli() {
    bool anyBox = false;
    for (const int16_t channel : {0, 1}) {
        const bool moving =
            General::PwdLevel >= 1 && DataDef::IsManual(channel) && DataDef::IsCalibOK(channel);
        QLineEdit* box = TPosGraf[channel];
        box->setEnabled(moving);
        if (!moving) Binding::SetText(box, QString());
        anyBox = anyBox || moving;
    }
    CmdMoveGraf->setEnabled(anyBox);
}
