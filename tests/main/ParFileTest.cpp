/*
 * Tests saving and loading KV7 parameter files through the window's SalvaParametriKV7 and
 * CaricaParametriKV7, through the menu actions that wrap them with dialogs and questions, and
 * through the ParFile::Read parser directly. Helpers fill the global DataDef::ParDefs image before
 * each check. Depending on the test, the result is compared with the known_image.kv7 fixture byte
 * for byte, loaded back, or refused. Modal dialogs are answered by callbacks passed to
 * AnswerModals, and message boxes are collected in prompter.boxes. Further tests cover refused
 * targets, a save that fails midway, the question about unread parameters, boxes emptied by a
 * partial load, the last folder used and waiting for a running device operation.
 */
#include "ParFileTestSupport.h"

#include "Cp1252.h"
#include "DeviceTexts.h"
#include "LinkGuard.h"
#include "PackedParText.h"
#include "ParFileMode.h"
#include "ParReport.h"
#include "Redisplay.h"
#include "Within.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// The image the fixture known_image.kv7 was written from, by hand, following
// the format: every other record unread, without name, holding 77.
struct KnownRecord {
    int Addr;
    const char* Name;
    int32_t Value;
    bool Valid;
};
// The valid records include both ends of the word range, 65535 and -32768, as well as nameless
// ones such as 42 and 353. Addresses 101, 200 and 355 are written as unread lines.
constexpr KnownRecord KnownRecords[] = {{0, "Data Version", 5, true},
                                        {1, "LowLimit", 2148, true},
                                        {38, "Operation Mode", 1089, true},
                                        {42, "", 0, true},
                                        {61, "PWM_1A P1", -5, true},
                                        {100, "Temp °C", 65535, true},
                                        {101, "Zoé", 7, false},
                                        {200, "Kp IN", 123, false},
                                        {352, "Device Identifier", 4464, true},
                                        {353, "", 1, true},
                                        {354, "Polling Address", -32768, true},
                                        {355, "", 9, false}};

// Every record first becomes nameless, 77 and unread, so addresses missing from the table match
// the fixture's unread lines. The table then sets the listed ones, and the two flags match the
// fixture's key lines.
void SetKnownImage() {
    for (VarDef& r : DataDef::ParDefs) {
        r.Name.clear();
        r.Value = 77;
        r.Valid = false;
    }
    for (const KnownRecord& k : KnownRecords) {
        VarDef& r = DataDef::ParDefs[k.Addr];
        r.Name = k.Name;
        r.Value = k.Value;
        r.Valid = k.Valid;
    }
    DataDef::ModoMono = false;
    General::HwExt = true;
}

// Linear search over the table. It returns nullptr for any address the table does not list, which
// SetKnownImage left unread.
const KnownRecord* Known(int addr) {
    for (const KnownRecord& k : KnownRecords)
        if (k.Addr == addr) return &k;
    return nullptr;
}

// An answer for AnswerModals that clicks the given button. A failed ASSERT_NE returns from this
// void lambda only, not from the test.
auto Press(QMessageBox::StandardButton button) {
    return [button](QWidget* box) {
        auto* message = qobject_cast<QMessageBox*>(box);
        ASSERT_NE(message, nullptr);
        message->button(button)->click();
    };
}

// A packed text of the device into the image, valid.
void Text(int first, std::string_view text, int length) {
    // Pack must succeed. Its words go to consecutive addresses from first, each marked valid, and
    // Pack decides how many there are.
    const PackedParText::Packed packed = PackedParText::Pack(text, length);
    ASSERT_EQ(packed.Result, PackedParText::Status::Ok);
    for (std::size_t i = 0; i < packed.Words.size(); ++i) {
        DataDef::ParDefs[first + static_cast<int>(i)].Value = packed.Words[i];
        DataDef::ParDefs[first + static_cast<int>(i)].Valid = true;
    }
}

// A device image as a full read leaves it: every parameter valid.
void SetDeviceImage() {
    // 3 * a gives each address its own value. One live word and one diagnostic word are also made
    // valid, so tests can see which kinds a load forgets.
    for (int a = 0; a <= DataDef::LastParAddr; ++a) {
        DataDef::ParDefs[a].Value = 3 * a;
        DataDef::ParDefs[a].Valid = true;
    }
    DataDef::VarDefs[0].Valid = true;
    DataDef::DiagDefs[3].Valid = true;
}

