#pragma once

#include <cstdint>

// The configuration words of the solenoid valves, the boosters and the zero
// bleed. A valve word tells which channel the valve serves (or which trip
// drives it directly) and which rows of that channel act on it; a booster
// word holds the booster's mode, target, use of the PV and its trip; a
// zero-bleed word enables the zero bleed at 0 % and at 100 % of a channel.
// A field is read as (word And mask) shifted down to bit 0 and written back
// the same way; the unused bits are written as 0.
namespace ValveWords {

inline constexpr int NumValves = 8;
inline constexpr int BoostersPerChannel = 3;
inline constexpr int BoosterStride = 3; // a booster word, then its two thresholds
// The cells of the valve grid: 1..16, valves 1..6 then 7 and 8 of each channel.
inline constexpr int NumCells = 16;

// Valve word fields.
inline constexpr int32_t AssignmentMask = 0x0030;
inline constexpr int32_t DirectTripMask = 0x01C0;
// The rows of the grid, from the top: Running, the three safety shut-downs,
// zero bleed at 0 % and at 100 %; they belong to the channel assigned.
inline constexpr int NumRows = 6;
inline constexpr int32_t RowBit[NumRows] = {0x0001, 0x0002, 0x0004, 0x0008, 0x0200, 0x0400};
inline constexpr int32_t RowsMask = 0x060F;

// Assignment codes.
inline constexpr int Disconnected = 0;
inline constexpr int Channel1 = 1;
inline constexpr int Channel2 = 2;
inline constexpr int DirectDrive = 3;

// Booster word fields.
inline constexpr int32_t BoostModeMask = 0x0003;
inline constexpr int32_t BoostTargetMask = 0x0004;
inline constexpr int32_t BoostUsePvMask = 0x0008;
inline constexpr int32_t BoostTripMask = 0x0070;

// Zero-bleed enable word.
inline constexpr int32_t ZeroBleedAt0 = 0x0001;
inline constexpr int32_t ZeroBleedAt100 = 0x0002;

// A list with nothing selected: its field keeps the value stored in the word.
inline constexpr int NoChoice = -1;

// The field of word under mask (the low 16 bits of word), shifted down to bit 0.
int Field(int32_t word, int32_t mask);

// Parameter of valve 1..8 (valves 7 and 8 sit in channel 2's block).
int SovWordAddress(int valve);
// Parameter of booster 0..2 of channel 0 (channel 1) or 1 (channel 2).
int BoosterWordAddress(int16_t channel, int booster);
// Cell of valve 1..8 in the grid of channel 0 or 1.
int Cell(int valve, int16_t channel);

// The valve word Send writes, 0..65535. assignment is the code chosen
// (NoChoice: the stored one); the row bits are rows for a valve assigned to
// a channel, none for a disconnected or directly driven one, and the stored
// ones while the assignment is the stored one (the user could not change
// them). trip is the position of the direct-drive trip chosen (NoChoice: the
// stored one), kept whatever the assignment.
int32_t SovWord(int32_t stored, int assignment, int32_t rows, int trip);

// The booster word Send writes, 0..65535; a field with NoChoice keeps the
// stored value.
int32_t BoosterWord(int32_t stored, int mode, int target, bool usePv, int trip);

// The zero-bleed enable word of a channel.
int32_t ZbEnableWord(bool at0, bool at100);

} // namespace ValveWords
