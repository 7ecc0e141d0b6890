#pragma once

#include <cstdint>

// The windows' only road to the device by word address, on either link: the
// Modbus layer on "RS232", the HART memory commands (5 tries each) otherwise.
// A good read stores the words into the device image, valid, and redisplays
// them. An address outside the area is logged with a message box ("Invalid
// address for ..."), clears the HART engine on the HART link and answers
// False without sending anything. One operation runs at a time: a call made
// while another device operation holds the link (from window events that run
// during it) answers False and sends nothing.
namespace DataDef {

// Memory areas.
inline constexpr int16_t AreaLive = 0;
inline constexpr int16_t AreaPar = 1;
inline constexpr int16_t AreaDiag = 2;

// Words address .. address + count - 1 of area 0, 1 or 2, in blocks of 35
// words ("RS232") or 10 (HART), each block tried up to 4 times; a block that
// would run past the area is shortened to its end, and a block that would
// start there is refused as an invalid address. True when every block was
// read; the blocks before a failure stay stored.
bool ReadBlock(int16_t area, int32_t address, int16_t count);

// One word, or the words address and address + 1: a live word for area 0, a
// parameter for any other area.
bool ReadWord(int16_t area, int32_t address);
bool ReadDoubleWord(int16_t area, int32_t address);
// In the parameters-from-file mode the three reads send nothing: the
// parameters concerned are redisplayed from the image (nothing for the other
// areas), True.

// What became of a word written to the device, for a window that tells the
// user. A refusal leaves the device's word as it was; without an answer, or
// with a damaged one, the device may well hold the new value.
enum class WordWrite : uint8_t {
    Written,
    Refused,     // an exception reply ("RS232"), a refusing response code (HART)
    Unconfirmed, // no answer, a damaged one, or nothing sent
};

// A parameter word 0..LastParAddr, or an upload address 2000 + p (a raw word
// 32768..65535 passed as its negative twin). On "RS232" the image is not
// changed (read the word back for the device's value); on HART the device's
// echo is stored. In the parameters-from-file mode, unless the file data are
// being sent, the value is only stored into the image (parameters only)
// and the result is False: nothing reached the device.
bool WriteWordPar(int32_t address, int16_t value);
// What became of the word of the last WriteWordPar, also when it was made
// through a helper that answers only True or False.
WordWrite LastWordWrite();

// What became of each word of a two-word write; true as a whole only when
// both were written. A window that names what it wrote needs the halves: on
// "RS232" the high word is written even when the low one was not.
struct DoubleWordWrite {
    WordWrite Low = WordWrite::Unconfirmed;
    WordWrite High = WordWrite::Unconfirmed;
    explicit operator bool() const { return Low == WordWrite::Written && High == WordWrite::Written; }
};

// A two-word parameter at address and address + 1 (address 0..LastParAddr); low and
// high are the 16-bit words 0..65535. "RS232": two single writes, True only
// when both succeeded; HART: one request with high x 65536 + low, both words
// or neither. In the parameters-from-file mode both words are only stored
// into the image, False.
DoubleWordWrite WriteDoubleWordPar(int32_t address, int32_t low, int32_t high);

} // namespace DataDef
