/*
 * Tests QtPrompter installed as Prompt's handler over a shown main widget: message and question
 * boxes, which window a box belongs to and which is active after it, the wait window with its
 * progress and Abort, and the result window that takes the wait window's place. Each case answers
 * the modal window from inside AnswerModal. FrmWait and frmOK are shared instances, so TearDown
 * hides the wait window for the next case.
 */
#include "QtPrompter.h"
#include "FrmWait.h"
#include "Settled.h"
#include "TextFit.h"
#include "WindowTestSupport.h"
#include "frmOK.h"

#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

class QtPrompterTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        OffscreenApp();
        // An empty title falls back to this display name, as the Exclamation case expects.
        QApplication::setApplicationDisplayName("valvepanel");
    }
    void SetUp() override {
        main.setGeometry(100, 100, 800, 600);
        main.show();
        Prompt::Install(&prompter);
    }
    void TearDown() override {
        Prompt::Install(nullptr);
        FrmWait::instance().hide();
    }
    QWidget main;
    QtPrompter prompter{&main};
};

TEST_F(QtPrompterTest, MessageBoxHasTheTextTitleAndIcon) {
    struct Case {
        Prompt::Icon icon;
        QMessageBox::Icon shown;
        std::string title;
        QString shownTitle;
    };
    const Case cases[] = {
        {Prompt::Icon::None, QMessageBox::NoIcon, "Access", "Access"},
        {Prompt::Icon::Information, QMessageBox::Information, "Log Message", "Log Message"},
        {Prompt::Icon::Exclamation, QMessageBox::Warning, "", "valvepanel"},
        {Prompt::Icon::Critical, QMessageBox::Critical, "x", "x"},
        {Prompt::Icon::Question, QMessageBox::Question, "y", "y"},
    };
    for (const Case& c : cases) {
        bool seen = false;
        // "\n\r" in the text shows as a single "\n", and every box offers OK only.
        AnswerModal([&] { Prompt::ShowMessage("Line one\n\rline two", c.title, c.icon); },
                    [&](QWidget* w) {
                        auto* box = qobject_cast<QMessageBox*>(w);
                        ASSERT_NE(box, nullptr);
                        seen = true;
                        EXPECT_EQ(box->text(), "Line one\nline two");
                        EXPECT_EQ(box->windowTitle(), c.shownTitle);
                        EXPECT_EQ(box->icon(), c.shown);
                        EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
                        box->button(QMessageBox::Ok)->click();
                    });
        EXPECT_TRUE(seen) << c.title;
    }
}

TEST_F(QtPrompterTest, YesNoCancelQuestionAnswersWhatWasPressed) {
    using Press = std::function<void(QMessageBox*)>;
    const std::pair<Press, Prompt::Answer> cases[] = {
        {[](QMessageBox* b) { b->button(QMessageBox::Yes)->click(); }, Prompt::Answer::Yes},
        {[](QMessageBox* b) { b->button(QMessageBox::No)->click(); }, Prompt::Answer::No},
        {[](QMessageBox* b) { b->button(QMessageBox::Cancel)->click(); }, Prompt::Answer::Cancel},
        {[](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Escape); }, Prompt::Answer::Cancel},
        {[](QMessageBox* b) { b->close(); }, Prompt::Answer::Cancel},
    };
    for (const auto& [press, answer] : cases) {
        // Yes is the starting value, so each Cancel case must really change it.
        Prompt::Answer got = Prompt::Answer::Yes;
        AnswerModal(
            [&] {
                got = Prompt::AskYesNoCancel("Current HART Mode = 1\r\nReset?", "KV7", Prompt::Icon::None);
            },
            [&](QWidget* w) {
                auto* box = qobject_cast<QMessageBox*>(w);
                ASSERT_NE(box, nullptr);
                EXPECT_EQ(box->text(), "Current HART Mode = 1\nReset?");
                press(box);
            });
        EXPECT_EQ(got, answer);
    }
}

// The window the user works in, a dialog it opened, a file dialog of it that
// has just closed, the main window, and the wait window of an operation the
// window started: a box opens over the window that asked, and the window the
// user works in is the active one when it closes, so that the main window
// never comes up over it.
TEST_F(QtPrompterTest, ABoxBelongsToTheWindowThatAskedWhichStaysOnTopAfterIt) {
    QWidget trend;
    trend.setGeometry(150, 150, 600, 400);
    QDialog editor(&trend), files(&trend);
    FrmWait& wait = FrmWait::instance();
    const auto bringUp = [](QWidget* window) {
        window->show();
        window->activateWindow();
        // Not qWaitForWindowActive: it takes a dialog for active while its owner is.
        EXPECT_TRUE(QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }));
    };
    struct Case {
        const char* name;
        std::function<void()> setUp;
        QWidget* asker;
        QWidget* activeAfter;
    };
    const Case cases[] = {
        {"a window of its own", [&] { bringUp(&trend); }, &trend, &trend},
        {"a dialog of it", [&] { bringUp(&editor); }, &editor, &editor},
        {"a file dialog just closed",
         [&] {
             bringUp(&files);
             // Once the file dialog has closed, the box belongs to its owner, trend, and not to
             // the hidden dialog.
             files.hide();
         },
         &trend, &trend},
        {"the main window", [&] { bringUp(&main); }, &main, &main},
        {"the wait window of its operation",
         [&] {
             bringUp(&trend);
             Prompt::ShowWait("Uploading");
             // The box still belongs to trend, which started the operation, but the wait window
             // must be active again afterwards.
             bringUp(&wait);
         },
         &trend, &wait},
    };
    const std::function<void()> boxes[] = {
        [] { Prompt::ShowMessage("Not Kv7 File", "", Prompt::Icon::None); },
        [] { Prompt::AskYesNoCancel("Reset?", "KV7", Prompt::Icon::Question); },
    };
    for (const Case& c : cases) {
        for (const auto& box : boxes) {
            c.setUp();
            QWidget* parent = nullptr;
            AnswerModal(box, [&](QWidget* w) {
                parent = w->parentWidget();
                QTest::keyClick(w, Qt::Key_Escape);
            });
            EXPECT_EQ(parent, c.asker) << c.name;
            EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == c.activeAfter; }))
                << c.name;
        }
        // The wait window is hidden after each case so that later cases start without it.
        wait.hide();
    }
}

