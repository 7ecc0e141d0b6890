// Copy of a channel's IN tuning to its OUT partners while its MONO box is ticked.
#include "FormState.h"

#include "DataDef.h"
#include "General.h"
#include "MemoryAccess.h"
#include "Redisplay.h"

#include <QCoreApplication>

namespace DataDef {

void CopiaTuningMono(int16_t channel) {
    if (!FormState::MonoTicked(channel)) return;
    const int16_t ch = channel == 0 ? 0 : 1;
    const int first = ChannelPar(Par::KpIn, ch);
    for (int a = first; a <= first + 10; ++a) {
        const VarDef& def = ParDefs[static_cast<std::size_t>(a)];
        if (def.MonoPair == -1) continue;
        // A parameter file is edited whatever service state it holds: the MONO
        // box is open there for a channel in service, and so is its copy.
        const bool serviceAllows = ParDaFile || !IsInService(ch) || def.EditInService;
        if (!serviceAllows || General::PwdLevel < def.AccessLevel) continue;
        // A value never read is not the device's tuning: it is read first, and
        // a word still unknown (a failed read, a file without it) copies nothing.
        if (!def.Valid) ReadWord(AreaPar, a);
        if (!def.Valid) continue;
        // A failed write leaves the partner as it was; the next pair is copied anyway.
        WriteWordPar(def.MonoPair, General::WordToInt(def.Value));
        if (General::ModCom == General::LinkRS232) {
            QCoreApplication::processEvents();
            ReadWord(AreaPar, def.MonoPair);
        } else if (ParDaFile) {
            // No HART answer redisplays a copy that stayed in the image.
            Pars2Form(def.MonoPair, def.MonoPair);
        }
    }
}

} // namespace DataDef
