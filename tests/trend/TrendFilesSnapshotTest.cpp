// Snapshot files: the bytes of a small live trend written by hand, files
// of old writers, times across the restarts of the time word, a history
// view that comes back in seconds, and broken files.
#include "TrendFilesSnapshot.h"
#include "TrendFilesLoad.h"
#include "TrendFilesTestSupport.h"

#include <gtest/gtest.h>

using namespace TrendFiles;

namespace {

// Header, start time 0, spare word: full times, milliseconds.
const std::string Header = Hex("01 03 00 00 00 00 01 00");
// A record: time word, curves 1 to 8, full time high word, curves 9 to 16,
// full time low word, curve 17.
std::string Record(const char* time, const char* curve1, const char* fullLow) {
    // Each record is 40 bytes: 2 + 2 + 14 + 2 + 16 + 2 + 2. The fixed bytes stand for the other
    // values LiveSample writes, and the full-time high word is zero.
    return Hex(time) + Hex(curve1) + Hex("00 00 a0 0f 00 00 00 00 00 00 00 00 00 00") + Hex("00 00") +
           Hex("00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00") + Hex(fullLow) + Hex("01 00");
}

class SnapShotTest : public TrendFilesTest {
protected:
    // A live trend in milliseconds, as the window runs it.
    void LiveSample(int64_t time, int64_t curve1) {
        // Curve 3 is held at 4000, curve 17 at 1, and every other curve after the first at 0.
        Add({time, curve1, 0, 4000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1});
    }
    QString Save(bool layoutMono = false) { return SaveSnapShot(Path("snap.E00"), graph_, layoutMono); }
    // The snapshot read back into the plot.
    SnapShot Reload() {
        // A read is applied only when it has no error, so a failed read leaves the plot as it was.
        const SnapShot snap = ReadSnapShot(Path("snap.E00"));
        EXPECT_EQ(snap.Error, "");
        if (snap.Error.isEmpty()) snap.Apply(graph_);
        return snap;
    }
    std::string Bytes() const { return ReadFileBytes(Path("snap.E00")); }
};

TEST_F(SnapShotTest, ALiveTrendIsWrittenAsTheFormatSays) {
    LiveSample(0, 1000);
    LiveSample(25, 1100);
    LiveSample(50, 1200);
    ASSERT_EQ(Save(), "");
    // The header comes first, then one record per sample, oldest first. While times are small, the
    // full-time low word repeats the time word.
    EXPECT_EQ(Bytes(), Header + Record("00 00", "e8 03", "00 00") + Record("19 00", "4c 04", "19 00") +
                           Record("32 00", "b0 04", "32 00"));
}

TEST_F(SnapShotTest, ItReadsBackAsTheSameSamples) {
    for (int64_t i = 0; i < 3; ++i)
        Add({25 * i, 1000 + i, -2 - i, 4000 + i, 20000, 12000, 300, 301, -5, 9000, 9001, 4000, 4001, 4002,
             302, 303, 7, int64_t(0x8001)});
    const auto before = Samples();
    ASSERT_EQ(Save(), "");
    graph_.Clear();
    const SnapShot snap = Reload();
    EXPECT_FALSE(snap.SingleChannel);
    EXPECT_EQ(snap.Marker, SnapShotFullTimes);
    auto expected = before;
    for (auto& sample : expected)
        sample[17] = int16_t(sample[17]); // a word is signed when read back
    EXPECT_EQ(Samples(), expected);
    // Reading a snapshot with full times also sets the plot's time settings and ring size.
    EXPECT_EQ(graph_.ScaleTime(), 0.001);
    EXPECT_EQ(graph_.TimeType(), 2);
    EXPECT_EQ(graph_.BreakTime(), 100);
    EXPECT_EQ(graph_.Ring().MaxPunti, 2000);
}

TEST_F(SnapShotTest, ALegendForOneChannelWritesTheSingleChannelHeader) {
    LiveSample(0, 1000);
    ASSERT_EQ(Save(true), "");
    // A one-channel legend changes the second header byte, and reading it back sets SingleChannel.
    EXPECT_EQ(Bytes().substr(0, 2), Hex("01 04"));
    EXPECT_TRUE(Reload().SingleChannel);
}

TEST_F(SnapShotTest, AnEmptyPlotWritesTheHeaderAlone) {
    ASSERT_EQ(Save(), "");
    // With no samples only the 8-byte header is written. Reading it back clears the sample added
    // afterwards, leaving none.
    EXPECT_EQ(Bytes(), Header);
    LiveSample(0, 1000);
    Reload();
    EXPECT_EQ(graph_.NumPunti(), 0);
}

TEST_F(SnapShotTest, ALongerFileSavedOverLeavesNoOldBytes) {
    WriteFileBytes(Path("snap.E00"), std::string(1000, 'x'));
    LiveSample(0, 1000);
    LiveSample(25, 1000);
    ASSERT_EQ(Save(), "");
    // The old 1000 bytes are cut to 8 + 2 × 40, and no other file is left beside it.
    EXPECT_EQ(Bytes().size(), 8u + 2 * 40);
    EXPECT_EQ(Files(), QStringList{"snap.E00"});
}

TEST_F(SnapShotTest, AFileOfAnOldWriterReadsByTheRestartingCounter) {
    // Samples at 0, 6000 and 12000 ms: the time word restarts at the third.
    const std::string old = Hex("01 03 00 00 00 00 00 00") + Record("00 00", "e8 03", "00 00") +
                            Record("70 17", "e9 03", "00 00") + Record("00 00", "ea 03", "00 00");
    WriteFileBytes(Path("snap.E00"), old);
    Reload();
    // Without full times, a restart of the time word counts as no time passing, so the third
    // sample stays at 6000.
    EXPECT_EQ(Times(), (std::vector<int64_t>{0, 6000, 6000}));
    EXPECT_EQ(Samples()[2][1], 1002);
    EXPECT_EQ(graph_.ScaleTime(), 0.001);
    EXPECT_EQ(graph_.TimeType(), 2);
    EXPECT_EQ(graph_.BreakTime(), 100);
}

TEST_F(SnapShotTest, TimesComeBackAcrossTheRestartsOfTheTimeWord) {
    LiveSample(0, 1000);
    LiveSample(6000, 1000);
    LiveSample(12000, 1000);
    ASSERT_EQ(Save(), "");
    const std::string bytes = Bytes();
    // Old readers see the time words 0, 6000, 0; the fillers hold 12000.
    EXPECT_EQ(bytes.substr(8 + 80, 2), Hex("00 00"));
    EXPECT_EQ(bytes.substr(8 + 80 + 36, 2), Hex("e0 2e"));
    Reload();
    EXPECT_EQ(Times(), (std::vector<int64_t>{0, 6000, 12000}));
}

TEST_F(SnapShotTest, ThirtySecondsOfLiveTrendComeBackWithTheirTimes) {
    // 25 ms samples with a 12-s pause and a device counter that starts again.
    for (int64_t i = 0; i < 600; ++i)
        LiveSample(25 * i, i);
    for (int64_t i = 0; i < 600; ++i)
        LiveSample(27000 + 25 * i, i);
    for (int64_t i = 1; i <= 120; ++i)
        LiveSample(25 * i, i);
    const auto before = Times();
    ASSERT_EQ(before.size(), 1320u);
    ASSERT_EQ(Save(), "");
    Reload();
    EXPECT_EQ(Times(), before);

    // Without the full times, each restart of the word loses its gap.
    std::string bytes = Bytes();
    // Byte 6 is the first byte of the spare word, and clearing it drops the full-times flag, so
    // the reader falls back on the time words.
    bytes[6] = 0;
    WriteFileBytes(Path("snap.E00"), bytes);
    Reload();
    EXPECT_NE(Times(), before);
    // The restarts now add no gap, so the last time falls more than the 12-s pause short.
    EXPECT_LT(Times().back(), before.back() - 12000);
}

TEST_F(SnapShotTest, AHistoryViewComesBackInSeconds) {
    const uint32_t first = DeviceStamp(2021, 3, 5, 12);
    HistoryFixture()
        .Data(first)
        .Data(first + 1)
        .Data(first + 3)
        .Data(first + 7200)
        .Data(first + 20000)
        .Write(Path("D0001.bin"));
    HistoryLoad load(Path("D0001.bin"));
    Finished(load).Apply(graph_);
    const auto before = Samples();
    ASSERT_EQ(Save(), "");
    // A history view writes a header of its own rather than the live header's zero fields.
    EXPECT_EQ(Bytes().substr(0, 8), Hex("01 03 d4 27 c0 d9 03 00"));

    // The plot is put back to live settings first, so the seconds scale, time type 0, start time
    // and break of 3600 after Reload must come from the file.
    graph_.Clear();
    graph_.ScaleTime(0.001);
    graph_.TimeType(2);
    graph_.SetStartTime(0);
    Reload();
    EXPECT_EQ(Samples(), before);
    EXPECT_EQ(Times(), (std::vector<int64_t>{0, 1, 3, 7200, 20000}));
    EXPECT_EQ(graph_.ScaleTime(), 1.0);
    EXPECT_EQ(graph_.TimeType(), 0);
    EXPECT_EQ(graph_.GetStartTime(), first);
    EXPECT_EQ(graph_.BreakTime(), 3600);
}

TEST_F(SnapShotTest, ABrokenFileIsRefusedAndACutRecordDropped) {
    const std::string record = Record("00 00", "e8 03", "00 00");
    struct Case {
        const char* what;
        std::string bytes;
        QString error;
        std::size_t samples;
    };
    const Case cases[] = {
        {"empty", "", NotKv7File, 0},
        {"one byte", Hex("01"), NotKv7File, 0},
        {"header alone", Hex("01 03"), NotKv7File, 0},
        {"no spare word", Hex("01 03 00 00 00 00 00"), NotKv7File, 0},
        {"another device", Hex("01 05 00 00 00 00 00 00") + record, NotKv7File, 0},
        {"low byte first", Hex("03 01 00 00 00 00 00 00") + record, NotKv7File, 0},
        {"any low byte", Hex("02 03 00 00 00 00 01 00") + record, "", 1},
        {"a cut record", Header + record + record.substr(0, 39), "", 1},
    };
    // The second byte of the header word must be 03, while any first byte is accepted. A header
    // shorter than 8 bytes is refused, and a cut trailing record is dropped while the whole
    // records before it are kept.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFileBytes(Path("snap.E00"), c.bytes);
        const SnapShot snap = ReadSnapShot(Path("snap.E00"));
        EXPECT_EQ(snap.Error, c.error);
        EXPECT_EQ(snap.Samples.size(), c.samples);
    }
    ASSERT_TRUE(QDir(dir_.path()).mkdir("folder.E00"));
    // A directory is refused with its path and the reason.
    EXPECT_EQ(ReadSnapShot(Path("folder.E00")).Error,
              NotRead(Path("folder.E00"), "it is not a regular file"));
}

TEST_F(SnapShotTest, AFailedSaveLeavesNothing) {
    LiveSample(0, 1000);
    ASSERT_TRUE(QDir(dir_.path()).mkdir("folder.E00"));
    // Saving onto a directory fails with the reason.
    EXPECT_EQ(SaveSnapShot(Path("folder.E00"), graph_, false),
              NotWritten(Path("folder.E00"), "it is not a regular file"));

    // Times a 32-bit count of milliseconds cannot hold.
    graph_.TimeType(1);
    LiveSample(3'000'000'000, 1000);
    // The plot's span cannot be held in the snapshot's count of milliseconds, so the save is
    // refused.
    EXPECT_EQ(Save(), NotWritten(Path("snap.E00"), "the plot spans more time than a snapshot holds"));
    // Neither failed save leaves any file in the folder; the directory itself is not listed as a
    // file.
    EXPECT_EQ(Files(), QStringList());
}

} // namespace
