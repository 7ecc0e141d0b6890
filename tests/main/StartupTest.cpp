// Start-up and shut-down of the panel: the command line, the link choice, the
// single instance, the caption and login, and what closing the window does.
#include "StartupTestSupport.h"

#include "FormState.h"
#include "FrmSelezione.h"
#include "frmLogin.h"

#include <QFile>
#include <QLockFile>
#include <QMessageBox>
#include <QPushButton>
#include <QSysInfo>
#include <QTest>

#include <cerrno>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const std::string NoPort = UnopenablePort();
const std::string Missing = "/nonexistent/ttyKV7";
// A regular file: this test's source.
const std::string RegularFile = __FILE__;

// The first line of a lock file: the holder's process id.
std::string LockHolder(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readLine().trimmed().toStdString();
}

struct CommandLineCase {
    std::string line;
    bool asks;    // the link choice window is shown (and closed here)
    int16_t mode; // the link mode opened when it is not
    bool serviceMode;
};

// The test's name must not carry the pseudo-terminal's number, which differs
// between the run that lists the tests and the one that runs them.
void PrintTo(const CommandLineCase& c, std::ostream* os) {
    std::string line = c.line;
    if (const std::size_t at = line.find(NoPort); at != std::string::npos)
        line.replace(at, NoPort.size(), "<pty>");
    *os << '"' << line << '"';
}

// The link choice lists two ports of its own; the machine's do not matter here.
class CommandLine : public StartedPanel, public ::testing::WithParamInterface<CommandLineCase> {
protected:
    void SetUp() override {
        StartedPanel::SetUp();
        systemPorts_ = FrmSelezione::instance().PortLister;
        FrmSelezione::instance().PortLister = [] {
            return std::vector<std::string>{"/dev/ttyS0", "/dev/ttyUSB0"};
        };
    }
    void TearDown() override {
        FrmSelezione::instance().PortLister = systemPorts_;
        StartedPanel::TearDown();
    }

private:
    std::function<std::vector<std::string>()> systemPorts_;
};

} // namespace

TEST_P(CommandLine, AsksForTheLinkOnlyWhenModeAndPortAreBothUsable) {
    const CommandLineCase& c = GetParam();
    bool asked = false;
    bool started = true;
    AnswerModal([&] { started = W().Start(c.line); },
                [&](QWidget* modal) {
                    asked = modal == &FrmSelezione::instance();
                    modal->close();
                });
    EXPECT_EQ(asked, c.asks);
    EXPECT_EQ(General::ServiceMode, c.serviceMode);
    if (c.asks) {
        // Closing the link choice ends the program: nothing opened, no polling.
        EXPECT_FALSE(started);
        EXPECT_EQ(W().ExitStatusAtStart(), 0) << "the user's choice";
        EXPECT_EQ(ModBusMng::ModbusDevice, nullptr);
        EXPECT_EQ(General::HartPacket, nullptr);
    } else {
        EXPECT_EQ(General::ModCom, c.mode);
        EXPECT_EQ(General::PortCom, NoPort);
    }
    EXPECT_FALSE(W().TimerComDSP->isActive());
}

INSTANTIATE_TEST_SUITE_P(
    Words, CommandLine,
    ::testing::Values(
        CommandLineCase{"", true, 0, false}, CommandLineCase{"1", true, 0, false},
        CommandLineCase{"0 " + NoPort, false, General::LinkRS232, false},
        // A word without a number reads as 0.
        CommandLineCase{"RS232 " + NoPort, false, General::LinkRS232, false},
        // Only the two link modes open a link without asking.
        CommandLineCase{"2 " + NoPort, true, 0, false}, CommandLineCase{"-1 " + NoPort, true, 0, false},
        // A port word that names no serial port of the machine.
        CommandLineCase{"0 0", true, 0, false}, CommandLineCase{"0 ttyX", true, 0, false},
        CommandLineCase{"0 " + Missing, true, 0, false}, CommandLineCase{"1 " + Missing, true, 0, false},
        CommandLineCase{"0 /dev/null", true, 0, false}, CommandLineCase{"1 /dev/null", true, 0, false},
        CommandLineCase{"0 " + RegularFile, true, 0, false}, CommandLineCase{"0 /dev", true, 0, false},
        // The service switch alone turns the service mode on, and gives no port.
        CommandLineCase{ServiceSwitch, true, 0, true},
        CommandLineCase{"0 " + NoPort + " " + ServiceSwitch, false, General::LinkRS232, false},
        CommandLineCase{"sv#17", true, 0, false}));

