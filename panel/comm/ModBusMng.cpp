/*
 * Wraps one Modbus master for the "RS232" link and fills the device image from its replies. Live
 * and parameter reads build the function 4 or 3 request by hand, check the reply, then store the
 * words, mark them valid and redisplay them; diagnostic reads use the master's own register read.
 * Every call reaches the master through device(), and each Error is caught where it is thrown and
 * shown on the main window.
 */
#include "ModBusMng.h"

#include "CommView.h"
#include "DataDef.h"
#include "DeviceChecks.h"
#include "General.h"
#include "Prompt.h"
#include "Redisplay.h"

#include <cstdio>

namespace ModBusMng {

std::unique_ptr<ModbusSrv> ModbusDevice;
bool Connesso = false;

void ResetRunState() {
    Connesso = false;
}

namespace {

constexpr uint8_t kSlave = 1;
// Diagnostic word n sits at holding register 1000 + n.
constexpr int kDiagBase = 1000;

using Error = ModbusSrv::Error;

// Throwing the module's own error makes a master that was never created count like any other link
// failure in the callers' catch blocks.
ModbusSrv& device() {
    if (!ModbusDevice) throw Error(ModbusSrv::ErrPortOpen, "Modbus link not set up");
    return *ModbusDevice;
}

// For example, start 600 and count 20 against a 616-word table gives 620 > 616, so this throws
// before anything is sent.
void checkFits(int32_t start, int16_t count, std::size_t tableSize) {
    if (start < 0 || static_cast<std::size_t>(start) + count > tableSize)
        throw Error(ErrOutsideImage, "Registers " + std::to_string(start) + " to " +
                                         std::to_string(start + count - 1) + " outside the device image");
}

std::string hexNumber(int32_t number) {
    char text[12];
    std::snprintf(text, sizeof text, "%X", static_cast<unsigned>(number));
    return text;
}

// One more failure on the main window, with the error's number and text.
void linkFailure(const Error& e) {
    Comm::IncreaseCounter(LinkLabel::LbErr);
    // Number and text are joined with no space, e.g. "4001Registers ..." for ErrOutsideImage.
    Comm::SetCaption(LinkLabel::LbError, hexNumber(e.Number) + e.what());
}

void goodRead() {
    Comm::IncreaseCounter(LinkLabel::LBCounter);
}

// The table is indexed directly by register address, and redisplay gets the first and last index
// just stored.
bool readRegisters(uint8_t function, int32_t start, int16_t count, std::span<VarDef> table,
                   void (*redisplay)(int, int)) {
    if (count <= 0) {
        goodRead();
        return true;
    }
    try {
        checkFits(start, count, table.size());
        // For example, start 274 and count 28 on function 4 give the bytes 1, 4, 1, 18, 0, 28.
        const std::vector<uint8_t> request{kSlave,
                                           function,
                                           static_cast<uint8_t>(start >> 8),
                                           static_cast<uint8_t>(start & 0xFF),
                                           static_cast<uint8_t>(count >> 8),
                                           static_cast<uint8_t>(count & 0xFF)};
        std::vector<uint8_t> reply;
        device().TxRxMessage(request, reply);
        // Without its CRC a reply is slave, function, byte count and two bytes per word: 28 words
        // need 59 bytes and a byte count of 56.
        if (reply.size() != 2 * std::size_t(count) + 3 || reply[2] != 2 * count) {
            Comm::IncreaseCounter(LinkLabel::LbErr);
            Comm::SetCaption(LinkLabel::LbError, "Msg Len Error");
            return false;
        }
        // High byte first, giving 0..65535, e.g. 0xFA 0x00 gives 64000.
        for (int i = 0; i < count; ++i) {
            VarDef& word = table[start + i];
            word.Value = reply[3 + 2 * i] << 8 | reply[4 + 2 * i];
            word.Valid = true;
        }
        redisplay(start, start + count - 1);
        goodRead();
        return true;
    } catch (const Error& e) {
        linkFailure(e);
        return false;
    }
}

} // namespace

bool ConnectWithSerialDevice() {
    try {
        ModbusDevice = std::make_unique<ModbusSrv>();
        ModbusSrv& d = *ModbusDevice;
        d.OpenConnection(General::PortCom);
        d.ComPort = General::PortCom;
        d.BaudRate = General::SerialSpeed;
        // 8 data bits, even parity, one stop bit, no flow control, RTU; a reply
        // must begin within 60 ms.
        d.parity = 2;
        d.StopBits = 0;
        d.SilentInterval = 40;
        d.TimeOut = 60;
        d.FlowControl = 0;
        d.ByteSize = 8;
        d.TransmissionMode = 0;
        d.RaiseError = true;
        // Both a false Connect and a thrown Error end in a message box and False, and ModbusDevice
        // stays set.
        if (!d.Connect()) {
            Prompt::ShowMessage(
                "Error connecting with serial port Try Change Parameters of serial port , see the "
                "Function ConnectWithSerialDevice",
                "", Prompt::Icon::None);
            return false;
        }
        return true;
    } catch (const Error& e) {
        Prompt::ShowMessage("Error:" + std::to_string(e.Number) + " " + e.what(), "", Prompt::Icon::None);
        return false;
    }
}

bool ReadInputRegisters(int32_t start, int16_t count) {
    return readRegisters(4, start, count, DataDef::VarDefs, DataDef::Vars2Form);
}

bool ReadHoldingRegisters(int32_t start, int16_t count) {
    return readRegisters(3, start, count, DataDef::ParDefs, DataDef::Pars2Form);
}

// There is no length check here; the request's register is offset by 1000 while the image index is
// not, e.g. start 5 reads register 1005 into DiagDefs[5].
bool ReadDiagRegisters(int32_t start, int16_t count) {
    if (count < 1) {
        goodRead();
        return true;
    }
    try {
        checkFits(start, count, DataDef::DiagDefs.size());
        std::vector<uint16_t> values;
        device().ReadOutPutRegisters(kSlave, start + kDiagBase, count, values);
        for (int i = 0; i < count; ++i) {
            DataDef::DiagDefs[start + i].Value = values[i];
            DataDef::DiagDefs[start + i].Valid = true;
        }
        DataDef::AggiornaDiagnostica(start, start + count - 1);
        goodRead();
        return true;
    } catch (const Error& e) {
        linkFailure(e);
        return false;
    }
}

bool WriteSingleRegister(int32_t address, int16_t value) {
    try {
        // The error is caught here, so the caller learns only through LastExchangeRefused whether
        // the slave refused the write.
        device().PresetSingleRegister(kSlave, address, value);
        return true;
    } catch (const Error& e) {
        Comm::SetCaption(LinkLabel::LbError, e.what());
        return false;
    }
}

bool LastExchangeRefused() {
    // Any one-byte exception code falls in ErrException .. ErrException + 255; with no master, 0
    // is tested.
    constexpr int32_t LastCode = 0xFF; // an exception code is one byte
    const int32_t error = ModbusDevice ? ModbusDevice->LastError() : 0;
    return error >= ModbusSrv::ErrException && error <= ModbusSrv::ErrException + LastCode;
}

std::vector<uint8_t> SendRawMessage(std::span<const uint8_t> request) {
    try {
        std::vector<uint8_t> reply;
        device().TxRxMessage(request, reply);
        return reply;
    } catch (const Error& e) {
        linkFailure(e);
        return {};
    }
}

void ReadOpModeRegisters() {
    if (General::ModCom != General::LinkRS232) return;
    try {
        // The catch is outside the loop, so a failed channel-1 read skips channel 2.
        for (const int address :
             {DataDef::Par::OperationMode, DataDef::Ch2Par(DataDef::Par::OperationMode)}) {
            std::vector<uint16_t> values;
            device().ReadOutPutRegisters(kSlave, address, 1, values);
            DataDef::ParDefs[address].Value = values[0];
            Comm::SetChkStato(address, (values[0] & 0x400) != 0);
        }
    } catch (const Error& e) {
        linkFailure(e);
    }
}

void ApplicaLimitiFw() {
    // For example, firmware 214 or later gives mask 31 (five option bits), earlier firmware 15
    // (four).
    const int32_t mask = DataDef::IsFwAtLeast(214) ? 31 : 15;
    using namespace DataDef::Par;
    for (const int address :
         {PositionErrMode, ProbeErrMode, DataDef::Ch2Par(PositionErrMode), DataDef::Ch2Par(ProbeErrMode)})
        DataDef::ParDefs[address].ModeMask = mask;
}

} // namespace ModBusMng