// Reports any parse error as a test failure and returns empty Contents, so the checks that follow
// fail instead of touching an empty optional.
ParFile::Contents Read(std::string_view bytes) {
    const ParFile::ReadResult read = ParFile::Read(bytes);
    EXPECT_EQ(read.Error, "");
    return read.File.value_or(ParFile::Contents{});
}

using ParFileSave = FilesWindowTest;
using ParFileLoad = FilesWindowTest;

TEST_F(ParFileSave, WritesTheImageByteForByteAsTheFormatSays) {
    SetKnownImage();
    ASSERT_TRUE(W().SalvaParametriKV7(Path("known.kv7")));
    EXPECT_EQ(ReadBytes(Path("known.kv7")), ReadBytes(Fixture("known_image.kv7")));
    EXPECT_TRUE(prompter.boxes.empty());
}

TEST_F(ParFileLoad, TheFixtureEntersTheFileModeWithItsValues) {
    SetDeviceImage();
    ASSERT_TRUE(W().CaricaParametriKV7(Fixture("known_image.kv7")));
    EXPECT_TRUE(prompter.boxes.empty());
    EXPECT_TRUE(DataDef::ParDaFile);
    EXPECT_FALSE(DataDef::ModoMono);
    EXPECT_TRUE(General::HwExt);
    // The fixture's "SwRc = 2.16" read as a hundredfold number: 2.16 gives 216.
    EXPECT_EQ(General::SwRcFile, 216);
    frmAbout& about = frmAbout::instance();
    EXPECT_EQ(about.txtRCVersionFile->text(), "file:2.16");
    EXPECT_TRUE(about.txtRCVersionFile->isVisibleTo(&about));
    // SetDeviceImage made every address valid, so an address that is unread after the load proves
    // that the load forgot the previous image.
    for (int a = 0; a <= DataDef::LastParAddr; ++a) {
        const KnownRecord* k = Known(a);
        const VarDef& r = DataDef::ParDefs[a];
        if (k != nullptr && k->Valid) {
            EXPECT_TRUE(r.Valid) << a;
            EXPECT_EQ(r.Value, k->Value) << a;
        } else {
            EXPECT_FALSE(r.Valid) << a << ": listed as unread";
        }
    }
    EXPECT_FALSE(DataDef::VarDefs[0].Valid) << "the device's live words are forgotten";
    EXPECT_TRUE(DataDef::DiagDefs[3].Valid) << "the diagnostic words are not the file's business";
    EXPECT_EQ(W().TBoxPar[354]->text(), "-32768") << "the parameters are shown";
}

TEST_F(ParFileLoad, ASavedImageLoadsBackTheSame) {
    for (int a = 0; a <= DataDef::LastParAddr; ++a) {
        // 7 * a - 100 includes negative values: address 9 gets -37, shown as -0.37.
        DataDef::ParDefs[a].Value = 7 * a - 100;
        DataDef::ParDefs[a].Valid = true;
    }
    DataDef::ModoMono = true;
    const auto saved = DataDef::ParDefs;
    ASSERT_TRUE(W().SalvaParametriKV7(Path("all.kv7")));

    for (VarDef& r : DataDef::ParDefs) {
        r.Value = 0;
        r.Valid = false;
    }
    DataDef::ModoMono = false;
    ASSERT_TRUE(W().CaricaParametriKV7(Path("all.kv7")));
    for (int a = 0; a <= DataDef::LastParAddr; ++a) {
        EXPECT_EQ(DataDef::ParDefs[a].Value, saved[a].Value) << a;
        EXPECT_TRUE(DataDef::ParDefs[a].Valid) << a;
    }
    EXPECT_TRUE(DataDef::ModoMono);
    EXPECT_EQ(W().TBoxPar[9]->text(), "-0.37") << "dead band -37 x 0.01, shown by its format";
}

// A missing HwExt line keeps the current flag, whereas a missing Mono line makes the device
// two-channel, as the next test shows.
TEST_F(ParFileLoad, HwExtLineSetsTheFlagBothWaysAndItsAbsenceKeepsIt) {
    General::HwExt = true;
    WriteBytes(Path("off.kv7"), "; KV7\r\nHwExt = 0\r\n");
    ASSERT_TRUE(W().CaricaParametriKV7(Path("off.kv7")));
    EXPECT_FALSE(General::HwExt);

    WriteBytes(Path("on.kv7"), "; KV7\r\nHwExt = 1\r\n");
    ASSERT_TRUE(W().CaricaParametriKV7(Path("on.kv7")));
    EXPECT_TRUE(General::HwExt);

    WriteBytes(Path("none.kv7"), "; KV7\r\n");
    ASSERT_TRUE(W().CaricaParametriKV7(Path("none.kv7")));
    EXPECT_TRUE(General::HwExt);
}

