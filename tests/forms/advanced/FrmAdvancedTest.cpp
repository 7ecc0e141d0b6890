// The advanced window on kv7sim: opened from the main window's "Orvan"
// button, its maintenance commands and questions, the type lists, the
// valves' drive and forcing, the calibrations and the editors; what reached
// the device is read in the request log.
#include "EditingTestSupport.h"

#include "ComProc.h"
#include "FormState.h"
#include "FrmAdvanced.h"
#include "FrmAlertAct.h"
#include "FrmAlertSetEv.h"
#include "ParamBox.h"
#include "Settled.h"
#include "TextFit.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWindow>

namespace {

// Fixture for the advanced window on the simulated device; the bool passed up selects a HART link
// instead of the default one.
class AdvancedOnSim : public EditingPanel {
protected:
    explicit AdvancedOnSim(bool hart = false) : EditingPanel(hart) {}

    void SetUp() override {
        EditingPanel::SetUp();
        // Service mode is a global that the window's visibility rules read, so
        // AggiornaStatoControlli must run after it is set for the controls to follow it.
        General::ServiceMode = true;
        DataDef::AggiornaStatoControlli();
        // Cleared so a test can tell whether one of its own steps asked for the parameters to be
        // read again.
        DataDef::ReloadParRequest = false;
    }
    void TearDown() override {
        // The global is put back before the base teardown so that no later test starts in service
        // mode.
        General::ServiceMode = false;
        EditingPanel::TearDown();
    }

    static FrmAdvanced& A() { return FrmAdvanced::instance(); }

    // The user presses the main window's "Orvan" button.
    void Open() {
        ASSERT_TRUE(W().CmdAdvanced->isVisibleTo(&W()));
        ASSERT_TRUE(W().CmdAdvanced->isEnabled());
        QTest::mouseClick(W().CmdAdvanced, Qt::LeftButton);
        ASSERT_TRUE(A().isVisible());
    }

    // Runs start, which asks "Do You really want to ..."; answers it and
    // gives the question back ("" when another window came up).
    static std::string Answer(const std::function<void()>& start, bool yes) {
        std::string asked;
        AnswerModal(start, [&](QWidget* modal) {
            auto* alert = qobject_cast<FrmAlertAct*>(modal);
            if (alert == nullptr) {
                modal->close();
                return;
            }
            asked = alert->Label2->text().toStdString() + alert->LbActivity->text().toStdString();
            (yes ? alert->CmdYes : alert->CmdNo)->click();
        });
        return asked;
    }
    // Yes presses CmdCalibration and No presses CmdCancel; any window that is not FrmAlertSetEv is
    // closed unanswered.
    static void AnswerSetEv(const std::function<void()>& start, bool yes) {
        AnswerModal(start, [&](QWidget* modal) {
            auto* alert = qobject_cast<FrmAlertSetEv*>(modal);
            if (alert == nullptr) {
                modal->close();
                return;
            }
            (yes ? alert->CmdCalibration : alert->CmdCancel)->click();
        });
    }

    // Empties the prompter's boxes as it reads them, so each check sees only the messages raised
    // since the previous call.
    std::vector<std::string> Messages() {
        std::vector<std::string> texts;
        for (const auto& box : prompter.boxes)
            texts.push_back(box.text);
        prompter.boxes.clear();
        return texts;
    }
};

class AdvancedOnHartSim : public AdvancedOnSim {
protected:
    AdvancedOnHartSim() : AdvancedOnSim(true) {}
};

TEST_F(AdvancedOnSim, OpensFromTheMainWindowAtTheServiceLevelWithItsSixTabs) {
    // At level 1 the button is hidden; level 2 shows it, and each level change needs
    // AggiornaStatoControlli before the button follows.
    General::PwdLevel = 1;
    DataDef::AggiornaStatoControlli();
    EXPECT_FALSE(W().CmdAdvanced->isVisibleTo(&W()));
    General::PwdLevel = 2;
    DataDef::AggiornaStatoControlli();
    Open();
    EXPECT_EQ(A().windowTitle(), "Orvan");
    std::vector<std::string> tabs;
    for (int t = 0; t < A().SSTab1->count(); ++t)
        tabs.push_back(A().SSTab1->tabText(t).toStdString());
    EXPECT_EQ(tabs, (Strings{"Probe", "P. VALVE", "SOV", "4-20mA", "An. Inputs", "General"}));
    // Opening reads nothing: the displays have filled it.
    EXPECT_EQ(Sent(), Strings{});
    // The box already matches the device's parameter 35 although nothing was sent, which shows
    // that its value came from data read earlier.
    EXPECT_EQ(A().TBoxPar[35]->text().toStdString(), std::to_string(Device("par", 35)));
    EXPECT_EQ(A().CmbCalibType->currentText(), "Manual");
    A().CmdChiudi->click();
    EXPECT_TRUE(A().isHidden());
}

TEST_F(AdvancedOnSim, EscClosesItWhereverTheFocusIs) {
    General::PwdLevel = 2;
    DataDef::AggiornaStatoControlli();
    // The window is reopened for each of the four widgets because every Esc press hides it.
    for (QWidget* focus : std::initializer_list<QWidget*>{A().TBoxPar[35], A().CmbCalibType,
                                                          A().SSTab1->tabBar(), A().CmdRefresh2}) {
        Open();
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_Escape);
        EXPECT_TRUE(A().isHidden()) << focus->metaObject()->className();
    }
    EXPECT_EQ(Sent(), Strings{});
}

