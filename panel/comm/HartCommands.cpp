// The commands the panel sends: their request data, and what a good answer
// stores into the device image and the windows.
#include "DataDef.h"
#include "HartEngine.h"
#include "HartTrap.h"
#include "HartView.h"
#include "NumberFormat.h"
#include "Redisplay.h"

#include <QString>
#include <algorithm>

namespace {

// Addresses at or above these limits lie outside the device image; decoding drops answers that
// start there.
constexpr int32_t ParLimit = DataDef::LastParAddr + 1;   // 355
constexpr int32_t VarLimit = DataDef::LastVarAddr + 1;   // 616
constexpr int32_t DiagLimit = DataDef::LastDiagAddr + 1; // 192

// Packed ASCII takes six bits a character, so four characters fill three bytes: 32 characters give
// 24 bytes, 8 give 6, 16 give 12.
constexpr int MessageChars = 32, MessageBytes = 24;
constexpr int TagChars = 8, TagBytes = 6;
constexpr int DescChars = 16, DescBytes = 12;
// Day, month and year minus 1900, one byte each.
constexpr int DateBytes = 3;

// Raises the run-time errors of a value that must fit a byte.
uint8_t ToByte(double value) {
    // An empty result (out of the 16-bit range) and any value outside 0..255 both raise error 6.
    // For example, 255.4 rounds to 255 and passes, while 256 fails.
    const auto n = General::RoundToInt16(value);
    if (!n || *n < 0 || *n > 255) throw HartRunTimeError{6};
    return static_cast<uint8_t>(*n);
}

// A text that must be a number as a whole ("12", " 3"), else a type mismatch.
uint8_t TextToByte(const std::string& text) {
    bool ok = false;
    // Blanks around the number are dropped first. Text that is not a number, such as "1a", fails
    // with 13 before the range check in ToByte.
    const double value = QString::fromStdString(text).trimmed().toDouble(&ok);
    if (!ok) throw HartRunTimeError{13};
    return ToByte(value);
}

// Upper case, blanks in front up to width characters.
std::string PadFrontUpper(const std::string& text, int width) {
    QString padded = QString::fromStdString(text).toUpper();
    // For example, "ab" at width 8 becomes six blanks then "AB". Longer text is kept whole;
    // packing takes only its first width characters.
    if (padded.size() < width) padded = QString(width - padded.size(), ' ') + padded;
    return padded.toStdString();
}

// Characters first..first+count-1, counted from 1, of a text.
std::string Mid(const std::string& text, int first, int count) {
    // first - 1 because QString::mid counts from 0.
    return QString::fromStdString(text).mid(first - 1, count).toStdString();
}

uint16_t UShortAt(const uint8_t* bytes) {
    int32_t value = 0;
    Valvecom::getUShortIeeeINV(bytes, &value);
    return static_cast<uint16_t>(value);
}

// A word of the answer for a record: signed when the record says so.
WordValue WordFor(const VarDef& def, const uint8_t* bytes) {
    // DataType 0 reads the word as signed; any other type reads it unsigned.
    if (def.DataType == 0) {
        int16_t value = 0;
        Valvecom::getShortIeeeINV(bytes, &value);
        return value;
    }
    return UShortAt(bytes);
}

// A double word for the records at address and address + 1, low word first.
template <size_t N> void StoreDoubleWord(std::array<VarDef, N>& defs, int32_t address, const uint8_t* bytes) {
    double value = 0;
    // DataType 2 reads a signed double word, any other type an unsigned one. The caller keeps
    // address + 1 inside the array.
    if (defs[address].DataType == 2)
        Valvecom::getLongDIeeeINV(bytes, &value);
    else
        Valvecom::getULongDIeeeINV(bytes, &value);
    defs[address].Value = General::LoWord(value);
    defs[address + 1].Value = General::HiWord(value);
    defs[address].Valid = true;
    defs[address + 1].Valid = true;
}

template <size_t N> void StoreWord(std::array<VarDef, N>& defs, int32_t address, const uint8_t* bytes) {
    defs[address].Value = WordFor(defs[address], bytes);
    defs[address].Valid = true;
}

// Words start.. of a block answer below the area's limit.
template <size_t N>
void StoreBlock(std::array<VarDef, N>& defs, int32_t limit, int32_t start, int count, const uint8_t* words) {
    // Words at or past the limit are dropped, so a block starting at 350 with ten words stores
    // only 350..354 against ParLimit. Word i sits at byte 2 * i.
    for (int i = 0; i < count && start + i < limit; ++i)
        StoreWord(defs, start + i, words + 2 * i);
}

} // namespace