// The first load makes the file version visible. The bare file has no SwRc line, so the version
// becomes 0 and is hidden again.
TEST_F(ParFileLoad, WithoutKeyLinesTheDeviceIsTwoChannelAndTheFileVersionHidden) {
    ASSERT_TRUE(W().CaricaParametriKV7(Fixture("known_image.kv7")));
    DataDef::ModoMono = true;
    WriteBytes(Path("bare.kv7"), "; KV7\r\n5 1\r\n");
    ASSERT_TRUE(W().CaricaParametriKV7(Path("bare.kv7")));
    EXPECT_FALSE(DataDef::ModoMono);
    EXPECT_EQ(General::SwRcFile, 0);
    frmAbout& about = frmAbout::instance();
    EXPECT_FALSE(about.txtRCVersionFile->isVisibleTo(&about));
    EXPECT_FALSE(DataDef::ParDefs[0].Valid) << "a second load forgets the first file";
    EXPECT_TRUE(DataDef::ParDefs[5].Valid);
}

TEST_F(ParFileLoad, ASecondFileKeepsNothingOfTheFirstTheSpareRecordIncluded) {
    // Record 355 is the spare record past the device words. A second load forgets it too, and the
    // save then writes it as an unread line at the end.
    WriteBytes(Path("first.kv7"), "; KV7\r\n5 1\r\n355 9\r\n");
    ASSERT_TRUE(W().CaricaParametriKV7(Path("first.kv7")));
    ASSERT_TRUE(DataDef::ParDefs[355].Valid);
    WriteBytes(Path("second.kv7"), "; KV7\r\n6 2\r\n");
    ASSERT_TRUE(W().CaricaParametriKV7(Path("second.kv7")));
    EXPECT_FALSE(DataDef::ParDefs[5].Valid);
    EXPECT_FALSE(DataDef::ParDefs[355].Valid);
    ASSERT_TRUE(W().SalvaParametriKV7(Path("saved.kv7")));
    EXPECT_TRUE(ReadBytes(Path("saved.kv7")).endsWith("\r\n;355 unread   ;\r\n"));
}

TEST(ParFileRead, TakesLfLineEndsCommentsEmptyLinesAndTextAfterTheValue) {
    // Blank-only and empty lines are skipped, and text after the value is ignored when a blank
    // separates them, unlike "7;Kp", which is refused below.
    const ParFile::Contents file = Read("; KV7\n; saved by hand\n\n12 1 trailing words\n   \n13 -2\n");
    EXPECT_EQ(file.Values[12], 1);
    EXPECT_EQ(file.Values[13], -2);
    EXPECT_FALSE(file.Values[0].has_value());
    EXPECT_FALSE(file.Mono);
    EXPECT_FALSE(file.HwExt.has_value());
    EXPECT_FALSE(file.SwRc.has_value());
}

TEST(ParFileRead, TheLastLineOfAnAddressWinsAnUnreadLineIncluded) {
    // Traced: 5 takes 1 and then 2. 6 takes 3 and is then marked unread, so it has no value. 7 is
    // unread and then takes 4.
    const ParFile::Contents file =
        Read("; KV7\r\n5 1\r\n5 2\r\n6 3\r\n;6 unread   ;Kp OUT\r\n;7 unread   ;\r\n7 4\r\n");
    EXPECT_EQ(file.Values[5], 2);
    EXPECT_FALSE(file.Values[6].has_value());
    EXPECT_EQ(file.Values[7], 4);
}