TEST_F(AdvancedOnSim, MaintenanceCommandsWriteTheirCodes) {
    Open();
    const struct {
        QPushButton* button;
        const char* sent;
    } cases[] = {
        {A().CmdSave, "6 309 6 ok"},
        {A().CmdCheckMemory, "6 309 22 ok"},
        {A().CmdCheckMemoryReset, "6 309 23 ok"},
        {A().CndResetWD, "6 309 66 ok"},
        {A().CmdWriteSD, "6 309 65 ok"},
    };
    // Each maintenance button writes its own code to address 309 once; a log line reads as
    // function, address, value and outcome.
    for (const auto& c : cases) {
        ASSERT_TRUE(c.button->isEnabled());
        c.button->click();
        EXPECT_EQ(Sent(), Strings{c.sent}) << c.button->text().toStdString();
    }
    EXPECT_EQ(Messages(), Strings{});
    // The device's memory test shows in the result boxes.
    A().CmdCheckMemory->click();
    // Reading live word 613 after the memory check is what ticks result boxes 0 and 4.
    DataDef::ReadWord(DataDef::AreaLive, 613);
    EXPECT_TRUE(A().CkMem[0]->isChecked());
    EXPECT_TRUE(A().CkMem[4]->isChecked());
}

TEST_F(AdvancedOnSim, AFailedCommandSaysSo) {
    Open();
    // The simulator refuses the next write to 309, so the log records the refusal and the user
    // gets one message naming the command.
    Fault("refuse 4 fn=6 addr=309");
    A().CmdCheckMemory->click();
    EXPECT_EQ(Sent(), Strings{"6 309 22 fault refuse 4"});
    EXPECT_EQ(Messages(), Strings{"CHECK MEMORY: the device did not take the command"});
}

// A message or a question opens over the advanced window, not over the main
// window, and the advanced window is the active one after it.
TEST_F(AdvancedOnSim, MessagesAndQuestionsBelongToTheWindowWhichStaysOnTop) {
    Open();
    // The prompter's boxes are tied to the main window here, so the owner that ReadAndOk records
    // is the window the message really opened over.
    const PanelBoxes boxes(&W(), prompter);
    Fault("refuse 4 fn=6 addr=309");
    const struct {
        QPushButton* button;
        QString shown;
    } cases[] = {
        {A().CmdCheckMemory, "CHECK MEMORY: the device did not take the command"},
        {A().CmdEraseCalib[0], "Erase Calibration?"},
    };
    for (const auto& c : cases) {
        // The advanced window is made active before each click; otherwise the ownership and
        // active-window checks could pass without the window ever having been on top.
        A().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&A()));
        MetBox seen;
        AnswerModal([&] { c.button->click(); },
                    [&](QWidget* modal) {
                        if (auto* alert = qobject_cast<FrmAlertAct*>(modal)) {
                            // For a question, the owner is taken from its window handle's
                            // transient parent and is the advanced window only if the two handles
                            // match.
                            seen = {alert->LbActivity->text(),
                                    alert->windowHandle()->transientParent() == A().windowHandle() ? &A()
                                                                                                   : nullptr};
                            alert->CmdNo->click();
                            return;
                        }
                        // A message box that is not a question is read and closed by ReadAndOk,
                        // which fills the same record.
                        ReadAndOk(seen)(modal);
                    });
        EXPECT_EQ(seen.text, c.shown);
        EXPECT_EQ(seen.owner, &A()) << c.shown.toStdString();
        EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activeWindow() == &A(); }))
            << c.shown.toStdString();
    }
}

