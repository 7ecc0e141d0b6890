/*
 * Exercises the program's message windows: the three confirmations, the result window with its
 * countdown, the wait window and the device warning window. Each window is a single instance
 * reached through instance(), so every case drives the same object through clicks, keys, closes or
 * direct calls to its timer slot and then reads its state back. Modal showings go through
 * AnswerModal, whose first function opens the window and whose second acts on it while it is up.
 * The warning cases use the editing fixture and read what the window sent from kv7sim's request
 * log through Sent().
 */
#include "EditingTestSupport.h"
#include "FrmAlertAct.h"
#include "FrmAlertCal.h"
#include "FrmAlertSetEv.h"
#include "FrmWait.h"
#include "FrmWarMsg.h"
#include "ParFileMode.h"
#include "Settled.h"
#include "TextFit.h"
#include "frmOK.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class MessageWindows : public ::testing::Test {
protected:
    // Other tests use these windows too: each case starts from the windows as
    // the program first creates them.
    void SetUp() override {
        // A QApplication must exist before any widget is created or deleted, so this comes before
        // DeleteAll.
        OffscreenApp();
        SingleWindows::DeleteAll();
    }
    // Deleting again afterwards keeps a changed flag, focus or timer from reaching a later test
    // that uses the same windows.
    void TearDown() override { SingleWindows::DeleteAll(); }
};

// The three confirmations, each with its texts and its two buttons.
struct Confirmation {
    const char* name;
    // window, confirm and refuse are functions, so each check reaches the dialog and its buttons
    // at the moment it runs; texts pairs a label's getter with the text that label must show.
    std::function<ConfirmDialog&()> window;
    std::function<QPushButton*()> confirm, refuse;
    std::vector<std::pair<std::function<QLabel*()>, QString>> texts;
};

// Each instance is fetched once, when the list is built, and every lambda reaches its window
// through that fetch, so the list is built inside a test, after SetUp.
std::vector<Confirmation> Confirmations() {
    auto& cal = FrmAlertCal::instance();
    auto& ev = FrmAlertSetEv::instance();
    auto& act = FrmAlertAct::instance();
    return {
        {"FrmAlertCal",
         [&]() -> ConfirmDialog& { return cal; },
         [&] { return cal.CmdCalibration; },
         [&] { return cal.CmdCancel; },
         {{[&] { return cal.Label2; }, "Are you sure you want to perform"},
          {[&] { return cal.LbCalibration; }, "a calibration ?"},
          {[&] { return cal.LbWarning; }, "System will move up and down !"}}},
        {"FrmAlertSetEv",
         [&]() -> ConfirmDialog& { return ev; },
         [&] { return ev.CmdCalibration; },
         [&] { return ev.CmdCancel; },
         {{[&] { return ev.Label2; }, "Are you sure you want Set EV ?"},
          {[&] { return ev.Label3; }, "System may move up or down!"}}},
        {"FrmAlertAct",
         [&]() -> ConfirmDialog& { return act; },
         [&] { return act.CmdYes; },
         [&] { return act.CmdNo; },
         {{[&] { return act.Label2; }, "Do You really want to "}}},
    };
}

TEST_F(MessageWindows, ConfirmationsShowTheirTexts) {
    for (const Confirmation& c : Confirmations()) {
        // All three confirmations share the title "Alert".
        EXPECT_EQ(c.window().windowTitle(), "Alert") << c.name;
        for (const auto& [label, text] : c.texts)
            EXPECT_EQ(label()->text(), text) << c.name;
    }
    // The button captions are checked one by one, since each dialog names its buttons differently.
    EXPECT_EQ(FrmAlertCal::instance().CmdCalibration->text(), "Start Calibration");
    EXPECT_EQ(FrmAlertCal::instance().CmdCancel->text(), "Cancel");
    EXPECT_EQ(FrmAlertSetEv::instance().CmdCalibration->text(), "Set EV");
    EXPECT_EQ(FrmAlertSetEv::instance().CmdCancel->text(), "Cancel");
    EXPECT_EQ(FrmAlertAct::instance().CmdYes->text(), "Yes");
    EXPECT_EQ(FrmAlertAct::instance().CmdNo->text(), "No");
    // The calibration warning shows only when the opener asks for it.
    EXPECT_FALSE(FrmAlertCal::instance().LbWarning->isVisibleTo(&FrmAlertCal::instance()));
}

