/*
 * Answers yes/no questions about the device from the live words and parameters of the device
 * image.
 */
#include "DeviceChecks.h"

#include "DataDef.h"

namespace DataDef {

bool PuoCalibrare(int16_t channel) {
    const int32_t error = VarDefs[ChannelVar(Live::ActualError, channel)].Value;
    return error < 1 || error > 6;
}

bool IsFwAtLeast(int32_t version) {
    const int32_t firmware = VarDefs[Live::Firmware].Value;
    // An unread firmware word holds 0, so it passes any version check.
    return firmware >= version || firmware < 100;
}

bool IsEVConfigurata(int16_t valve) {
    if (valve < 0 || valve > 7) return false;
    // Valve 6 maps to 258 and valve 7 to 259.
    const int address = valve < 6 ? Par::Valve1 + valve : Par::Valve7 + (valve - 6);
    return (ParDefs[address].Value & 48) != 0;
}

} // namespace DataDef
