// The editing tests' panel: the main window started on kv7sim as the program
// starts it, with the communication timer stopped, so that the device's
// request log holds only what the test's own actions sent.
#pragma once

#include "StartupTestSupport.h"

#include "FrmOpzErrMode.h"
#include "FrmOpzErrMode2.h"
#include "FrmSendPar.h"
#include "FrmSendStr.h"
#include "MemoryAccess.h"
#include "Redisplay.h"

#include <QComboBox>

#include <string>
#include <vector>

using Strings = std::vector<std::string>;

class EditingPanel : public StartedPanel {
protected:
    explicit EditingPanel(bool hart = false)
        : hart_(hart), sim(hart ? std::vector<std::string>{"--hart"} : std::vector<std::string>{}) {}

    void SetUp() override {
        StartedPanel::SetUp();
        ASSERT_TRUE(W().Start((hart_ ? "1 " : "0 ") + sim.port()));
        W().TimerComDSP->stop();
        // The simulator is another process: on a busy machine its answer may
        // begin later than a device's 60 ms. These tests are not about the
        // link's timing, so a late answer must not count as none.
        if (!hart_) ModBusMng::ModbusDevice->TimeOut = 500;
        General::PwdLevel = 2;
        // The device identified, and its parameters read, before the test acts.
        if (hart_) {
            ASSERT_TRUE(General::HartPacket->HARTRunRequest(0, 0, "", 5, RequestKind::Command));
        }
        ASSERT_TRUE(DataDef::ReadBlock(DataDef::AreaPar, 0, DataDef::LastParAddr + 1));
        Sent();
    }

    // The requests the device got since the last call, without their
    // addressee: "6 65 2 ok" (Modbus), "130 65 2 ok" (HART).
    Strings Sent() {
        const Strings all = Requests(sim);
        Strings requests;
        for (size_t i = seen_; i < all.size(); ++i)
            requests.push_back(all[i].substr(all[i].find(' ') + 1));
        seen_ = all.size();
        return requests;
    }

    // A word of the device, and a word given to it (and, for a parameter,
    // read into the panel's image).
    int Device(const std::string& area, int address) {
        return std::stoi(sim.control("get " + area + " " + std::to_string(address)).substr(3));
    }
    void Give(const std::string& area, int address, int value) {
        SimSet(sim, "set " + area + " " + std::to_string(address) + " " + std::to_string(value));
        if (area == "par") {
            ASSERT_TRUE(DataDef::ReadWord(DataDef::AreaPar, address));
        }
        Sent();
    }
    void Fault(const std::string& fault) { SimSet(sim, "fault " + fault); }

    // The user picks item index of list.
    static void Choose(QComboBox* list, int index) {
        list->setCurrentIndex(index);
        emit list->activated(index);
    }

    const bool hart_;
    SimProcess sim;

private:
    size_t seen_ = 0;
};
