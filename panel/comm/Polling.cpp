#include "Polling.h"

#include "ComProc.h"
#include "CommView.h"
#include "General.h"
#include "HartEngine.h"
#include "HartView.h"
#include "MemoryAccess.h"
#include "ModBusMng.h"

namespace DataDef {

int16_t PassoCiclico = 0;

bool RefreshStatoCiclico() {
    const int16_t step = PassoCiclico;
    bool read = false;
    switch (step) {
    case 0: // channel 1
        read = ModBusMng::ReadInputRegisters(0, 27);
        break;
    case 1: // channel 2
        read = ModBusMng::ReadInputRegisters(274, 28);
        break;
    case 2: {
        const bool first = ReadWord(AreaLive, 82);
        const bool second = ReadWord(AreaLive, 356);
        read = first && second;
        break;
    }
    case 3: // the common words in two halves
        read = ModBusMng::ReadInputRegisters(548, 34);
        break;
    default:
        read = ModBusMng::ReadInputRegisters(582, 34);
        break;
    }
    // A failed step is not repeated: the cycle goes on.
    PassoCiclico = static_cast<int16_t>((step + 1) % 5);
    // Both channels' words have been polled: the slow trend takes a sample.
    if (step == 1) Comm::SetNewSampleReady(true);
    return read;
}

void RefreshManuale() {
    RefreshStatoCiclico();
}

bool RileggiParametriComuni() {
    return ReadBlock(AreaPar, 268, 87);
}

void AvviaDownloadParametri() {
    Comm::EsciModoFile();
    if (General::ModCom == General::LinkRS232) {
        ComProc::ResetDownloadModbus();
        return;
    }
    // No tick may run between the download's exchanges.
    const CommTimerPause timerOff;
    if (General::HartPacket) General::HartPacket->HARTGetRequests();
}

} // namespace DataDef
