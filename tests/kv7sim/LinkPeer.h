#pragma once

#include <string>

#include "SimProcess.h"

// Requests and answers written out byte by byte, as a peer on the simulator's
// port sends and expects them.
namespace peer {

using Bytes = SimProcess::Bytes;

// Modbus RTU: the frame with its CRC (kv7sim's own; the python peer test
// checks it against an independent one).
Bytes rtu(Bytes frame);
bool crcOk(const Bytes& frame);
// Words high byte first, as both links carry them.
void put16(Bytes& bytes, int value);
int get16(const Bytes& bytes, size_t at);

// HART: the seeded device's unique identifier (manufacturer 0x26, type 0x8D,
// device id 0x013039) and its identity answer.
extern const Bytes kUniqueId;
extern const Bytes kIdentity;
Bytes hartFrame(uint8_t delimiter, const Bytes& address, uint8_t command, const Bytes& data);
// A master request, with the two zero bytes a master sends after it.
Bytes shortRequest(uint8_t poll, uint8_t command, const Bytes& data = {});
Bytes longRequest(const Bytes& address, uint8_t command, const Bytes& data = {});
// The answer a device gives: response code and status first in the data.
Bytes shortAnswer(uint8_t poll, uint8_t command, uint8_t code, const Bytes& data, uint8_t status = 0);
Bytes longAnswer(uint8_t command, uint8_t code, const Bytes& data);

// The fields of a request-log line after its time.
std::string fieldsOf(const std::string& line);

} // namespace peer