bool clsPacket::BuildRequestData(int16_t Cmd, int32_t ID, const std::string& Data) {
    // The request data start empty, so nothing from the previous request goes out.
    ClearAll();
    // Only the low 16 bits of the value go out, as two bytes.
    const auto addWord = [this](int32_t value) {
        const uint16_t word = static_cast<uint16_t>(value);
        uint8_t bytes[2];
        Valvecom::getBytesUShortIeeeINV(&word, bytes);
        AddDataByte(bytes[0]);
        AddDataByte(bytes[1]);
    };
    // A field goes out only when it packs to its full length; the request
    // then ends before it.
    const auto addPacked = [this](const std::string& text, int chars, int bytes) {
        std::string padded = PadFrontUpper(text, chars);
        std::array<uint8_t, 51> packed{};
        // The text is already padded to chars characters, so only a count other than bytes, such
        // as -1, leaves the field out.
        if (ConvertPackedASCII(0, static_cast<uint8_t>(chars), padded, 0, packed) != bytes) return false;
        for (int i = 0; i < bytes; ++i)
            AddDataByte(packed[i]);
        return true;
    };
    // A HartRunTimeError thrown by any case ends the request through Trapped, and Trapped's result
    // is returned.
    return Trapped([&] {
        HartView& view = HartViews::Get();
        switch (Cmd) {
        case 17:
            // Its packing result is ignored: a message that does not pack sends a request with no
            // data.
            addPacked(Data, MessageChars, MessageBytes);
            break;
        case 18: {
            // Command 18 writes tag, descriptor and date together. ID picks the field taken from
            // Data, and the others come from the window. A field that fails to pack ends the data,
            // so the fields after it are not sent.
            if (!addPacked(ID == 1 ? Data : view.HartTag(), TagChars, TagBytes)) break;
            if (!addPacked(ID == 2 ? Data : view.HartDesc(), DescChars, DescBytes)) break;
            const std::string date = ID == 3 ? Data : view.HartDate();
            // A shorter date leaves the three date bytes out. Characters 4-5 go first and 1-2
            // second, which the decoder at 434 shows in reverse order, so the text comes back in
            // its own layout. A year Y goes out as Y - 1900 and must land in 0..255.
            if (QString::fromStdString(date).size() >= 10) {
                AddDataByte(TextToByte(Mid(date, 4, 2)));
                AddDataByte(TextToByte(Mid(date, 1, 2)));
                AddDataByte(ToByte(General::ValSng(Mid(date, 7, 4)) - 1900.0));
            }
            break;
        }
        case 130: {
            addWord(ID);
            // An empty result (out of the 32-bit range) raises error 6.
            const auto value = General::RoundToInt32(General::ValSng(Data));
            if (!value) throw HartRunTimeError{6};
            addWord(*value);
            break;
        }
        case 131:
        case 133:
        case 141:
        case 143:
            // Reads carry only the word address.
            addWord(ID);
            break;
        case 140: {
            addWord(ID);
            // The value goes out as four bytes through the unsigned double-word conversion, after
            // the address.
            const double value = General::ValDbl(Data);
            uint8_t bytes[4];
            Valvecom::getBytesULongDIeeeINV(&value, bytes);
            for (uint8_t b : bytes)
                AddDataByte(b);
            break;
        }
        case 151:
        case 153:
        case 155:
            addWord(ID);
            // The count byte must round into 0..255, else error 6.
            AddDataByte(ToByte(General::ValSng(Data)));
            break;
        // Any other command, such as 0, 12 or 13, carries no request data.
        default:
            break;
        }
    });
}

// The data bytes, after the response code and device status, that a good
// answer to its command must carry for the decoding below.
bool clsPacket::AnswerComplete() const {
    // have excludes the response code and device status at RespData[0..1]. For 151 with a count
    // byte of 10, it needs 3 + 20 = 23 bytes.
    const int have = RespByteCount - 2;
    const uint8_t* data = RespData.data() + 2;
    switch (RespCommand) {
    case 0:
    case 11:
    case 21:
        return have >= 12;
    case 12:
    case 17:
        return have >= MessageBytes;
    case 13:
    case 18:
        return have >= TagBytes + DescBytes + DateBytes;
    case 130:
    case 131:
    case 133:
        return have >= 4;
    case 140:
    case 141:
    case 143:
        return have >= 6;
    case 151:
        // have >= 3 is checked first, so the count byte at data[2] has arrived before it sets the
        // length. Only its low seven bits count here, as in the decoding.
        return have >= 3 && have >= 3 + 2 * (data[2] & 0x7F);
    case 153:
    case 155:
        return have >= 3 && have >= 3 + 2 * data[2];
    default:
        // Commands without decoding need no data.
        return true;
    }
}