// A long operation as the device search runs it: a step, the bar, window
// events, the abort test.
TEST_F(QtPrompterTest, AbortInTheWaitWindowStopsTheOperationAtItsNextStep) {
    FrmWait& wait = FrmWait::instance();
    // ShowWait must clear this flag, or the new operation would stop at its first step.
    wait.AbortRequested = true; // left from an earlier operation
    Prompt::ShowWait("Device Polling");
    EXPECT_TRUE(wait.isVisible());
    EXPECT_FALSE(wait.isModal());
    EXPECT_EQ(wait.lblAttivita->text(), "Device Polling");
    EXPECT_FALSE(Prompt::WaitAbortRequested());
    const QPoint centre = main.frameGeometry().center();
    // Both window centres must be within 40 pixels of each other in total.
    EXPECT_LE((wait.frameGeometry().center() - centre).manhattanLength(), 40);

    int steps = 0;
    // The click is queued at step 5 and delivered by processEvents in the same step, so the loop's
    // test stops it after steps reaches 6. The last progress set, 0.5, shows as 50.
    for (; steps < 1000 && !Prompt::WaitAbortRequested(); ++steps) {
        Prompt::SetWaitProgress(steps / 10.0f);
        if (steps == 5) QTimer::singleShot(0, [&] { QTest::mouseClick(wait.CmdAbort, Qt::LeftButton); });
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(steps, 6);
    EXPECT_EQ(wait.ProgressBarWait->value(), 50);
    EXPECT_FALSE(wait.isVisible());
}

// A click on the main window during the operation leaves the wait window,
// with its Abort, above it: the window is the main window's own.
TEST_F(QtPrompterTest, TheWaitWindowBelongsToTheMainWindowAndOpensCentredOverIt) {
    const ManagerFrames frames;
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    Prompt::ShowWait("Downloading");
    const FrmWait& wait = FrmWait::instance();
    ASSERT_TRUE(wait.isVisible());
    ASSERT_TRUE(Settle::Window(&wait));
    EXPECT_EQ(wait.parentWidget(), &main);
    EXPECT_TRUE(wait.isWindow());
    // The transient parent makes the window system keep the wait window above main.
    EXPECT_EQ(wait.windowHandle()->transientParent(), main.windowHandle());
    EXPECT_EQ(ManagerFrames::OffCentre(&wait, &main), QPoint(0, 0));
}

TEST_F(QtPrompterTest, ResultInTheWaitWindowsPlaceShowsItsLinesWhole) {
    Prompt::ShowWait("Device Polling");
    AnswerModal([] { Prompt::ShowResult("Field Device found at polling address 12", false); },
                [](QWidget*) {
                    frmOK& result = frmOK::instance();
                    EXPECT_TRUE(Settle::Window(&result));
                    // No line of the result text may be cut off at the label's width.
                    EXPECT_EQ(TextFit::LinesCut(result.LblStato), std::vector<std::string>{})
                        << result.LblStato->width();
                    QTest::mouseClick(result.CmdOK, Qt::LeftButton);
                });
}

TEST_F(QtPrompterTest, ResultTakesTheWaitWindowsPlace) {
    FrmWait& wait = FrmWait::instance();
    frmOK& result = frmOK::instance();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    Prompt::ShowWait("Downloading");
    // The result must open exactly at the place the wait window had when the result was shown.
    wait.setGeometry(300, 250, 320, 140);
    const QRect place = wait.geometry();
    Prompt::SetWaitProgress(100);
    AnswerModal([&] { Prompt::ShowResult("Download ok", true); },
                [&](QWidget* w) {
                    EXPECT_EQ(w, &result);
                    EXPECT_FALSE(wait.isVisible());
                    EXPECT_EQ(result.geometry(), place);
                    EXPECT_EQ(result.LblStato->text(), "Download ok");
                    // A successful result closes by itself; its button counts down, starting at
                    // "OK (3)".
                    EXPECT_TRUE(result.AutoClose);
                    EXPECT_EQ(result.CmdOK->text(), "OK (3)");
                    QTest::mouseClick(result.CmdOK, Qt::LeftButton);
                });
    EXPECT_FALSE(result.isVisible());
    // Focus goes back to the window that started the operation, not to the result.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &main; }))
        << "the window that started the operation";

    // A result with no wait window before it stays where it was.
    result.setGeometry(10, 10, 300, 120);
    // A failed result without a wait window keeps its own place, does not close by itself and has
    // a plain OK.
    AnswerModal([&] { Prompt::ShowResult("No Field Device found", false); },
                [&](QWidget*) {
                    EXPECT_EQ(result.geometry(), QRect(10, 10, 300, 120));
                    EXPECT_FALSE(result.AutoClose);
                    EXPECT_EQ(result.CmdOK->text(), "OK");
                    QTest::mouseClick(result.CmdOK, Qt::LeftButton);
                });
}

} // namespace
