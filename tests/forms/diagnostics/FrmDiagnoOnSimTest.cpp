// The diagnostics window on kv7sim, on both links: opened from the main
// window's button, the counters downloaded, the event log read event by
// event; what reached the device is read in the request log.
#include "EditingTestSupport.h"

#include "FrmDiagno.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

class DiagnoOnSim : public EditingPanel, public ::testing::WithParamInterface<bool> {
protected:
    DiagnoOnSim() : EditingPanel(GetParam()) {}

    void SetUp() override {
        EditingPanel::SetUp();
        SimSet(sim, "event count 0"); // the preset's history out of the way
    }

    static FrmDiagno& D() { return FrmDiagno::instance(); }

    // The user presses the main window's Diagnostic button.
    void Open() {
        ASSERT_TRUE(W().CmdDiagnostic->isEnabled());
        QTest::mouseClick(W().CmdDiagnostic, Qt::LeftButton);
        ASSERT_TRUE(D().isVisible());
    }
    // The request log's names of a block read of the event words and of a
    // write of the command word.
    std::string Read() const { return hart_ ? "153 594 6 ok" : "4 594 6 ok"; }
    std::string Write(int code) const {
        return (hart_ ? "130 309 " : "6 309 ") + std::to_string(code) + " ok";
    }

    void Event(int header, uint32_t time, int oldValue, int newValue) {
        SimSet(sim, "event " + std::to_string(header) + " " + std::to_string(time) + " " +
                        std::to_string(oldValue) + " " + std::to_string(newValue));
    }
    // "Start Read", then the timer's ticks until the reading ends.
    void ReadLog(int maxTicks = 20) {
        QTest::mouseClick(D().CmdStartReadEvents, Qt::LeftButton);
        ASSERT_TRUE(D().TmrReadEvent->isActive());
        for (int i = 0; i < maxTicks && D().TmrReadEvent->isActive(); ++i)
            D().TmrReadEvent_Timer();
        ASSERT_FALSE(D().TmrReadEvent->isActive());
    }
    static Strings Lines() {
        Strings lines;
        for (int i = 0; i < D().ListEvents->count(); ++i)
            lines.push_back(D().ListEvents->item(i)->text().toStdString());
        return lines;
    }
};

TEST_P(DiagnoOnSim, ReadsTheEventLogIntoItsLines) {
    Open();
    EXPECT_EQ(D().windowTitle(), "Diagnostic");
    Event(0x04EC, 0, 1, 2);
    Event(0x05C6, 86400, 0, 0);
    Event(40 << 5 | 3 << 2, 100, 500, 500); // a change to the same value
    Event(0xFA0C, 0, 1, 2);                 // an identifier past the parameters
    Event(63 << 5 | 3 << 2, 0, 65535, 10);  // a signed parameter
    Event(11 << 5 | 1, 669132309, 0, 0);
    Event(0x001F, 0, 0, 0); // channel code 3
    ReadLog();
    EXPECT_EQ(Lines(),
              (Strings{"01/01/2000 00:00:00 Ch1 Position Err Mode: SSD1 --> SSD2",
                       "01/02/2000 00:00:00 System Turned ON", "01/01/2000 00:00:00 Ch1 Id2000: 1 --> 2",
                       "01/01/2000 00:00:00 Ch1 FisicAzioMan: -1 --> 10",
                       "03/15/2021 14:05:09 Ch2 Position Excess Warning"}));
    EXPECT_EQ(D().EventCount, 7) << "the unchanged value and channel code 3 are kept, not listed";
    Strings expected{Write(10)};
    for (int i = 0; i < 7; ++i) {
        expected.push_back(Read());
        expected.push_back(Write(11));
    }
    expected.push_back(Read());
    EXPECT_EQ(Sent(), expected);
}

TEST_P(DiagnoOnSim, AnEmptyLogEndsAtTheFirstRead) {
    Open();
    ReadLog();
    EXPECT_EQ(Sent(), (Strings{Write(10), Read()}));
    EXPECT_EQ(D().EventCount, 0);
    EXPECT_EQ(D().ListEvents->count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Links, DiagnoOnSim, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Hart" : "Modbus"; });

class DiagnoOnHart : public DiagnoOnSim {};

// HART lets window events run between the tries of a request: the reading's
// own ticks that come then start no second step, and count no failure.
TEST_P(DiagnoOnHart, ATickWhileAStepWaitsOnTheLinkStartsNoOther) {
    Open();
    Event(0x05C6, 86400, 0, 0);
    QTest::mouseClick(D().CmdStartReadEvents, Qt::LeftButton);
    int ticks = 0;
    QObject::connect(D().TmrReadEvent, &QTimer::timeout, [&ticks] { ++ticks; });
    Fault("silence fn=153 addr=594"); // the first try gets no answer
    D().TmrReadEvent_Timer();
    EXPECT_GT(ticks, 0) << "the timer ticked while the step waited";
    // After the silent try the engine asks the device who it is, then tries again.
    EXPECT_EQ(Sent(), (Strings{Write(10), "153 594 6 fault silence", "0 - - ok", Read(), Write(11)}));
    EXPECT_EQ(D().EventCount, 1);
    EXPECT_EQ(D().ReadRetries, 0);
    EXPECT_TRUE(D().TmrReadEvent->isActive());
}

INSTANTIATE_TEST_SUITE_P(Link, DiagnoOnHart, ::testing::Values(true), [](const auto&) { return "Hart"; });

class DiagnoOnModbus : public DiagnoOnSim {};

TEST_P(DiagnoOnModbus, KeepsAtMost501EventsOfAReading) {
    Open();
    SimSet(sim, "event count 600");
    ReadLog(700);
    EXPECT_EQ(D().EventCount, 501);
    const Strings sent = Sent();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), Write(11)), 501);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), Read()), 502);
    EXPECT_EQ(sent.back(), Read()) << "the step after the 501st ends the reading without a write";
}