TEST_F(MessageWindows, AnswerIsTrueOnlyWhenTheConfirmingButtonClosedTheWindow) {
    using Act = std::function<void(const Confirmation&, QWidget*)>;
    // Each way pairs an action on the shown window with the Answer it must leave; only the click
    // on the confirming button leaves true, and every other way, Escape, a close or Return, must
    // leave false.
    const std::vector<std::pair<Act, bool>> ways = {
        {[](const Confirmation& c, QWidget*) { QTest::mouseClick(c.confirm(), Qt::LeftButton); }, true},
        {[](const Confirmation& c, QWidget*) { QTest::mouseClick(c.refuse(), Qt::LeftButton); }, false},
        {[](const Confirmation&, QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); }, false},
        {[](const Confirmation&, QWidget* w) { w->close(); }, false},
        // Enter as soon as the window is up refuses.
        {[](const Confirmation&, QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }, false},
    };
    for (const Confirmation& c : Confirmations()) {
        for (size_t i = 0; i < ways.size(); ++i) {
            c.window().Answer = true; // left over from an earlier showing
            // For a refusing way, a confirmed showing first proves that the dialog clears a true
            // Answer when it is shown again, and not just that Answer stayed false.
            if (!ways[i].second) {
                // The earlier showing was confirmed.
                AnswerModal([&] { c.window().exec(); },
                            [&](QWidget*) { QTest::mouseClick(c.confirm(), Qt::LeftButton); });
                // Checks that the confirmed showing really set Answer, so the false that follows
                // is the refusal's doing.
                ASSERT_TRUE(c.window().Answer);
            }
            AnswerModal([&] { c.window().exec(); }, [&](QWidget* w) { ways[i].first(c, w); });
            EXPECT_EQ(c.window().Answer, ways[i].second) << c.name << " way " << i;
            // Whatever the way, the window ends hidden, which is what lets exec return.
            EXPECT_FALSE(c.window().isVisible()) << c.name << " way " << i;
        }
    }
}

TEST_F(MessageWindows, ConfirmationOpensOnTheRefusingButton) {
    for (const Confirmation& c : Confirmations()) {
        // Even when the confirming button had the focus at the last showing.
        AnswerModal([&] { c.window().exec(); },
                    [&](QWidget*) {
                        // The focus is put on the confirming button before the click, so the next
                        // showing must move it back to the refusing button itself.
                        c.confirm()->setFocus();
                        QTest::mouseClick(c.confirm(), Qt::LeftButton);
                    });
        AnswerModal([&] { c.window().exec(); },
                    [&](QWidget* w) {
                        // While the window is up again, the refusing button has the focus and
                        // Answer already reads false, so a bare Enter would refuse.
                        EXPECT_TRUE(c.refuse()->hasFocus()) << c.name;
                        EXPECT_FALSE(c.window().Answer) << c.name;
                        w->close();
                    });
    }
}

