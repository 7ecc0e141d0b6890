#pragma once

#include "ModbusSrv.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

// The panel's Modbus layer on the "RS232" link: the device is slave 1; input
// registers are the live words, holding registers the parameters (and the
// upload area 2000 + p), holding registers 1000 + n the diagnostic words.
// Every reply is checked before anything is stored; a failed exchange stores
// nothing. Reads are counted on the main window (Comm::IncreaseCounter):
// LBCounter for a good read, LbErr for a failed one with the reason in LbError
// ("Msg Len Error", or the error number in hexadecimal followed by its text).
namespace ModBusMng {

// The master, created by ConnectWithSerialDevice and kept for the whole run.
extern std::unique_ptr<ModbusSrv> ModbusDevice;
// The link opened at start-up; the communication timer runs only then.
extern bool Connesso;

// Connesso back to its start (the master itself is its owner's to close).
void ResetRunState();

// Error number of a register range that does not fit the device image.
inline constexpr int32_t ErrOutsideImage = 0x4001;

// Sets the master up on General::PortCom at General::SerialSpeed and opens
// the port; a failure is shown in a message box and answers False.
bool ConnectWithSerialDevice();

// Live words (function 4) and parameters (function 3) start .. start + count - 1
// into the device image, valid, redisplayed. A count of 0 or less sends
// nothing and counts as a good read.
bool ReadInputRegisters(int32_t start, int16_t count);
bool ReadHoldingRegisters(int32_t start, int16_t count);
// Diagnostic words start .. start + count - 1 (holding registers from 1000).
bool ReadDiagRegisters(int32_t start, int16_t count);

// Function 6 to slave 1; a raw word 32768..65535 is passed as its negative
// twin. A failure shows only its text in LbError; the counters stay.
bool WriteSingleRegister(int32_t address, int16_t value);

// Whether the slave answered the last exchange with an exception: it had the
// request and did not carry it out.
bool LastExchangeRefused();

// The request (slave address, function code, data; no CRC) as it is, and the
// checked reply without its CRC; empty after a failure, which is counted.
std::vector<uint8_t> SendRawMessage(std::span<const uint8_t> request);

// On the "RS232" link: both channels' operation-mode parameters into the
// image (valid flag and display untouched) and their "Cal. OK" boxes (bit 0x400).
void ReadOpModeRegisters();

// Option masks of the error modes (parameters 39, 51, 173, 185): 31 from
// firmware 2.14 on, else 15.
void ApplicaLimitiFw();

} // namespace ModBusMng
