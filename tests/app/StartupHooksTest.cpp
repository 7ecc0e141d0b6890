// Every hook of the start-up reaches the main window, and all go again.
#include "WindowTestSupport.h"

#include "CommView.h"
#include "ControlRegistry.h"
#include "DataDef.h"
#include "FrmWarMsg.h"
#include "HartView.h"
#include "LiveCycle.h"
#include "Settings.h"
#include "StartupHooks.h"
#include "WarningMessage.h"
#include "frmMain.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>

namespace {

class StartupHooksTest : public ::testing::Test {
protected:
    void SetUp() override {
        OffscreenApp();
        Settings::SetFilePath(dir_.filePath(QStringLiteral("valvepanel.conf")));
        DataDef::InitDataDef();
    }
    void TearDown() override {
        StartupHooks::Uninstall();
        SingleWindows::DeleteAll();
        Settings::SetFilePath(QString());
    }

    // The text of the message box a prompt shows, or "" when none is shown.
    static std::string PromptShown() {
        std::string shown;
        AnswerModal([] { Prompt::ShowMessage("Link lost", "KV7", Prompt::Icon::Exclamation); },
                    [&](QWidget* modal) {
                        if (auto* box = qobject_cast<QMessageBox*>(modal)) shown = box->text().toStdString();
                        modal->close();
                    });
        return shown;
    }

private:
    QTemporaryDir dir_;
};

TEST_F(StartupHooksTest, InstallConnectsTheCodeBelowTheWindowsToThemAndUninstallTakesItAllOut) {
    frmMain& w = frmMain::instance();
    QLineEdit* pollingAddress = w.TBoxPar[DataDef::Par::PollingAddress];
    StartupHooks::Install(w);
    EXPECT_EQ(&HartViews::Get(), &w.WindowHartView());
    EXPECT_EQ(Comm::InstalledView(), &w.WindowCommView());
    EXPECT_NE(Comm::InstalledLiveCycleListener(), nullptr); // the slow trend
    EXPECT_TRUE(ControlRegistry::Exists(Window::About));
    EXPECT_TRUE(ControlRegistry::Exists(Window::OpzErrMode2));
    DataDef::MemorizzaValorePar(DataDef::Par::PollingAddress, 7);
    EXPECT_EQ(pollingAddress->text(), "7");
    General::ShowWarMsg(1, DataDef::Par::Command);
    EXPECT_TRUE(FrmWarMsg::instance().isVisible());
    EXPECT_EQ(FrmWarMsg::instance().WarnParAddr, DataDef::Par::Command);
    FrmWarMsg::instance().hide();

    StartupHooks::Uninstall();
    EXPECT_NE(&HartViews::Get(), &w.WindowHartView());
    EXPECT_EQ(Comm::InstalledView(), nullptr);
    EXPECT_EQ(Comm::InstalledLiveCycleListener(), nullptr);
    EXPECT_FALSE(ControlRegistry::Exists(Window::About));
    EXPECT_FALSE(ControlRegistry::Exists(Window::OpzErrMode2));
    DataDef::MemorizzaValorePar(DataDef::Par::PollingAddress, 9);
    EXPECT_EQ(pollingAddress->text(), "7");
    General::ShowWarMsg(2, DataDef::Par::Command);
    EXPECT_FALSE(FrmWarMsg::instance().isVisible());
}

TEST_F(StartupHooksTest, PromptsAreShownInTheWindowsOnlyWhileInstalled) {
    StartupHooks::Install(frmMain::instance());
    EXPECT_EQ(PromptShown(), "Link lost");
    StartupHooks::Uninstall();
    EXPECT_EQ(PromptShown(), ""); // on the standard error stream
}

} // namespace