TEST_F(MessageWindows, ResultWindowCountsDownAndHidesItself) {
    frmOK& w = frmOK::instance();
    EXPECT_EQ(w.windowTitle(), "");
    w.LblStato->setText("Download ok");
    EXPECT_TRUE(w.LblStato->font().bold());
    // alignment() is a set of flags, so only the horizontal centring bit is tested.
    EXPECT_TRUE(w.LblStato->alignment() & Qt::AlignHCenter);
    w.AutoClose = true;
    w.show();
    // With AutoClose, showing the window starts the caption at 3 and arms a one-second timer.
    EXPECT_EQ(w.CmdOK->text(), "OK (3)");
    EXPECT_TRUE(w.TimerUscitaATempo->isActive());
    EXPECT_EQ(w.TimerUscitaATempo->interval(), 1000);
    // Each tick lowers the count by one, 3 to 2 to 1 to 0, and the window stays up through the
    // tick that shows 0.
    for (const char* shown : {"OK (2)", "OK (1)", "OK (0)"}) {
        w.TimerUscitaATempo_Timer();
        EXPECT_EQ(w.CmdOK->text(), shown);
        EXPECT_TRUE(w.isVisible()) << shown;
    }
    // The fourth tick hides the window and stops the timer.
    w.TimerUscitaATempo_Timer(); // the fourth tick
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.TimerUscitaATempo->isActive());

    // Shown again without AutoClose: plain OK, no countdown, stays until OK.
    w.AutoClose = false;
    w.show();
    EXPECT_EQ(w.CmdOK->text(), "OK");
    EXPECT_FALSE(w.TimerUscitaATempo->isActive());
    QTest::mouseClick(w.CmdOK, Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(MessageWindows, ResultWindowTimerDrivesTheCountdownModal) {
    frmOK& w = frmOK::instance();
    w.AutoClose = true;
    // Shortened once the window is up and has armed it, so the test need not wait 4 s.
    AnswerModal([&] { w.exec(); }, // returns only when the window has hidden itself
                [&](QWidget*) {
                    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
                    EXPECT_EQ(w.TimerUscitaATempo->interval(), 1000);
                    // start(5) restarts the timer at 5 ms; the window's own ticks then run the
                    // countdown until it hides and exec returns.
                    w.TimerUscitaATempo->start(5);
                });
    // The hiding tick still lowers the caption: four ticks from 3 leave -1.
    EXPECT_EQ(w.CmdOK->text(), "OK (-1)");
    EXPECT_FALSE(w.isVisible());
}

TEST_F(MessageWindows, ResultWindowStopsCountingWhenItLosesActivation) {
    frmOK& w = frmOK::instance();
    w.AutoClose = true;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // One tick first makes the caption "OK (2)", so reading "OK (3)" after reactivation proves
    // that the count started over.
    w.TimerUscitaATempo_Timer();
    // A plain top-level widget that only takes activation away from the result window.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_FALSE(w.TimerUscitaATempo->isActive());
    // Back again, the countdown starts over.
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    EXPECT_EQ(w.CmdOK->text(), "OK (3)");
    EXPECT_TRUE(w.TimerUscitaATempo->isActive());
    w.CmdOK_Click();
}

TEST_F(MessageWindows, WaitWindowAbortSetsTheFlagAndHides) {
    FrmWait& w = FrmWait::instance();
    EXPECT_EQ(w.windowTitle(), "Waiting");
    EXPECT_EQ(w.CmdAbort->text(), "Abort");
    EXPECT_EQ(w.Label1->text(), "");
    EXPECT_TRUE(w.lblAttivita->font().bold());
    // The Abort button and a close of the window must each count as an abort.
    for (const auto& abort : std::vector<std::function<void()>>{
             [&] { QTest::mouseClick(w.CmdAbort, Qt::LeftButton); },
             [&] { w.close(); },
         }) {
        // The flag is cleared before each way, so a set flag can only come from that way.
        w.AbortRequested = false;
        w.show();
        abort();
        EXPECT_TRUE(w.AbortRequested);
        EXPECT_FALSE(w.isVisible());
    }
}

TEST_F(MessageWindows, WaitWindowBarKeepsHundredthsWithinItsRange) {
    FrmWait& w = FrmWait::instance();
    // The percentage becomes hundredths on the bar and is held within 0 to 10000: 42.5 gives 4250,
    // 150 is held at 10000 and -3 at 0.
    const std::pair<float, int> cases[] = {
        {0.f, 0}, {42.5f, 4250}, {100.f, 10000}, {150.f, 10000}, {-3.f, 0}};
    for (const auto& [percent, value] : cases) {
        w.SetProgress(percent);
        EXPECT_EQ(w.ProgressBarWait->value(), value) << percent;
    }
}

// The acknowledge is a code into a command word, checked in kv7sim's request
// log. Each case starts from the window as the program first creates it: the
// start-up shows no warning, and every case ends with all windows deleted.
using WarningWindow = EditingPanel;

TEST_F(WarningWindow, DeviceWarningIsShownModelessAndItsOkAcknowledgesOnItsCommandWord) {
    FrmWarMsg& w = FrmWarMsg::instance();
    EXPECT_EQ(w.windowTitle(), "Alert");
    EXPECT_EQ(w.CmdOK->text(), "Ok");
    // The same window is shown for three command words in turn, and each must be acknowledged on
    // its own word.
    for (const int word : {65, 199, 309}) {
        ShowDeviceWarning("Valve\n\rstuck", word);
        EXPECT_TRUE(w.isVisible());
        EXPECT_FALSE(w.isModal());
        // The "\n\r" pair shows as one line break, with the carriage return dropped.
        EXPECT_EQ(w.LbWarMsg->text(), "Valve\nstuck");
        EXPECT_TRUE(w.LbWarMsg->font().bold());
        EXPECT_EQ(w.WarnParAddr, word);
        QTest::mouseClick(w.CmdOK, Qt::LeftButton);
        EXPECT_FALSE(w.isVisible());
        // One Ok sends exactly one request, logged as "6 <word> 14 ok" for the word the warning
        // came with.
        EXPECT_EQ(Sent(), Strings{"6 " + std::to_string(word) + " 14 ok"}) << word;
    }
}

TEST_F(WarningWindow, PlainMessageNeverAcknowledgesAnEarlierWarning) {
    FrmWarMsg& w = FrmWarMsg::instance();
    // A warning acknowledged, and one of channel 2 still open.
    ShowDeviceWarning("first", 65);
    QTest::mouseClick(w.CmdOK, Qt::LeftButton);
    ASSERT_EQ(Sent(), Strings{"6 65 14 ok"});
    // The warning for word 199 is left open, so its pending word is still kept while the plain
    // message shows.
    ShowDeviceWarning("second", 199);
    const QString plain = "Error Present on Ch 1\nResolve error and do Calibration again";
    AnswerModal([&] { w.ShowPlainMessage(plain); },
                [&](QWidget*) {
                    EXPECT_EQ(w.LbWarMsg->text(), plain);
                    EXPECT_TRUE(w.isModal());
                    QTest::mouseClick(w.CmdOK, Qt::LeftButton);
                });
    EXPECT_FALSE(w.isVisible());
    // The plain message's Ok sends nothing, not even the acknowledge still pending for word 199.
    EXPECT_TRUE(Sent().empty());
}

TEST_F(WarningWindow, MessagesShowTheirLinesWholeUpToAWindowsWidth) {
    FrmWarMsg& w = FrmWarMsg::instance();
    ShowDeviceWarning("Calibration can be erased only Out Of Service", 65);
    ASSERT_TRUE(Settle::Window(&w));
    EXPECT_EQ(TextFit::LinesCut(w.LbWarMsg), std::vector<std::string>{}) << w.LbWarMsg->width();
    w.hide();
    AnswerModal([&] { w.ShowPlainMessage("Error Present on Ch 1\nResolve error and do Calibration again"); },
                [&](QWidget*) {
                    EXPECT_TRUE(Settle::Window(&w));
                    EXPECT_EQ(TextFit::LinesCut(w.LbWarMsg), std::vector<std::string>{})
                        << w.LbWarMsg->width();
                    w.hide();
                });
    // A line longer than a window should be wraps; a short one leaves the designed width.
    ShowDeviceWarning(std::string(200, 'W'), 65);
    // A line of 200 characters holds the label's minimum width at 560, where the text wraps.
    EXPECT_EQ(w.LbWarMsg->minimumWidth(), 560);
    ShowDeviceWarning("Upload TimeOut", 65);
    // A short message brings the minimum width back down to 260, so the width is set again for
    // each message and does not only grow.
    EXPECT_EQ(w.LbWarMsg->minimumWidth(), 260);
    w.hide();
}

TEST_F(WarningWindow, ClosingWithoutOkSendsNothing) {
    FrmWarMsg& w = FrmWarMsg::instance();
    ShowDeviceWarning("warning", 199);
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    // Nor does a later Ok of the same window opened some other way.
    w.show();
    QTest::mouseClick(w.CmdOK, Qt::LeftButton);
    EXPECT_TRUE(Sent().empty());
}

// Showing a parameter file there is no device to acknowledge on, and the
// code must not land in the file's words either, which a save would keep.
TEST_F(WarningWindow, OkWhileAParameterFileIsShownNeitherSendsNorStores) {
    FrmWarMsg& w = FrmWarMsg::instance();
    ShowDeviceWarning("warning", 199);
    // Switches the program to showing a parameter file, as loading one from a file does.
    DataDef::ImpostaModoFile();
    // Word 199's stored value, compared after the Ok so that any code written into the file's
    // words would show.
    const int32_t before = DataDef::ParDefs[199].Value;
    QTest::mouseClick(w.CmdOK, Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(DataDef::ParDefs[199].Value, before);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(WarningWindow, WarningWaitsWhileAModalWindowIsOpen) {
    FrmWarMsg& w = FrmWarMsg::instance();
    // A cleared word and a known label text, so a warning handled while the modal window is open
    // would show in either of them.
    w.WarnParAddr.reset();
    w.LbWarMsg->setText("before");
    AnswerModal([&] { FrmAlertAct::instance().exec(); },
                [&](QWidget* modal) {
                    ShowDeviceWarning("warning", 199);
                    EXPECT_FALSE(w.isVisible());
                    EXPECT_EQ(w.WarnParAddr, std::nullopt);
                    EXPECT_EQ(w.LbWarMsg->text(), "before");
                    modal->close();
                });
    // With no modal window open, the same call now shows the warning.
    ShowDeviceWarning("warning", 199);
    EXPECT_TRUE(w.isVisible());
}

} // namespace
