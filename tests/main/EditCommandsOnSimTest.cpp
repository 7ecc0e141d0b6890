// Channel commands and the main window's device buttons on the "RS232" link,
// checked in kv7sim's request log.
#include "EditingTestSupport.h"

#include "FormState.h"
#include "FrmAlertCal.h"
#include "frmLogin.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <utility>

namespace {

class EditCommands : public EditingPanel {
protected:
    // Presses the calibration button of channel; answer: what the user does
    // with the window that comes up (none expected when empty).
    void Calibrate(int16_t channel, const std::function<void(QWidget*)>& answer) {
        AnswerModal([&] { emit W().CmdCalibration[channel]->clicked(); }, answer);
    }
};

TEST_F(EditCommands, AcknowledgeAndInputCalibrationsOfEachChannel) {
    emit W().CmdAck[0]->clicked();
    emit W().CmdAck[1]->clicked();
    EXPECT_EQ(Sent(), (Strings{"6 65 2 ok", "6 199 2 ok"}));
    emit W().CmdCalib4mA[0]->clicked();
    emit W().CmdCalib20mA[1]->clicked();
    EXPECT_EQ(Sent(), (Strings{"6 65 12 ok", "4 15 1 ok", "6 199 13 ok", "4 289 1 ok"}));
    // The warning is read only after a command the device took.
    Fault("refuse 4 fn=6 addr=65");
    emit W().CmdCalib20mA[0]->clicked();
    EXPECT_EQ(Sent(), Strings{"6 65 13 fault refuse 4"});
}

TEST_F(EditCommands, SetPointFromTheTypedPercent) {
    struct Case {
        int16_t channel;
        const char* typed;
        Strings sent;
        const char* box;
    } cases[] = {
        {0, "37.5", {"6 66 3750 ok", "6 65 5 ok"}, "37.5"},
        {1, "37,5", {"6 200 3750 ok", "6 199 5 ok"}, "37,5"},
        {0, "100.004", {"6 66 10000 ok", "6 65 5 ok"}, "100.004"},
        {0, "-0.004", {"6 66 0 ok", "6 65 5 ok"}, "-0.004"},
        {0, "100.01", {}, "100"},
        {0, "-1", {}, "0"},
        {0, "1e20", {}, "100"},
        {0, "abc", {}, "abc"},
        {1, "", {}, ""},
    };
    for (const Case& c : cases) {
        W().TPos[c.channel]->setText(c.typed);
        emit W().CmdPos[c.channel]->clicked();
        EXPECT_EQ(Sent(), c.sent) << c.typed;
        EXPECT_EQ(W().TPos[c.channel]->text().toStdString(), c.box) << c.typed;
    }
    // No move without the set-point.
    Fault("refuse 4 fn=6 addr=66");
    W().TPos[0]->setText("50");
    emit W().CmdPos[0]->clicked();
    EXPECT_EQ(Sent(), Strings{"6 66 5000 fault refuse 4"});
}

TEST_F(EditCommands, CalibrationAsksFirstAndStartsOnlyWhenConfirmed) {
    Calibrate(0, [](QWidget* modal) {
        FrmAlertCal& question = FrmAlertCal::instance();
        EXPECT_EQ(modal, &question);
        EXPECT_EQ(question.LbCalibration->text().toStdString(), "a calibration on CH 1 ?");
        EXPECT_EQ(question.CmdCalibration->text().toStdString(), "Start Calibration");
        EXPECT_FALSE(question.LbWarning->isHidden());
        question.CmdCancel->click();
    });
    EXPECT_TRUE(Sent().empty());

    Calibrate(1, [](QWidget*) { FrmAlertCal::instance().CmdCalibration->click(); });
    EXPECT_EQ(Sent(), (Strings{"6 199 9 ok", "4 289 1 ok"}));
}

TEST_F(EditCommands, RunningCalibrationIsStoppedWithoutAQuestion) {
    DataDef::VarDefs[0].Value = 0x0004; // "Cal. in prog."
    emit W().CmdCalibration[0]->clicked();
    EXPECT_EQ(Sent(), (Strings{"6 65 9 ok", "4 15 1 ok"}));
}

TEST_F(EditCommands, CalibrationWithATripErrorOnlyTellsWhy) {
    DataDef::VarDefs[4].Value = 3;
    std::string message;
    Calibrate(0, [&](QWidget* modal) {
        EXPECT_EQ(modal, &FrmWarMsg::instance());
        message = FrmWarMsg::instance().LbWarMsg->text().toStdString();
        FrmWarMsg::instance().CmdOK->click();
    });
    EXPECT_EQ(message, "Error Present on Ch 1\nResolve error and do Calibration again");
    // Its OK acknowledges nothing either.
    EXPECT_TRUE(Sent().empty());
}

// The button and the menu item log in alike: the caption and the form state
// follow the new level (Abort logs out).
TEST_F(EditCommands, LoginFromTheButtonOrTheMenuShowsTheNewLevel) {
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"button", [&] { emit W().CmdLogin->clicked(); }},
        {"menu", [&] { W().MnuLogin->trigger(); }},
    };
    for (const auto& [way, login] : ways) {
        General::PwdLevel = 2;
        W().TitoloForm();
        DataDef::AggiornaStatoControlli();
        ASSERT_FALSE(W().CmdAdvanced->isHidden()) << way;
        AnswerModal(login, [](QWidget*) { frmLogin::instance().CmdCancel->click(); });
        EXPECT_EQ(W().windowTitle().toStdString(), "Lumetra  (Pwd Level: 0)") << way;
        EXPECT_TRUE(W().CmdAdvanced->isHidden()) << way;
    }
    EXPECT_TRUE(Sent().empty());
}

TEST_F(EditCommands, DownloadStartsTheFullReadAndWaitsForItsEnd) {
    emit W().CmdDownload->clicked();
    EXPECT_FALSE(W().CmdDownload->isEnabled());
    EXPECT_TRUE(DataDef::DownloadInCorso);
    EXPECT_FALSE(DataDef::ParDefs[38].Valid);
    // The blocks go out on the communication timer's ticks.
    EXPECT_TRUE(Sent().empty());
}

} // namespace
