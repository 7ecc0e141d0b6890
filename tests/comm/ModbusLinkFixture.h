// The Modbus layer on the "RS232" link against kv7sim on a pseudo-terminal,
// with the main window, the prompts and the redisplay replaced by recorders.
#pragma once

#include "ComProc.h"
#include "CommView.h"
#include "HartFakes.h"
#include "ModBusMng.h"
#include "Polling.h"
#include "RunState.h"
#include "SimProcess.h"

#include <QCoreApplication>
#include <map>

class RecordingCommView : public CommView {
public:
    std::string Caption(LinkLabel label) const override {
        const auto it = captions.find(label);
        return it == captions.end() ? std::string() : it->second;
    }
    void SetCaption(LinkLabel label, const std::string& text) override { captions[label] = text; }
    void SetChkStato(int index, bool ticked) override { chkStato[index] = ticked; }
    void EsciModoFile() override {
        ++fileModeExits;
        DataDef::ParDaFile = false;
    }

    std::map<LinkLabel, std::string> captions;
    std::map<int, bool> chkStato;
    int fileModeExits = 0;
};

class ModbusLink : public ::testing::Test {
protected:
    // kv7sim without line delays, the master set up for 57600 baud; or both
    // at `baud`, the simulator keeping that line's wire times, with its line
    // options (how the adapter hands replies on, the gaps inside them).
    ModbusLink() = default;
    explicit ModbusLink(int baud, const std::vector<std::string>& line = {})
        : sim(LineArgs(baud, line)), baud_(baud) {}

    void SetUp() override {
        // The serial port wants an application object, as in the panel.
        if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
        ASSERT_TRUE(logDir.isValid());
        logPath = QDir(logDir.path()).filePath("modbus.log").toStdString();
        Util::SetLogFilePath(logPath);
        DataDef::InitDataDef();
        Comm::InstallView(&view);
        Comm::InstallLiveCycleListener(&cycles);
        Prompt::Install(&prompter);
        DataDef::InstallImageDisplay(&display);
        sim.closePort();
        General::ModCom = General::LinkRS232;
        General::PortCom = sim.port();
        General::SerialSpeed = baud_;
        ASSERT_TRUE(ModBusMng::ConnectWithSerialDevice())
            << (prompter.boxes.empty() ? "" : prompter.boxes[0].text);
        display.ranges.clear();
    }
    void TearDown() override {
        ModBusMng::ModbusDevice.reset();
        DataDef::InstallImageDisplay(nullptr);
        Prompt::Install(nullptr);
        Comm::InstallLiveCycleListener(nullptr);
        Comm::InstallView(nullptr);
        Util::SetLogFilePath("");
        ResetRunState();
    }

    // The requests the device has received so far, each as "FUNCTION ADDRESS ARG OUTCOME".
    std::vector<std::string> Requests() {
        std::vector<std::string> requests;
        for (const std::string& line : sim.logLines(0)) {
            const std::string prefix = " modbus 1 ";
            const size_t at = line.find(prefix);
            requests.push_back(at == std::string::npos ? line : line.substr(at + prefix.size()));
        }
        return requests;
    }
    int Word(const std::string& area, int address) {
        return std::stoi(sim.control("get " + area + " " + std::to_string(address)).substr(3));
    }
    void Set(const std::string& area, int address, int value) {
        ASSERT_EQ(sim.control("set " + area + " " + std::to_string(address) + " " + std::to_string(value)),
                  "ok");
    }
    void Fault(const std::string& fault) { ASSERT_EQ(sim.control("fault " + fault), "ok"); }
    std::string Caption(LinkLabel label) const { return view.Caption(label); }
    std::vector<std::string> Log() const { return LogMessages(logPath); }

    static std::vector<std::string> LineArgs(int baud, std::vector<std::string> line) {
        line.insert(line.begin(), {"--baud", std::to_string(baud)});
        return line;
    }

    static inline int argc = 1;
    static inline char name[] = "comm_tests";
    static inline char* argv[] = {name, nullptr};
    QTemporaryDir logDir;
    std::string logPath;
    SimProcess sim;
    int baud_ = 57600;
    RecordingCommView view;
    RecordingLiveCycles cycles;
    RecordingPrompter prompter;
    RecordingDisplay display;
};
