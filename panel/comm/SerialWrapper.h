#pragma once

#include <cstdint>
#include <string>

class ValvecomNet;

// The HART side of the only place that calls the HART link library.
namespace SerialWrapper {

// The link library in use: the panel's valvecomNet unless a test sets its own
// (nullptr sets the panel's back). The caller keeps ownership.
void SetHartLibrary(ValvecomNet* library);

// Sets up the HART port at the device path; 0 ready, any other value failed.
// -1 without calling the library when the link mode is not "HART Modem".
int32_t OpenHartPort(const std::string& port);
// Closes the HART port. Result 0.
int32_t CloseHartPort();
// One request and its answer: 0 answer received, 2 nothing received, 3 the
// answer did not fit, any other value a link failure. The timing mode is
// accepted and not passed on.
int32_t HartSendReceive(const uint8_t* tx, int32_t txLen, uint8_t* rx, int32_t& rxLen, int32_t capacity,
                        int timingMode);

// Waits for a quiet line and throws away what came before it.
void DiscardHartInput();

} // namespace SerialWrapper
