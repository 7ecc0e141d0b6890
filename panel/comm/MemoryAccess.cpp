#include "MemoryAccess.h"

#include "DataDef.h"
#include "General.h"
#include "HartEngine.h"
#include "LinkGuard.h"
#include "ModBusMng.h"
#include "Redisplay.h"
#include "Util.h"

#include <string>

namespace DataDef {

namespace {

constexpr int16_t HartTries = 5;
constexpr int ReadTries = 4; // of one block

// HART memory commands.
constexpr int16_t CmdWriteWord = 130;
constexpr int16_t CmdReadPar = 131;
constexpr int16_t CmdReadLive = 133;
constexpr int16_t CmdWriteDoubleWord = 140;
constexpr int16_t CmdReadDoublePar = 141;
constexpr int16_t CmdReadDoubleLive = 143;
constexpr int16_t CmdBlockPar = 151;
constexpr int16_t CmdBlockLive = 153;
constexpr int16_t CmdBlockDiag = 155;

// Addresses below the limit are valid.
constexpr int32_t LiveLimit = LastVarAddr + 1;  // 616
constexpr int32_t ParLimit = LastParAddr + 1;   // 355
constexpr int32_t DiagLimit = LastDiagAddr + 1; // 192
constexpr int32_t UploadBase = 2000;

WordWrite lastWordWrite = WordWrite::Written;

bool onModbus() {
    return General::ModCom == General::LinkRS232;
}

// The HART engine's number text: a leading blank when not negative.
std::string hartNumber(long long value) {
    const std::string digits = std::to_string(value);
    return value < 0 ? digits : " " + digits;
}

bool hartRequest(int16_t command, int32_t id, const std::string& data) {
    return General::HartPacket &&
           General::HartPacket->HARTRunRequest(command, id, data, HartTries, RequestKind::Command);
}

// A write the Modbus master did not see through was refused when the slave
// answered it with an exception.
WordWrite modbusWrite(int32_t address, int16_t value) {
    if (ModBusMng::WriteSingleRegister(address, value)) return WordWrite::Written;
    return ModBusMng::LastExchangeRefused() ? WordWrite::Refused : WordWrite::Unconfirmed;
}

// A HART write was refused when the device answered the write command itself
// with a response code that is no success.
WordWrite hartWrite(int16_t command, int32_t address, const std::string& data) {
    if (hartRequest(command, address, data)) return WordWrite::Written;
    const clsPacket* engine = General::HartPacket.get();
    const bool refused =
        engine != nullptr && engine->GetError() == HartError::DeviceError && engine->GetCommand() == command;
    return refused ? WordWrite::Refused : WordWrite::Unconfirmed;
}

bool invalidAddress(const std::string& text) {
    Util::WriteLog("Invalid address for " + text, true);
    if (General::ModCom == General::LinkHart && General::HartPacket) General::HartPacket->ClearAll();
    return false;
}

std::string areaAddress(int16_t area, int32_t address) {
    return "(" + std::to_string(area) + " " + std::to_string(address) + ")";
}

// What the reads redisplay in the parameters-from-file mode, instead of reading.
bool fromFile(int16_t area, int32_t first, int32_t last) {
    if (area == AreaPar) Pars2Form(first, last);
    return true;
}

// An edit in the parameters-from-file mode goes into the file's image only,
// held as a device read holds it (a signed word signed, the others unsigned),
// so 64000 is not shown or saved as -1536. It counts as held from then on, so
// that it is shown and saved even for a word the file did not hold; otherwise
// the edit would be dropped without a word.
// An edit that changes the image is one a download would throw away.
void storeFileEdit(int32_t address, int32_t value) {
    VarDef& def = ParDefs[address];
    const int32_t stored = def.DataType == 0 ? General::WordToInt(value) : value & 0xFFFF;
    if (def.Value != stored || !def.Valid) ParFileEdited = true;
    def.Value = stored;
    def.Valid = true;
}

// Reads of one or two words: a live word for area 0, a parameter otherwise.
bool readWords(int16_t area, int32_t address, int16_t count, const std::string& name) {
    if (ParDaFile) return fromFile(area, address, address + count - 1);
    const bool live = area == AreaLive;
    if (address < 0 || address >= (live ? LiveLimit : ParLimit))
        return invalidAddress(name + " " + areaAddress(area, address));
    if (onModbus())
        return live ? ModBusMng::ReadInputRegisters(address, count)
                    : ModBusMng::ReadHoldingRegisters(address, count);
    const int16_t command =
        count == 1 ? (live ? CmdReadLive : CmdReadPar) : (live ? CmdReadDoubleLive : CmdReadDoublePar);
    return hartRequest(command, address, "");
}

bool readOneBlock(int16_t area, int32_t address, int16_t count) {
    if (onModbus()) {
        switch (area) {
        case AreaLive:
            return ModBusMng::ReadInputRegisters(address, count);
        case AreaPar:
            return ModBusMng::ReadHoldingRegisters(address, count);
        default:
            return ModBusMng::ReadDiagRegisters(address, count);
        }
    }
    const int16_t command = area == AreaLive ? CmdBlockLive : area == AreaPar ? CmdBlockPar : CmdBlockDiag;
    return hartRequest(command, address, hartNumber(count));
}

} // namespace

bool ReadBlock(int16_t area, int32_t address, int16_t count) {
    LinkGuard guard;
    if (!guard.acquired()) return false;
    if (ParDaFile) return fromFile(area, address, address + count - 1);
    const int32_t limit = area == AreaLive   ? LiveLimit
                          : area == AreaPar  ? ParLimit
                          : area == AreaDiag ? DiagLimit
                                             : 0;
    const auto refuse = [area](int32_t at) { return invalidAddress("Read Block " + areaAddress(area, at)); };
    if (address < 0 || address >= limit) return refuse(address);

    const int blockSize = onModbus() ? 35 : 10;
    const int blocks = count <= 0 ? 1 : (count + blockSize - 1) / blockSize;
    int32_t at = address;
    for (int b = 0; b < blocks; ++b) {
        int32_t length = b < blocks - 1 ? blockSize : count - (blocks - 1) * blockSize;
        if (at + length - 1 >= limit) length = limit - at;
        if (length <= 0) return refuse(at);
        int tries = 0;
        while (!readOneBlock(area, at, static_cast<int16_t>(length)))
            if (++tries == ReadTries) return false;
        at += length;
    }
    return true;
}

bool ReadWord(int16_t area, int32_t address) {
    LinkGuard guard;
    return guard.acquired() && readWords(area, address, 1, "Read Word");
}

bool ReadDoubleWord(int16_t area, int32_t address) {
    LinkGuard guard;
    return guard.acquired() && readWords(area, address, 2, "Read Double Word");
}

bool WriteWordPar(int32_t address, int16_t value) {
    lastWordWrite = WordWrite::Unconfirmed;
    LinkGuard guard;
    if (!guard.acquired()) return false;
    const bool parameter = address >= 0 && address < ParLimit;
    const bool upload = address >= UploadBase && address < UploadBase + ParLimit;
    if (!parameter && !upload) return invalidAddress("Write Word Par (" + std::to_string(address) + ")");
    if (ParDaFile && !SendingFileData) {
        if (parameter) storeFileEdit(address, value);
        return false;
    }
    lastWordWrite =
        onModbus() ? modbusWrite(address, value) : hartWrite(CmdWriteWord, address, hartNumber(value));
    return lastWordWrite == WordWrite::Written;
}

WordWrite LastWordWrite() {
    return lastWordWrite;
}

DoubleWordWrite WriteDoubleWordPar(int32_t address, int32_t low, int32_t high) {
    LinkGuard guard;
    if (!guard.acquired()) return {};
    if (address < 0 || address >= ParLimit) {
        invalidAddress("Write Double Word Par (" + std::to_string(address) + ")");
        return {};
    }
    if (ParDaFile && !SendingFileData) {
        storeFileEdit(address, low);
        storeFileEdit(address + 1, high);
        return {};
    }
    if (onModbus()) {
        const WordWrite lowWritten = modbusWrite(address, General::WordToInt(low));
        return {lowWritten, modbusWrite(address + 1, General::WordToInt(high))};
    }
    const WordWrite written = hartWrite(CmdWriteDoubleWord, address,
                                        hartNumber(static_cast<long long>(General::MakeDWord(low, high))));
    return {written, written};
}

} // namespace DataDef
