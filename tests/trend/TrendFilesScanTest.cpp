// The scan of a history file into its day list: the runs of dates with
// their record counts, the whole-file rule, the header words, progress,
// and files that cannot be read.
#include "TrendFilesScan.h"
#include "TrendFilesTestSupport.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

using namespace TrendFiles;

namespace {

// The scan is held in an optional so that each call to Scan can replace the previous one on the
// same file name.
class ScanTest : public TrendFilesTest {
protected:
    // The scan of a file of these bytes, run to its end.
    HistoryScan& Scan(const HistoryFixture& file) {
        file.Write(Path("D0001.bin"));
        // emplace destroys any earlier scan before opening the new one, so scan_ always refers to
        // the latest file written.
        scan_.emplace(Path("D0001.bin"));
        return Finished(*scan_);
    }
    // Must follow a Scan call, because scan_ is dereferenced without a check.
    QStringList Items() const {
        QStringList items;
        for (const DayEntry& entry : scan_->Days())
            items << DayItemText(entry);
        return items;
    }

    std::optional<HistoryScan> scan_;
};

TEST(DayItemText, DayMonthYearAndTheCount) {
    // Day and month are padded to two digits, and three spaces separate the date from the count.
    EXPECT_EQ(DayItemText({{5, 3, 2021}, 1200}), "05-03-2021   nrec=1200");
    EXPECT_EQ(DayItemText({{31, 12, 2099}, 1}), "31-12-2099   nrec=1");
}

TEST_F(ScanTest, UpTo5000RecordsLoadWholeAndMoreGiveTheDayList) {
    // 5000 is the boundary: a file of 5000 records loads whole, while 5001 gives a day list. The
    // record count is reported either way.
    EXPECT_TRUE(Scan(HistoryFixture().Run(DeviceStamp(2021, 3, 5), 5000)).LoadsWhole());
    EXPECT_EQ(scan_->DataRecords(), 5000);
    EXPECT_FALSE(Scan(HistoryFixture().Run(DeviceStamp(2021, 3, 5), 5001)).LoadsWhole());
    EXPECT_EQ(scan_->DataRecords(), 5001);
    EXPECT_EQ(Items(), QStringList{"05-03-2021   nrec=5001"});
}

TEST_F(ScanTest, TwoDaysGiveTwoItemsWithTheirOwnCounts) {
    // One record a minute from 22:00 on the 5th to 01:59 on the 6th.
    Scan(HistoryFixture().Run(DeviceStamp(2021, 3, 5, 22), 240, 60));
    // 240 records one minute apart from 22:00 split at midnight into 120 and 120.
    EXPECT_EQ(Items(), (QStringList{"05-03-2021   nrec=120", "06-03-2021   nrec=120"}));
    EXPECT_TRUE(scan_->Done());
    EXPECT_EQ(scan_->FaultyRecords(), 0);
}

TEST_F(ScanTest, EveryRunOfADateIsAnEntryHoweverManyThereAre) {
    // A clock that jumps between two days, 150 times.
    HistoryFixture file;
    // The runs alternate between the 5th and the 6th, and run r holds r + 1 records. Every change
    // of date opens a new entry instead of adding to an earlier entry of the same date.
    for (int run = 0; run < 150; ++run)
        file.Run(DeviceStamp(2021, 3, 5 + run % 2, 10, run), run + 1);
    Scan(file);
    ASSERT_EQ(scan_->Days().size(), 150u);
    for (int run = 0; run < 150; ++run) {
        const DayEntry& entry = scan_->Days()[std::size_t(run)];
        EXPECT_EQ(entry.Date, (DeviceDate{uint8_t(5 + run % 2), 3, 2021}));
        EXPECT_EQ(entry.RecordCount, run + 1);
    }
    // The sum of 1 to 150, 150 × 151 / 2 = 11325.
    EXPECT_EQ(scan_->DataRecords(), 150 * 151 / 2);
}

TEST_F(ScanTest, ADayOfManyRecordsIsOneEntry) {
    // 40000 records 2 s apart span 80000 s, less than a day, so the whole run is one entry.
    Scan(HistoryFixture().Run(DeviceStamp(2021, 3, 5), 40000, 2));
    EXPECT_EQ(Items(), QStringList{"05-03-2021   nrec=40000"});
}

TEST_F(ScanTest, DamageNeitherEndsARunNorCountsAsARecord) {
    const uint32_t a = DeviceStamp(2021, 3, 5, 12);
    // The stray byte, the other-kind record and the cut last record are the three faults. The 54
    // skipped bytes fit a 64-byte record less the 10 cut. The records at a and a + 1 still count
    // as one run of 2 across the damage.
    Scan(HistoryFixture().Data(a).Stray(Hex("12")).Other(2, Hex("00 01")).Data(a + 1).Data(a + 2).Cut(10));
    EXPECT_EQ(Items(), QStringList{"05-03-2021   nrec=2"});
    EXPECT_EQ(scan_->FaultyRecords(), 3);
    EXPECT_EQ(scan_->SkippedBytes(), 1 + 2 + 54);
}

TEST_F(ScanTest, StampsFrom2068OnAreUnsigned) {
    // 2^31 seconds and the last stamp of all.
    Scan(HistoryFixture().Data(0x80000000u).Data(0xFFFFFFFFu));
    // Stamps are read as unsigned 32-bit; read as signed, 0x80000000 would be negative.
    EXPECT_EQ(Items(), (QStringList{"19-01-2068   nrec=1", "07-02-2136   nrec=1"}));
}

TEST_F(ScanTest, OnlyTheHeadersOfTheTwoDevicesAreAccepted) {
    struct Case {
        uint16_t header;
        QString error;
        bool singleChannel;
    };
    // Only 0x0301 and 0x0401 are accepted, the second marking a single-channel file. A different
    // low byte, another high byte or the swapped word is refused and counts no records.
    for (const Case& c : {Case{0x0301, "", false}, Case{0x0401, "", true}, Case{0x0302, NotKv7File, false},
                          Case{0x0501, NotKv7File, false}, Case{0x0103, NotKv7File, false}}) {
        SCOPED_TRACE(c.header);
        Scan(HistoryFixture(c.header).Data(DeviceStamp(2021, 3, 5)));
        EXPECT_EQ(scan_->Error(), c.error);
        EXPECT_EQ(scan_->DataRecords(), c.error.isEmpty() ? 1 : 0);
        if (c.error.isEmpty()) {
            EXPECT_EQ(scan_->SingleChannel(), c.singleChannel);
        }
    }
    // Files of zero or one byte hold no whole header word and are refused too.
    for (const char* bytes : {"", "\x03"}) {
        SCOPED_TRACE(bytes);
        WriteFileBytes(Path("short.bin"), bytes);
        EXPECT_EQ(HistoryScan(Path("short.bin")).Error(), NotKv7File);
    }
}

TEST_F(ScanTest, ProgressGoesPieceByPieceToTheWholeFile) {
    HistoryFixture().Run(DeviceStamp(2021, 3, 5), 40000).Write(Path("D0001.bin"));
    HistoryScan scan(Path("D0001.bin"));
    // The 2-byte header plus 40000 records of 64 bytes.
    const int64_t size = 2 + 40000 * 64;
    EXPECT_EQ(scan.BytesTotal(), size);
    std::vector<int64_t> read;
    // Each Step reads one piece and returns true while more is left, so the final count is taken
    // after the loop.
    while (scan.Step())
        read.push_back(scan.BytesRead());
    read.push_back(scan.BytesRead());
    const int64_t piece = int64_t(HistoryPass::PieceBytes);
    // Two full pieces and then the rest, so the file takes three steps.
    EXPECT_EQ(read, (std::vector<int64_t>{2 + piece, 2 + 2 * piece, size}));
    EXPECT_TRUE(scan.Done());
    EXPECT_FALSE(scan.Step());
    EXPECT_EQ(scan.DataRecords(), 40000);
}

TEST_F(ScanTest, AFileThatCannotBeReadIsNamedWithTheReason) {
    // A FIFO and a directory exist but are not regular files. Both are refused at construction, so
    // Step returns false and Done stays false.
    ASSERT_EQ(::mkfifo(Path("fifo.bin").toLocal8Bit().constData(), 0600), 0);
    ASSERT_TRUE(QDir(dir_.path()).mkdir("folder.bin"));
    for (const char* name : {"fifo.bin", "folder.bin"}) {
        SCOPED_TRACE(name);
        HistoryScan scan(Path(name));
        EXPECT_EQ(scan.Error(), NotRead(Path(name), "it is not a regular file"));
        EXPECT_FALSE(scan.Step());
        EXPECT_FALSE(scan.Done());
    }
    // For a missing file the reason is the system's own message.
    EXPECT_EQ(HistoryScan(Path("none.bin")).Error(), NotRead(Path("none.bin"), "No such file or directory"));
}

} // namespace