// The key lines as every reader of the format reads them: the number the rest begins
// with, rounded; 1 is single-channel (extended hardware), anything else not.
TEST(ParFileRead, KeyLinesAreReadByTheNumberTheirRestBeginsWith) {
    // Halves round to even: 0.5 gives 0 and 1.5 gives 2, while 0.6 gives 1. A comma counts as a
    // decimal point. Text that does not begin with a number, such as "yes", "" or "x1", simply
    // gives false without an error.
    const struct {
        const char* line;
        bool flag;
    } cases[] = {
        {"1", true},    {"1 ; single", true}, {"1.0", true},  {"1,0", true}, {"0.6", true},
        {"   1", true}, {"1;x", true},        {"0", false},   {"2", false},  {"-1", false},
        {"0.5", false}, {"1.5", false},       {"yes", false}, {"", false},   {"x1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const ParFile::Contents mono = Read("; KV7\r\nMono = " + std::string(c.line) + "\r\n");
        EXPECT_EQ(mono.Mono, c.flag);
        const ParFile::Contents hwExt = Read("; KV7\r\nHwExt = " + std::string(c.line) + "\r\n");
        EXPECT_EQ(hwExt.HwExt, c.flag);
    }
}

// Every line is read by the same rules: the first one is not checked, and a
// last line without its line end counts like the others.
TEST(ParFileRead, TheFirstLineAndALastLineWithoutItsEndAreReadLikeAnyOther) {
    // The same line read last, with and without its CRLF: no line is treated differently for its
    // position, and a lone "; KV7" gives no values.
    EXPECT_EQ(Read("; KV7\r\n5 1\r\n6 2").Values[6], 2);
    EXPECT_EQ(Read("; KV7\r\n5 1\r\nMono = 1").Mono, true);
    EXPECT_EQ(Read("; KV7\r\n5 1\r\n; a comment").Values[5], 1);
    EXPECT_EQ(Read("; saved by hand\r\n5 1\r\n").Values[5], 1);
    EXPECT_EQ(Read("5 1\r\n6 2\r\n").Values[5], 1) << "a first line that is a parameter line";
    EXPECT_EQ(Read("\r\n5 1").Values[5], 1);
    EXPECT_EQ(Read("; KV7").Values[5], std::nullopt);
}

TEST(ParFileRead, KeyLines) {
    // Blanks around the version are ignored, and a comma version reads the same way: "2,5 beta"
    // gives 250, the words after the number ignored.
    const ParFile::Contents file = Read("; KV7\r\nSwRc =   2.16  \r\nMono = 1\r\nHwExt = 0\r\n");
    EXPECT_EQ(file.SwRc, 216);
    EXPECT_TRUE(file.Mono);
    EXPECT_EQ(file.HwExt, false);
    EXPECT_EQ(Read("; KV7\r\nSwRc = 2,5 beta\r\n").SwRc, 250) << "a comma is a decimal point";
}

// A file that cannot be loaded whole is not loaded at all.
TEST_F(ParFileLoad, MalformedFilesAreRefusedWithTheReasonAndChangeNothing) {
    // Every case is written to the same bad.kv7 and loaded against one unchanged image. The
    // message box list is cleared each time, so exactly one box must come from each case.
    struct Case {
        const char* What;
        QByteArray Bytes;
        std::string Reason;
    };
    // Columns count bytes from 1: in "0 5   ;Data" the byte 0x81 is the twelfth. An address with
    // more than 64 bits is still reported by its digits as outside 0..355.
    const Case cases[] = {
        {"empty", "", "the file is empty"},
        {"first line not a comment", "KV7 parameters\r\n0 1\r\n",
         "line 1: \"KV7 parameters\" is not a parameter line"},
        {"UTF-8 byte-order mark", "\xEF\xBB\xBF; KV7\r\n0 1\r\n",
         "line 1: \"ï»¿; KV7\" is not a parameter line"},
        {"UTF-16 text",
         QByteArray("\xFF\xFE;\0 \0K\0V\0"
                    "7\0\r\0\n\0",
                    16),
         "line 1: byte 0x00 in column 4 is not Windows-1252 text"},
        {"byte undefined in Windows-1252", "; KV7\r\n0 5   ;Data\x81\r\n",
         "line 2: byte 0x81 in column 12 is not Windows-1252 text"},
        {"last line without its end, not a parameter line", "; KV7\r\n0 5\r\nMono",
         "line 3: \"Mono\" is not a parameter line"},
        {"Mono number too large", "; KV7\r\nMono = 40000\r\n",
         "line 2: the number after \"Mono = \" is out of range"},
        {"HwExt number too large", "; KV7\r\nHwExt = -1e9\r\n",
         "line 2: the number after \"HwExt = \" is out of range"},
        {"version too large", "; KV7\r\nSwRc = 400\r\n",
         "line 2: the version after \"SwRc = \" is out of range"},
        {"key in other case", "; KV7\r\nSwRc = 2.16\r\nmono = 1\r\n",
         "line 3: \"mono = 1\" is not a parameter line (an address, a blank and a value)"},
        {"key without blanks", "; KV7\r\nMono= 1\r\n", "line 2: \"Mono= 1\" is not a parameter line"},
        {"leading blank", "; KV7\r\n 12 5\r\n", "line 2: \" 12 5\" is not a parameter line"},
        {"address alone", "; KV7\r\n12\r\n", "line 2: \"12\" is not a parameter line"},
        {"address past the records", "; KV7\r\n0 5\r\n356 1\r\n",
         "line 3: parameter address 356 is outside 0..355"},
        {"address past 64 bits", "; KV7\r\n99999999999999999999 1\r\n",
         "line 2: parameter address 99999999999999999999 is outside 0..355"},
        {"unread address past the records", "; KV7\r\n;400 unread   ;\r\n",
         "line 2: parameter address 400 is outside 0..355"},
        {"value above a word", "; KV7\r\n5 65536\r\n",
         "line 2: the value 65536 of parameter 5 is outside the word range -32768..65535"},
        {"value below a word", "; KV7\r\n5 -32769\r\n",
         "line 2: the value -32769 of parameter 5 is outside the word range -32768..65535"},
        {"value not whole", "; KV7\r\n5 1.5\r\n",
         "line 2: the value \"1.5\" of parameter 5 is not a whole number"},
        {"value glued to its comment", "; KV7\r\n5 7;Kp\r\n",
         "line 2: the value \"7;Kp\" of parameter 5 is not a whole number"},
    };
    // The state a refused load must leave alone: a full image, ModoMono and HwExt both true, and
    // no file mode.
    SetDeviceImage();
    DataDef::ModoMono = true;
    General::HwExt = true;
    const auto pars = DataDef::ParDefs;
    frmAbout& about = frmAbout::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        prompter.boxes.clear();
        WriteBytes(Path("bad.kv7"), c.Bytes);
        EXPECT_FALSE(W().CaricaParametriKV7(Path("bad.kv7")));
        ASSERT_EQ(prompter.boxes.size(), 1u);
        const std::string& text = prompter.boxes[0].text;
        EXPECT_NE(text.find("The parameter file " + Path("bad.kv7").toStdString() + " was not loaded ("),
                  std::string::npos)
            << text;
        EXPECT_NE(text.find(c.Reason), std::string::npos) << text;
        EXPECT_NE(text.find("Nothing was changed."), std::string::npos) << text;
        EXPECT_EQ(prompter.boxes[0].title, "Parameter File");
        // The whole array is compared, names and values included, not only the parameter
        // addresses.
        EXPECT_TRUE(DataDef::ParDefs == pars);
        EXPECT_FALSE(DataDef::ParDaFile);
        EXPECT_TRUE(DataDef::VarDefs[0].Valid);
        EXPECT_TRUE(DataDef::ModoMono);
        EXPECT_TRUE(General::HwExt);
        EXPECT_FALSE(about.txtRCVersionFile->isVisibleTo(&about));
    }
}

