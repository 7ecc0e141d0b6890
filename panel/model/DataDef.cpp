/*
 * Holds the device image tables and the panel's run-state flags, and builds the tables. Each area
 * is first filled with defaults, then channel 1's rows are defined and copied into channel 2's
 * block, and only then do channel 2's own rows and the common rows overwrite what they name.
 * InitDataDef fills the tables before setting the polling address, whose store goes through
 * MemorizzaValorePar.
 */
#include "DataDef.h"

#include "CodeTexts.h"
#include "DefRows.h"
#include "Redisplay.h"

#include <span>

namespace DataDef {

std::array<VarDef, NumVarDefs> VarDefs;
std::array<VarDef, NumParDefs> ParDefs;
std::array<VarDef, NumDiagDefs> DiagDefs;

std::string NL;

bool ParDaFile = false;
bool ParFileEdited = false;
bool DownloadInCorso = false;
bool ReloadParRequest = false;
bool SendingFileData = false;
bool ModoMono = false;
std::array<bool, 2> PosInvalid{};
int16_t NumEV = 6;
bool LayoutModoMono = false;
bool LayoutHwExt = false;

void ResetRunState() {
    ParDaFile = false;
    ParFileEdited = false;
    DownloadInCorso = false;
    ReloadParRequest = false;
    SendingFileData = false;
    ModoMono = false;
    PosInvalid = {false, false};
    NumEV = 6;
    LayoutModoMono = false;
    LayoutHwExt = false;
}

namespace {

// Every word of an area starts from these; the spare record at the end holds zeros.
void setDefaults(std::span<VarDef> table, int32_t dataType, bool editInMono, int16_t monoPair) {
    // Stops one short of the end, so the spare record is not given defaults; word 5 gets label "5"
    // and tooltip "ToolTip 5".
    for (int a = 0; a + 1 < static_cast<int>(table.size()); ++a) {
        VarDef& r = table[a];
        r = VarDef{};
        r.Label = std::to_string(a);
        r.ToolTip = "ToolTip " + std::to_string(a);
        r.DataType = dataType;
        r.Scale = 1;
        r.Fmt = "0";
        r.MinVal = -32768;
        r.MaxVal = 32768;
        r.Step = 1;
        r.EditInMono = editInMono;
        r.MonoPair = monoPair;
    }
    table.back() = VarDef{};
}

} // namespace

void InitDataDef() {
    InitErrorTexts();
    InitDeviceMsgTexts();
    InitDefTables();
    ResetPollingAddress();
    ModoMono = false;
}

void InitDefTables() {
    using namespace Rows;
    NL = "\n\r";

    // Channel-2 records start as whole copies of channel 1, texts included.
    setDefaults(VarDefs, 0, false, 0);
    DefineLiveChannel1();
    // Words 0..26 of channel 1 land at 274..300.
    for (int i = 0; i <= 26; ++i)
        VarDefs[Ch2VarOffset + i] = VarDefs[i];
    // Word 82 lies outside the 0..26 copy, so it is copied on its own, to 356.
    VarDefs[Ch2Var(Live::CalibrationStatus)] = VarDefs[Live::CalibrationStatus];
    DefineLiveCommon();

    setDefaults(ParDefs, 1, true, -1);
    DefineParChannel1();
    for (int i = 0; i <= 133; ++i) {
        VarDef& copy = ParDefs[Ch2ParOffset + i];
        copy = ParDefs[i];
        // A pair of -1 (no pair, the default here) is kept; pair 3 becomes 137, so the copy pairs
        // with channel 2's own word.
        if (copy.MonoPair >= 0) copy.MonoPair = static_cast<int16_t>(ParDefs[i].MonoPair + Ch2ParOffset);
    }
    // Runs after the copy so that its rows replace the copied ones.
    DefineParChannel2();
    DefineParCommon();

    setDefaults(DiagDefs, 1, false, 0);
    DefineDiagChannel1();
    for (int i = 0; i <= 63; ++i) {
        // Re-points each channel-2 date stamp at the channel-2 counter.
        DiagDefs[Ch2DiagOffset + i] = DiagDefs[i];
        DiagDefs[Ch2DiagOffset + i].BitMask = DiagDefs[i].BitMask + Ch2DiagOffset;
    }
    DefineDiagCommon();
}

void ResetPollingAddress() {
    MemorizzaValorePar(Par::PollingAddress, 0);
}

bool MemorizzaValorePar(int32_t address, int32_t value) {
    // 355, the spare record, is refused along with negative addresses.
    if (address < 0 || address > LastParAddr) return false;
    ParDefs[address].Value = value;
    ParDefs[address].Valid = true;
    Pars2Form(address, address);
    return true;
}

} // namespace DataDef
