/*
 * Tests how the parameter report is built and written. Helpers set words of the device image
 * (values, live values and packed texts), and a demo device fills both channels, the valves, trips
 * and analog inputs. The tests then check, in turn, which template is chosen, how placeholders are
 * filled, how unread values are counted and shown, how File > Report asks and writes, and what
 * happens when a template is missing or a placeholder fails. The last test converts every variant
 * to PDF with LibreOffice. It then checks the text and the page breaks with pdftotext.
 */
#include "ParFileTestSupport.h"

#include "DeviceTexts.h"
#include "PackedParText.h"
#include "ParReport.h"
#include "ValueTexts.h"
#include "ValvecomLoader.h"

#include <QDir>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace {

// Marks the word valid as well as setting it, because an invalid word prints as "not read" in the
// report.
void Par(int addr, int32_t value) {
    DataDef::ParDefs[addr].Value = value;
    DataDef::ParDefs[addr].Valid = true;
}

// Live device values sit in VarDefs, apart from the parameter words; the report reads the
// firmware, the clock and the identifier from them.
void Live(int addr, int32_t value) {
    DataDef::VarDefs[addr].Value = value;
    DataDef::VarDefs[addr].Valid = true;
}

// Packs the text into as many words as length needs and stores them from first on. A text that
// does not pack stops the test, so no fixture is ever half-written.
void Text(int first, std::string_view text, int length) {
    const PackedParText::Packed packed = PackedParText::Pack(text, length);
    ASSERT_EQ(packed.Result, PackedParText::Status::Ok);
    for (std::size_t i = 0; i < packed.Words.size(); ++i)
        Par(first + static_cast<int>(i), packed.Words[i]);
}

// One channel of a working device; channel 2 lies 134 words above channel 1.
void SetChannel(int p, std::string_view description, int32_t errorMode) {
    // Each channel writes the same pattern at the same offsets, so channel 2's copy of any word is
    // 134 higher; for example, word 209 = 75 + 134.
    Par(p + 1, 0x400 | 20);  // low limit 2.0 %, mode Limit
    Par(p + 2, 0x800 | 980); // high limit 98.0 %, mode Cut Off
    // Words p+3 to p+9; the last, 50 at word 9 for channel 1, is the value the Fill test expects
    // to read as 0.50.
    const int32_t tuning[] = {25, 30, 120, 150, 10, 12, 50};
    for (int k = 0; k < 7; ++k)
        Par(p + 3 + k, tuning[k]);
    Par(p + 10, 4000);
    Par(p + 11, 20000);
    Par(p + 12, 1); // customer curve
    // Two curve tables of 11 points: word p+13+i holds i*1000 and word p+24+i holds i*i*100, for i
    // = 0 to 10.
    for (int n = 1; n <= 11; ++n) {
        Par(p + 12 + n, (n - 1) * 1000);
        Par(p + 23 + n, (n - 1) * (n - 1) * 100);
    }
    Par(p + 35, 1200);
    Par(p + 36, 64000);
    Par(p + 37, 0x11);               // valve type 1, probe type 1
    Par(p + 38, 0x4 | 0x40 | 0x400); // zero position Stem Out, In Service, calibrated
    // The error mode passed in keeps the two channels apart: 1 for channel 1, 2 for channel 2.
    Par(p + 39, errorMode | 0x10);
    Par(p + 40, 500);
    Par(p + 41, 5);
    Par(p + 44, 300);
    Par(p + 45, 3);
    Par(p + 47, 4);
    Par(p + 48, 3800);
    Par(p + 49, 20500);
    Par(p + 50, 0);
    Par(p + 51, 5 | 0x20);
    Par(p + 61, 1500);
    Par(p + 62, 2500);
    // The description has a brace in channel 1 and a backslash in channel 2, so RTF escaping gets
    // tested; it prints through placeholder %p07500 (or %p20900).
    Text(p + 68, description, DataDef::ChannelDescriptionLength);
    Par(p + 76, 0x5); // booster 1: Normal, Stem Out
    Par(p + 77, 2500);
    Par(p + 78, 2000);
    Par(p + 79, 0x3A); // booster 2: With Enable, use PV, trip 4
    Par(p + 80, 6000);
    Par(p + 81, 5500);
    Par(p + 82, 0);
    Par(p + 85, 3);
    Par(p + 86, 30);
    const int32_t calibration[] = {820, 4010, 900, 7800, 950, 7700};
    for (int k = 0; k < 6; ++k)
        Par(p + 96 + k, calibration[k]);
    for (int k = 0; k < 6; ++k)
        Par(p + 102 + k, 400 + 600 * k);
    for (int k = 0; k < 3; ++k) {
        Par(p + 108 + 2 * k, 0);
        Par(p + 109 + 2 * k, 1600 + 100 * k);
    }
}

