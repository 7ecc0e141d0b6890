// The trend window's File menu and day list with the file dialogs answered
// as a user answers them: history files scanned, loaded whole or by day and
// converted to CSV, snapshots saved and loaded back, the plot saved as an
// image; cancels and refusals change nothing; long work shows its progress
// and may be cancelled.
#include "EditingTestSupport.h"
#include "ParFileTestSupport.h"

#include "FrmGraf.h"
#include "HartView.h"
#include "PlotWidget.h"
#include "RecordingSurface.h"
#include "Settled.h"
#include "TrendCurves.h"
#include "TrendFilesCsv.h"
#include "TrendFilesFixtures.h"

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <cmath>

namespace {

using Sample = std::vector<int64_t>;
using TrendFiles::DataRecordBytes;

const uint32_t Day1 = DeviceStamp(2021, 3, 5, 12);
const uint32_t Day2 = DeviceStamp(2021, 3, 6, 8);

// A plant worth looking at, second by second: channel 1's set-point steps
// every 10 minutes and its position follows; channel 2 follows a slow wave;
// channel 1 reports error 5 and trip 1 falls for a while.
HistoryFixture::Words Plant(int second) {
    using namespace TrendFiles;
    HistoryFixture::Words w{};
    const auto at = [&w](int word) -> int16_t& { return w[std::size_t(word - 1)]; };
    const bool high = second / 600 % 2 == 1;
    const int since = second % 600;
    const double set1 = high ? 7500 : 2500;
    const double from1 = high ? 2500 : 7500;
    const double pos1 = set1 + (from1 - set1) * std::exp(-since / 40.0);
    const double set2 = 5000 + 3000 * std::sin(second / 500.0);
    at(ReqPos1) = int16_t(set1);
    at(ActPos1) = int16_t(pos1);
    at(Ai1) = int16_t(4000 + set1 * 1.6);
    at(CurrentEv1_1) = int16_t(6000 + (set1 - pos1) * 0.8);
    at(ActErr1) = second >= 1500 && second < 1800 ? 5 : 0;
    at(ReqPos2) = int16_t(set2);
    at(ActPos2) = int16_t(set2 - 150);
    at(Ai4) = int16_t(4000 + set2 * 1.6);
    at(ActErr2) = 0;
    at(TripStatus) = second >= 2400 && second < 2700 ? 0x0001 : 0;
    at(Temp) = 250;
    return w;
}

// Two days of the plant: 3000 records on 05-03-2021 from 12:00:00, 3600 on
// 06-03-2021 from 08:00:00.
HistoryFixture TwoDays(uint16_t header = 0x0301) {
    HistoryFixture file(header);
    for (int s = 0; s < 3000; ++s)
        file.Data(Day1 + uint32_t(s), Plant(s));
    for (int s = 0; s < 3600; ++s)
        file.Data(Day2 + uint32_t(s), Plant(s));
    return file;
}

class GrafFiles : public EditingPanel {
protected:
    void SetUp() override {
        EditingPanel::SetUp();
        ASSERT_TRUE(files_.isValid());
        // The file dialogs open in the case's own folder.
        Settings::SaveSetting(QStringLiteral("Config"), QStringLiteral("FileFolder"), files_.path());
    }

    static FrmGraf& G() { return FrmGraf::instance(); }

    // The user presses the main window's graph button.
    void Open() {
        W().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
        QTest::mouseClick(W().CmdGraph, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&G()));
    }
    // The user picks entry of the File menu and answers the windows it opens.
    static void Menu(QAction* entry, std::vector<std::function<void(QWidget*)>> acts) {
        ASSERT_TRUE(entry->isEnabled());
        AnswerModals([entry] { entry->trigger(); }, std::move(acts));
    }

