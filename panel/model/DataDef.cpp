#include "DataDef.h"

#include "Redisplay.h"

namespace DataDef {

std::array<VarDef, NumVarDefs> VarDefs;
std::array<VarDef, NumParDefs> ParDefs;
std::array<VarDef, NumDiagDefs> DiagDefs;

std::string NL;

bool ParDaFile = false;
bool DownloadInCorso = false;
bool ReloadParRequest = false;
bool SendingFileData = false;
bool ModoMono = false;
std::array<bool, 2> PosInvalid{};
int16_t NumEV = 6;
bool LayoutModoMono = false;
bool LayoutHwExt = false;

void ResetPollingAddress() {
    MemorizzaValorePar(354, 0);
}

bool MemorizzaValorePar(int32_t address, int32_t value) {
    if (address < 0 || address > LastParAddr) return false;
    ParDefs[address].Value = value;
    ParDefs[address].Valid = true;
    Pars2Form(address, address);
    return true;
}

} // namespace DataDef