// The image of a two-channel device with extended hardware and firmware 2.16,
// as a full read leaves it; the report variants change the flags only.
void SetDemoDevice() {
    // Starting every word at 0 and valid leaves no value unread, which is why UnreadValues() is 0
    // right after this call.
    for (int a = 0; a <= DataDef::LastParAddr; ++a)
        Par(a, 0);
    Par(0, 3);
    SetChannel(0, "Lift Valve {A}", 1);
    // Channel 2 starts 134 words above channel 1, at the same offset the report uses for its
    // second column.
    SetChannel(134, "Bypass \\ B", 2);
    const int32_t valves[] = {0x213, 0x415, 0x18, 0x23, 0x229, 0x70};
    for (int v = 0; v < 6; ++v) {
        Par(271 + v, valves[v]);
        Par(277 + v, 8576 - 700 * v);
    }
    Par(258, 0x21);            // SOV 7 running on channel 2
    Par(259, 0x30 | (6 << 6)); // SOV 8 driven by trip 7
    Par(268, 12);
    Par(269, 47);
    Par(270, 31);
    Par(284, 1);
    const int32_t trips[] = {0x1111, 0x0005, 0x0244, 0x1012, 0x0020, 0x0106, 0x0017, 0x0070};
    for (int k = 0; k < 8; ++k) {
        // The first six trips are three words each from 286 (286, 289, ..., 301), and trips 7 and
        // 8 lie at 260 and 263.
        const int a = k < 6 ? 286 + 3 * k : 260 + 3 * (k - 6);
        Par(a, trips[k]);
        Par(a + 1, 1000 * k);
        Par(a + 2, 10000 - 1000 * k);
    }
    Par(304, 10);
    Par(305, 500);
    Par(306, 3);
    Par(307, 7);
    Par(308, 50);
    const int32_t masks[] = {0x11, 0, 0xC00, 0x3, 0, 0xC0};
    for (int k = 0; k < 6; ++k)
        Par(312 + k, masks[k]);
    const int32_t outputs[] = {6553, 32767, 6600, 32700};
    for (int k = 0; k < 4; ++k)
        Par(318 + k, outputs[k]);
    const char* names[] = {"PA", "PB", "TEMP", "LEVEL", "FLOW", "AUX"};
    // The °C unit has a character outside ASCII, and the last unit is empty, so both cases reach
    // the RTF output.
    const char* units[] = {"bar", "bar", "°C", "%", "l/m", ""};
    for (int n = 0; n < 6; ++n) {
        Text(DataDef::AINamePar(n), names[n], DataDef::AINameLength);
        Text(DataDef::AIUnitPar(n), units[n], DataDef::AIUnitLength);
    }
    // The identifier's low and high words: 0x12 * 65536 + 0xD687 = 1179648 + 54919 = 1234567, the
    // number the report must print.
    Par(352, 0xD687);
    Par(353, 0x12);
    Par(354, 0);
    Live(548, 325);
    Live(570, 33207); // 12/14/2026 10:30:15
    Live(571, 12978);
    Live(572, 216);
    // These four words show in the PDF as the hex string 4B56070012D68701.
    const int32_t id[] = {0x4B56, 0x0700, 0x12D6, 0x8701};
    for (int k = 0; k < 4; ++k)
        Live(580 + k, id[k]);
}

