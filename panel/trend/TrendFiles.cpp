/*
 * Formats the messages for files that were not read or not written, and turns device time stamps
 * into dates. The library is called only when a stamp falls on a different day from the last one
 * asked, and that date is cached.
 */
#include "TrendFiles.h"

#include "ValvecomLoader.h"

namespace TrendFiles {

QString NotRead(const QString& path, const QString& reason) {
    return QStringLiteral("The file %1 was not read (%2).").arg(path, reason);
}

QString NotWritten(const QString& path, const QString& reason) {
    return QStringLiteral("The file %1 was not written (%2).").arg(path, reason);
}

const DeviceDate& StampDates::Of(uint32_t stamp) {
    const uint32_t day = stamp / DaySeconds;
    // Stamps 90000 and 100000 both fall on day 1, so the second call returns the cached date
    // without calling the library.
    if (day == day_) return date_;
    uint8_t hour = 0, minute = 0, second = 0;
    // Validity is not asked: a stamp past 2099 still has its fields.
    Valvecom::DTSerial2DT(&date_.Day, &date_.Month, &date_.Year, &hour, &minute, &second,
                          double(day) * DaySeconds);
    day_ = day;
    return date_;
}

} // namespace TrendFiles