void clsPacket::DecodeResponse() {
    const General::ComboEventsGuard comboEventsOff;
    HartView& view = HartViews::Get();
    const uint8_t* data = RespData.data() + 2;
    const int16_t cmd = RespCommand;
    switch (cmd) {
    case 0:
    case 11:
    case 21: {
        // A preamble count outside the protocol's 5..20 would cut the link
        // off or overflow the frame.
        NumPreambles = std::clamp<uint8_t>(data[3], 5, 20);
        // data[4] is the HART revision and data[5] the device revision.
        view.SetHartRevision(General::FormatNumber(data[4], "0.0"));
        view.SetDeviceRevision(std::to_string(data[5]));
        // The identity is taken only while the parameter is not yet valid, so a value read from
        // the memory area is kept. Bytes 9..11 make 24 bits: 0x01,0x02,0x03 gives 0x010203,
        // storing 0x0203 at DeviceId and 0x01 at DeviceId + 1.
        if (!DataDef::ParDefs[DataDef::Par::DeviceId].Valid) {
            const int32_t id = data[9] << 16 | data[10] << 8 | data[11];
            DataDef::ParDefs[DataDef::Par::DeviceId].Value = id & 0xFFFF;
            DataDef::ParDefs[DataDef::Par::DeviceId + 1].Value = id >> 16;
            DataDef::ParDefs[DataDef::Par::DeviceId].Valid = true;
            DataDef::ParDefs[DataDef::Par::DeviceId + 1].Valid = true;
            DataDef::Pars2Form(DataDef::Par::DeviceId, DataDef::Par::DeviceId + 1);
        }
        break;
    }
    case 12:
    case 17: {
        std::string message;
        // Unpacking starts at RespData offset 2, past the response code and status.
        ConvertPackedASCII(1, MessageBytes, message, 2, RespData);
        view.SetHartMessage(message);
        break;
    }
    case 13:
    case 18: {
        std::string tag, desc;
        ConvertPackedASCII(1, TagBytes, tag, 2, RespData);
        ConvertPackedASCII(1, DescBytes, desc, 2 + TagBytes, RespData);
        view.SetHartTag(tag);
        view.SetHartDesc(desc);
        // The date bytes follow the 6 tag and 12 descriptor bytes, at data[18..20].
        view.SetHartDate(General::FormatNumber(data[19], "00/") + General::FormatNumber(data[18], "00/") +
                         General::FormatNumber(data[20] + 1900, "0000"));
        break;
    }
    case 130:
    case 131: {
        const int32_t address = UShortAt(data);
        // An address outside the area is dropped with nothing stored or shown.
        if (address >= ParLimit) break;
        StoreWord(DataDef::ParDefs, address, data + 2);
        DataDef::Pars2Form(address, address);
        // Writing the polling address changes how the device is reached. Clearing the unique id
        // blanks the long address, so the next request sends command 0 first.
        if (cmd == 130 && address == DataDef::Par::PollingAddress) ClearUniqueID();
        break;
    }
    case 133: {
        const int32_t address = UShortAt(data);
        if (address >= VarLimit) break;
        StoreWord(DataDef::VarDefs, address, data + 2);
        DataDef::Vars2Form(address, address);
        break;
    }
    case 140:
    case 141: {
        const int32_t address = UShortAt(data);
        // ParLimit - 1 keeps address + 1, the high word, inside the area.
        if (address >= ParLimit - 1) break;
        StoreDoubleWord(DataDef::ParDefs, address, data + 2);
        DataDef::Pars2Form(address, address + 1);
        if (cmd == 140 && address == DataDef::Par::DeviceId) ClearUniqueID();
        break;
    }
    case 143: {
        const int32_t address = UShortAt(data);
        if (address >= VarLimit - 1) break;
        StoreDoubleWord(DataDef::VarDefs, address, data + 2);
        DataDef::Vars2Form(address, address + 1);
        break;
    }
    case 151:
    case 153:
    case 155: {
        const int32_t start = UShortAt(data);
        // Command 151's count uses only the low seven bits of the count byte, as AnswerComplete
        // checks.
        const int count = cmd == 151 ? (data[2] & 0x7F) : data[2];
        if (cmd == 151 && start < ParLimit) {
            StoreBlock(DataDef::ParDefs, ParLimit, start, count, data + 3);
            DataDef::Pars2Form(start, start + count - 1);
        } else if (cmd == 153 && start < VarLimit) {
            StoreBlock(DataDef::VarDefs, VarLimit, start, count, data + 3);
            DataDef::Vars2Form(start, start + count - 1);
        } else if (cmd == 155 && start < DiagLimit) {
            StoreBlock(DataDef::DiagDefs, DiagLimit, start, count, data + 3);
            DataDef::AggiornaDiagnostica(start, start + count - 1);
        }
        break;
    }
    default:
        break;
    }
}