// Builds the text the windows show for sub-field sub of word addr. The Fill cases build their
// expected strings from it, so they check the substitution and not a fixed format.
std::string Value(int addr, int sub) {
    return DataDef::TestoValorePar(addr, sub, DataDef::ParDefs[addr].Value, true);
}

using ParReportTest = FilesWindowTest;

// Template choice across hardware, channel mode and firmware. With extended hardware the name
// ignores Mono. Firmware 212 or 216 picks the Zbl variant, while 200 or 210 does not. A firmware
// of 0, not yet read, also picks Zbl.
TEST_F(ParReportTest, TheTemplateFollowsTheHardwareTheChannelsAndTheFirmware) {
    struct Case {
        bool HwExt, Mono;
        int32_t Firmware; // 0: not read yet
        const char* Name;
    };
    const Case cases[] = {
        {true, true, 212, "ModRepHeZbl_rtf"},    {true, false, 210, "ModRepHe_rtf"},
        {false, true, 216, "ModRepMonoZbl_rtf"}, {false, true, 200, "ModRepMono_rtf"},
        {false, false, 212, "ModRepZbl_rtf"},    {false, false, 210, "ModRep_rtf"},
        {false, false, 0, "ModRepZbl_rtf"},      {false, true, 0, "ModRepMonoZbl_rtf"},
    };
    for (const Case& c : cases) {
        General::HwExt = c.HwExt;
        DataDef::ModoMono = c.Mono;
        // Only Value is set; word 572 is the firmware the template choice looks at.
        DataDef::VarDefs[572].Value = c.Firmware;
        EXPECT_EQ(ParReport::TemplateName(), c.Name) << c.HwExt << c.Mono << " " << c.Firmware;
    }
}