TEST_F(AdvancedOnSim, QuestionsAskAndNoWritesNothing) {
    Open();
    const std::string prefix = "Do You really want to ";
    const struct {
        QPushButton* button;
        std::string question;
        const char* sent;
    } cases[] = {
        {A().CmdResetDiagno, "Reset Diagnostic Data?", "6 309 60 ok"},
        {A().CmdSetDefault, "Set Actual Parameters\nas Default Parameters?", "6 309 61 ok"},
        {A().CmdResetFactoryDef, "Reset To Factory Default?", "6 309 21 ok"},
        {A().CmdEraseCalib[1], "Erase Calibration?", "6 199 15 ok"},
    };
    // Each question is asked twice: No must leave the log empty, and Yes must write the code
    // exactly once.
    for (const auto& c : cases) {
        EXPECT_EQ(Answer([&] { c.button->click(); }, false), prefix + c.question);
        EXPECT_EQ(Sent(), Strings{}) << c.question;
        EXPECT_EQ(Answer([&] { c.button->click(); }, true), prefix + c.question);
        EXPECT_EQ(Sent(), Strings{c.sent}) << c.question;
    }
}

TEST_F(AdvancedOnSim, FactoryDefaultAsksForTheParametersAgainWhateverTheAnswer) {
    Open();
    // The parameter reload is requested even though the answer was No and nothing was written.
    Answer([] { A().CmdResetFactoryDef->click(); }, false);
    EXPECT_EQ(Sent(), Strings{});
    EXPECT_TRUE(DataDef::ReloadParRequest);
}

TEST_F(AdvancedOnSim, TypeListsMergeTheirFieldIntoTheWordTheDeviceHolds) {
    Open();
    // Give sets the device's word and, as the tests below show, its display, so the combos start
    // from known words.
    Give("par", 171, 0x1234);
    Give("par", 37, 0x00F5);
    Choose(A().CmbProbeType[171], 1);            // "4-20mA"
    // Choosing index 1 rewrites only the list's own field: 0x1234 becomes 0x1214, and the other
    // bits stay as the device held them. The reload is requested afterwards.
    EXPECT_EQ(Sent(), Strings{"6 171 4628 ok"}); // 0x1214
    EXPECT_TRUE(DataDef::ReloadParRequest);
    Choose(A().CmbPropValveType[37], 3);       // "Rexroth 2.5A"
    // 0x00F5 with index 3 gives 0x00F3, so again only the low field changes.
    EXPECT_EQ(Sent(), Strings{"6 37 243 ok"}); // 0x00F3

    // A word shown from the device selects without writing.
    Give("par", 37, 0x0011);
    // The combo selects from the word that was shown, and changing its selection in code writes
    // nothing.
    EXPECT_EQ(A().CmbProbeType[37]->currentText(), "4-20mA");
    EXPECT_EQ(Sent(), Strings{});

    // A word not known is read first; still not known, nothing is written.
    DataDef::ParDefs[37].Valid = false;
    Fault("refuse 4 fn=3 addr=37");
    Choose(A().CmbProbeType[37], 0);
    EXPECT_EQ(Sent(), Strings{"3 37 1 fault refuse 4"});
    EXPECT_EQ(Messages(), Strings{"HW Cfg: value not read, nothing written"});
    EXPECT_EQ(A().CmbProbeType[37]->currentIndex(), -1);
}