    QString In(const QString& name) const { return files_.filePath(name); }
    QStringList Names() const {
        return QDir(files_.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }

    // The plot's samples, oldest first: the time, then the raw values of curves 1 to 17.
    static std::vector<Sample> Samples() {
        std::vector<Sample> all;
        Sample values;
        for (bool ok = G().Graph.GetNextPoint(true, values); ok; ok = G().Graph.GetNextPoint(false, values))
            all.push_back(values);
        return all;
    }
    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        for (const RecordingPrompter::Box& box : prompter.boxes)
            texts.push_back(box.text);
        return texts;
    }

    QTemporaryDir files_;
};

// The user clicks "Cancel" of the progress dialog.
void CancelProgress(QWidget* dialog) {
    auto* progress = qobject_cast<QProgressDialog*>(dialog);
    ASSERT_NE(progress, nullptr);
    progress->findChild<QPushButton*>()->click();
}

TEST_F(GrafFiles, EveryEntryOffersItsFilesAndACancelChangesNothing) {
    Open();
    TwoDays().Write(In("D0001.BIN"));
    Menu(G().MnuLoadHistory, {::Choose(In("D0001.BIN"))});
    ASSERT_TRUE(G().CmdLoadHis->isVisible());
    QTest::mouseClick(G().CmdLoadHis, Qt::LeftButton);
    const std::vector<Sample> shown = Samples();
    ASSERT_EQ(shown.size(), 3000u);
    const QStringList names = Names();

    // Upper-case names from an SD card are offered too.
    const struct {
        QAction* entry;
        const char* filter;
    } entries[] = {
        {G().MnuLoadHistory, "Format BIN (*.bin *.BIN)"},
        {G().MnuConvertHFile, "Format BIN (D*.bin D*.BIN)"},
        {G().MnuLoadSnapShot, "Format BIN (*.e?? *.E?\?)"},
        {G().MnuSaveValues, "Bin Format (*.E00)"},
        {G().MnuSaveGraf, "BMP Format (*.bmp)"},
    };
    for (const auto& e : entries) {
        SCOPED_TRACE(e.entry->text().toStdString());
        QStringList filters;
        QString folder;
        QString proposed;
        Menu(e.entry, {[&](QWidget* dialog) {
                 auto* files = qobject_cast<QFileDialog*>(dialog);
                 ASSERT_NE(files, nullptr);
                 filters = files->nameFilters();
                 folder = files->directory().absolutePath();
                 proposed = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
                 files->reject();
             }});
        EXPECT_EQ(filters, QStringList{QLatin1String(e.filter)});
        EXPECT_EQ(folder, QDir(files_.path()).absolutePath());
        if (e.entry == G().MnuSaveValues) {
            // The day of the month and the time of day.
            EXPECT_TRUE(QRegularExpression(
                            QStringLiteral("^(0[1-9]|[12]\\d|3[01])([01]\\d|2[0-3])[0-5]\\d[0-5]\\d\\.E00$"))
                            .match(proposed)
                            .hasMatch())
                << proposed.toStdString();
        } else {
            EXPECT_EQ(proposed, QString());
        }
        EXPECT_EQ(Samples(), shown);
        EXPECT_EQ(Names(), names);
        EXPECT_EQ(G().HistoryFileName, In("D0001.BIN"));
        EXPECT_TRUE(G().CmdLoadHis->isVisible());
    }
    EXPECT_EQ(Messages(), std::vector<std::string>{});
}

// Each file dialog, and the colour dialog of a legend box, belongs to the
// trend window and opens with its whole frame, title bar included, centred
// over it, the first time too; the window is active again after it.
TEST_F(GrafFiles, EachDialogOpensCentredOverTheTrendWindowTheFirstTime) {
    const ManagerFrames frames;
    Open();
    // On the larger screen, away from its centre.
    G().move(1366 + 150, 80);
    std::vector<std::pair<QString, std::function<void()>>> openers;
    for (QAction* entry : G().MnuFile->actions())
        openers.emplace_back(entry->text(), [entry] { entry->trigger(); });
    openers.emplace_back(QStringLiteral("colour"),
                         [] { QTest::mouseClick(G().PicColor[1], Qt::LeftButton); });
    for (const auto& [name, open] : openers) {
        SCOPED_TRACE(name.toStdString());
        QPoint off(-1, -1);
        const QWidget* owner = nullptr;
        AnswerModals(open, {[&](QWidget* dialog) {
                         EXPECT_TRUE(Settle::Window(dialog));
                         off = ManagerFrames::OffCentre(dialog, &G());
                         owner = dialog->parentWidget();
                         Cancel(dialog);
                     }});
        EXPECT_EQ(off, QPoint(0, 0));
        EXPECT_EQ(owner, &G());
        EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activeWindow() == &G(); }));
    }
}

