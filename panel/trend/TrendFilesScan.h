#pragma once

#include "TrendFilesHistory.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace TrendFiles {

// One run of consecutive data records of the same date.
struct DayEntry {
    DeviceDate Date;
    int64_t RecordCount = 0;
};

// The runs of a history file in file order, as many as the file holds. A
// date met again after another (a clock set back, or a file of several
// logging sessions) has an entry for each of its runs. The day list shows
// entry i as item i.
using DayTable = std::vector<DayEntry>;

// The item of the day list for an entry: "05-03-2021   nrec=1200".
QString DayItemText(const DayEntry& entry);

// The scan of a history file: its data records counted and its runs listed.
// Accepts the header words 0x0301 and 0x0401 only.
class HistoryScan : public HistoryPass {
public:
    // A file of at most this many data records is loaded whole; a longer
    // one is offered day by day.
    static constexpr int64_t WholeFileRecords = 5000;

    explicit HistoryScan(const QString& path);

    const DayTable& Days() const { return days_; }
    int64_t DataRecords() const { return records_; }
    bool LoadsWhole() const { return records_ <= WholeFileRecords; }

protected:
    void Record(const HistoryRecord& record) override;

private:
    StampDates dates_;
    DayTable days_;
    int64_t records_ = 0;
};

} // namespace TrendFiles
