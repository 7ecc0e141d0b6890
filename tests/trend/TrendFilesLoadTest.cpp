// A history file into the plot: which word feeds which curve, times in
// seconds from the first record, one date of several runs, a day too large
// for any plot, and loads that leave the plot as it was.
#include "TrendFilesLoad.h"
#include "TrendFilesTestSupport.h"

#include <gtest/gtest.h>

using namespace TrendFiles;

namespace {

class LoadTest : public TrendFilesTest {
protected:
    // The load of a file of these bytes, run to its end.
    HistoryLoad& Load(const HistoryFixture& file, std::optional<DeviceDate> date = std::nullopt,
                      int64_t most = HistoryLoad::MostSamples) {
        file.Write(Path("D0001.bin"));
        load_.emplace(Path("D0001.bin"), date, most);
        return Finished(*load_);
    }
    // What the plot held before the load: a live trend's samples in milliseconds.
    void LiveTrend() {
        graph_.MaxPunti(2000);
        for (int64_t t : {0, 25, 50})
            Add({t, 1000, 1100, 4000, 4000, 4000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1});
    }

    std::optional<HistoryLoad> load_;
};

TEST_F(LoadTest, EachCurveTakesItsWordOfTheRecord) {
    const uint32_t stamp = DeviceStamp(2021, 3, 5, 12);
    HistoryFixture::Words words{};
    for (int n = 1; n <= 28; ++n)
        words[std::size_t(n - 1)] = int16_t(100 * n);
    words[8] = -10; // ActErr1
    Load(HistoryFixture().Data(stamp, words)).Apply(graph_);
    // Curves 1 to 7 words 1 to 7, curve 8 word 9, curves 9 to 15 words 14
    // to 20, curve 16 word 22, curve 17 word 28.
    const std::vector<int64_t> sample = {0,    100,  200,  300,  400,  500,  600,  700,  -10,
                                         1400, 1500, 1600, 1700, 1800, 1900, 2000, 2200, 2800};
    EXPECT_EQ(Samples(), std::vector<std::vector<int64_t>>{sample});
}

TEST_F(LoadTest, TheWholeFileIsAHistoryViewInSecondsFromItsFirstRecord) {
    LiveTrend();
    const uint32_t first = DeviceStamp(2021, 3, 5, 23, 59, 0);
    Load(HistoryFixture().Data(first).Data(first + 1).Data(first + 3).Data(first + 7200)).Apply(graph_);
    EXPECT_EQ(Times(), (std::vector<int64_t>{0, 1, 3, 7200}));
    EXPECT_EQ(graph_.ScaleTime(), 1.0);
    EXPECT_EQ(graph_.TimeType(), 0);
    EXPECT_EQ(graph_.GetStartTime(), first);
    EXPECT_EQ(graph_.Ring().MaxPunti, 4 + 5);
    EXPECT_EQ(graph_.BreakTime(), 3600);
    // ZoomAll 2000: every sample in view.
    EXPECT_LT(graph_.View().ScaleLeft, 0);
    EXPECT_GT(graph_.View().Right(), 7200);
    EXPECT_EQ(Samples()[3][1], HistoryFixture::WordsOf(first + 7200)[0]);
}

TEST_F(LoadTest, ADayOfTwoRunsLoadsWholeInFileOrder) {
    const uint32_t day5 = DeviceStamp(2021, 3, 5, 8);
    const uint32_t day6 = DeviceStamp(2021, 3, 6, 8);
    Load(HistoryFixture().Run(day5, 3).Run(day6, 2).Run(day5 + 3600, 4), DeviceDate{5, 3, 2021})
        .Apply(graph_);
    EXPECT_EQ(load_->Samples(), 7);
    EXPECT_EQ(graph_.Ring().MaxPunti, 12);
    EXPECT_FALSE(graph_.Ring().Wrapped);
    EXPECT_EQ(Times(), (std::vector<int64_t>{0, 1, 2, 3600, 3601, 3602, 3603}));
    EXPECT_EQ(graph_.GetStartTime(), day5);
}

TEST_F(LoadTest, ADayOfMoreThan32767RecordsLoadsCompletely) {
    const uint32_t first = DeviceStamp(2021, 3, 5);
    Load(HistoryFixture().Run(first - 100, 100).Run(first, 40000, 2).Run(first + 86400, 10),
         DeviceDate{5, 3, 2021})
        .Apply(graph_);
    EXPECT_EQ(graph_.NumPunti(), 40000);
    EXPECT_EQ(graph_.Ring().MaxPunti, 40005);
    const auto times = Times();
    EXPECT_EQ(times.front(), 0);
    EXPECT_EQ(times.back(), 79998);
}

TEST_F(LoadTest, ACutLastRecordOrStrayBytesGiveNoSampleOfZeros) {
    const uint32_t a = DeviceStamp(2021, 3, 5, 12);
    Load(HistoryFixture().Data(a).Stray(Hex("ff")).Data(a + 1).Data(a + 2).Cut(20)).Apply(graph_);
    EXPECT_EQ(Times(), (std::vector<int64_t>{0, 1}));
    EXPECT_EQ(load_->FaultyRecords(), 2);
}

TEST_F(LoadTest, ADayBeyondThePlotsSizeIsRefusedWithAMessage) {
    LiveTrend();
    Load(HistoryFixture().Run(DeviceStamp(2021, 3, 5), 11), DeviceDate{5, 3, 2021}, 10);
    EXPECT_EQ(load_->Error(), TooManySamples(10));
    EXPECT_EQ(load_->Error(), "More than 10 records to load: a plot holds no more");
    EXPECT_FALSE(load_->Done());
    EXPECT_THROW(load_->Apply(graph_), std::logic_error);
    EXPECT_EQ(Times(), (std::vector<int64_t>{0, 25, 50}));
    // The largest plot: a million samples, five of them spare.
    EXPECT_EQ(HistoryLoad::MostSamples + HistoryLoad::SpareSamples, MaxRingSize);
}

TEST_F(LoadTest, ARefusedFileLeavesThePlotAsItWas) {
    LiveTrend();
    for (uint16_t header : {0x0302, 0x0501}) {
        SCOPED_TRACE(header);
        Load(HistoryFixture(header).Data(DeviceStamp(2021, 3, 5)));
        EXPECT_EQ(load_->Error(), NotKv7File);
        EXPECT_THROW(load_->Apply(graph_), std::logic_error);
    }
    EXPECT_EQ(Times(), (std::vector<int64_t>{0, 25, 50}));
    EXPECT_EQ(graph_.ScaleTime(), 0.001);
}

TEST_F(LoadTest, ADateNotInTheFileGivesAnEmptyPlot) {
    LiveTrend();
    graph_.SetStartTime(77);
    Load(HistoryFixture().Run(DeviceStamp(2021, 3, 5), 3), DeviceDate{6, 3, 2021}).Apply(graph_);
    EXPECT_EQ(graph_.NumPunti(), 0);
    EXPECT_EQ(graph_.Ring().MaxPunti, 5);
    EXPECT_EQ(graph_.GetStartTime(), 77);
}

} // namespace