// The screenshot of the day goes into VALVEPANEL_SCREENSHOT_DIR when it is set.
TEST_F(GrafFiles, ALongHistoryListsItsDaysAndLoadsTheChosenOneWithItsCurvesAndClockTime) {
    Open();
    for (const int curve : {3, 6})
        QTest::mouseClick(G().CkDraw[curve], Qt::LeftButton);
    QTest::mouseClick(G().CkT[1], Qt::LeftButton);
    TwoDays().Write(In("D0001.BIN"));
    Menu(G().MnuLoadHistory, {::Choose(In("D0001.BIN"))});

    ASSERT_TRUE(G().CmbDate->isVisible());
    EXPECT_TRUE(G().CmdLoadHis->isVisible());
    ASSERT_EQ(G().CmbDate->count(), 2);
    EXPECT_EQ(G().CmbDate->itemText(0), "05-03-2021   nrec=3000");
    EXPECT_EQ(G().CmbDate->itemText(1), "06-03-2021   nrec=3600");
    EXPECT_EQ(G().CmbDate->currentIndex(), 0);
    EXPECT_EQ(G().Graph.NumPunti(), 0); // nothing loaded before a day is chosen

    G().CmbDate->setCurrentIndex(1);
    emit G().CmbDate->activated(1);
    QTest::mouseClick(G().CmdLoadHis, Qt::LeftButton);

    // Seconds from the day's first record, its stamp the start time, the
    // record's words on their curves.
    EXPECT_EQ(G().Graph.GetStartTime(), Day2);
    EXPECT_EQ(G().Graph.ScaleTime(), 1.0);
    EXPECT_EQ(G().Graph.Ring().MaxPunti, 3605);
    const std::vector<Sample> samples = Samples();
    ASSERT_EQ(samples.size(), 3600u);
    for (const int s : {0, 1500, 2500, 3599}) {
        SCOPED_TRACE(s);
        const HistoryFixture::Words w = Plant(s);
        const Sample& got = samples[std::size_t(s)];
        using namespace TrendFiles;
        EXPECT_EQ(got[0], s);
        for (const auto& [curve, word] : {std::pair{1, ActPos1},
                                          {2, ReqPos1},
                                          {3, Ai1},
                                          {6, CurrentEv1_1},
                                          {8, ActErr1},
                                          {9, ActPos2},
                                          {11, Ai4},
                                          {16, ActErr2},
                                          {17, TripStatus}})
            EXPECT_EQ(got[std::size_t(curve)], w[std::size_t(word - 1)]) << "curve " << curve;
    }
    EXPECT_EQ(G().Graph.EventCount(), 2); // error 5 on channel 1, and back to 0

    // The clock time under the pointer: the middle of the day's hour.
    EXPECT_TRUE(G().LbDateTime->isVisible());
    const QPointF middle = G().PicCrv->rect().center();
    QMouseEvent move(QEvent::MouseMove, middle, G().PicCrv->mapToGlobal(middle), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(G().PicCrv, &move);
    EXPECT_TRUE(G().LbDateTime->text().startsWith(QStringLiteral("06/03/2021 08:")))
        << G().LbDateTime->text().toStdString();

    const QString folder = qEnvironmentVariable("VALVEPANEL_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        ASSERT_TRUE(G().grab().save(QDir(folder).filePath(QStringLiteral("trend-history-day.png"))));
    }
}

TEST_F(GrafFiles, AShortHistoryStopsTheLiveTrendAndLoadsWholeForItsDevice) {
    Open();
    G().TMsec->setText(QStringLiteral("25"));
    QTest::mouseClick(G().CmdStartGraf, Qt::LeftButton);
    ASSERT_TRUE(G().Running);
    ASSERT_FALSE(G().LbDateTime->isVisible());

    // A single-channel device's file of 5000 records, the most loaded whole.
    HistoryFixture(0x0401).Run(Day1, 5000, 2).Write(In("D0002.bin"));
    Menu(G().MnuLoadHistory, {::Choose(In("D0002.bin"))});
    EXPECT_FALSE(G().Running);
    EXPECT_EQ(G().CmdStartGraf->text(), "Start");
    EXPECT_TRUE(HartViews::Get().CommTimerEnabled());
    EXPECT_FALSE(G().CmbDate->isVisible());
    EXPECT_FALSE(G().CmdLoadHis->isVisible());
    EXPECT_TRUE(G().LbDateTime->isVisible());
    // Laid out for the file's device, also once the window is active again
    // after its file dialog.
    G().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&G()));
    EXPECT_TRUE(G().LayoutMono);
    EXPECT_TRUE(G().CkDraw[9]->isHidden());
    EXPECT_EQ(G().Graph.Ring().MaxPunti, 5005);
    const std::vector<Sample> samples = Samples();
    ASSERT_EQ(samples.size(), 5000u);
    EXPECT_EQ(samples.back()[0], 9998);
    EXPECT_EQ(G().Graph.GetStartTime(), Day1);
}

