#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

// The trend window's files, without any window: the device's history files
// (TrendFilesHistory.h), their day list (TrendFilesScan.h), the plot of a
// day or of a whole file (TrendFilesLoad.h), their CSV text
// (TrendFilesCsv.h) and the snapshot files of a plot (TrendFilesSnapshot.h).
//
// Both binary formats are streams of 16-bit words stored low byte first; a
// 32-bit value in them is two words, the high word first.
namespace TrendFiles {

// Writers hand their bytes over to their AtomicFile in pieces of about this size.
inline constexpr std::size_t OutputPieceBytes = 1 << 20;

// The message of a file whose header word is not one of the device's.
inline const QString NotKv7File = QStringLiteral("Not Kv7 File");
// The messages of a file that could not be read or written, and why.
QString NotRead(const QString& path, const QString& reason);
QString NotWritten(const QString& path, const QString& reason);

// A word stored low byte first.
inline uint16_t WordAt(const uint8_t* bytes) {
    return uint16_t(bytes[0] | bytes[1] << 8);
}

// A device date.
struct DeviceDate {
    uint8_t Day = 0;
    uint8_t Month = 0;
    uint16_t Year = 0;
    bool operator==(const DeviceDate&) const = default;
};

// The dates of device time stamps (seconds since 2000-01-01 00:00:00), as
// valvecom's DTSerial2DT gives them, also past 2099. A device day is 86 400
// seconds, so the library is called once per day met and the time of day
// is the stamp's remainder. Throws Valvecom::Missing when the library or
// the function cannot be reached.
class StampDates {
public:
    static constexpr uint32_t DaySeconds = 86400;
    const DeviceDate& Of(uint32_t stamp);

private:
    uint32_t day_ = UINT32_MAX; // stamp / DaySeconds of date_
    DeviceDate date_;
};

} // namespace TrendFiles
