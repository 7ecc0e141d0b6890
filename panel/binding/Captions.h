#pragma once

#include <cstdint>

// Captions the device keeps in its parameters: names and units of the analog
// inputs, descriptions of the channels. Each reads the packed words from the
// device image, whatever their valid flags, and writes every control that
// names the input or the channel.
namespace DataDef {

// Analog input n (0..5): the name from parameters 322 + 5n .. 324 + 5n.
void AggiornaNomeAI(int16_t n);
// Analog input n (0..5): the unit from parameters 325 + 5n and 326 + 5n.
void AggiornaUnitaAI(int16_t n);
// Channel 0 or 1: the description from parameters 68-75 or 202-209, on the
// channel's label and tab; any other channel does nothing.
void AggiornaDescrizioneCanale(int16_t channel);

} // namespace DataDef
