// The diagnostics window without a device: the display of the diagnostic
// words, its layout for the device, the event list's filters, and the
// report against hand-written files.
#include "ParFileTestSupport.h"

#include "FormState.h"
#include "FrmDiagno.h"
#include "Redisplay.h"
#include "Settled.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTest>
#include <QUrl>

#include <unistd.h>

namespace {

using Strings = std::vector<std::string>;

// Resolves a hand-written expected file under the FORMS_FIXTURES folder.
QString DiagFixture(const char* name) {
    return QDir(QStringLiteral(FORMS_FIXTURES)).filePath(QLatin1String(name));
}

// The word is marked Valid too, because a refresh shows only valid words, as
// OnlyValidWordsOfTheRangeAreShown checks.
void Diag(int address, int32_t value) {
    DataDef::DiagDefs[address].Value = value;
    DataDef::DiagDefs[address].Valid = true;
}

// A fixture over the FrmDiagno singleton. Its helpers read captions and list lines back as
// std::string, so expectations compare plainly.
class DiagnoWindow : public FilesWindowTest {
protected:
    static FrmDiagno& D() { return FrmDiagno::instance(); }
    static std::string Caption(int word) { return D().LbDiag[word]->text().toStdString(); }
    static Strings Lines() {
        Strings lines;
        for (int i = 0; i < D().ListEvents->count(); ++i)
            lines.push_back(D().ListEvents->item(i)->text().toStdString());
        return lines;
    }
    // Events as the device would give them, kept as a reading keeps them.
    static void Events(const std::vector<DeviceEvents::DeviceEvent>& events) {
        for (std::size_t i = 0; i < events.size(); ++i)
            D().Events[i] = events[i];
        // The count is set before AggiornaListaEventi so that the rebuild walks exactly these
        // events, with no link involved.
        D().EventCount = static_cast<int16_t>(events.size());
        D().AggiornaListaEventi();
    }
    static DeviceEvents::DeviceEvent Event(int32_t header, uint32_t time = 0, int32_t oldValue = 0,
                                           int32_t newValue = 0) {
        // Splits the time into the low and high 16-bit words that FromWords takes: 86400 gives low
        // 0x5180 and high 1.
        return DeviceEvents::FromWords(header, static_cast<int32_t>(time & 0xFFFF),
                                       static_cast<int32_t>(time >> 16), oldValue, newValue);
    }
    // The device laid out for, as the status words would report it.
    static void Device(bool mono, bool ext) {
        DataDef::ModoMono = mono;
        General::HwExt = ext;
        // The layout is applied only after both flags are set, as the device's status words would
        // set them.
        DataDef::ApplicaLayoutCanali();
    }
};

// --- The diagnostic words -------------------------------------------------

TEST_F(DiagnoWindow, CountersDatesTotalsAndTemperatures) {
    // Making the window first means the captions below come from AggiornaDiagnostica, not from a
    // new window reading the image.
    D();
    struct Case {
        std::vector<std::pair<int, int32_t>> words;
        int shown;
        const char* caption;
    } cases[] = {
        {{{0, 65535}}, 0, "65535"},
        {{{0, -1}}, 0, "65535"}, // as a link that stores it signed
        {{{2, 0}, {16, 0x2615}, {17, 0x27E2}}, 16, ""},
        {{{2, 5}, {16, 0}, {17, 0}}, 16, "01/01/2000 00:00:00"},
        {{{2, 5}, {16, 0x2615}, {17, 0x27E2}}, 16, "03/15/2021 14:05:09"},
        {{{64, 1}, {76, 0x5180}, {77, 1}}, 76, "01/02/2000 00:00:00"}, // channel 2 from its own counter
        {{{64, 0}, {76, 0x5180}, {77, 1}}, 76, ""},
        {{{181, 2}, {188, 0}, {189, 0}}, 188, "01/01/2000 00:00:00"},
        {{{34, 3600}, {35, 0}}, 34, "1h 00m 00s"},
        {{{34, 0}, {35, 0}}, 34, "0h 00m 00s"},
        {{{98, 0}, {99, 0x8000}}, 98, "596523h 14m 08s"}, // past 2^31 seconds
        {{{48, -1}, {49, -1}}, 48, "1193046h 28m 15s"},
        {{{170, 235}}, 170, "23.5"},
        {{{172, 0}}, 172, "0.0"},
    };
    // The cases run in order on one image, so each case sets every word its caption depends on.
    // Date cases set the counter too, because a zero counter blanks the date, as in the second
    // date case.
    for (const Case& c : cases) {
        for (const auto& [address, value] : c.words)
            Diag(address, value);
        DataDef::AggiornaDiagnostica(0, DataDef::LastDiagAddr);
        // Words 98 and 99 are the low and high halves of one total: 0x8000 in the high word is
        // 2^31 s, shown as 596523h 14m 08s, so the total is read unsigned. Both halves at -1 give
        // 4294967295 s. Temperatures are in tenths: 235 shows as 23.5.
        EXPECT_EQ(Caption(c.shown), c.caption) << c.shown;
    }
}

TEST_F(DiagnoWindow, OnlyValidWordsOfTheRangeAreShown) {
    Diag(0, 7);
    Diag(128, 9);
    EXPECT_EQ(Caption(0), "7") << "a new window shows what the image holds";
    Diag(0, 8);
    // The refresh covers only its range: 200..300 misses word 0, and 190..10, whose start lies
    // past its end, changes nothing either, so the caption stays 7.
    DataDef::AggiornaDiagnostica(200, 300);
    DataDef::AggiornaDiagnostica(190, 10);
    EXPECT_EQ(Caption(0), "7");
    // Word 128 is invalid at the refresh, so its caption keeps 9 while word 0 takes 8.
    DataDef::DiagDefs[128].Valid = false;
    DataDef::DiagDefs[128].Value = 10;
    DataDef::AggiornaDiagnostica(0, DataDef::LastDiagAddr);
    EXPECT_EQ(Caption(0), "8");
    EXPECT_EQ(Caption(128), "9") << "an invalid word keeps its caption";
}

// --- The layout -----------------------------------------------------------

TEST_F(DiagnoWindow, ASingleChannelDeviceHidesChannelTwoAndExtendedHardwareShowsItsRows) {
    const auto hidden = [](QWidget* w) { return w->isHidden(); };
    const std::vector<QWidget*> channel2{D().Frame6,      D().Frame7,       D().Frame8,       D().Line1,
                                         D().Line4,       D().VettLabel[0], D().VettLabel[1], D().LbAll[132],
                                         D().LbAll[133],  D().LbAll[137],   D().LbAll[139],   D().LbDiag[132],
                                         D().LbDiag[139], D().LbDiag[150],  D().LbDiag[164],  D().OpListCh[0],
                                         D().OpListCh[1], D().OpListCh[2]};
    const std::vector<QWidget*> extended{D().LbAll[178], D().LbAll[181], D().LbDiag[179], D().LbDiag[184],
                                         D().LbDiag[188]};
    // Two channels without extended hardware: channel 2 is fully shown and the extended rows are
    // hidden.
    Device(false, false);
    EXPECT_TRUE(std::ranges::none_of(channel2, hidden));
    EXPECT_TRUE(std::ranges::all_of(extended, hidden));
    // Channel option 0 is chosen first, so the switch to one channel can be seen to change the
    // choice.
    D().OpListCh[0]->click();
    ASSERT_TRUE(D().OpListCh[0]->isChecked());

    Device(true, true);
    EXPECT_TRUE(std::ranges::all_of(channel2, hidden));
    EXPECT_TRUE(std::ranges::none_of(extended, hidden));
    EXPECT_TRUE(D().OpListCh[2]->isChecked()) << "the device's own events are listed too";
    // These channel-one and temperature widgets stay shown on a single-channel device.
    for (QWidget* w : {static_cast<QWidget*>(D().Frame3), static_cast<QWidget*>(D().LbAll[131]),
                       static_cast<QWidget*>(D().FrameTemp), static_cast<QWidget*>(D().LbDiag[172])})
        EXPECT_FALSE(w->isHidden());

    Device(false, true);
    EXPECT_TRUE(std::ranges::none_of(channel2, hidden));
    EXPECT_TRUE(std::ranges::none_of(extended, hidden));

    // A window made after the layout lays itself out.
    SingleWindows::DeleteAll();
    Device(true, false);
    EXPECT_TRUE(
        std::ranges::all_of(std::vector<QWidget*>{D().Frame6, D().LbAll[132], D().LbAll[178]}, hidden));
}

// --- The event list -------------------------------------------------------

TEST_F(DiagnoWindow, TheFiltersRebuildTheList) {
    D().show();
    // Headers are built as identifier << 5 | kind << 2 | channel code, the layout that FromWords
    // splits.
    Events({Event(46 << 5 | 2 << 2 | 2), // both channels, information
            Event(10 << 5 | 1 << 2 | 0), // channel 1, error
            Event(11 << 5 | 0 << 2 | 1), // channel 2, warning
            Event(40 << 5 | 3 << 2 | 0, 0, 500, 510),
            Event(46 << 5 | 6 << 2 | 0),   // a kind without a name
            Event(12 << 5 | 1 << 2 | 3)}); // channel code 3
    const std::string a = "01/01/2000 00:00:00 System Turned ON";
    const std::string b = "01/01/2000 00:00:00 Ch1 Position Excess Error";
    const std::string c = "01/01/2000 00:00:00 Ch2 Position Excess Warning";
    const std::string d = "01/01/2000 00:00:00 Ch1 Error Position Tolerance: 5.0 --> 5.1";
    const std::string e = "01/01/2000 00:00:00 Ch1 System Turned ON";
    // Six events give five lines, because channel code 3 is never listed. The kind without a name
    // is still listed.
    EXPECT_EQ(Lines(), (Strings{a, b, c, d, e}));
    struct Case {
        int channel, kind;
        Strings lines;
    } cases[] = {
        {0, 4, {b, d, e}}, {1, 4, {c}}, {2, 4, {a, b, c, d, e}},
        {2, 0, {c}},       {2, 1, {b}}, {2, 2, {a}},
        {2, 3, {d}},       {0, 1, {b}}, {1, 3, {}},
        {0, 2, {}},
    };
    for (const Case& k : cases) {
        QTest::mouseClick(D().OpListCh[k.channel], Qt::LeftButton);
        QTest::mouseClick(D().OptListEvents[k.kind], Qt::LeftButton);
        EXPECT_EQ(Lines(), k.lines) << k.channel << " " << k.kind;
    }
    // Filtering only rebuilds the list; all six stored events stay.
    EXPECT_EQ(D().EventCount, 6);
}

// New events come under the filters chosen, at the end, scrolled to.
TEST_F(DiagnoWindow, EventsReadWhileFilteredAreAppendedUnderTheFilter) {
    D().show();
    Events({Event(10 << 5 | 1 << 2 | 0), Event(11 << 5 | 0 << 2 | 1)});
    // Channel 2 is chosen before the new events arrive.
    QTest::mouseClick(D().OpListCh[1], Qt::LeftButton);
    D().Events[2] = Event(12 << 5 | 1 << 2 | 1);
    D().Events[3] = Event(12 << 5 | 1 << 2 | 0);
    // Of the two appended events only index 2, with channel code 1, passes the filter; index 3,
    // with code 0, is left out.
    D().AggiungiEventoLista(2, true);
    D().AggiungiEventoLista(3, true);
    EXPECT_EQ(Lines(), (Strings{"01/01/2000 00:00:00 Ch2 Position Excess Warning",
                                "01/01/2000 00:00:00 Ch2 Probe Error"}));
    EXPECT_TRUE(D().ListEvents->selectedItems().isEmpty());
}

// --- The report -----------------------------------------------------------

class DiagnoReport : public DiagnoWindow {
protected:
    void SetUp() override {
        DiagnoWindow::SetUp();
        // A fixed clock, so the report's date line matches the fixtures and the PDF text.
        D().ReportClock = [] { return QDateTime(QDate(2021, 7, 3), QTime(14, 5, 40)); };
    }

