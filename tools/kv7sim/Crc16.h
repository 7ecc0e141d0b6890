#pragma once

#include "Exchange.h"

namespace kv7sim {

// The Modbus RTU check: CRC-16 (reflected 0xA001, start 0xFFFF), low byte first.
uint16_t crc16(const uint8_t* data, size_t count);
void appendCrc(Bytes& frame);
bool crcMatches(const Bytes& frame); // the last two bytes check the rest

} // namespace kv7sim