TEST_F(AdvancedOnSim, PwmButtonsWriteTheRoundedNumber) {
    // The valves are driven by hand on channels not calibrated.
    Give("par", 38, 0);
    Give("par", 172, 0);
    DataDef::AggiornaStatoControlli();
    Open();
    ASSERT_TRUE(A().CmdPiu[1]->isEnabled());
    const struct {
        const char* typed;
        int16_t channel;
        bool minus;
        Strings sent;
    } cases[] = {
        {"12.5", 0, false, {"6 63 12 ok"}},
        {"13.5", 0, false, {"6 63 14 ok"}},
        {"7", 1, true, {"6 197 65529 ok"}},
        {"12,5", 1, true, {"6 197 65524 ok"}},
        {"abc", 0, false, {}},
        {"40000", 0, false, {}},
        {"-32768", 0, false, {"6 63 32768 ok"}},
        {"-32768", 0, true, {}},
    };
    for (const auto& c : cases) {
        A().PWMReg[c.channel]->setText(QString::fromLatin1(c.typed));
        (c.minus ? A().CmdMeno : A().CmdPiu)[c.channel]->click();
        EXPECT_EQ(Sent(), c.sent) << c.typed << (c.minus ? " -" : " +");
    }
    EXPECT_EQ(Messages(), (Strings{"PWM Register: 40000 is outside -32768 - 32767, nothing written",
                                   "PWM Register: -32768 is outside -32768 - 32767, nothing written"}));
    // Set0 writes zero to the register of its own channel, 197 for channel 1.
    A().CmdSet0[1]->click();
    EXPECT_EQ(Sent(), Strings{"6 197 0 ok"});
}

TEST_F(AdvancedOnSim, FeedbackBoxWritesOnTheUsersClickOnly) {
    Open();
    Give("par", 284, 0);
    // A user click writes the box's new state straight away.
    A().CkFeedBackEV->click();
    EXPECT_EQ(Sent(), Strings{"6 284 1 ok"});
    // Shown from the device: neither written back nor asked.
    Give("par", 284, 0);
    EXPECT_FALSE(A().CkFeedBackEV->isChecked());
    EXPECT_EQ(Sent(), Strings{});
}

TEST_F(AdvancedOnSim, ForcingAValveAsksAndWritesTheMaskOfTheTickedBoxes) {
    Open();
    A().SSTab1->setCurrentIndex(2);
    // Box k stands for bit k of parameter 285; the device starts with mask 3, which is boxes 0 and
    // 1.
    Give("par", 285, 3);
    // Answering No unticks box 2 again and writes the mask unchanged, 3, and the write is then
    // read back.
    AnswerSetEv([] { A().ForceEVSt[2]->click(); }, false);
    EXPECT_FALSE(A().ForceEVSt[2]->isChecked());
    EXPECT_EQ(Sent(), (Strings{"6 285 3 ok", "3 285 1 ok"}));
    AnswerSetEv([] { A().ForceEVSt[2]->click(); }, true);
    // Answering Yes adds bit 2, giving 3 | 4 = 7.
    EXPECT_EQ(Sent(), (Strings{"6 285 7 ok", "3 285 1 ok"}));
    // Unforcing asks nothing.
    A().ForceEVSt[0]->click();
    EXPECT_EQ(Sent(), (Strings{"6 285 6 ok", "3 285 1 ok"}));
    // A mask shown from the device opens no question and writes nothing.
    Give("par", 285, 0x0E);
    EXPECT_TRUE(A().ForceEVSt[3]->isChecked());
    EXPECT_EQ(Sent(), Strings{});
}

TEST_F(AdvancedOnSim, ConverterPointWritesItsCodeThenReadsThePointAndTheWarning) {
    Open();
    // Each converter point writes its code to its channel's command word, then reads one parameter
    // and one live word back.
    A().CmdCalibConvPress[9]->click(); // "Calib 20mA" of input 5
    EXPECT_EQ(Sent(), (Strings{"6 199 33 ok", "3 239 1 ok", "4 289 1 ok"}));
    A().CmdCalibConvPress[0]->click();
    EXPECT_EQ(Sent(), (Strings{"6 65 30 ok", "3 102 1 ok", "4 15 1 ok"}));
    // When the code write is refused, the reads after it are skipped and the message names the
    // input and point.
    Fault("refuse 4 fn=6 addr=199");
    A().CmdCalibConvPress[9]->click();
    EXPECT_EQ(Sent(), Strings{"6 199 33 fault refuse 4"});
    EXPECT_EQ(Messages(), Strings{"AI5 Calib 20mA: the device did not take the command"});
}