TEST_F(StartedPanel, ModbusLinkThatDoesNotOpenKeepsThePanelWithoutPolling) {
    ASSERT_TRUE(W().Start("0 " + NoPort));
    EXPECT_TRUE(W().isVisible());
    EXPECT_FALSE(ModBusMng::Connesso);
    EXPECT_FALSE(W().TimerComDSP->isActive());
    EXPECT_EQ(prompter.boxes.size(), 1u);
    // The HART-only controls are off on this link.
    for (QWidget* hartOnly : std::initializer_list<QWidget*>{W().txtHARTMessage, W().txtHARTDate,
                                                             W().txtHARTTag, W().txtHARTDesc, W().CmdPoll})
        EXPECT_FALSE(hartOnly->isEnabled()) << hartOnly->objectName().toStdString();
    EXPECT_FALSE(W().CmdRefreshHART->isVisibleTo(&W()));
}

TEST_F(StartedPanel, HartPortThatDoesNotOpenEndsTheProgramAfterItsMessage) {
    EXPECT_FALSE(W().Start("1 " + NoPort));
    EXPECT_EQ(W().ExitStatusAtStart(), 1) << "the start failed";
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].text, "Error on port characteristics setting (" + NoPort + ")");
    EXPECT_FALSE(W().isVisible());
    EXPECT_FALSE(W().TimerComDSP->isActive());
    // The shut-down has run: the next start is not taken for a second instance.
    EXPECT_FALSE(QFile::exists(LockPath()));
}

TEST_F(StartedPanel, SecondStartWhileOneRunsAsksAndNoEndsItBeforeTheDeviceImage) {
    QLockFile running(LockPath());
    ASSERT_TRUE(running.tryLock(0));
    QString question;
    bool started = true;
    AnswerModal([&] { started = W().Start("0 " + NoPort); },
                [&](QWidget* modal) {
                    auto* box = qobject_cast<QMessageBox*>(modal);
                    ASSERT_NE(box, nullptr);
                    question = box->text();
                    EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
                    box->button(QMessageBox::No)->click();
                });
    EXPECT_EQ(question, "KV7 RC is already running.\nDo you want to continue?");
    EXPECT_FALSE(started);
    EXPECT_EQ(W().ExitStatusAtStart(), 0) << "the user's choice";
    // The window lists were never filled and no link was opened.
    EXPECT_EQ(W().CmbHARTMode->count(), 0);
    EXPECT_EQ(ModBusMng::ModbusDevice, nullptr);
    EXPECT_TRUE(prompter.boxes.empty());
    // The running instance keeps its lock.
    EXPECT_EQ(LockHolder(LockPath()), std::to_string(QCoreApplication::applicationPid()));
    EXPECT_TRUE(running.isLocked());
}

TEST_F(StartedPanel, SecondStartWhileOneRunsGoesOnWhenTheUserSaysYes) {
    QLockFile running(LockPath());
    ASSERT_TRUE(running.tryLock(0));
    bool started = false;
    AnswerModal([&] { started = W().Start("0 " + NoPort); },
                [](QWidget* modal) { qobject_cast<QMessageBox*>(modal)->button(QMessageBox::Yes)->click(); });
    EXPECT_TRUE(started);
    EXPECT_EQ(W().CmbHARTMode->count(), 2);
    EXPECT_EQ(General::ModCom, General::LinkRS232);
}

TEST_F(StartedPanel, LockOfAnInstanceThatHasEndedDoesNotBlock) {
    // An instance that died without removing its lock.
    const pid_t dead = ::fork();
    if (dead == 0) ::_exit(0);
    ASSERT_EQ(::waitpid(dead, nullptr, 0), dead);
    {
        QFile stale(LockPath());
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write(QByteArray::number(dead) + "\nvalvepanel\n" + QSysInfo::machineHostName().toUtf8() +
                    "\n");
    }
    bool asked = false;
    AnswerModal([&] { EXPECT_TRUE(W().Start("0 " + NoPort)); },
                [&](QWidget* modal) {
                    asked = true;
                    modal->close();
                });
    EXPECT_FALSE(asked);
    EXPECT_EQ(LockHolder(LockPath()), std::to_string(QCoreApplication::applicationPid()));
}

TEST_F(StartedPanel, ClosingTheWindowReleasesTheInstanceLock) {
    ASSERT_TRUE(W().Start("0 " + NoPort));
    ASSERT_TRUE(QFile::exists(LockPath()));
    W().close();
    EXPECT_FALSE(QFile::exists(LockPath()));
}

