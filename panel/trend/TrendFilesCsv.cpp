/*
 * Converts a history file into semicolon-separated CSV text beside it. The base pass hands each
 * data record to Record, which formats it into text_. Spill passes text_ to the output whenever it
 * reaches a piece's size. End then appends the fault totals, writes the rest and commits, or
 * discards the output after an incomplete pass.
 */
#include "TrendFilesCsv.h"

#include <QFile>
#include <QFileInfo>

#include <charconv>
#include <sys/stat.h>

namespace TrendFiles {

namespace {

constexpr std::string_view HeaderLine =
    "Date;Time;ActPos1;ReqPos1;Ai1;Ai2;Ai3;Current Ev1_1;Current Ev2_1;mA1;ActErr1;LastErr1;OpMode1;Status1;"
    "DeltaPerc1;ActPos2;ReqPos2;Ai4;Ai5;Ai6;Current Ev1_2;Current Ev2_2;mA2;ActErr2;LastErr2;OpMode2;Status2;"
    "DeltaPerc2;Temp;TripStatus;;;Date;Time;\r\n";

// Compares device and inode, so a hard link or a differently spelled path to the source counts as
// the same file; a CSV path that does not exist yet never matches.
bool SameFile(const QString& a, const QString& b) {
    struct stat sa {};
    struct stat sb {};
    return ::stat(QFile::encodeName(a).constData(), &sa) == 0 &&
           ::stat(QFile::encodeName(b).constData(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

// value in digits decimal digits, zeros in front.
char* Digits(char* p, unsigned value, int digits) {
    // Fills from the right: Digits(p, 7, 2) writes "07" and returns p + 2.
    char* end = p + digits;
    for (char* q = end; q != p; value /= 10)
        *--q = char('0' + value % 10);
    return end;
}

} // namespace

QString CsvName(const QString& source) {
    const QString suffix = QFileInfo(source).suffix();
    if (suffix.isEmpty()) return source + QStringLiteral(".csv");
    // The suffix is cut but the dot is kept: "D0001.BIN" becomes "D0001." and then "D0001.csv".
    return source.left(source.size() - suffix.size()) + QStringLiteral("csv");
}

QString CsvOverSource(const QString& source) {
    return QStringLiteral("The CSV file of %1 would replace the file itself").arg(source);
}

HistoryConversion::HistoryConversion(const QString& source)
    : HistoryPass(source, HeaderRule::HighByte), csvPath_(CsvName(source)) {
    if (!Error().isEmpty()) return;
    if (SameFile(source, csvPath_)) {
        Fail(CsvOverSource(source));
        return;
    }
    output_ = std::make_unique<AtomicFile>(csvPath_);
    if (!output_->Error().isEmpty()) {
        Fail(NotWritten(csvPath_, output_->Error()));
        return;
    }
    text_ = HeaderLine;
    // The extra 512 bytes leave room for one more line once the text reaches the spill size.
    text_.reserve(OutputPieceBytes + 512);
}

void HistoryConversion::Record(const HistoryRecord& record) {
    const DeviceDate& date = dates_.Of(record.Stamp);
    // The time of day comes from the remainder: stamp 90061 gives second 3661, printed as
    // 01:01:01.
    const unsigned second = record.Stamp % StampDates::DaySeconds;
    char line[512];
    char* p = Digits(line, date.Day, 2);
    *p++ = '/';
    p = Digits(p, date.Month, 2);
    *p++ = '/';
    p = Digits(p, date.Year, 4);
    *p++ = ';';
    p = Digits(p, second / 3600, 2);
    *p++ = ':';
    p = Digits(p, second / 60 % 60, 2);
    *p++ = ':';
    p = Digits(p, second % 60, 2);
    for (int n = 1; n <= HistoryWords; ++n) {
        *p++ = ';';
        p = std::to_chars(p, std::end(line), record.Word(n)).ptr;
    }
    text_.append(line, p);
    if (record.AfterFault) text_ += ";PR_Err";
    text_ += "\r\n";
    Spill(OutputPieceBytes);
}

void HistoryConversion::Spill(std::size_t atLeast) {
    if (text_.size() < atLeast) return;
    // During the pass a failure ends it through End(false), which discards the output. During End,
    // Fail only keeps the message.
    if (!output_->Write(text_)) Fail(NotWritten(csvPath_, output_->Error()));
    text_.clear();
}

void HistoryConversion::End(bool complete) {
    if (!output_) return;
    if (!complete) {
        output_->Discard();
        return;
    }
    text_ += "\r\nRecord Err. Number;" + std::to_string(FaultyRecords()) + "\r\nBytes not readed;" +
             std::to_string(SkippedBytes()) + "\r\n";
    Spill(0);
    // After a failed Spill the error is already set, so Commit is skipped.
    if (Error().isEmpty() && !output_->Commit()) Fail(NotWritten(csvPath_, output_->Error()));
}

} // namespace TrendFiles
