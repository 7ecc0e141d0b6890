#include "Polling.h"

#include "ComProc.h"
#include "CommView.h"
#include "DataDef.h"
#include "General.h"
#include "HartEngine.h"
#include "HartView.h"
#include "LiveCycle.h"
#include "MemoryAccess.h"
#include "ModBusMng.h"

namespace DataDef {

int16_t PassoCiclico = 0;

namespace {
// The common live words are read in two blocks of this many.
constexpr int CommonHalf = (LastVarAddr + 1 - Live::Temperature) / 2;
// The step after which the cycle's live words are all in the image.
constexpr int16_t SampleStep = 1;
// A read since the last sample failed: the cycle gives none.
bool cycleFailed = false;
} // namespace

void ResetPolling() {
    PassoCiclico = 0;
    cycleFailed = false;
}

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
    if (!read) cycleFailed = true;
    // Both channels' words have been polled: a cycle whose every read came in
    // gives a sample; one with a failed read gives none, so a lost link shows
    // as a gap and not as its last values again.
    if (step == SampleStep) {
        if (!cycleFailed) Comm::LiveCycleStored();
        cycleFailed = false;
    }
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
