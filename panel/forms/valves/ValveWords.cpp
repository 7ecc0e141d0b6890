/*
 * Packs and unpacks the fields of the valve, booster and zero-bleed words, and maps valves and
 * boosters to their parameter addresses and grid cells. Each field is shifted by the position of
 * its mask's lowest set bit. A field given NoChoice keeps its stored bits, and bits outside every
 * mask come out as 0.
 */
#include "ValveWords.h"

#include "DeviceWords.h"

#include <bit>

namespace ValveWords {

namespace {

int32_t Put(int32_t mask, int value) {
    // With mask 0x01C0 the shift is 6, so value 5 gives 0x0140; a value too wide for the mask
    // loses its high bits.
    return (value << std::countr_zero(static_cast<uint32_t>(mask))) & mask;
}

// The chosen field, or the stored one when nothing is chosen.
int32_t Chosen(int32_t stored, int32_t mask, int choice) {
    return choice == NoChoice ? stored & mask : Put(mask, choice);
}

} // namespace

int Field(int32_t word, int32_t mask) {
    // Field(0x0025, AssignmentMask 0x0030) is 0x0020 shifted down by 4, which is 2.
    return (word & 0xFFFF & mask) >> std::countr_zero(static_cast<uint32_t>(mask));
}

int SovWordAddress(int valve) {
    return valve <= 6 ? DataDef::Par::Valve1 + valve - 1 : DataDef::Par::Valve7 + valve - 7;
}

int BoosterWordAddress(int16_t channel, int booster) {
    return DataDef::ChannelPar(DataDef::Par::Booster1 + BoosterStride * booster, channel);
}

int Cell(int valve, int16_t channel) {
    // Valve 3 is cell 3 on channel 0 and cell 9 on channel 1; valve 7 is cell 13 and cell 15.
    if (valve <= 6) return channel == 0 ? valve : valve + 6;
    return channel == 0 ? valve + 6 : valve + 8;
}

int32_t SovWord(int32_t stored, int assignment, int32_t rows, int trip) {
    int32_t word = Chosen(stored, AssignmentMask, assignment) | Chosen(stored, DirectTripMask, trip);
    // A Disconnected or DirectDrive assignment adds no row bits at all.
    if (assignment == NoChoice)
        word |= stored & RowsMask;
    else if (assignment == Channel1 || assignment == Channel2)
        word |= rows & RowsMask;
    return word;
}

int32_t BoosterWord(int32_t stored, int mode, int target, bool usePv, int trip) {
    return Chosen(stored, BoostModeMask, mode) | Chosen(stored, BoostTargetMask, target) |
           (usePv ? BoostUsePvMask : 0) | Chosen(stored, BoostTripMask, trip);
}

int32_t ZbEnableWord(bool at0, bool at100) {
    return (at0 ? ZeroBleedAt0 : 0) | (at100 ? ZeroBleedAt100 : 0);
}

} // namespace ValveWords