TEST_F(StartedPanel, ClosingTheWindowClosesTheHartPortAndRestoresThePriority) {
    SimProcess sim({"--hart"});
    sim.closePort();
    errno = 0;
    const int before = ::getpriority(PRIO_PROCESS, 0);
    ASSERT_TRUE(W().Start("1 " + sim.port()));
    ASSERT_EQ(General::HartPacket->GetPortHandle(), 0);
    EXPECT_TRUE(W().TimerComDSP->isActive());
    W().close();
    EXPECT_LT(General::HartPacket->GetPortHandle(), 0);
    EXPECT_EQ(::getpriority(PRIO_PROCESS, 0), before);
    EXPECT_FALSE(W().TimerComDSP->isActive());
}

TEST_F(StartedPanel, HartStartShowsTheHartButtonsAndHidesTheTrendButton) {
    SimProcess sim({"--hart"});
    sim.closePort();
    ASSERT_TRUE(W().Start("1 " + sim.port()));
    EXPECT_TRUE(W().CmdRefreshHART->isVisible());
    EXPECT_FALSE(W().CmdGraph->isVisible());
    EXPECT_TRUE(W().CmdPoll->isEnabled());
    EXPECT_TRUE(prompter.boxes.empty());
}

TEST_F(StartedPanel, FirstActivationGivesTheLoginButtonTheFocus) {
    ASSERT_TRUE(W().Start("0 " + NoPort));
    W().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
    EXPECT_TRUE(W().CmdLogin->hasFocus());
}

// The advanced window's button is for the second level only.
TEST_F(StartedPanel, AdvancedButtonShowsAndActsAtLevelTwoOnly) {
    ASSERT_TRUE(W().Start("0 " + NoPort));
    General::PwdLevel = 1;
    DataDef::AggiornaStatoControlli();
    EXPECT_FALSE(W().CmdAdvanced->isVisible());
    General::PwdLevel = 2;
    DataDef::AggiornaStatoControlli();
    EXPECT_TRUE(W().CmdAdvanced->isVisible());
    EXPECT_TRUE(W().CmdAdvanced->isEnabled());
    General::PwdLevel = 0;
    DataDef::AggiornaStatoControlli();
    EXPECT_FALSE(W().CmdAdvanced->isVisible());
    EXPECT_FALSE(W().CmdAdvanced->isEnabled());
}

namespace {

struct LoginCase {
    std::string password; // typed; "<record>" types the service password's digest record
    int16_t level;
    bool refused;
};

void PrintTo(const LoginCase& c, std::ostream* os) {
    *os << '"' << c.password << '"';
}

std::string Typed(const std::string& password) {
    return password == "<record>" ? TestInstallation().ServicePwd : password;
}

class Login : public StartedPanel, public ::testing::WithParamInterface<LoginCase> {};

} // namespace

// The records come from the installation: the service password's and the
// first user password's digests; the caption shows the level reached.
TEST_P(Login, LevelFromTheDigestRecordsShowsInTheCaption) {
    const LoginCase& c = GetParam();
    ASSERT_TRUE(W().Start("0 " + NoPort));
    prompter.boxes.clear();
    EXPECT_EQ(W().windowTitle(), "Lumetra  (Pwd Level: 0)");
    frmLogin& login = frmLogin::instance();
    // Logged in at level 2 first, so that a refused password and Abort show their effect.
    General::PwdLevel = 2;
    AnswerModal([&] { W().CmdLogin->click(); },
                [&](QWidget*) {
                    login.txtPassword->setText(QString::fromStdString(Typed(c.password)));
                    login.CmdOK->click();
                    // A refused password leaves the window open: Abort then logs out.
                    if (login.isVisible()) login.CmdCancel->click();
                });
    EXPECT_EQ(General::PwdLevel, c.level);
    EXPECT_EQ(W().windowTitle().toStdString(), "Lumetra  (Pwd Level: " + std::to_string(c.level) + ")");
    EXPECT_EQ(prompter.boxes.size(), c.refused ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Passwords, Login,
                         ::testing::Values(LoginCase{UserPw, 1, false}, LoginCase{ServicePw, 2, false},
                                           LoginCase{"wrong", 0, true}, LoginCase{"", 0, true},
                                           // The digest record itself is no password.
                                           LoginCase{"<record>", 0, true}));