// Shown: which of the six buttons of both outputs are visible, output 1's
// start 4 mA, start 20 mA, -, +, Confirm, Cancel, then output 2's.
std::string Buttons(const FrmAdvanced& a) {
    std::string shown;
    for (int16_t o = 0; o < 2; ++o)
        for (const ControlArray<QPushButton>* b :
             {&a.CmdStart4mAOutCal, &a.CmdStart20mAOutCal, &a.CmdDecDAConv, &a.CmdIncDAConv, &a.CmdConfirm,
              &a.CmdCancel})
            shown += !(*b)[o]->isHidden() ? '1' : '0';
    return shown;
}

TEST_F(AdvancedOnSim, OutputCalibrationButtonsFollowTheStepsTheDeviceTook) {
    Open();
    A().SSTab1->setCurrentIndex(3);
    // Before any step, each output shows only its two start buttons.
    EXPECT_EQ(Buttons(A()), "110000110000");
    const struct {
        QPushButton* button;
        const char* sent;
        const char* shown;
    } steps[] = {
        {A().CmdStart4mAOutCal[0], "6 309 51 ok", "001111000000"},
        {A().CmdIncDAConv[0], "6 309 55 ok", "001111000000"},
        {A().CmdDecDAConv[0], "6 309 56 ok", "001111000000"},
        {A().CmdCancel[0], "6 309 50 ok", "110000110000"},
        {A().CmdStart20mAOutCal[1], "6 309 54 ok", "000000001111"},
        {A().CmdConfirm[1], "6 309 57 ok", "110000110000"},
    };
    for (const auto& s : steps) {
        s.button->click();
        EXPECT_EQ(Sent(), Strings{s.sent}) << s.sent;
        EXPECT_EQ(Buttons(A()), s.shown) << s.sent;
    }
    // Confirmed: the stored point comes back with the whole parameter area.
    EXPECT_TRUE(DataDef::DownloadInCorso);
    EXPECT_FALSE(DataDef::ParDefs[320].Valid);

    // A start the device did not take leaves the buttons as they were.
    Fault("refuse 4 fn=6 addr=309");
    A().CmdStart4mAOutCal[1]->click();
    EXPECT_EQ(Sent(), Strings{"6 309 52 fault refuse 4"});
    EXPECT_EQ(Buttons(A()), "110000110000");
    EXPECT_EQ(Messages(), Strings{"Output 2 Start Calibration: the device did not take the command"});
}

// The user clicks through the calibration of both outputs: nothing on the tab
// moves or grows, and the focus is on the box of the point in progress (when
// a calibration ends, on the point just calibrated), not on whatever follows
// the button that went away.
TEST_F(AdvancedOnSim, OutputCalibrationKeepsTheTabStillWithTheFocusOnThePointInProgress) {
    Open();
    A().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&A()));
    A().SSTab1->setCurrentIndex(3);
    QWidget* const tab = A().SSTab1->currentWidget();
    // Each part of the tab, shown or not, as "name class: x,y widthxheight",
    // once the tab has settled.
    const auto places = [tab] {
        const auto read = [tab] {
            Strings all;
            for (const QWidget* w : tab->findChildren<QWidget*>()) {
                const QRect r = w->geometry();
                all.push_back(TextFit::NameOf(w) + ": " + std::to_string(r.x()) + "," +
                              std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
                              std::to_string(r.height()));
            }
            return all;
        };
        Strings all;
        EXPECT_TRUE(Settle::Until(read, &all));
        return all;
    };
    const auto idle = places();
    // Index of a point's box: OutputCalibration plus 2 per output plus 1 for 20 mA, so output 1 at
    // 20 mA is OutputCalibration + 3.
    const auto point = [](int output, int mA20) {
        return A().TBoxPar[DataDef::Par::OutputCalibration + 2 * output + mA20];
    };
    const struct {
        QPushButton* button;
        QWidget* focused; // nullptr: wherever the click put it
    } steps[] = {
        {A().CmdStart4mAOutCal[0], point(0, 0)}, {A().CmdIncDAConv[0], nullptr},
        {A().CmdCancel[0], point(0, 0)},         {A().CmdStart20mAOutCal[1], point(1, 1)},
        {A().CmdDecDAConv[1], nullptr},          {A().CmdConfirm[1], point(1, 1)},
    };
    for (const auto& s : steps) {
        const QString name = s.button->objectName() + s.button->text();
        // A real mouse click is used, not click(), so the focus moves the way it does for a user.
        QTest::mouseClick(s.button, Qt::LeftButton);
        EXPECT_EQ(places(), idle) << name.toStdString();
        // After + or - the focus is left wherever the click put it, so those steps check only the
        // layout.
        if (s.focused != nullptr) {
            EXPECT_EQ(QApplication::focusWidget(), s.focused) << name.toStdString();
        }
    }
    EXPECT_EQ(Sent(), (Strings{"6 309 51 ok", "6 309 55 ok", "6 309 50 ok", "6 309 54 ok", "6 309 56 ok",
                               "6 309 57 ok"}));
}

