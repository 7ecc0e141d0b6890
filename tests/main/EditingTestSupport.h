// The editing tests' panel: the main window started on kv7sim as the program
// starts it, with the communication timer stopped, so that the device's
// request log holds only what the test's own actions sent.
#pragma once

#include "WindowTestSupport.h"

#include "ComProc.h"
#include "CommView.h"
#include "DataDef.h"
#include "FrmOpzErrMode.h"
#include "FrmOpzErrMode2.h"
#include "FrmSendPar.h"
#include "FrmSendStr.h"
#include "FrmWarMsg.h"
#include "General.h"
#include "HartEngine.h"
#include "HartView.h"
#include "ImageBinding.h"
#include "InstallSettings.h"
#include "MemoryAccess.h"
#include "ModBusMng.h"
#include "Polling.h"
#include "Redisplay.h"
#include "Settings.h"
#include "SimProcess.h"
#include "Util.h"
#include "WarningMessage.h"
#include "frmAbout.h"
#include "frmMain.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QTemporaryDir>

#include <sstream>
#include <string>
#include <vector>

using Strings = std::vector<std::string>;

class EditingPanel : public ::testing::Test {
protected:
    explicit EditingPanel(bool hart = false)
        : hart_(hart), sim(hart ? std::vector<std::string>{"--hart"} : std::vector<std::string>{}) {}

    void SetUp() override {
        TestApplication();
        ASSERT_TRUE(dir_.isValid());
        Settings::SetFilePath(Path("valvepanel.conf"));
        Util::SetLogFilePath(Path("orvan.log").toStdString());
        InstallSettings::Replace({});
        Prompt::Install(&prompter);
        window_ = &frmMain::instance();
        window_->InstanceLockPath = Path("valvepanel.lock");
        ASSERT_TRUE(window_->Start((hart_ ? "1 " : "0 ") + sim.port()));
        window_->TimerComDSP->stop();
        General::PwdLevel = 2;
        // The device identified, and its parameters read, before the test acts.
        if (hart_) {
            ASSERT_TRUE(General::HartPacket->HARTRunRequest(0, 0, "", 5, RequestKind::Command));
        }
        ASSERT_TRUE(DataDef::ReadBlock(DataDef::AreaPar, 0, DataDef::LastParAddr + 1));
        Sent();
    }

    void TearDown() override {
        if (General::HartPacket) General::HartPacket->HARTDeInitPort();
        General::HartPacket.reset();
        ModBusMng::ModbusDevice.reset();
        ModBusMng::Connesso = false;
        HartViews::Install(nullptr);
        Comm::InstallView(nullptr);
        delete window_;
        delete &frmAbout::instance();
        // The editing dialogs go with the window: the next test opens them afresh.
        delete &FrmSendPar::instance();
        delete &FrmSendStr::instance();
        delete &FrmOpzErrMode::instance();
        delete &FrmOpzErrMode2::instance();
        FrmWarMsg::instance().hide();
        ImageBinding::Uninstall();
        General::InstallWarMsgShower({});
        Prompt::Install(nullptr);
        Settings::SetFilePath(QString());
        Util::SetLogFilePath("");
        General::ModCom = General::LinkNotChosen;
        General::PortCom.clear();
        General::SerialSpeed = 0;
        General::PwdLevel = 0;
        General::HwExt = false;
        DataDef::ParDaFile = false;
        DataDef::DownloadInCorso = false;
        DataDef::ReloadParRequest = false;
        ComProc::StatoDownload = 0;
        DataDef::PassoCiclico = 0;
    }

    QString Path(const char* name) const { return QDir(dir_.path()).filePath(QString::fromLatin1(name)); }
    frmMain& W() { return *window_; }

    // The requests the device got since the last call, without time, link and
    // addressee: "6 65 2 ok" (Modbus), "130 65 2 ok" (HART).
    Strings Sent() {
        const std::vector<std::string> lines = sim.logLines(0);
        Strings requests;
        for (size_t i = seen_; i < lines.size(); ++i) {
            std::istringstream fields(lines[i]);
            std::string ms, link, to, rest;
            fields >> ms >> link >> to;
            std::getline(fields >> std::ws, rest);
            requests.push_back(rest);
        }
        seen_ = lines.size();
        return requests;
    }

    // A word of the device, and a word given to it (and, for a parameter,
    // read into the panel's image).
    int Device(const std::string& area, int address) {
        return std::stoi(sim.control("get " + area + " " + std::to_string(address)).substr(3));
    }
    void Give(const std::string& area, int address, int value) {
        ASSERT_EQ(sim.control("set " + area + " " + std::to_string(address) + " " + std::to_string(value)),
                  "ok");
        if (area == "par") {
            ASSERT_TRUE(DataDef::ReadWord(DataDef::AreaPar, address));
        }
        Sent();
    }
    void Fault(const std::string& fault) { ASSERT_EQ(sim.control("fault " + fault), "ok"); }

    // The user picks item index of list.
    static void Choose(QComboBox* list, int index) {
        list->setCurrentIndex(index);
        emit list->activated(index);
    }

    RecordingPrompter prompter;
    const bool hart_;
    SimProcess sim;

private:
    QTemporaryDir dir_;
    frmMain* window_ = nullptr;
    size_t seen_ = 0;
};
