// Diagnostic words: event counters, the dates of their last events, time
// totals and a few measured values, read on request by the diagnostics window.
#include "DefRows.h"

namespace DataDef::Rows {

namespace {

// A word shown on the diagnostics window. A date stamp (type 4) names in its
// mask the counter whose last event it dates; a date stamp or a total (type 5)
// is the low word and the next word the high word.
Def shown(int addr) {
    return diag(addr).kind(ReadOnly).page(Diagno);
}

} // namespace

// clang-format off
void DefineDiagChannel1() {
    shown(0).name("SignalInfCnt");
    diag(1).page(Diagno);
    shown(2).name("PosErrCnt");
    shown(3).name("PosWarCnt");
    shown(4).name("ProbeCnt");
    shown(5).name("HardLimitsCnt");
    shown(6).name("CalErasedCnt");
    shown(7).name("CalAbortedCnt");
    shown(8).name("CalibrationCnt");
    shown(9).name("InSvcCnt");
    shown(10).name("OutOfSvcCnt");
    shown(12).name("SignalInfDate").type(4).mask(0);
    diag(14).page(Diagno).type(4).mask(1);
    shown(16).name("PosErrDate").type(4).mask(2);
    shown(18).name("PosWarDate").type(4).mask(3);
    shown(20).name("ProbeDate").type(4).mask(4);
    shown(22).name("HardLimitsDate").type(4).mask(5);
    shown(24).name("CalErasedDate").type(4).mask(6);
    shown(26).name("CalAbortedDate").type(4).mask(7);
    shown(28).name("CalibrationDate").type(4).mask(8);
    shown(30).name("InSvcDate").type(4).mask(9);
    shown(32).name("OutOfSvcDate").type(4).mask(10);
    shown(34).name("TotalPerc").type(5);
    shown(36).name("TFascia0_1").type(5);
    shown(38).name("TFascia1_25").type(5);
    shown(40).name("TFascia25_50").type(5);
    shown(42).name("TFascia50_75").type(5);
    shown(44).name("TFascia75_99").type(5);
    shown(46).name("TFascia99_100").type(5);
    shown(48).name("TInService").type(5);
}

void DefineDiagCommon() {
    for (int counter = 128; counter <= 141; ++counter) {
        shown(counter);
        shown(142 + 2 * (counter - 128)).type(4).mask(counter);
    }
    for (int a = 170; a <= 172; ++a)
        shown(a).scale(0.1f).fmt("0.0");
    for (int counter = 178; counter <= 181; ++counter) {
        shown(counter);
        shown(182 + 2 * (counter - 178)).type(4).mask(counter);
    }
}
// clang-format on

} // namespace DataDef::Rows