// A failed read is a block refused four times; a good read in between
// starts the count again, and the eleventh failure in a row ends the reading.
TEST_P(DiagnoOnModbus, ElevenFailedReadsInARowEndTheReading) {
    Open();
    Event(0x05C6, 86400, 0, 0);
    Event(11 << 5 | 1, 0, 0, 0);
    QTest::mouseClick(D().CmdStartReadEvents, Qt::LeftButton);
    const auto failedReads = [this](int n) {
        Fault("refuse 4 count=" + std::to_string(4 * n) + " fn=4 addr=594");
        for (int i = 0; i < n; ++i)
            D().TmrReadEvent_Timer();
    };
    failedReads(10);
    EXPECT_EQ(D().ReadRetries, 10);
    D().TmrReadEvent_Timer(); // the first event
    EXPECT_EQ(D().ReadRetries, 0);
    failedReads(10);
    EXPECT_TRUE(D().TmrReadEvent->isActive());
    D().TmrReadEvent_Timer(); // the second event
    failedReads(11);
    EXPECT_FALSE(D().TmrReadEvent->isActive());
    EXPECT_EQ(D().EventCount, 2);
    EXPECT_EQ(Lines(), (Strings{"01/02/2000 00:00:00 System Turned ON",
                                "01/01/2000 00:00:00 Ch2 Position Excess Warning"}));
    const Strings sent = Sent();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "4 594 6 fault refuse 4"), 4 * 31);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), Write(11)), 2);
}

// The three areas are read whatever became of the one before.
TEST_P(DiagnoOnModbus, TheDownloadReadsEveryAreaWhenTheFirstFails) {
    Open();
    Fault("refuse 4 count=4 fn=3 addr=1000");
    QTest::mouseClick(D().CmdDownload, Qt::LeftButton);
    EXPECT_EQ(Sent(), (Strings{"3 1000 35 fault refuse 4", "3 1000 35 fault refuse 4",
                               "3 1000 35 fault refuse 4", "3 1000 35 fault refuse 4", "3 1064 35 ok",
                               "3 1099 29 ok", "3 1128 35 ok", "3 1163 29 ok"}));
}

// Closing by the title bar stops the reading as the close button does; the
// events read stay, and so does the window's content for the next opening.
TEST_P(DiagnoOnModbus, ClosingStopsTheReadingAndKeepsTheEvents) {
    Open();
    Event(0x05C6, 86400, 0, 0);
    Event(11 << 5 | 1, 0, 0, 0);
    QTest::mouseClick(D().CmdStartReadEvents, Qt::LeftButton);
    D().TmrReadEvent_Timer();
    D().close();
    EXPECT_TRUE(D().isHidden());
    EXPECT_FALSE(D().TmrReadEvent->isActive());
    Open();
    EXPECT_EQ(Lines(), Strings{"01/02/2000 00:00:00 System Turned ON"});
    QTest::mouseClick(D().CmdStartReadEvents, Qt::LeftButton);
    QTest::mouseClick(D().CmdChiudi, Qt::LeftButton);
    EXPECT_TRUE(D().isHidden());
    EXPECT_FALSE(D().TmrReadEvent->isActive());
}

// The device's counters and its own history, as the window shows them; the
// picture is kept for the documentation when asked for.
TEST_P(DiagnoOnModbus, ShowsTheDevicesCountersAndHistory) {
    Give("diag", 2, 3);       // channel 1: three position errors,
    Give("diag", 16, 0x2615); // the last at 03/15/2021 14:05:09
    Give("diag", 17, 0x27E2);
    Give("diag", 34, 3600); // an hour in all
    Give("diag", 66, 0);    // channel 2: none, whatever its date
    Give("diag", 80, 0x2615);
    Give("diag", 130, 1); // trip 3 once, on 03/15/2021 14:05:09
    Give("diag", 146, 0x2615);
    Give("diag", 147, 0x27E2);
    Give("diag", 171, 412); // the highest temperature
    Open();
    QTest::mouseClick(D().CmdDownload, Qt::LeftButton);
    EXPECT_EQ(D().LbDiag[2]->text(), "3");
    EXPECT_EQ(D().LbDiag[16]->text(), "03/15/2021 14:05:09");
    EXPECT_EQ(D().LbDiag[34]->text(), "1h 00m 00s");
    EXPECT_EQ(D().LbDiag[66]->text(), "0");
    EXPECT_EQ(D().LbDiag[80]->text(), "") << "no date while the counter is 0";
    EXPECT_EQ(D().LbDiag[130]->text(), "1");
    EXPECT_EQ(D().LbDiag[146]->text(), "03/15/2021 14:05:09");
    EXPECT_EQ(D().LbDiag[171]->text(), "41.2");

    SimSet(sim, "event count 40");
    ReadLog(50);
    EXPECT_EQ(D().EventCount, 40);
    EXPECT_EQ(D().ListEvents->count(), 40);
    // As the window opened.
    if (const QString folder = qEnvironmentVariable("VALVEPANEL_SCREENSHOT_DIR"); !folder.isEmpty()) {
        ASSERT_TRUE(D().grab().save(QDir(folder).filePath(QStringLiteral("diagnostic-window.png"))));
    }
}

INSTANTIATE_TEST_SUITE_P(Link, DiagnoOnModbus, ::testing::Values(false),
                         [](const auto&) { return "Modbus"; });

} // namespace
