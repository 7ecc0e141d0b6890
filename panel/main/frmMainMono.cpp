// The MONO boxes: same tuning for IN and OUT of a channel.
#include "FormState.h"
#include "frmMain.h"

void frmMain::ConnectFormStateHandlers() {
    for (int16_t index : {0, 1})
        connect(CckTuningMONO[index], &QCheckBox::clicked, this, [this, index] {
            PendingClicks::Run(CckTuningMONO[index], [this, index] { CckTuningMONO_Click(index); });
        });
}

void frmMain::CckTuningMONO_Click(int16_t index) {
    // A ticked box locks the OUT tuning parameters before their values are copied.
    DataDef::AggiornaStatoControlli();
    DataDef::CopiaTuningMono(index);
}
