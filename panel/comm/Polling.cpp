#include "Polling.h"

#include "ComProc.h"
#include "CommView.h"
#include "DataDef.h"
#include "General.h"
#include "HartEngine.h"
#include "HartView.h"
#include "MemoryAccess.h"
#include "ModBusMng.h"

namespace DataDef {

int16_t PassoCiclico = 0;

void ResetPolling() {
    PassoCiclico = 0;
}

namespace {
// The common live words are read in two blocks of this many.
constexpr int CommonHalf = (LastVarAddr + 1 - Live::Temperature) / 2;
} // namespace

bool RefreshStatoCiclico() {
    const int16_t step = PassoCiclico;
    bool read = false;
    switch (step) {
    case 0: // channel 1
        read = ModBusMng::ReadInputRegisters(Live::Status, 27);
        break;
    case 1: // channel 2
        read = ModBusMng::ReadInputRegisters(Ch2Var(Live::Status), 28);
        break;
    case 2: {
        const bool first = ReadWord(AreaLive, Live::CalibrationStatus);
        const bool second = ReadWord(AreaLive, Ch2Var(Live::CalibrationStatus));
        read = first && second;
        break;
    }
    case 3: // the common words in two halves
        read = ModBusMng::ReadInputRegisters(Live::Temperature, CommonHalf);
        break;
    default:
        read = ModBusMng::ReadInputRegisters(Live::Temperature + CommonHalf, CommonHalf);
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
    return ReadBlock(AreaPar, Par::FirstCommon, LastParAddr + 1 - Par::FirstCommon);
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
