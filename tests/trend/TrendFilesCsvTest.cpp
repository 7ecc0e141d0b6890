// The CSV text of a history file: hand-written records against their
// lines, damage and its counts, the header words, the file's name, and a
// conversion that fails or is cancelled.
#include "TrendFilesCsv.h"
#include "TrendFilesTestSupport.h"
#include "ValvecomLoader.h"

#include <sys/stat.h>

#include <QFile>

#include <gtest/gtest.h>

using namespace TrendFiles;

namespace {

// Every conversion writes this header line first, ended like every line by CR LF; the columns
// repeat for the second channel before Temp and TripStatus.
const std::string HeaderLine =
    "Date;Time;ActPos1;ReqPos1;Ai1;Ai2;Ai3;Current Ev1_1;Current Ev2_1;mA1;ActErr1;LastErr1;OpMode1;Status1;"
    "DeltaPerc1;ActPos2;ReqPos2;Ai4;Ai5;Ai6;Current Ev1_2;Current Ev2_2;mA2;ActErr2;LastErr2;OpMode2;Status2;"
    "DeltaPerc2;Temp;TripStatus;;;Date;Time;\r\n";

// One data record of 2021-03-05 12:00:00 (stamp 0x27D4D9C0) after a
// two-channel header: 66 bytes.
const std::string Record66 =
    Hex("01 03 ff ff 01 00 d4 27 c0 d9 88 13 ec 13 a0 0f e0 2e 20 4e 64 00 c8 00 b0 04"
        "00 00 03 00 01 01 00 00 0a 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
        "00 00 00 00 00 00 00 00 00 00 00 00 fa 00 41 40");

// The line Record66 must give: the date as day/month/year, the time, then one signed decimal per
// word, all separated by semicolons.
const std::string Record66Line = "05/03/"
                                 "2021;12:00:00;5000;5100;4000;12000;20000;100;200;1200;0;3;257;0;10;0;0;0;0;"
                                 "0;0;0;0;0;0;0;0;0;250;16449\r\n";

// The tail after the data lines: an empty line, then the counts of faulty records and of bytes
// passed over, each on its own line.
std::string Counts(int faulty, int skipped) {
    return "\r\nRecord Err. Number;" + std::to_string(faulty) + "\r\nBytes not readed;" +
           std::to_string(skipped) + "\r\n";
}

class CsvTest : public TrendFilesTest {
protected:
    // The conversion of bytes written as D0001.bin, run to its end.
    void Convert(const std::string& bytes) {
        // Each call writes the same D0001.bin, and the conversion replaces the D0001.csv of any
        // earlier call, so the damage cases can share one directory.
        WriteFileBytes(Path("D0001.bin"), bytes);
        HistoryConversion conversion(Path("D0001.bin"));
        // Finished runs the conversion through all its steps; an empty error means success.
        error_ = Finished(conversion).Error();
    }
    std::string Csv() const { return ReadFileBytes(Path("D0001.csv")); }
    // The lines between the header line and the empty line.
    std::vector<std::string> DataLines() const {
        std::vector<std::string> lines;
        const std::string text = Csv();
        // Skips the header line; the loop stops when the next CR LF sits right where the line
        // would begin, which is the empty line before the counts.
        std::size_t at = text.find("\r\n") + 2;
        for (std::size_t end; (end = text.find("\r\n", at)) != at; at = end + 2)
            lines.push_back(text.substr(at, end - at));
        return lines;
    }
    std::string Tail() const {
        const std::string text = Csv();
        // Starts at the second CR LF of the blank-line pair, so the tail begins with CR LF just as
        // Counts does.
        return text.substr(text.find("\r\n\r\n") + 2);
    }

