// What the start-up and live-panel tests share: the main window started as
// the program starts it, with the prompts recorded and the settings, the log,
// the installation records and the instance lock in a folder of the test's own.
#pragma once

#include "WindowTestSupport.h"

#include "ComProc.h"
#include "DataDef.h"
#include "FrmWarMsg.h"
#include "General.h"
#include "HartEngine.h"
#include "InstallSettings.h"
#include "LockedPty.h"
#include "ModBusMng.h"
#include "PasswordDigest.h"
#include "Polling.h"
#include "RunState.h"
#include "Settings.h"
#include "SimProcess.h"
#include "StartupHooks.h"
#include "Util.h"
#include "WarningMessage.h"
#include "frmAbout.h"
#include "frmLogin.h"
#include "frmMain.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

// A serial port of the machine that cannot be opened: the Modbus link stays
// closed and the panel goes on without polling; the HART link ends the start.
inline const std::string& UnopenablePort() {
    static const LockedPty pty;
    return pty.path();
}

inline constexpr const char* UserPw = "valve-user";
inline constexpr const char* ServicePw = "valve-service";
inline constexpr const char* ServiceSwitch = "Sv#17";

// Digest records are slow to make on purpose: once for the whole program.
inline const InstallSettings::Records& TestInstallation() {
    static const InstallSettings::Records records{PasswordDigest::MakeRecord(ServicePw),
                                                  PasswordDigest::MakeRecord(UserPw), ServiceSwitch};
    return records;
}

class StartedPanel : public ::testing::Test {
protected:
    void SetUp() override {
        OffscreenApp();
        ASSERT_TRUE(dir_.isValid());
        Settings::SetFilePath(Path("valvepanel.conf"));
        Util::SetLogFilePath(Path("orvan.log").toStdString());
        InstallSettings::Replace(TestInstallation());
        window_ = &frmMain::instance();
        window_->InstanceLockPath = LockPath();
        StartupHooks::Install(*window_);
        Prompt::Install(&prompter);
    }

    void TearDown() override {
        if (General::HartPacket) General::HartPacket->HARTDeInitPort();
        General::HartPacket.reset();
        ModBusMng::ModbusDevice.reset();
        SingleWindows::DeleteAll();
        StartupHooks::Uninstall();
        InstallSettings::Replace({});
        Settings::SetFilePath(QString());
        Util::SetLogFilePath("");
        ResetRunState();
    }

    QString Path(const char* name) const { return QDir(dir_.path()).filePath(QString::fromLatin1(name)); }
    QString LockPath() const { return Path("valvepanel.lock"); }
    frmMain& W() { return *window_; }
    // A new window, not started, in place of the present one.
    void ReplaceWindow() {
        delete window_;
        window_ = &frmMain::instance();
    }

    // Runs ticks of the communication timer until done() holds; false when it
    // still does not after maxTicks.
    bool TickUntil(const std::function<bool()>& done, int maxTicks) {
        for (int i = 0; i < maxTicks && !done(); ++i)
            W().TimerComDSP_Timer();
        return done();
    }
    void Ticks(int count) {
        for (int i = 0; i < count; ++i)
            W().TimerComDSP_Timer();
    }

    // With the device gone: eight failed ticks show nothing, the ninth shows
    // the lost link on both channels and slows the timer down.
    void ExpectLostAtTheNinthFailure(int workingInterval, int lostInterval) {
        const std::string shown = LiveCaption(4);
        Ticks(8);
        EXPECT_EQ(LiveCaption(4), shown);
        EXPECT_EQ(W().TimerComDSP->interval(), workingInterval);
        W().TimerComDSP_Timer();
        EXPECT_EQ(LiveCaption(4), "Communication Lost");
        EXPECT_EQ(LiveCaption(278), "Communication Lost");
        EXPECT_EQ(W().TimerComDSP->interval(), lostInterval);
    }

    // Logs in through the login window, as a user does: at the first level
    // with the user's password (the buttons a user works with are no longer
    // greyed), at the second with the service password, at level 0 by Abort.
    void LogIn(int level = 1) {
        AnswerModal([&] { W().CmdLogin->click(); },
                    [level](QWidget*) {
                        frmLogin& login = frmLogin::instance();
                        if (level == 0) {
                            login.CmdCancel->click();
                            return;
                        }
                        login.txtPassword->setText(level == 1 ? UserPw : ServicePw);
                        login.CmdOK->click();
                    });
        ASSERT_EQ(General::PwdLevel, level);
    }

    std::string LiveCaption(int address) { return W().LbVar[address]->text().toStdString(); }
    std::string ParText(int address) { return W().TBoxPar[address]->text().toStdString(); }
    // The full parameter read has ended and the cyclic read runs again.
    static bool ParametersRead() { return ComProc::StatoDownload == 100 && !DataDef::DownloadInCorso; }

    RecordingPrompter prompter;

private:
    QTemporaryDir dir_;
    frmMain* window_ = nullptr;
};

// The request log's lines without time and link: "1 4 0 27 ok" (Modbus),
// "l268D013039 153 0 10 ok" (HART).
inline std::vector<std::string> Requests(SimProcess& sim, size_t atLeast = 0) {
    std::vector<std::string> requests;
    for (const std::string& line : sim.logLines(atLeast)) {
        std::istringstream fields(line);
        std::string ms, link, rest;
        fields >> ms >> link;
        std::getline(fields >> std::ws, rest);
        requests.push_back(rest);
    }
    return requests;
}

inline void SimSet(SimProcess& sim, const std::string& command) {
    ASSERT_EQ(sim.control(command), "ok") << command;
}