TEST_F(ParReportTest, PlaceholdersAreReplacedAndEverythingElseCopied) {
    SetDemoDevice();
    struct Case {
        std::string Template, Report;
    };
    // A placeholder is %p, three digits of address and two of sub-field. Non-digits count as 0,
    // and word 999 has no word behind it and gives 0. A placeholder right after another is copied
    // unchanged. A placeholder that ends the template, or is too short to end it, prints nothing.
    const Case cases[] = {
        {"A%p00901 B", "A" + Value(9, 1) + " B"},
        {"%p03804%p03801x", Value(38, 4) + "%p03801x"},
        {"50% off", "50% off"},
        {"%%a", "%%a"},
        {"x%p12", "x"},
        {"%p00901", ""},
        {"{\\b %p00300}", "{\\b " + Value(3, 0) + "}"},
        {"%pABCDE.", Value(0, 0) + "."},
        {"%p99900|", "0|"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParReport::Fill(c.Template), c.Report) << c.Template;
    EXPECT_EQ(Value(9, 1), "0.50");
    EXPECT_EQ(Value(38, 4), "In Service");
    // Word 500 is the PC's clock, printed as month/day/year and time.
    EXPECT_TRUE(
        std::regex_match(ParReport::Fill("%p50000 "), std::regex(R"(\d\d/\d\d/\d{4} \d\d:\d\d:\d\d )")));
    // A placeholder like this throws instead of being written; the failing-report test shows the
    // message the user gets.
    EXPECT_THROW(ParReport::Fill("%p1e9xx "), std::runtime_error);
}

// Over Modbus a signed word is stored as read, 65531 for -5.
TEST_F(ParReportTest, ASignedWordReadsAsTheWindowsShowIt) {
    // 65531 - 65536 = -5, so a word stored unsigned from Modbus prints as signed; -7 stored as is
    // prints unchanged.
    Par(61, 65531);
    Par(62, -7);
    EXPECT_EQ(ParReport::Fill("%p06100|%p06200|"), "-5|-7|");
    EXPECT_EQ(DataDef::FormattedValue(DataDef::ParDefs[61]), "-5");
}

TEST_F(ParReportTest, TextsFromTheDeviceAreWrittenAsRtfText) {
    SetDemoDevice();
    // %p20900 is channel 2's description (75 + 134). Names keep their padding, and the unit ° is
    // written as \'b0, its byte in code page 1252, the code page the report header declares.
    EXPECT_EQ(ParReport::Fill("%p07500 %p20900 %p32700|%p33500|"),
              "Lift Valve \\{A\\} Bypass \\\\ B PB    |\\'b0C  |");
}

// A value never read is not printed as the device's: no zeros, no first
// entries of the choice lists.
TEST_F(ParReportTest, ValuesNeverReadPrintAsNotRead) {
    // The fixture's InitDataDef leaves every word invalid, so each kind of value (number, choice,
    // flag, text, analog name and unit) prints "not read".
    EXPECT_EQ(ParReport::Fill("%p00300|%p03804|%p28601|%p07500|%p32200|%p32500|"),
              "not read|not read|not read|not read|not read|not read|");
    // Words 501 to 504 are other values from the device, unlike word 500, which comes from the PC.
    EXPECT_EQ(ParReport::Fill("%p50100|%p50200|%p50300|%p50400|"), "not read|not read|not read|not read|");
    EXPECT_NE(ParReport::Fill("%p50000|"), "not read|") << "the PC's clock is always known";
    EXPECT_EQ(ParReport::Fill("%p99900|"), "0|") << "no word behind it";
    // A text of several words is read only when all are.
    Par(3, 25);
    Text(68, "PUMP", DataDef::ChannelDescriptionLength);
    // Word 70 is one of the description's packed words starting at 68; invalidating only it makes
    // the whole text "not read".
    DataDef::ParDefs[70].Valid = false;
    Par(312, 0x1);
    // Sub-field 1 of word 312 reads bit 0x1 of 312. Sub-field 17 is still "not read" until word
    // 313 is set, and setting 313 to 0x1 turns it On.
    EXPECT_EQ(ParReport::Fill("%p00300|%p07500|%p31201|%p31217|"), "2.5|not read|On|not read|");
    Par(70, DataDef::ParDefs[70].Value);
    Par(313, 0x1);
    EXPECT_EQ(ParReport::Fill("%p07500|%p31217|"), "PUMP|On|");
}

TEST_F(ParReportTest, UnreadValuesAreCountedOncePerAddress) {
    // Addresses are counted, not placeholders: 38 (used twice), 3 and 501 make 3. Word 500, the
    // clock, is never counted.
    EXPECT_EQ(ParReport::FillCounting("%p03801 %p03804 %p00300 %p50000 %p50100 ").Unread, 3);
    SetDemoDevice();
    EXPECT_EQ(ParReport::UnreadValues(), 0);
    DataDef::ParDefs[3].Valid = false;
    // Words 3 and 137 are the same setting on the two channels (137 = 3 + 134); each counts once.
    DataDef::ParDefs[137].Valid = false;
    EXPECT_EQ(ParReport::UnreadValues(), 2);
}

// The device identifier as the main window shows it, not as its two words.
TEST_F(ParReportTest, TheDeviceIdentifierIsTheNumberTheWindowShows) {
    Par(352, 12345);
    Par(353, 1);
    // The identifier joins two words as high * 65536 + low: 1 * 65536 + 12345 = 77881. It prints
    // "not read" as soon as either word is invalid.
    EXPECT_EQ(ParReport::Fill("%p35201|"), "77881|");
    EXPECT_EQ(DataDef::DeviceIdText(), "77881");
    DataDef::ParDefs[353].Valid = false;
    EXPECT_EQ(ParReport::Fill("%p35201|"), "not read|");
    SetDemoDevice();
    // The shipped templates sit beside the test program, the default place the report looks in.
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath("ModRepZbl_rtf");
    const std::string report = ParReport::Fill(ReadBytes(path).toStdString());
    EXPECT_NE(report.find("Device ID\\cell 1234567\\cell"), std::string::npos);
}

// File > Report before any read (a HART panel before Download): the user
// hears how many values were never read, and No writes nothing.
TEST_F(ParReportTest, TheMenuSaysHowManyValuesWereNeverReadBeforeItWrites) {
    // Starts again from an image with no word read, as a panel has before its first download.
    DataDef::InitDataDef();
    const int unread = ParReport::UnreadValues();
    EXPECT_GT(unread, 100);
    std::string question, title;
    // The file dialog comes first, then the question; No must leave no file behind.
    AnswerModals([&] { W().mnuReport->trigger(); },
                 {Choose(Path("unread.rtf")), Answer(QMessageBox::No, question, title)});
    EXPECT_EQ(title, "Report");
    EXPECT_EQ(question, std::to_string(unread) +
                            " values of the report were never read from the device.\n"
                            "The report shows them as \"not read\".\nWrite the report anyway?");
    EXPECT_FALSE(QFile::exists(Path("unread.rtf")));

    AnswerModals([&] { W().mnuReport->trigger(); },
                 {Choose(Path("unread.rtf")), Answer(QMessageBox::Yes, question, title)});
    const QByteArray report = ReadBytes(Path("unread.rtf"));
    EXPECT_TRUE(report.contains("Kp IN\\cell not read\\cell not read\\cell"));
    EXPECT_TRUE(report.contains("Service state\\cell not read\\cell not read\\cell")) << "not Out Of Service";
    EXPECT_TRUE(report.contains("HART polling address\\cell 0\\cell")) << "set at the start";
}

TEST_F(ParReportTest, TheReportIsTheTemplateFilledIn) {
    SetDemoDevice();
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath("ModRepZbl_rtf");
    const std::string rtfTemplate = ReadBytes(path).toStdString();
    // The report prints the time it was made: filled in just before and just
    // after the write, one of the two is the report's second.
    const std::string before = ParReport::Fill(rtfTemplate);
    // A write without problems shows no box to the user.
    ASSERT_TRUE(ParReport::Write(Path("report.rtf")));
    const std::string after = ParReport::Fill(rtfTemplate);
    EXPECT_TRUE(prompter.boxes.empty());
    const QByteArray filled = ReadBytes(Path("report.rtf"));
    // The clock may tick between the two fills, so the file must match one of them.
    if (filled.toStdString() != after) {
        EXPECT_EQ(filled.toStdString(), before);
    }
    // The output is RTF in code page 1252, the code page the \'b0 escapes rely on.
    EXPECT_TRUE(filled.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
    EXPECT_FALSE(filled.contains("%p"));
}

TEST_F(ParReportTest, AMissingTemplateIsLoggedAndShownAndNoReportIsCreated) {
    // A folder that does not exist makes the template missing. Passing an empty list afterwards
    // returns the report to its default folders for the later tests.
    ParReport::SetTemplateFolders({Path("nowhere")});
    EXPECT_FALSE(ParReport::Write(Path("report.rtf")));
    ParReport::SetTemplateFolders({});
    ASSERT_EQ(prompter.boxes.size(), 1u);
    const std::string expected = "Report template not found: " + Path("nowhere/ModRepZbl_rtf").toStdString();
    EXPECT_EQ(prompter.boxes[0],
              (RecordingPrompter::Box{expected, "Log Message", Prompt::Icon::Exclamation}));
    // The message is both shown as a box and written to the case's own log file.
    EXPECT_TRUE(ReadBytes(QString::fromStdString(Util::LogFilePath())).contains(expected.c_str()));
    EXPECT_FALSE(QFile::exists(Path("report.rtf")));
}

TEST_F(ParReportTest, AReportThatFailsKeepsTheFileItWasToReplace) {
    QDir().mkpath(Path("templates"));
    // The first placeholder fills normally and the second throws. The write has therefore begun
    // before it fails, and the old file must still stay whole.
    WriteBytes(Path("templates/ModRepZbl_rtf"), "{\\rtf1 %p00000 %p1e9xx }");
    WriteBytes(Path("report.rtf"), "the old report");
    ParReport::SetTemplateFolders({Path("templates")});
    EXPECT_FALSE(ParReport::Write(Path("report.rtf")));
    ParReport::SetTemplateFolders({});
    EXPECT_EQ(ReadBytes(Path("report.rtf")), "the old report");
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].text, "Report placeholder %p1e9xx does not fit");
}