// Every time label of the last full pass on s reads, in seconds, the time
// of the grid line it is centred on.
void ExpectTimeLabelsReadTheirLines(const RecordingSurface& s, double secondsPerUnit) {
    const ViewRect& view = s.View();
    const double halfLabel =
        4 * RecordingSurface::CharWidth * view.ScaleWidth / s.PixelWidth() / 2; // w("1.00") / 2
    int labels = 0;
    for (const RecordingSurface::Printed& t : s.Texts()) {
        if (t.Text.find('%') != std::string::npos) continue; // a value label
        ++labels;
        EXPECT_NEAR(std::stod(t.Text), (t.X + halfLabel) * secondsPerUnit, 0.006) << t.Text;
    }
    EXPECT_GE(labels, 3);
}

// The time unit and the width of a view are set before the view is first
// drawn, whatever the plot showed before: a live trend after a history, and
// a history after a live trend.
TEST_F(GrafFiles, LiveAndHistoryViewsTakeTheirOwnTimeUnitAndWidth) {
    Open();
    HistoryFixture().Run(Day1, 600).Write(In("D0001.bin"));
    Menu(G().MnuLoadHistory, {::Choose(In("D0001.bin"))});
    ASSERT_EQ(G().Graph.ScaleTime(), 1.0);

    RecordingSurface plot;
    G().Graph.SetPicture(&plot);
    G().TMsec->setText(QStringLiteral("25"));
    QTest::mouseClick(G().CmdStartGraf, Qt::LeftButton);
    ASSERT_TRUE(G().Running);
    // The first view of the live trend: 30 s in milliseconds and a label's
    // width each side, its labels in seconds.
    EXPECT_EQ(G().Graph.ScaleTime(), 0.001);
    EXPECT_GT(plot.View().ScaleWidth, 30000);
    EXPECT_LT(plot.View().ScaleWidth, 36000);
    ExpectTimeLabelsReadTheirLines(plot, 0.001);
    QTest::mouseClick(G().CmdStartGraf, Qt::LeftButton);

    // A long history after it: the view waiting for a day is a history view
    // in seconds, as wide as the loaded day's least view.
    TwoDays().Write(In("D0002.BIN"));
    Menu(G().MnuLoadHistory, {::Choose(In("D0002.BIN"))});
    ASSERT_TRUE(G().CmbDate->isVisible());
    EXPECT_EQ(G().Graph.ScaleTime(), 1.0);
    EXPECT_GT(plot.View().ScaleWidth, 2000);
    EXPECT_LT(plot.View().ScaleWidth, 2400);
    ExpectTimeLabelsReadTheirLines(plot, 1.0);
    G().Graph.SetPicture(G().PicCrv);
}