TEST_F(ParFileLoad, AFileThatCannotBeOpenedIsReported) {
    EXPECT_FALSE(W().CaricaParametriKV7(Path("missing.kv7")));
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_NE(prompter.boxes[0].text.find("was not loaded ("), std::string::npos);
    EXPECT_FALSE(DataDef::ParDaFile);
}

// /dev/zero would grow the panel without end and a FIFO would freeze it: what
// is no regular file is refused at once, and so is a file larger than any
// parameter file, whatever size it claims.
TEST_F(ParFileLoad, WhatIsNoRegularFileIsRefusedAtOnceAndChangesNothing) {
    // A FIFO, a link to /dev/zero, and a file of 7 header bytes plus 1 << 20 semicolons, which is
    // 1048583 bytes and so just past the 1048576-byte limit.
    ASSERT_EQ(::mkfifo(QFile::encodeName(Path("fifo.kv7")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link("/dev/zero", Path("zero.kv7")));
    WriteBytes(Path("huge.kv7"), "; KV7\r\n" + QByteArray(1 << 20, ';'));
    const struct {
        QString Path;
        std::string Reason;
    } cases[] = {{"/dev/zero", "it is not a regular file"},
                 {Path("zero.kv7"), "it is not a regular file"},
                 {Path("fifo.kv7"), "it is not a regular file"},
                 {Path(""), "it is not a regular file"},
                 {Path("huge.kv7"), "it is larger than 1048576 bytes"}};
    SetDeviceImage();
    const auto pars = DataDef::ParDefs;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Path.toStdString());
        prompter.boxes.clear();
        bool loaded = true;
        // ReturnsWithin makes the test fail instead of blocking if the load waited on the FIFO or
        // kept reading /dev/zero.
        ASSERT_TRUE(ReturnsWithin([&] { loaded = W().CaricaParametriKV7(c.Path); }));
        EXPECT_FALSE(loaded);
        ASSERT_EQ(prompter.boxes.size(), 1u);
        EXPECT_EQ(prompter.boxes[0].text, "The parameter file " + c.Path.toStdString() + " was not loaded (" +
                                              c.Reason + "). Nothing was changed.");
        EXPECT_TRUE(DataDef::ParDefs == pars);
        EXPECT_FALSE(DataDef::ParDaFile);
    }
}