TEST_F(ParReportTest, TheMenuWritesTheReportToTheChosenFile) {
    SetDemoDevice();
    // Cancelling the file dialog writes no RTF file at all.
    AnswerModals([&] { W().mnuReport->trigger(); }, {Cancel});
    EXPECT_TRUE(QDir(Path("")).entryList({"*.rtf"}).isEmpty());

    AnswerModals([&] { W().mnuReport->trigger(); }, {Choose(Path("menu.rtf"))});
    EXPECT_TRUE(ReadBytes(Path("menu.rtf")).contains("Lift Valve \\{A\\}"));
    // The busy cursor set while writing must be restored after the menu's write.
    EXPECT_FALSE(QApplication::overrideCursor()) << "the hourglass is gone";
}

// The report of each variant is a document a word processor reads: converted
// to PDF without error, every placeholder replaced, the device's texts shown.
TEST_F(ParReportTest, EveryVariantConvertsToPdf) {
    // The test is skipped, not failed, on machines without the converter or the text extractor.
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (soffice.isEmpty() || pdftotext.isEmpty())
        GTEST_SKIP() << "LibreOffice or poppler-utils not installed";
    SetDemoDevice();
    struct Variant {
        bool HwExt, Mono;
        int32_t Firmware;
        const char* Template;
        std::vector<const char*> Shown, Absent;
    };
    const Variant variants[] = {
        {false,
         false,
         210,
         "ModRep_rtf",
         {"2.10", "Bypass \\ B", "SOV 6", "Analog input 3 / 6, AD at 4 mA"},
         {"Zero bleed", "SOV 7"}},
        {false, false, 216, "ModRepZbl_rtf", {"2.16", "Bypass \\ B", "Zero bleed"}, {"SOV 7"}},
        {false,
         true,
         210,
         "ModRepMono_rtf",
         {"2.10", "SOV 3", "Analog input 3, AD at 4 mA"},
         {"Bypass", "SOV 4", "Zero bleed", "Analog input 3 /"}},
        {false, true, 216, "ModRepMonoZbl_rtf", {"2.16", "Zero bleed"}, {"Bypass", "SOV 4"}},
        {true, false, 210, "ModRepHe_rtf", {"2.10", "SOV 8", "Trip 8"}, {"Zero bleed"}},
        {true, true, 216, "ModRepHeZbl_rtf", {"2.16", "SOV 8", "Zero bleed", "Bypass \\ B"}, {}},
    };
    QStringList reports;
    for (const Variant& v : variants) {
        General::HwExt = v.HwExt;
        DataDef::ModoMono = v.Mono;
        // Only the flags and the firmware word change between variants; the device image stays the
        // demo one.
        Live(572, v.Firmware);
        ASSERT_EQ(ParReport::TemplateName(), v.Template);
        const QString report = Path(v.Template) + ".rtf";
        ASSERT_TRUE(ParReport::Write(report)) << v.Template;
        reports << report;
    }
    QProcess convert;
    // The profile in the case's folder keeps LibreOffice from using or locking the user's own
    // profile. All six reports are converted in one run, into the pdf folder.
    convert.start(soffice,
                  QStringList{"-env:UserInstallation=" + QUrl::fromLocalFile(Path("office")).toString(),
                              "--headless", "--convert-to", "pdf", "--outdir", Path("pdf")} +
                      reports);
    // The first start of LibreOffice with a fresh profile can be slow, hence the three-minute
    // limit.
    ASSERT_TRUE(convert.waitForFinished(180000));
    ASSERT_EQ(convert.exitCode(), 0) << convert.readAllStandardError().toStdString();

    // The report as a reader gets it, for the documentation when asked for.
    if (const QString folder = qEnvironmentVariable("VALVEPANEL_SCREENSHOT_DIR"); !folder.isEmpty()) {
        for (const Variant& v : variants) {
            QFile::remove(QDir(folder).filePath(QString(v.Template) + ".pdf"));
            QFile::copy(Path("pdf/") + v.Template + ".pdf",
                        QDir(folder).filePath(QString(v.Template) + ".pdf"));
        }
    }
    for (const Variant& v : variants) {
        SCOPED_TRACE(v.Template);
        const QString pdf = Path("pdf/") + v.Template + ".pdf";
        QProcess text;
        text.start(pdftotext, {"-layout", pdf, "-"});
        ASSERT_TRUE(text.waitForFinished(60000));
        ASSERT_EQ(text.exitCode(), 0) << "no readable PDF";
        const std::string shown = text.readAllStandardOutput().toStdString();
        for (const char* expected : {"KV7 Parameter Report", "Lift Valve {A}", "12/14/2026 10:30:15",
                                     "4B56070012D68701", "In Service", "Safety Shut Down 1", "°C"})
            EXPECT_NE(shown.find(expected), std::string::npos) << expected;
        for (const char* expected : v.Shown)
            EXPECT_NE(shown.find(expected), std::string::npos) << expected;
        for (const char* absent : v.Absent)
            EXPECT_EQ(shown.find(absent), std::string::npos) << absent;
        // A one-channel report must not print a channel count of 2.
        if (v.Mono) {
            EXPECT_FALSE(std::regex_search(shown, std::regex(R"(Channels +2\s)")))
                << "a single-channel device is reported as a two-channel one";
        }
        EXPECT_EQ(shown.find("%p"), std::string::npos) << "a placeholder was left";
        // A heading is kept with its table: none is among the last two lines of a page.
        const std::string rtf = ReadBytes(Path(v.Template) + ".rtf").toStdString();
        std::vector<std::string> headings;
        // Headings in the RTF are lines at size \fs21 or \fs26, coloured \cf2 or not, ended by
        // \par. The captured text has no backslash or brace, so it matches the PDF line.
        const std::regex heading(R"(\\fs2[16](?:\\cf2)? ([^\\{}]+)\\par)");
        for (auto it = std::sregex_iterator(rtf.begin(), rtf.end(), heading); it != std::sregex_iterator();
             ++it)
            headings.push_back((*it)[1]);
        ASSERT_GE(headings.size(), 10u);
        std::size_t pageStart = 0;
        // pdftotext separates pages with a form feed; the last page has none, so its end is the
        // end of the text.
        for (int page = 1; pageStart < shown.size(); ++page) {
            const std::size_t pageEnd = std::min(shown.find('\f', pageStart), shown.size());
            std::vector<std::string> lines;
            std::istringstream text(shown.substr(pageStart, pageEnd - pageStart));
            for (std::string line; std::getline(text, line);) {
                line.erase(0, std::min(line.find_first_not_of(' '), line.size()));
                line.erase(line.find_last_not_of(' ') + 1);
                // Blank lines and the running page header are left out, so the last two lines are
                // real content.
                if (!line.empty() && line.find("KV7 Parameter Report - ") == std::string::npos)
                    lines.push_back(line);
            }
            // On a page with fewer than two lines, all of its lines are checked.
            for (std::size_t k = lines.size() >= 2 ? lines.size() - 2 : 0; k < lines.size(); ++k)
                EXPECT_EQ(std::count(headings.begin(), headings.end(), lines[k]), 0)
                    << "page " << page << " ends with the heading " << lines[k];
            pageStart = pageEnd + 1;
        }
    }
}

} // namespace
