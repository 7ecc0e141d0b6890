#pragma once

#include "TrendFiles.h"
#include "TrendFilesInput.h"

#include <QString>

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

// HistoryFile, the device's history (D*.bin on its SD card): a header word,
// 0x0301 for a two-channel device or 0x0401 for a single-channel one, then
// records, each a marker 0xFFFF and a type word. A data record (type 1)
// goes on with the device time stamp and 28 signed words, 64 bytes in all;
// a record of any other type (type 2 occurs) carries nothing the panel
// uses, and its bytes are passed over as damage is.
namespace TrendFiles {

inline constexpr uint16_t HistoryTwoChannels = 0x0301;
inline constexpr uint16_t HistoryOneChannel = 0x0401;
inline constexpr int HistoryWords = 28;
inline constexpr std::size_t DataRecordBytes = 64;

// The words in the order of a data record, 1 to 28.
enum HistoryWord {
    ActPos1 = 1,
    ReqPos1,
    Ai1,
    Ai2,
    Ai3,
    CurrentEv1_1,
    CurrentEv2_1,
    mA1,
    ActErr1,
    LastErr1,
    OpMode1,
    Status1,
    DeltaPerc1,
    ActPos2,
    ReqPos2,
    Ai4,
    Ai5,
    Ai6,
    CurrentEv1_2,
    CurrentEv2_2,
    mA2,
    ActErr2,
    LastErr2,
    OpMode2,
    Status2,
    DeltaPerc2,
    Temp,
    TripStatus
};

// One data record, read where it lies: valid until the reader is given
// more bytes.
struct HistoryRecord {
    uint32_t Stamp = 0;            // device time stamp
    const uint8_t* Data = nullptr; // the 28 words
    bool AfterFault = false;       // bytes were passed over since the previous data record
    // Word n, 1 to 28.
    int16_t Word(int n) const { return int16_t(WordAt(Data + 2 * (n - 1))); }
};

// The records of a history file from the bytes after its header, given
// piece by piece.
//
// Where a marker is due and none stands, the reader counts one faulty record
// and slides on one byte at a time to the next marker, counting each byte
// passed over; so does it over the content of a record of another type. A
// marker is the last two bytes of a run of 0xFF, so a stray 0xFF before a
// record costs nothing but itself. A data record that the end of the file
// cuts short is no record: it counts as one faulty record and its bytes as
// bytes passed over.
class HistoryReader {
public:
    // The next bytes of the file; end: they are its last.
    void Feed(std::span<const uint8_t> bytes, bool end);
    // The next data record, or nullptr when the bytes given are used up
    // (up to a record that needs more of them).
    const HistoryRecord* Next();

    int64_t FaultyRecords() const { return faulty_; }
    int64_t SkippedBytes() const { return skipped_; }

private:
    void PassOver();
    void CutShort();

    std::vector<uint8_t> buffer_;
    std::size_t begin_ = 0; // the first byte not yet read
    bool end_ = false;
    bool inFault_ = false; // passing over bytes since the last marker
    bool afterFault_ = false;
    int64_t faulty_ = 0;
    int64_t skipped_ = 0;
    HistoryRecord record_;
};

// Which header words a reader accepts.
enum class HeaderRule {
    Exact,    // 0x0301 or 0x0401: the day list and the plot
    HighByte, // 0x03xx or 0x04xx: the CSV text
};

// One pass over a history file, a piece at a time, for a caller that shows
// progress and may stop: construct (the file is opened and its header
// checked), then call Step until it returns false. To cancel, stop calling
// Step and destroy the object: nothing is left behind.
//
// Error() holds the message for the user when the file was refused or the
// pass failed: NotKv7File for a header it does not accept, else a sentence
// that names the file and the reason.
class HistoryPass {
public:
    HistoryPass(const QString& path, HeaderRule rule);
    virtual ~HistoryPass() = default;
    HistoryPass(const HistoryPass&) = delete;
    HistoryPass& operator=(const HistoryPass&) = delete;

    // Reads and handles the next piece of the file (1 MiB); true while more
    // is to come, false once the pass is over or failed.
    bool Step();
    // The pass ended without error.
    bool Done() const { return done_ && error_.isEmpty(); }
    const QString& Error() const { return error_; }

    // The header says a single-channel device.
    bool SingleChannel() const { return header_ >> 8 == HistoryOneChannel >> 8; }
    // Progress: bytes read of all.
    int64_t BytesRead() const { return file_.Offset(); }
    int64_t BytesTotal() const { return std::max(file_.Size(), file_.Offset()); }
    int64_t FaultyRecords() const { return reader_.FaultyRecords(); }
    int64_t SkippedBytes() const { return reader_.SkippedBytes(); }

    static constexpr std::size_t PieceBytes = 1 << 20;

protected:
    // Each data record, in file order.
    virtual void Record(const HistoryRecord& record) = 0;
    // Once, when the pass ends: complete, or not after an error.
    virtual void End(bool complete) { (void)complete; }
    // Ends the pass with message.
    void Fail(const QString& message);

private:
    QString path_;
    FileChunks file_;
    HistoryReader reader_;
    std::vector<uint8_t> piece_;
    uint16_t header_ = 0;
    bool done_ = false;
    QString error_;
};

} // namespace TrendFiles
