// The MONO boxes (same tuning for IN and OUT of a channel) and what the
// form-state rules and the channel layout need of this window.
#include "ChannelLayout.h"
#include "FormState.h"
#include "frmMain.h"

#include <QPointer>

void frmMain::ConnectFormStateHandlers() {
    for (int16_t index : {0, 1})
        connect(CckTuningMONO[index], &QCheckBox::clicked, this, [this, index] {
            PendingClicks::Run(CckTuningMONO[index], [this, index] { CckTuningMONO_Click(index); });
        });
    ChannelLayout::SetAnalogOutputFiller([window = QPointer<frmMain>(this)](bool singleChannel) {
        if (window) window->FillCmbOpzAnalogOut(singleChannel);
    });
}

void frmMain::CckTuningMONO_Click(int16_t index) {
    // A ticked box locks the OUT tuning parameters before their values are copied.
    DataDef::AggiornaStatoControlli();
    DataDef::CopiaTuningMono(index);
}