    QString error_;
};

TEST_F(CsvTest, TheHandWrittenRecordGivesItsLineAndTheCounts) {
    // Two header bytes and a data record of 64: marker, type word, four stamp bytes and 28 words
    // of two bytes.
    ASSERT_EQ(Record66.size(), 66u);
    Convert(Record66);
    EXPECT_EQ(error_, "");
    EXPECT_EQ(Csv(), HeaderLine + Record66Line + Counts(0, 0));
}

TEST_F(CsvTest, AWordF6FFIsMinusTen) {
    std::string bytes = Record66;
    // Bytes 10 and 11 are the record's first word, after the header, marker, type and stamp (2 + 2
    // + 2 + 4); read low byte first, 0xFFF6 as a signed 16-bit word is 65526 − 65536 = −10.
    bytes[10] = char(0xf6);
    bytes[11] = char(0xff);
    Convert(bytes);
    ASSERT_EQ(DataLines().size(), 1u);
    EXPECT_EQ(DataLines()[0].substr(0, 24), "05/03/2021;12:00:00;-10;");
}

TEST_F(CsvTest, EveryWordInItsColumnOnTheDayAndSecondOfItsStamp) {
    // A leap day in the last seconds of the day tests both the date and the time drawn from the
    // stamp.
    const uint32_t stamp = DeviceStamp(2024, 2, 29, 23, 59, 58);
    Convert(HistoryFixture().Data(stamp).Bytes());
    std::string line = "29/02/2024;23:59:58";
    // WordsOf makes every word differ by position and by stamp, so a word put in the wrong column
    // changes the line.
    for (int16_t word : HistoryFixture::WordsOf(stamp))
        line += ";" + std::to_string(word);
    EXPECT_EQ(DataLines(), std::vector<std::string>{line});
}

// Two records A (12:00:00) and B (12:00:01) with what lies between them or
// after them; the lines found, ";PR_Err" where bytes were passed over, and
// the counts of faulty records and bytes passed over.
TEST_F(CsvTest, DamageIsPassedOverAndCounted) {
    const uint32_t a = DeviceStamp(2021, 3, 5, 12, 0, 0);
    const uint32_t b = a + 1;
    struct Case {
        const char* what;
        HistoryFixture file;
        std::vector<std::string> lines; // the date and time of each line, and its flag
        int faulty;
        int skipped;
    };
    const std::string lineA = "05/03/2021;12:00:00";
    const std::string lineB = "05/03/2021;12:00:01";
    // A cut of 34 bytes leaves 30 of record B's 64, all passed over; a cut of 58 leaves 6, the
    // marker, type word and stamp's high word. A type-2 record's content counts as passed over but
    // its marker and type word do not: 6 bytes for 6 of content, none for an empty one.
    const Case cases[] = {
        {"clean", HistoryFixture().Data(a).Data(b), {lineA, lineB}, 0, 0},
        {"two stray bytes",
         HistoryFixture().Data(a).Stray(Hex("12 34")).Data(b),
         {lineA, lineB + " PR_Err"},
         1,
         2},
        {"one stray byte",
         HistoryFixture().Data(a).Stray(Hex("12")).Data(b),
         {lineA, lineB + " PR_Err"},
         1,
         1},
        {"one stray 0xFF",
         HistoryFixture().Data(a).Stray(Hex("ff")).Data(b),
         {lineA, lineB + " PR_Err"},
         1,
         1},
        {"three stray bytes with a 0xFF",
         HistoryFixture().Data(a).Stray(Hex("ff 00 ff")).Data(b),
         {lineA, lineB + " PR_Err"},
         1,
         3},
        {"stray bytes first",
         HistoryFixture().Stray(Hex("00 00 00")).Data(a).Data(b),
         {lineA + " PR_Err", lineB},
         1,
         3},
        {"a type-2 record",
         HistoryFixture().Data(a).Other(2, Hex("01 02 03 04 05 06")).Data(b),
         {lineA, lineB + " PR_Err"},
         1,
         6},
        {"an empty type-2 record", HistoryFixture().Data(a).Other(2, "").Data(b), {lineA, lineB}, 0, 0},
        {"a cut last record", HistoryFixture().Data(a).Data(b).Cut(34), {lineA}, 1, 30},
        {"cut in its time stamp", HistoryFixture().Data(a).Data(b).Cut(58), {lineA}, 1, 6},
        {"a marker alone at the end", HistoryFixture().Data(a).Stray(Hex("ff ff")), {lineA}, 1, 2},
        {"a stray byte at the end", HistoryFixture().Data(a).Stray(Hex("00")), {lineA}, 1, 1},
        {"a type-2 record at the end", HistoryFixture().Data(a).Other(2, ""), {lineA}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Convert(c.file.Bytes());
        ASSERT_EQ(error_, "");
        std::vector<std::string> found;
        for (const std::string& line : DataLines()) {
            // The date and time fill the first 19 characters, dd/mm/yyyy;hh:mm:ss, and the flag is
            // the last field, so only whether it is there is compared.
            const bool flagged = line.ends_with(";PR_Err");
            found.push_back(line.substr(0, 19) + (flagged ? " PR_Err" : ""));
        }
        EXPECT_EQ(found, c.lines);
        EXPECT_EQ(Tail(), Counts(c.faulty, c.skipped));
    }
}

TEST_F(CsvTest, AnyHeaderOfATwoOrOneChannelDeviceIsConverted) {
    for (uint16_t header : {0x0301, 0x0401, 0x0302, 0x03ff, 0x0400}) {
        SCOPED_TRACE(header);
        Convert(HistoryFixture(header).Data(DeviceStamp(2021, 3, 5)).Bytes());
        EXPECT_EQ(error_, "");
        EXPECT_EQ(DataLines().size(), 1u);
    }
}

TEST_F(CsvTest, AnotherFileIsRefusedBeforeAnyCsvIsCreated) {
    const std::string other = HistoryFixture(0x0501).Data(DeviceStamp(2021, 3, 5)).Bytes();
    // A header of another kind, an empty file and a single byte, shorter than a header word, must
    // all give NotKv7File.
    for (const std::string& bytes : {other, std::string(), Hex("03")}) {
        SCOPED_TRACE(bytes.size());
        Convert(bytes);
        EXPECT_EQ(error_, NotKv7File);
        // The file is refused before the CSV is opened, so no D0001.csv appears.
        EXPECT_EQ(Files(), QStringList{"D0001.bin"});
    }
    // Nor is an existing CSV file emptied or changed.
    WriteFileBytes(Path("D0001.csv"), "kept");
    Convert(other);
    EXPECT_EQ(error_, NotKv7File);
    EXPECT_EQ(Csv(), "kept");
}

TEST_F(CsvTest, AnExistingCsvIsReplacedWhole) {
    // 100000 bytes, far more than the new text, so any tail left over from the old file would
    // show.
    WriteFileBytes(Path("D0001.csv"), std::string(100000, 'x'));
    Convert(Record66);
    EXPECT_EQ(Csv(), HeaderLine + Record66Line + Counts(0, 0));
    EXPECT_EQ(Files(), (QStringList{"D0001.bin", "D0001.csv"}));
}

TEST(CsvName, TheSuffixIsReplaced) {
    // The suffix after the last dot of the file name is replaced whatever its case; a name without
    // one gets .csv added, and a dot in a directory name is not taken as a suffix.
    EXPECT_EQ(CsvName("/sd/D0001.bin"), "/sd/D0001.csv");
    EXPECT_EQ(CsvName("/sd/D0001.BIN"), "/sd/D0001.csv");
    EXPECT_EQ(CsvName("/sd/log.2021.bin"), "/sd/log.2021.csv");
    EXPECT_EQ(CsvName("/sd/D1"), "/sd/D1.csv");
    EXPECT_EQ(CsvName("/sd.old/D1"), "/sd.old/D1.csv");
    EXPECT_EQ(CsvName("D0001.bin"), "D0001.csv");
}

TEST_F(CsvTest, ACsvNameThatIsTheSourceIsRefused) {
    const std::string bytes = HistoryFixture().Data(DeviceStamp(2021, 3, 5)).Bytes();
    WriteFileBytes(Path("D1.csv"), bytes);
    HistoryConversion named(Path("D1.csv"));
    EXPECT_EQ(named.Error(), CsvOverSource(Path("D1.csv")));
    // The error is already known after construction, and Step then gives false.
    EXPECT_FALSE(named.Step());

    // The same through a link whose CSV name is the file it points to.
    ASSERT_TRUE(QFile::link(Path("D1.csv"), Path("D1.bin")));
    HistoryConversion linked(Path("D1.bin"));
    EXPECT_EQ(linked.Error(), CsvOverSource(Path("D1.bin")));
    // The refused conversion leaves the source's bytes as they were.
    EXPECT_EQ(ReadFileBytes(Path("D1.csv")), bytes);
}

TEST_F(CsvTest, ACancelledConversionLeavesNothing) {
    // Three pieces of the file: the first step writes part of the text.
    HistoryFixture().Run(DeviceStamp(2021, 3, 5), 40000).Write(Path("D0001.bin"));
    WriteFileBytes(Path("D0001.csv"), "kept");
    {
        HistoryConversion conversion(Path("D0001.bin"));
        ASSERT_TRUE(conversion.Step());
        EXPECT_GT(conversion.BytesRead(), 0);
        EXPECT_LT(conversion.BytesRead(), conversion.BytesTotal());
    }
    // The earlier CSV keeps its content and no other file is left behind.
    EXPECT_EQ(Csv(), "kept");
    EXPECT_EQ(Files(), (QStringList{"D0001.bin", "D0001.csv"}));
}

TEST_F(CsvTest, ACsvThatCannotBeWrittenIsReportedAndLeavesNothing) {
    HistoryFixture().Data(DeviceStamp(2021, 3, 5)).Write(Path("D0001.bin"));
    // A directory under the CSV's name cannot be written as a file; the error is known at
    // construction.
    ASSERT_TRUE(QDir(dir_.path()).mkdir("D0001.csv"));
    HistoryConversion conversion(Path("D0001.bin"));
    EXPECT_EQ(conversion.Error(), NotWritten(Path("D0001.csv"), "it is not a regular file"));
    EXPECT_FALSE(conversion.Step());
    EXPECT_EQ(Files(), QStringList{"D0001.bin"});
}

TEST_F(CsvTest, WithoutValvecomNoDateIsMadeUpAndNothingIsLeft) {
    HistoryFixture().Data(DeviceStamp(2021, 3, 5)).Write(Path("D0001.bin"));
    const QString library = Valvecom::libraryFileName();
    // The library name is changed only around the conversion and set back before any expectation,
    // so a failing check cannot leave it changed for later tests.
    Valvecom::setLibraryFileName("libvalvecom-absent.so");
    HistoryConversion conversion(Path("D0001.bin"));
    Finished(conversion);
    Valvecom::setLibraryFileName(library);
    // The error mentions DTSerial2DT, and no CSV is left, so no line carries a date made up
    // without it.
    EXPECT_TRUE(conversion.Error().contains("DTSerial2DT")) << conversion.Error().toStdString();
    EXPECT_EQ(Files(), QStringList{"D0001.bin"});
}

TEST_F(CsvTest, ASourceThatIsNoRegularFileIsNotRead) {
    // A FIFO under the source's name: opening a FIFO for reading blocks until a writer opens it,
    // so the conversion must refuse it as not a regular file.
    ASSERT_EQ(::mkfifo(Path("D0001.bin").toLocal8Bit().constData(), 0600), 0);
    HistoryConversion conversion(Path("D0001.bin"));
    EXPECT_EQ(conversion.Error(), NotRead(Path("D0001.bin"), "it is not a regular file"));
    // A missing file is reported with the system's own message for it.
    HistoryConversion missing(Path("D0002.bin"));
    EXPECT_EQ(missing.Error(), NotRead(Path("D0002.bin"), "No such file or directory"));
    EXPECT_EQ(Files(), QStringList{"D0001.bin"});
}

} // namespace
