/*
 * Splits the bytes after a history file's header into data records and drives one pass over the
 * file. Step reads a piece through FileChunks, feeds it to HistoryReader and hands each record
 * that Next returns to the subclass's Record. End runs once: with true after the last piece, or
 * with false through Fail. The reader keeps unused bytes across Feed calls, along with the fault
 * counts.
 */
#include "TrendFilesHistory.h"

#include "ValvecomLoader.h"

#include <cstring>

namespace TrendFiles {

namespace {

constexpr uint8_t MarkerByte = 0xFF;
constexpr uint16_t DataType = 0x0001;
constexpr std::size_t MarkerAndType = 4;

} // namespace

void HistoryReader::Feed(std::span<const uint8_t> bytes, bool end) {
    // Drops the bytes already used, so the buffer holds only the unfinished tail plus the new
    // piece. This also invalidates the Data pointer of any record returned earlier.
    buffer_.erase(buffer_.begin(), buffer_.begin() + std::ptrdiff_t(begin_));
    begin_ = 0;
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
    end_ = end;
}

const HistoryRecord* HistoryReader::Next() {
    for (;;) {
        const uint8_t* b = buffer_.data() + begin_;
        const std::size_t left = buffer_.size() - begin_;
        if (left == 0) return nullptr;
        // Whether a run of 0xFF goes on is seen only with its next byte.
        if (left < 3 && !end_) return nullptr;
        const bool marker =
            left >= 2 && b[0] == MarkerByte && b[1] == MarkerByte && (left == 2 || b[2] != MarkerByte);
        if (!marker) {
            PassOver();
            continue;
        }
        // A marker ends any run of damage, so the next bad byte counts as a new faulty record.
        inFault_ = false;
        if (left < MarkerAndType) {
            if (!end_) return nullptr;
            CutShort();
            continue;
        }
        if (WordAt(b + 2) != DataType) {
            // For any other type, only the marker and the type word are skipped; the next
            // iterations pass over its content as damage.
            begin_ += MarkerAndType;
            continue;
        }
        if (left < DataRecordBytes) {
            if (!end_) return nullptr;
            CutShort();
            continue;
        }
        // The high word comes first: words 0x0001 and 0x5180 give stamp 86400.
        record_.Stamp = uint32_t(WordAt(b + 4)) << 16 | WordAt(b + 6);
        record_.Data = b + 8;
        record_.AfterFault = afterFault_;
        afterFault_ = false;
        begin_ += DataRecordBytes;
        return &record_;
    }
}

// From a byte where no marker stands to the next 0xFF after it (or to the
// end of what was given).
void HistoryReader::PassOver() {
    if (!inFault_) {
        ++faulty_;
        inFault_ = true;
        afterFault_ = true;
    }
    const uint8_t* b = buffer_.data() + begin_;
    const std::size_t left = buffer_.size() - begin_;
    // The search starts at b + 1, so the byte at begin_, even a lone 0xFF, is always passed over;
    // left is at least 1 here.
    const void* next = std::memchr(b + 1, MarkerByte, left - 1);
    const std::size_t passed = next ? std::size_t(static_cast<const uint8_t*>(next) - b) : left;
    skipped_ += int64_t(passed);
    begin_ += passed;
}

void HistoryReader::CutShort() {
    ++faulty_;
    skipped_ += int64_t(buffer_.size() - begin_);
    begin_ = buffer_.size();
}

HistoryPass::HistoryPass(const QString& path, HeaderRule rule) : path_(path), file_(path) {
    uint8_t header[2] = {};
    const std::size_t got = file_.Error().isEmpty() ? file_.Read(header) : 0;
    header_ = WordAt(header);
    const uint8_t device = header[1];
    const bool accepted = rule == HeaderRule::Exact
                              ? header_ == HistoryTwoChannels || header_ == HistoryOneChannel
                              : device == HistoryTwoChannels >> 8 || device == HistoryOneChannel >> 8;
    if (!file_.Error().isEmpty())
        error_ = NotRead(path, file_.Error());
    else if (got < sizeof header || !accepted)
        error_ = NotKv7File;
    done_ = !error_.isEmpty();
}

void HistoryPass::Fail(const QString& message) {
    if (!error_.isEmpty()) return;
    error_ = message;
    if (done_) return; // failed while ending
    done_ = true;
    End(false);
}

bool HistoryPass::Step() {
    if (done_) return false;
    piece_.resize(PieceBytes);
    const std::size_t got = file_.Read(piece_);
    if (!file_.Error().isEmpty()) {
        Fail(NotRead(path_, file_.Error()));
        return false;
    }
    const bool end = got < piece_.size();
    reader_.Feed({piece_.data(), got}, end);
    try {
        while (const HistoryRecord* record = reader_.Next()) {
            Record(*record);
            if (done_) return false;
        }
    } catch (const Valvecom::Missing& missing) {
        Fail(QString::fromUtf8(missing.what()));
        return false;
    }
    if (!end) return true;
    done_ = true;
    End(true);
    return false;
}

} // namespace TrendFiles