TEST_F(AdvancedOnSim, InputUnitEditorReadsTheBlockFirstWhenAWordIsNotKnown) {
    Open();
    // Word 351 lies inside the five-word field that starts at 350, so the editor reads the whole
    // field before it opens.
    DataDef::ParDefs[351].Valid = false;
    int16_t maxLength = 0;
    int32_t first = 0;
    AnswerModal([] { emit static_cast<ParamBox*>(A().TAIUM[5])->doubleClicked(); },
                [&](QWidget* modal) {
                    auto& editor = FrmSendStr::instance();
                    maxLength = editor.StrMaxLen;
                    first = editor.StrNumPar;
                    editor.TStrGen->setText(QStringLiteral("bar"));
                    // The handler runs for every modal, but only the text editor's send button is
                    // pressed.
                    if (modal == &editor) editor.CmdInvia->click();
                });
    EXPECT_EQ(maxLength, 4);
    EXPECT_EQ(first, 350);
    // Two characters go in each word, first one in the high byte: "ba" is 0x6261 = 25185, and "r"
    // padded with a blank is 0x7220 = 29216. The whole field is read back afterwards.
    EXPECT_EQ(Sent(), (Strings{"3 350 5 ok", "6 350 25185 ok", "6 351 29216 ok", "3 350 5 ok"}));
    // The box shows the field as the device holds it, filled up with blanks.
    EXPECT_EQ(A().TAIUM[5]->text(), "bar ");
}

TEST_F(AdvancedOnSim, NumericBoxOpensTheParameterEditor) {
    Open();
    A().SSTab1->setCurrentIndex(5);
    // The double-click is emitted directly from ParamBox, which is the signal the window connects
    // to.
    AnswerModal([] { emit static_cast<ParamBox*>(A().TBoxPar[308])->doubleClicked(); },
                [](QWidget*) {
                    auto& editor = FrmSendPar::instance();
                    editor.TParGen->setText(QStringLiteral("250"));
                    editor.CmdInvia->click();
                });
    // The typed value is written and then read back, and the box shows the value read back.
    EXPECT_EQ(Sent(), (Strings{"6 308 250 ok", "3 308 1 ok"}));
    EXPECT_EQ(A().TBoxPar[308]->text(), "250");
}

// The editors and the data groups opened from the window are its own: they
// open centred over it, and it is active and on top again after them.
TEST_F(AdvancedOnSim, EditorsAndDataGroupsBelongToTheWindowWhichStaysOnTop) {
    Open();
    const ManagerFrames frames;
    // The window is placed off-centre on the second screen, so a dialog centred on the screen
    // would not match it.
    A().move(1366 + 150, 80); // on the larger screen, away from its centre
    const struct {
        const char* name;
        std::function<void()> open;
    } cases[] = {
        {"text editor", [] { emit static_cast<ParamBox*>(A().TAIUM[5])->doubleClicked(); }},
        {"numeric editor", [] { emit static_cast<ParamBox*>(A().TBoxPar[308])->doubleClicked(); }},
        {"Select Group Data", [] { A().CmdResetDefault->click(); }},
    };
    for (const auto& c : cases) {
        A().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&A()));
        const QWindow* owner = nullptr;
        QPoint off(-1, -1);
        AnswerModal(c.open, [&](QWidget* modal) {
            EXPECT_TRUE(Settle::Window(modal)) << c.name;
            owner = modal->windowHandle()->transientParent();
            // OffCentre gives the dialog's offset from the advanced window's centre; (0,0) means
            // centred over it.
            off = ManagerFrames::OffCentre(modal, &A());
            modal->close();
        });
        EXPECT_EQ(owner, A().windowHandle()) << c.name;
        EXPECT_EQ(off, QPoint(0, 0)) << c.name;
        EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activeWindow() == &A(); })) << c.name;
    }
}

