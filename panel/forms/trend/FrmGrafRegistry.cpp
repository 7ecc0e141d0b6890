// What the trend window offers the binding: the input names of its legend,
// the controls that wait for a long operation's end, and its own enabling,
// run again with the form-state rules: a channel's position box only while
// the channel is in manual with a valid calibration, "Mov" while either box
// is.
#include "FrmGraf.h"

#include "ColorSwatch.h"
#include "ControlWrites.h"
#include "FormState.h"
#include "General.h"
#include "LinkControls.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

void FrmGraf::registerControls() {
    ControlRegistry::Register(Window::Graf, Family::LbGrafAI, LbGrafAI);
    ControlRegistry::SetRules(Window::Graf, [this] { SetAbilitazioneControlli(); });

    // The window opens during a long operation (on HART, where Start and Mov
    // are hidden), which a modal dialog opened here would hold up until it
    // closed: the file entries and "Load" open a file dialog, a progress
    // dialog or a message, a legend colour opens the colour dialog.
    LinkControls::Add(CmdLoadHis);
    for (QAction* entry : {MnuSaveGraf, MnuSaveValues, MnuLoadSnapShot, MnuLoadHistory, MnuConvertHFile})
        LinkControls::Add(entry);
    LinkControls::Add(PicColor);
    // Where a disabled entry says why.
    MnuFile->setToolTipsVisible(true);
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
