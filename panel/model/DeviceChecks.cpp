#include "DeviceChecks.h"

#include "DataDef.h"

namespace DataDef {

bool PuoCalibrare(int16_t channel) {
    const int32_t error = VarDefs[channel == 0 ? 4 : 4 + Ch2VarOffset].Value;
    return error < 1 || error > 6;
}

bool IsFwAtLeast(int32_t version) {
    const int32_t firmware = VarDefs[572].Value;
    return firmware >= version || firmware < 100;
}

bool IsEVConfigurata(int16_t valve) {
    if (valve < 0 || valve > 7) return false;
    const int address = valve < 6 ? 271 + valve : 258 + (valve - 6);
    return (ParDefs[address].Value & 48) != 0;
}

} // namespace DataDef