// The save renames a new file over the target: over a device or a FIFO that
// would put a plain file in its place (/dev/null, as root).
TEST_F(ParFileSave, ATargetThatIsNoRegularFileIsRefusedAndKept) {
    ASSERT_EQ(::mkfifo(QFile::encodeName(Path("fifo.kv7")).constData(), 0600), 0);
    std::vector<QString> targets{Path("fifo.kv7")};
    // Only root can create a character device, so the null.kv7 target is tested only when running
    // as root and mknod succeeds.
    if (::geteuid() == 0 &&
        ::mknod(QFile::encodeName(Path("null.kv7")).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0)
        targets.push_back(Path("null.kv7"));
    for (const QString& target : targets) {
        SCOPED_TRACE(target.toStdString());
        prompter.boxes.clear();
        EXPECT_FALSE(W().SalvaParametriKV7(target));
        ASSERT_EQ(prompter.boxes.size(), 1u);
        EXPECT_NE(prompter.boxes[0].text.find("(it is not a regular file)"), std::string::npos)
            << prompter.boxes[0].text;
        // The target is still not a regular file, and ParReport::Write refuses it as well.
        EXPECT_FALSE(QFileInfo(target).isFile()) << "still what it was";
        EXPECT_FALSE(ParReport::Write(target));
        EXPECT_FALSE(QFileInfo(target).isFile());
    }
}

TEST_F(ParFileSave, AFolderThatDoesNotExistIsReported) {
    EXPECT_FALSE(W().SalvaParametriKV7(Path("missing/x.kv7")));
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_NE(prompter.boxes[0].text.find("The parameters were not saved to " +
                                          Path("missing/x.kv7").toStdString()),
              std::string::npos);
    EXPECT_FALSE(QFile::exists(Path("missing/x.kv7")));
}

// The files of the folder whose names begin with the target's, the target included.
QStringList Beside(const QString& target) {
    // Lists the regular and hidden files whose names begin with the target's name, so any leftover
    // beside the target would show.
    const QFileInfo info(target);
    return info.dir().entryList({info.fileName() + "*"}, QDir::Files | QDir::Hidden);
}

TEST_F(ParFileSave, AWriteThatFailsHalfWayKeepsTheOldFile) {
    WriteBytes(Path("kept.kv7"), "the old file\r\n");
    // Files may grow to 1000 bytes only: the save fails after its first lines.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = 1000;
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved = W().SalvaParametriKV7(Path("kept.kv7"));
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadBytes(Path("kept.kv7")), "the old file\r\n");
    EXPECT_EQ(Beside(Path("kept.kv7")), QStringList{"kept.kv7"}) << "no temporary file is left";
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_NE(prompter.boxes[0].text.find("The file already there is unchanged."), std::string::npos);
}

TEST_F(ParFileSave, TheMenuAsksBeforeReplacingAFile) {
    WriteBytes(Path("menu.kv7"), "the old file\r\n");
    // The file dialog picks the existing file and No refuses the replacement. The third answer
    // cancels the modal that follows, so the old bytes remain.
    AnswerModals([&] { W().MnuSave->trigger(); }, {Choose(Path("menu.kv7")), Press(QMessageBox::No), Cancel});
    EXPECT_EQ(ReadBytes(Path("menu.kv7")), "the old file\r\n");

    // Every parameter read: no question about unread ones follows.
    SetDeviceImage();
    // The expected bytes come from ParFile::Write with the same version, flags and image, so the
    // menu save must write exactly what the format writer produces.
    AnswerModals([&] { W().MnuSave->trigger(); }, {Choose(Path("menu.kv7")), Press(QMessageBox::Yes)});
    EXPECT_EQ(ReadBytes(Path("menu.kv7")).toStdString(),
              ParFile::Write(frmAbout::RCVersion().toStdString(), DataDef::ModoMono, General::HwExt,
                             DataDef::ParDefs));
}