    // Every word read as 0, then the ones the cases need.
    static void Counters() {
        // Every word up to LastDiagAddr is first set valid at 0, so words the cases leave out
        // print as 0 rather than as anything an earlier test left.
        for (int a = 0; a <= DataDef::LastDiagAddr; ++a)
            Diag(a, 0);
        const std::pair<int, int32_t> words[] = {
            {0, 12},       {12, 0x2615}, {13, 0x27E2},  {2, 3},      {10, 123},    {32, 0x5180},
            {33, 1},       {34, 3600},   {49, 0x8000},  {64, 65535}, {76, 0x2615}, {77, 0x27E2},
            {98, 59},      {128, 1},     {142, 0x5180}, {143, 1},    {179, 2},     {181, 4},
            {188, 0x5180}, {189, 1},     {140, 7},      {170, 235},  {171, 412},   {172, 301}};
        for (const auto& [address, value] : words)
            Diag(address, value);
        DataDef::AggiornaDiagnostica(0, DataDef::LastDiagAddr);
        // Two events for the report's log: a Ch1 parameter change and a System Turned ON for both
        // channels.
        Events({Event(0x04EC, 0, 1, 2), Event(0x05C6, 86400)});
    }

    // The user presses the report button and chooses path in the dialog.
    void Report(const QString& path) {
        // The file dialog the click opens is answered with Choose(path). The cursor check confirms
        // that the wait cursor was taken down after writing.
        AnswerModals([] { QTest::mouseClick(D().CmdReport, Qt::LeftButton); }, {Choose(path)});
        EXPECT_FALSE(QApplication::overrideCursor()) << "the hourglass is gone";
    }
    std::vector<RecordingPrompter::Box> ReportOk() const { return {{"Report ok", "", Prompt::Icon::None}}; }
};

TEST_F(DiagnoReport, TwoChannelsWithExtendedHardware) {
    Device(false, true);
    Counters();
    Report(Path("diag.rtf"));
    // A byte-for-byte comparison, so any change to layout, escaping or line ends fails it.
    EXPECT_EQ(ReadBytes(Path("diag.rtf")), ReadBytes(DiagFixture("diagnostic-report-dual.rtf")));
    EXPECT_EQ(prompter.boxes, ReportOk());
}

// One set of channel blocks, without a channel heading; the rows the layout
// hides, and those of the extended hardware without it, are left out.
TEST_F(DiagnoReport, OneChannelWithoutExtendedHardware) {
    Device(true, false);
    Counters();
    D().show();
    // Only parameter events are listed now, so the report's log must hold just the first event.
    QTest::mouseClick(D().OptListEvents[DeviceEvents::KindParameter], Qt::LeftButton);
    Report(Path("mono.rtf"));
    const QByteArray report = ReadBytes(Path("mono.rtf"));
    const QByteArray dual = ReadBytes(DiagFixture("diagnostic-report-dual.rtf"));
    // Slices from the first from to the next to after it.
    const auto between = [](const QByteArray& bytes, const char* from, const char* to) {
        const qsizetype first = bytes.indexOf(from);
        return bytes.mid(first, bytes.indexOf(to, first) - first);
    };
    EXPECT_FALSE(report.contains("CHANNEL"));
    EXPECT_EQ(report.count("Error                Counter"), 1);
    // Channel 1's blocks as the dual report has them, under no heading.
    EXPECT_EQ(between(report, "Error ", "Alarm"), between(dual, "Error ", "CHANNEL 2"));
    // A zero counter leaves the date empty. EEPROM 0 has counter 7 but date words at 0, so it
    // shows 01/01/2000 00:00:00, the date of time 0.
    EXPECT_EQ(between(report, "Alarm", "Temperature"),
              "Alarm                Counter           Date\\par\\par\r\n"
              "Trip 1           :         1     01/02/2000 00:00:00\\par\r\n"
              "Trip 2           :         0     \\par\r\n"
              "Trip 3           :         0     \\par\r\n"
              "Trip 4           :         0     \\par\r\n"
              "Error on SOV 1   :         0     \\par\r\n"
              "Error on SOV 2   :         0     \\par\r\n"
              "Error on SOV 3   :         0     \\par\r\n"
              "EEPROM 0         :         7     01/01/2000 00:00:00\\par\r\n"
              "EEPROM 1         :         0     \\par\r\n"
              "\\par\r\n\r\n");
    EXPECT_TRUE(report.endsWith("Events Log\\par\\par\r\n"
                                "01/01/2000 00:00:00 Ch1 Position Err Mode: SSD1 --> SSD2\\par\r\n"
                                " }}\r\n"))
        << "the lines the list shows, under its filters:\n"
        << report.right(300).toStdString();
}

TEST_F(DiagnoReport, AnEmptyListEndsTheReportAfterItsHeading) {
    // With no list lines, the Events Log heading is followed directly by the closing braces.
    Report(Path("empty.rtf"));
    EXPECT_TRUE(ReadBytes(Path("empty.rtf")).endsWith("Events Log\\par\\par\r\n }}\r\n"));
}

TEST_F(DiagnoReport, TextsAreEscapedForRtf) {
    Counters();
    D().LbAll[0]->setText(QStringLiteral(" Sig{n}al\\"));
    // The leading and trailing blanks of a list line are trimmed: the line starts right after the
    // line break and ends right before the paragraph mark.
    D().ListEvents->addItem(QStringLiteral("  a{b}\\c  "));
    Report(Path("escaped.rtf"));
    const QByteArray report = ReadBytes(Path("escaped.rtf"));
    EXPECT_TRUE(report.contains("Sig\\{n\\}al\\\\        :        12"))
        << "the column counts the caption's own characters:\n"
        << report.toStdString().substr(3434, 400);
    EXPECT_TRUE(report.contains("\r\na\\{b\\}\\\\c\\par\r\n")) << report.right(300).toStdString();
}

TEST_F(DiagnoReport, CancelWritesNothing) {
    // Cancel in the file dialog means no RTF appears in the folder and no box is shown.
    AnswerModals([] { QTest::mouseClick(D().CmdReport, Qt::LeftButton); }, {Cancel});
    EXPECT_TRUE(QDir(Path("")).entryList({"*.rtf"}).isEmpty());
    EXPECT_TRUE(prompter.boxes.empty());
}

// The report's file dialog belongs to the window and opens with its whole
// frame centred over it, in the folder last used, for RTF files, no name
// proposed.
TEST_F(DiagnoReport, TheFileDialogOpensCentredOverTheWindowInTheFolderLastUsed) {
    const ManagerFrames frames;
    // The dialog must open in the FileFolder saved under Config.
    Settings::SaveSetting(QStringLiteral("Config"), QStringLiteral("FileFolder"), Path(""));
    FrmDiagno::Open(0);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&D()));
    D().move(1366 + 150, 80); // on the larger screen, away from its centre
    QPoint off(-1, -1);
    const QWidget* owner = nullptr;
    QStringList filters;
    QString folder, proposed;
    // The dialog's state is captured while it is open, and then the dialog is cancelled.
    AnswerModals([] { QTest::mouseClick(D().CmdReport, Qt::LeftButton); }, {[&](QWidget* dialog) {
                     auto* files = qobject_cast<QFileDialog*>(dialog);
                     ASSERT_NE(files, nullptr);
                     EXPECT_TRUE(Settle::Window(files));
                     off = ManagerFrames::OffCentre(files, &D());
                     owner = files->parentWidget();
                     filters = files->nameFilters();
                     folder = files->directory().absolutePath();
                     // The name field of Qt's widget-based file dialog; empty text means no name
                     // is proposed.
                     proposed = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
                     Cancel(files);
                 }});
    EXPECT_EQ(off, QPoint(0, 0));
    EXPECT_EQ(owner, &D());
    EXPECT_EQ(filters, QStringList{QStringLiteral("Formato RTF (*.rtf)")});
    EXPECT_EQ(folder, QDir(Path("")).absolutePath());
    EXPECT_EQ(proposed, QString());
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activeWindow() == &D(); }))
        << "the window is active again after the dialog";
}