TEST_F(GrafFiles, RefusedFilesShowTheirMessageAndKeepThePlotAndTheDayList) {
    Open();
    TwoDays().Write(In("D0001.BIN"));
    Menu(G().MnuLoadHistory, {::Choose(In("D0001.BIN"))});
    QTest::mouseClick(G().CmdLoadHis, Qt::LeftButton);
    const std::vector<Sample> shown = Samples();
    ASSERT_EQ(shown.size(), 3000u);

    // 0x0302 is no history file for the plot (though its CSV text is made);
    // an empty file and a snapshot of another device are no files at all.
    HistoryFixture(0x0302).Run(Day1, 3).Write(In("D0302.bin"));
    WriteBytes(In("D0000.bin"), QByteArray());
    WriteBytes(In("other.E00"), QByteArray::fromHex("0105000000000000"));
    const struct {
        QAction* entry;
        const char* file;
    } refused[] = {{G().MnuLoadHistory, "D0302.bin"},
                   {G().MnuLoadHistory, "D0000.bin"},
                   {G().MnuLoadSnapShot, "other.E00"}};
    for (const auto& r : refused) {
        SCOPED_TRACE(r.file);
        prompter.boxes.clear();
        Menu(r.entry, {::Choose(In(QLatin1String(r.file)))});
        EXPECT_EQ(Messages(), std::vector<std::string>{"Not Kv7 File"});
        EXPECT_EQ(Samples(), shown);
        EXPECT_TRUE(G().CmdLoadHis->isVisible());
        EXPECT_EQ(G().HistoryFileName, In("D0001.BIN"));
    }
}

// The refusal opens over the trend window, not over the main window, and the
// trend window is the active one after OK, its history still laid out.
TEST_F(GrafFiles, ARefusedFilesMessageBelongsToTheTrendWindowWhichStaysOnTop) {
    Open();
    HistoryFixture().Run(Day1, 40, 30).Write(In("D0001.bin"));
    Menu(G().MnuLoadHistory, {::Choose(In("D0001.bin"))});
    WriteBytes(In("D0000.bin"), QByteArray());
    const PanelBoxes boxes(&W(), prompter);
    MetBox seen;
    Menu(G().MnuLoadHistory, {::Choose(In("D0000.bin")), ReadAndOk(seen)});
    EXPECT_EQ(seen.text, "Not Kv7 File");
    EXPECT_EQ(seen.owner, &G());
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activeWindow() == &G(); }));
    EXPECT_EQ(G().Graph.NumPunti(), 40);
    EXPECT_EQ(G().HistoryFileName, In("D0001.bin"));
}

TEST_F(GrafFiles, ASnapshotSavedThroughTheMenuLoadsBackTheSameSamples) {
    Open();
    HistoryFixture().Run(Day1, 40, 30).Write(In("D0001.bin"));
    Menu(G().MnuLoadHistory, {::Choose(In("D0001.bin"))});
    const std::vector<Sample> shown = Samples();
    ASSERT_EQ(shown.size(), 40u);

    Menu(G().MnuSaveValues, {::Choose(In("shot.E00"))});
    EXPECT_EQ(QFileInfo(In("shot.E00")).size(), qint64(8 + 40 * 40));
    QTest::mouseClick(G().CmdClear, Qt::LeftButton);
    ASSERT_EQ(G().Graph.NumPunti(), 0);

    Menu(G().MnuLoadSnapShot, {::Choose(In("shot.E00"))});
    EXPECT_EQ(Samples(), shown);
    EXPECT_EQ(G().Graph.ScaleTime(), 1.0); // still in seconds
    EXPECT_EQ(G().Graph.GetStartTime(), Day1);
    EXPECT_TRUE(G().LbDateTime->isVisible());
    EXPECT_EQ(Messages(), std::vector<std::string>{});
}