TEST_F(AdvancedOnSim, RefreshReadsOneLiveStepThenEveryParameter) {
    Open();
    // The cycle step is set to 0 so that the single live read the refresh sends is step 0, 27
    // words from address 0.
    DataDef::PassoCiclico = 0;
    A().CmdRefresh2->click();
    EXPECT_EQ(Sent(), Strings{"4 0 27 ok"});
    // After the live step, the refresh starts the download of every parameter rather than reading
    // them in the click.
    EXPECT_TRUE(DataDef::DownloadInCorso);
}

TEST_F(AdvancedOnSim, AfterALogoutNothingInTheWindowWrites) {
    Open();
    General::PwdLevel = 0;
    DataDef::AggiornaStatoControlli();
    for (QPushButton* b : {A().CmdSave, A().CmdCheckMemory, A().CmdResetFactoryDef, A().CmdUpload,
                           A().CmdStart4mAOutCal[0], A().CmdCalibConvPress[3], A().CmdPiu[0]})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_FALSE(A().ForceEVSt[0]->isEnabled());
    EXPECT_FALSE(A().TBoxPar[308]->isEnabled());
    // Every handler asks the level again.
    A().PWMReg[0]->setText(QStringLiteral("5"));
    // The handlers are called directly, skipping the disabled widgets, to show that each one
    // checks the password level itself.
    A().CmdSave_Click();
    A().CmdCheckMemory_Click();
    A().CndResetWD_Click();
    A().CmdWriteSD_Click();
    A().CmdResetDiagno_Click();
    A().CmdSetDefault_Click();
    A().CmdResetFactoryDef_Click();
    A().CmdResetDefault_Click();
    A().CmdUpload_Click();
    A().CmdPiu_Click(0);
    A().CmdSet0_Click(0);
    A().CkFeedBackEV_Click();
    A().ForceEVSt_Click(1);
    A().CmdStart4mAOutCal_Click(0);
    A().CmdCalibConvPress_Click(2);
    A().CmdEraseCalib_Click(0);
    A().CmbProbeType_Click(37);
    A().TBoxPar_DblClick(308);
    A().TAIName_DblClick(0);
    EXPECT_EQ(Sent(), Strings{});
}

TEST_F(AdvancedOnSim, ShownByLinkServiceModeAndFirmware) {
    Open();
    const auto shown = [](const QWidget* w) { return !w->isHidden(); };
    EXPECT_TRUE(shown(A().CmdUpload));
    EXPECT_TRUE(shown(A().CmdResetDiagno));
    // Only the value read at live word 572 is changed: 216 shows the watchdog frame and the SD
    // write, and 100 hides them again.
    Give("live", 572, 216);
    DataDef::ReadWord(DataDef::AreaLive, 572);
    EXPECT_TRUE(shown(A().FrameWD));
    EXPECT_TRUE(shown(A().CmdWriteSD));
    Give("live", 572, 100);
    DataDef::ReadWord(DataDef::AreaLive, 572);
    EXPECT_FALSE(shown(A().FrameWD));
    EXPECT_FALSE(shown(A().CmdWriteSD));
    // Leaving service mode hides the diagnostic reset once the controls are refreshed.
    General::ServiceMode = false;
    DataDef::AggiornaStatoControlli();
    EXPECT_FALSE(shown(A().CmdResetDiagno));
}