// A target that cannot be written: the reason, the normal cursor, no
// "Report ok", and the file there unchanged.
TEST_F(DiagnoReport, ATargetThatCannotBeWrittenIsReportedAndNotOk) {
    Counters();
    QDir().mkpath(Path("locked"));
    const QString target = Path("locked/diag.rtf");
    WriteBytes(target, "the old report");
    // Root writes into any folder, but not over a file made immutable.
    const bool root = ::geteuid() == 0;
    // As root, folder permissions do not stop a write, so chattr +i makes the file itself
    // immutable. Otherwise the folder keeps owner read and execute but loses owner write.
    const auto lock = [&](bool locked) {
        if (root) return QProcess::execute(QStringLiteral("chattr"), {locked ? "+i" : "-i", target}) == 0;
        const auto readable = QFileDevice::ReadOwner | QFileDevice::ExeOwner;
        return QFile::setPermissions(Path("locked"), locked ? readable : readable | QFileDevice::WriteOwner);
    };
    // If the lock cannot be set, the test is skipped rather than run against a writable target.
    if (!lock(true)) GTEST_SKIP() << "no file can be made read-only here";
    AnswerModals([] { QTest::mouseClick(D().CmdReport, Qt::LeftButton); },
                 {Choose(target), [](QWidget* modal) {
                      // The dialog asks before it lets an existing file be replaced.
                      auto* box = qobject_cast<QMessageBox*>(modal);
                      ASSERT_NE(box, nullptr);
                      box->button(QMessageBox::Yes)->click();
                  }});
    // Unlocked before any ASSERT, since a failing ASSERT returns early and would leave the lock in
    // place.
    lock(false);
    EXPECT_FALSE(QApplication::overrideCursor());
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].title, "Log Message");
    // rfind with position 0 checks that the text starts with this prefix; the reason after it is
    // not compared.
    EXPECT_EQ(prompter.boxes[0].text.rfind("Report " + target.toStdString() + " not written: ", 0), 0u)
        << prompter.boxes[0].text;
    EXPECT_EQ(ReadBytes(target), "the old report");
    // The folder holds only the old file afterwards.
    EXPECT_EQ(QDir(Path("locked")).entryList(QDir::Files), QStringList{"diag.rtf"}) << "no file left behind";
}