// Parameters never read are saved as unread: the user hears how many first.
TEST_F(ParFileSave, TheMenuSaysHowManyParametersWereNeverReadBeforeItWrites) {
    // Three device parameters are unread, plus the spare record 355. The question must count 3, so
    // the spare record is left out of the count.
    SetDeviceImage();
    for (int a : {5, 40, 354})
        DataDef::ParDefs[a].Valid = false;
    DataDef::ParDefs[355].Valid = false; // the spare record is no device word
    std::string question, title;
    AnswerModals([&] { W().MnuSave->trigger(); },
                 {Choose(Path("unread.kv7")), Answer(QMessageBox::No, question, title)});
    EXPECT_EQ(title, "Save");
    EXPECT_EQ(question, "3 parameters were never read from the device.\n"
                        "The file lists them as unread, and loading it leaves them unread.\n"
                        "Save anyway?");
    // Answering No writes nothing.
    EXPECT_FALSE(QFile::exists(Path("unread.kv7")));

    AnswerModals([&] { W().MnuSave->trigger(); },
                 {Choose(Path("unread.kv7")), Answer(QMessageBox::Yes, question, title)});
    EXPECT_TRUE(ReadBytes(Path("unread.kv7")).contains("\r\n;40 unread   ;"));

    DataDef::ParDefs[5].Valid = DataDef::ParDefs[354].Valid = true;
    AnswerModals([&] { W().MnuSave->trigger(); },
                 {Choose(Path("one.kv7")), Answer(QMessageBox::Yes, question, title)});
    // One unread parameter changes the wording to the singular.
    EXPECT_EQ(question.substr(0, question.find('\n')), "1 parameter was never read from the device.");

    DataDef::ParDefs[40].Valid = true;
    AnswerModals([&] { W().MnuSave->trigger(); }, {Choose(Path("all.kv7"))});
    // With every parameter read, only the file dialog appears: a question would be left
    // unanswered.
    EXPECT_TRUE(QFile::exists(Path("all.kv7"))) << "nothing to tell: no question";
}

// The boxes of the words a file does not hold show nothing: not the device's
// values from before, which would pass for the file's.
TEST_F(ParFileLoad, APartialFileEmptiesTheBoxesOfTheWordsItDoesNotHold) {
    // The option lists must be filled for the combo indexes below to mean anything.
    W().InitControls(); // the option lists
    SetDeviceImage();
    Text(68, "INLET", DataDef::ChannelDescriptionLength);
    Text(DataDef::AINamePar(0), "PSUP", DataDef::AINameLength);
    // These words fill the boxes before the load so that each box shows a device value, as the
    // assertions confirm, and their emptying afterwards can be seen.
    DataDef::ParDefs[38].Value = 0x0441; // in service, calibrated
    DataDef::ParDefs[1].Value = 0x0400 | 20;
    DataDef::ParDefs[286].Value = 0x1013;
    DataDef::Pars2Form(0, DataDef::LastParAddr);
    ASSERT_EQ(W().TBoxPar[5]->text(), "1.5");
    ASSERT_EQ(W().LbChanDesc[0]->text(), "INLET");
    ASSERT_EQ(W().CmbStatoServ[38]->currentIndex(), 1);
    ASSERT_NE(W().TBoxPar[352]->text(), "");

    // The file holds only word 3, and its 25 is shown as 2.5.
    WriteBytes(Path("partial.kv7"), "; KV7\r\n3 25\r\n");
    ASSERT_TRUE(W().CaricaParametriKV7(Path("partial.kv7")));
    EXPECT_EQ(W().TBoxPar[3]->text(), "2.5") << "the file's word";
    // Text boxes become empty, combos lose their selection (index -1), the check box is cleared,
    // and the description labels return to their default texts.
    for (int a : {5, 9, 40, 352, 354})
        EXPECT_EQ(W().TBoxPar[a]->text(), "") << a;
    EXPECT_EQ(W().TBoxPar[1]->text(), "");
    EXPECT_EQ(W().CmbOpzLim[1]->currentIndex(), -1);
    EXPECT_EQ(W().CmbStatoServ[38]->currentIndex(), -1);
    EXPECT_EQ(W().Cmb0Position[38]->currentIndex(), -1);
    EXPECT_FALSE(W().ChkStato[38]->isChecked());
    EXPECT_EQ(W().TErrMode[39]->text(), "");
    EXPECT_EQ(W().CmbErrAck[47]->currentIndex(), -1);
    EXPECT_EQ(W().TTripErrMode[286]->text(), "");
    EXPECT_EQ(W().CmbTripOnStatus[286]->currentIndex(), -1);
    EXPECT_EQ(W().CmbOpzAnalogOut[306]->currentIndex(), -1);
    EXPECT_EQ(W().CmbInput[12]->currentIndex(), -1);
    EXPECT_EQ(W().LbChanDesc[0]->text(), "Channel 1") << "as before any read";
    EXPECT_EQ(W().LbAIName[0]->text(), "AI1");
}

