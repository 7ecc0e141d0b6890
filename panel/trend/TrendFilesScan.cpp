/*
 * Formats the items of the day list, and counts a history file's data records in runs of equal
 * date.
 */
#include "TrendFilesScan.h"

namespace TrendFiles {

QString DayItemText(const DayEntry& entry) {
    const DeviceDate& d = entry.Date;
    return QStringLiteral("%1-%2-%3   nrec=%4")
        .arg(uint(d.Day), 2, 10, QLatin1Char('0'))
        .arg(uint(d.Month), 2, 10, QLatin1Char('0'))
        .arg(uint(d.Year), 4, 10, QLatin1Char('0'))
        .arg(qlonglong(entry.RecordCount));
}

HistoryScan::HistoryScan(const QString& path) : HistoryPass(path, HeaderRule::Exact) {}

void HistoryScan::Record(const HistoryRecord& record) {
    const DeviceDate& date = dates_.Of(record.Stamp);
    // Only the last entry is compared, so dates 1, 2, 1 give three entries.
    if (!days_.empty() && days_.back().Date == date)
        ++days_.back().RecordCount;
    else
        days_.push_back({date, 1});
    ++records_;
}

} // namespace TrendFiles