// The report is a document a word processor reads: converted to PDF without
// error, its columns and texts as the window shows them. Its first page is
// kept as a picture for the documentation when asked for.
TEST_F(DiagnoReport, ConvertsToPdf) {
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (soffice.isEmpty() || pdftotext.isEmpty())
        GTEST_SKIP() << "LibreOffice or poppler-utils not installed";
    Device(false, true);
    Counters();
    Report(Path("diagnostic-report.rtf"));
    QProcess convert;
    // A private UserInstallation under the test folder keeps soffice off the user's own profile.
    convert.start(soffice,
                  {"-env:UserInstallation=" + QUrl::fromLocalFile(Path("office")).toString(), "--headless",
                   "--convert-to", "pdf", "--outdir", Path("pdf"), Path("diagnostic-report.rtf")});
    // Up to three minutes for the conversion.
    ASSERT_TRUE(convert.waitForFinished(180000));
    ASSERT_EQ(convert.exitCode(), 0) << convert.readAllStandardError().toStdString();
    const QString pdf = Path("pdf/diagnostic-report.pdf");
    QProcess text;
    text.start(pdftotext, {"-layout", pdf, "-"});
    ASSERT_TRUE(text.waitForFinished(60000));
    ASSERT_EQ(text.exitCode(), 0) << "no readable PDF";
    // The text as the page shows it, blanks between words counted once.
    const auto words = [](const QString& text) { return text.simplified().toStdString(); };
    const std::string shown = words(QString::fromUtf8(text.readAllStandardOutput()));
    // The report date comes from SetUp's fixed clock, and 596523h 14m 08s comes from word 49 =
    // 0x8000 as a high word, which is 2^31 s.
    for (const char* expected : {"Diagnostic Report", "Report Date : 03/07/2021 14:05", "CHANNEL 2",
                                 "Temperature [\u00B0C]", "Out Of Service : 123 01/02/2000 00:00:00",
                                 "In Service Time : 596523h 14m 08s", "EEPROM 0 : 7 01/01/2000 00:00:00",
                                 "Max : 41.2", "01/01/2000 00:00:00 Ch1 Position Err Mode: SSD1 --> SSD2"})
        EXPECT_NE(shown.find(words(QString::fromUtf8(expected))), std::string::npos) << expected << "\n"
                                                                                     << shown;

    if (const QString folder = qEnvironmentVariable("VALVEPANEL_SCREENSHOT_DIR"); !folder.isEmpty()) {
        const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
        ASSERT_FALSE(pdftoppm.isEmpty());
        // Renders page 1 only, at 80 dpi, into one PNG named diagnostic-report with no page
        // suffix.
        ASSERT_EQ(QProcess::execute(pdftoppm, {"-png", "-r", "80", "-f", "1", "-l", "1", "-singlefile", pdf,
                                               QDir(folder).filePath(QStringLiteral("diagnostic-report"))}),
                  0);
    }
}

} // namespace