TEST_F(GrafFiles, ConvertWritesTheCsvBesideTheHistoryAndARefusedOneWritesNothing) {
    Open();
    HistoryFixture().Run(Day1, 3).Write(In("D0003.BIN"));
    Menu(G().MnuConvertHFile, {::Choose(In("D0003.BIN"))});
    const QByteArray csv = ReadBytes(In("D0003.csv"));
    EXPECT_TRUE(csv.startsWith("Date;Time;ActPos1;"));
    EXPECT_TRUE(csv.contains("\r\n05/03/2021;12:00:02;"));
    EXPECT_TRUE(csv.endsWith("Record Err. Number;0\r\nBytes not readed;0\r\n"));
    EXPECT_EQ(Messages(), std::vector<std::string>{});

    // A history file named .csv would be replaced by its own text; a file of
    // another device is no history file: an existing CSV file is kept.
    HistoryFixture().Run(Day1, 3).Write(In("D0004.csv"));
    const QByteArray source = ReadBytes(In("D0004.csv"));
    HistoryFixture(0x0501).Run(Day1, 3).Write(In("D0005.bin"));
    WriteBytes(In("D0005.csv"), "kept");
    Menu(G().MnuConvertHFile, {::Choose(In("D0004.csv"))});
    Menu(G().MnuConvertHFile, {::Choose(In("D0005.bin"))});
    EXPECT_EQ(ReadBytes(In("D0004.csv")), source);
    EXPECT_EQ(ReadBytes(In("D0005.csv")), "kept");
    EXPECT_EQ(Messages(), (std::vector<std::string>{TrendFiles::CsvOverSource(In("D0004.csv")).toStdString(),
                                                    "Not Kv7 File"}));
    EXPECT_EQ(Names(), (QStringList{"D0003.BIN", "D0003.csv", "D0004.csv", "D0005.bin", "D0005.csv"}));
}

TEST_F(GrafFiles, SaveImageWritesABitmapOfThePlotsSize) {
    Open();
    HistoryFixture().Run(Day1, 100).Write(In("D0001.bin"));
    Menu(G().MnuLoadHistory, {::Choose(In("D0001.bin"))});
    Menu(G().MnuSaveGraf, {::Choose(In("plot.bmp"))});
    QImage image;
    ASSERT_TRUE(image.load(In("plot.bmp"), "BMP"));
    EXPECT_EQ(image.size(), G().PicCrv->size());
    EXPECT_EQ(image.convertToFormat(QImage::Format_RGB32),
              G().PicCrv->Image().convertToFormat(QImage::Format_RGB32));
}

// A file of 20 MB takes many pieces: the progress dialog is up while they
// run, centred over the window, which is active again after it.
TEST_F(GrafFiles, CancellingTheProgressLeavesNoFileAndThePlotAsItWas) {
    Open();
    const int64_t records = 20'000'000 / int64_t(DataRecordBytes);
    HistoryFixture().Run(Day1, records).Write(In("D0009.BIN"));
    WriteBytes(In("D0009.csv"), "kept");
    const QStringList names = Names();

    const ManagerFrames frames;
    G().move(1366 + 150, 80); // on the larger screen, away from its centre
    QPoint off(-1, -1);
    Menu(G().MnuConvertHFile, {::Choose(In("D0009.BIN")), [&off](QWidget* progress) {
                                   off = ManagerFrames::OffCentre(progress, &G());
                                   CancelProgress(progress);
                               }});
    EXPECT_EQ(off, QPoint(0, 0));
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activeWindow() == &G(); }));
    EXPECT_EQ(ReadBytes(In("D0009.csv")), "kept");
    EXPECT_EQ(Names(), names);

    Menu(G().MnuLoadHistory, {::Choose(In("D0009.BIN")), CancelProgress});
    EXPECT_EQ(G().Graph.NumPunti(), 0);
    EXPECT_FALSE(G().CmbDate->isVisible());
    EXPECT_EQ(G().HistoryFileName, QString());
    EXPECT_EQ(Messages(), std::vector<std::string>{});
}

} // namespace