TEST_F(ParFileLoad, TheMenuLoadsTheChosenFileAndACancelledDialogChangesNothing) {
    SetDeviceImage();
    // A cancelled file dialog leaves both the mode and the device image as they were.
    AnswerModals([&] { W().MnuLoad->trigger(); }, {Cancel});
    EXPECT_FALSE(DataDef::ParDaFile);
    EXPECT_TRUE(DataDef::ParDefs[0].Valid);

    AnswerModals([&] { W().MnuLoad->trigger(); }, {Choose(Fixture("known_image.kv7"))});
    EXPECT_TRUE(DataDef::ParDaFile);
    EXPECT_EQ(DataDef::ParDefs[1].Value, 2148);
}

// The file dialogs open where the user last loaded or saved a file, the
// documents folder the first time; never in the program's folder.
TEST_F(ParFileLoad, TheFileDialogsOpenInTheFolderLastUsed) {
    QString opened;
    // Records the folder the dialog opened in, then cancels it.
    const auto seeFolder = [&](QWidget* dialog) {
        opened = qobject_cast<QFileDialog*>(dialog)->directory().absolutePath();
        Cancel(dialog);
    };
    // The expected first folder: the documents folder, or the home folder if that is no directory.
    QString first = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!QFileInfo(first).isDir()) first = QDir::homePath();
    AnswerModals([&] { W().MnuLoad->trigger(); }, {seeFolder});
    EXPECT_EQ(opened, QDir(first).absolutePath());
    EXPECT_NE(opened, QCoreApplication::applicationDirPath());

    ASSERT_TRUE(QDir().mkpath(Path("kv7")));
    WriteBytes(Path("kv7/a.kv7"), "; KV7\r\n3 25\r\n");
    AnswerModals([&] { W().MnuLoad->trigger(); }, {Choose(Path("kv7/a.kv7"))});
    ASSERT_TRUE(DataDef::ParDaFile);
    // After a load from kv7, the Save, Report and Load dialogs all open in that folder.
    for (QAction* menu : {W().MnuSave, W().mnuReport, W().MnuLoad}) {
        SCOPED_TRACE(menu->objectName().toStdString());
        AnswerModals([&] { menu->trigger(); }, {seeFolder});
        EXPECT_EQ(opened, QDir(Path("kv7")).absolutePath());
    }
    // A folder that is gone: the documents folder again.
    ASSERT_TRUE(QDir(Path("kv7")).removeRecursively());
    AnswerModals([&] { W().MnuSave->trigger(); }, {seeFolder});
    EXPECT_EQ(opened, QDir(first).absolutePath());
}

// Loaded inside a running operation, the file would be read over by the
// device's answers: the click waits for the operation's end.
TEST_F(ParFileLoad, TheMenuWaitsWhileADeviceOperationLetsWindowEventsRun) {
    SetDeviceImage();
    // A held LinkGuard stands for a device operation in progress. The menu's load must not open
    // its dialog until the guard is released.
    auto download = std::make_unique<LinkGuard>(); // held, as by a HART download between its exchanges
    bool dialogShown = false;
    QTimer answer;
    answer.setInterval(5);
    // Every 5 ms any modal widget is noted and cancelled, so an opened dialog never blocks the
    // test.
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            dialogShown = true;
            Cancel(modal);
        }
    });
    answer.start();
    W().MnuLoad->trigger();
    // 50 ms of event processing while the guard is held: no dialog may open and the image must not
    // change.
    QTest::qWait(50);
    EXPECT_FALSE(dialogShown);
    EXPECT_FALSE(DataDef::ParDaFile);
    EXPECT_TRUE(DataDef::ParDefs[0].Valid);
    // Releasing the guard lets the waiting click run, and qWaitFor gives its dialog up to 5
    // seconds to appear.
    download.reset();
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialogShown; }, 5000))
        << "the click ran when the operation ended";
}

} // namespace