TEST_F(AdvancedOnSim, SingleChannelDeviceShowsChannelOneAndThreeValves) {
    Open();
    const auto shown = [](const QWidget* w) { return !w->isHidden(); };
    EXPECT_TRUE(shown(A().CmbProbeType[171]));
    EXPECT_TRUE(shown(A().ForceEVSt[5]));
    EXPECT_FALSE(shown(A().ForceEVSt[6]));
    // Single-channel mode hides the channel-2 controls and leaves valves 0 to 2.
    DataDef::ModoMono = true;
    DataDef::AggiornaStatoControlli();
    EXPECT_FALSE(shown(A().CmbProbeType[171]));
    EXPECT_FALSE(shown(A().CmdEraseCalib[1]));
    EXPECT_FALSE(shown(A().PWMReg[1]->parentWidget()));
    EXPECT_TRUE(shown(A().CmbProbeType[37]));
    EXPECT_TRUE(shown(A().ForceEVSt[2]));
    for (int k = 3; k < 8; ++k)
        EXPECT_FALSE(shown(A().ForceEVSt[k])) << k;
    EXPECT_FALSE(A().SSTab2->isTabVisible(1));
    // With the extended hardware flag, valve 6 stays hidden while single-channel mode is on; only
    // the two-channel mode shows valve 7.
    General::HwExt = true;
    DataDef::AggiornaStatoControlli();
    EXPECT_FALSE(shown(A().ForceEVSt[6]));
    DataDef::ModoMono = false;
    DataDef::AggiornaStatoControlli();
    EXPECT_TRUE(shown(A().ForceEVSt[7]));
    EXPECT_TRUE(shown(A().CmbProbeType[171]));
    EXPECT_TRUE(A().SSTab2->isTabVisible(1));
}

TEST_F(AdvancedOnSim, CalibrationStartTakesTheTypeChosenHere) {
    // Parameter 38 at zero marks channel 0 as not calibrated, which lets the main window start a
    // calibration on it.
    Give("par", 38, 0);
    DataDef::AggiornaStatoControlli();
    Open();
    // The main window's start uses this combo's index, so channel 0 writes 1 and channel 1 writes
    // 9, each followed by a live read.
    A().CmbCalibType->setCurrentIndex(0); // "Autosearch"
    W().StartCalibration(0);
    EXPECT_EQ(Sent(), (Strings{"6 65 1 ok", "4 15 1 ok"}));
    A().CmbCalibType->setCurrentIndex(1);
    W().StartCalibration(1);
    EXPECT_EQ(Sent(), (Strings{"6 199 9 ok", "4 289 1 ok"}));
}

// Each tab as a user sees it: every caption and button of it whole. The
// pictures are kept for the documentation when VALVEPANEL_SCREENSHOT_DIR
// names a folder.
TEST_F(AdvancedOnSim, EveryTabShowsItsTextsWhole) {
    Open();
    // The whole live area is read first so that every display holds real text before the fit
    // check.
    DataDef::ReadBlock(DataDef::AreaLive, 0, 616);
    const QString folder = qEnvironmentVariable("VALVEPANEL_SCREENSHOT_DIR");
    for (int t = 0; t < A().SSTab1->count(); ++t) {
        A().SSTab1->setCurrentIndex(t);
        ASSERT_TRUE(Settle::Window(&A()));
        for (const QWidget* part : A().SSTab1->currentWidget()->findChildren<QWidget*>()) {
            // Hidden parts are skipped because their geometry is not what a user sees.
            if (part->isVisible()) {
                EXPECT_EQ(TextFit::CutTexts(part), std::vector<std::string>{}) << " tab " << t;
            }
        }
        if (!folder.isEmpty()) {
            ASSERT_TRUE(A().grab().save(QDir(folder).filePath(QStringLiteral("advanced-tab%1.png").arg(t))));
        }
    }
}

TEST_F(AdvancedOnHartSim, RefreshAndOutputCalibrationDoNothingOnHart) {
    Open();
    // Over HART the upload button is hidden, and the refresh and output-calibration buttons are
    // disabled.
    EXPECT_TRUE(A().CmdUpload->isHidden());
    EXPECT_FALSE(A().CmdRefresh2->isEnabled());
    EXPECT_FALSE(A().CmdStart4mAOutCal[0]->isEnabled());
    // The handlers are called directly to show that they send nothing and leave the calibration
    // buttons idle over HART.
    A().CmdRefresh2_Click();
    for (int16_t o = 0; o < 2; ++o) {
        A().CmdStart4mAOutCal_Click(o);
        A().CmdStart20mAOutCal_Click(o);
        A().CmdIncDAConv_Click(o);
        A().CmdDecDAConv_Click(o);
        A().CmdConfirm_Click(o);
        A().CmdCancel_Click(o);
    }
    EXPECT_EQ(Sent(), Strings{});
    EXPECT_EQ(Buttons(A()), "110000110000");
    // A maintenance command goes over HART as well.
    A().CmdSave->click();
    // Over HART the same code goes to 309 with function 130 instead of 6.
    EXPECT_EQ(Sent(), Strings{"130 309 6 ok"});
}

} // namespace
