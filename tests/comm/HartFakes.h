// Recording stand-ins for what the HART engine reaches outside itself: the
// main window, the prompts, the redisplay and (for answers no device would
// give) the link library; and a fixture that puts them in place.
#pragma once

#include "DataDef.h"
#include "General.h"
#include "HartEngine.h"
#include "HartView.h"
#include "LiveCycle.h"
#include "Prompt.h"
#include "Redisplay.h"
#include "RunState.h"
#include "SerialWrapper.h"
#include "SimProcess.h"
#include "Util.h"
#include "ValvecomLoader.h"
#include "ValvecomNet.h"

#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <deque>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

// Each setter stores its text in a public field of the same name, and each getter hands it back.
// The engine therefore reads what it wrote, and a test can preset longAddress to make the device
// count as identified.
class RecordingView : public HartView {
public:
    std::string LongAddress() const override { return longAddress; }
    void SetLongAddress(const std::string& text) override { longAddress = text; }
    void SetComando(const std::string& text) override { comando = text; }
    void SetResponseCode(const std::string& text) override { responseCode = text; }
    void SetDeviceStatus(const std::string& text) override { deviceStatus = text; }
    void SetErrorCode(const std::string& text) override { errorCode = text; }
    void SetDebugBuf(const std::string& text) override { debugBuf = text; }
    // Colours are appended rather than overwritten, so a test can check the order of the indicator
    // changes within one exchange.
    void SetCommLed(General::Rgb colour) override { leds.push_back(colour); }
    void SetPollEnabled(bool enabled) override { pollEnabled = enabled; }
    void ShowDeviceWarning(bool show, const std::string& text) override {
        warningShown = show;
        warningText = text;
    }
    int HartMode() const override { return hartMode; }
    // Index 0 gives the first text and any other index gives the performance text.
    std::string HartModeText() const override {
        return hartMode == 0 ? "Time Management" : "Time Management (Performance)";
    }
    void SetHartMode(int index) override { hartMode = index; }
    std::string Caption() const override { return "KV7 RC"; }
    void SetHartMessage(const std::string& text) override { message = text; }
    std::string HartTag() const override { return tag; }
    void SetHartTag(const std::string& text) override { tag = text; }
    std::string HartDesc() const override { return desc; }
    void SetHartDesc(const std::string& text) override { desc = text; }
    std::string HartDate() const override { return date; }
    void SetHartDate(const std::string& text) override { date = text; }
    void SetHartRevision(const std::string& text) override { hartRevision = text; }
    void SetDeviceRevision(const std::string& text) override { deviceRevision = text; }
    void SetGroupCounter(const std::string& text) override { groupCounter = text; }
    void SetPointer(Pointer p) override { pointers.push_back(p); }
    bool CommTimerEnabled() const override { return timerEnabled; }
    void SetCommTimerEnabled(bool enabled) override { timerEnabled = enabled; }

    // Every field starts empty, so a non-empty value after a call shows that the engine set it.
    std::string longAddress, comando, responseCode, deviceStatus, errorCode, debugBuf;
    std::vector<General::Rgb> leds;
    // warningShown starts true, so reading false after set-up shows that the warning was hidden
    // before any request was made.
    bool pollEnabled = false, warningShown = true;
    std::string warningText;
    int hartMode = 0;
    std::string message, tag, desc, date, hartRevision, deviceRevision, groupCounter;
    std::vector<Pointer> pointers;
    bool timerEnabled = true;
};

// Boxes and questions are appended in call order. AskYesNoCancel returns whatever answer holds,
// which is No unless a test changes it.
class RecordingPrompter : public Prompt::Prompter {
public:
    struct Box {
        std::string text, title;
    };
    void ShowMessage(const std::string& text, const std::string& title, Prompt::Icon) override {
        boxes.push_back({text, title});
    }
    Prompt::Answer AskYesNoCancel(const std::string& text, const std::string& title, Prompt::Icon) override {
        questions.push_back({text, title});
        return answer;
    }
    // Clearing aborted here makes each new wait start unaborted, even after an earlier wait was
    // cancelled.
    void ShowWait(const std::string& activity) override {
        waitActivity = activity;
        waitShown = true;
        aborted = false;
    }
    // Abort trips on the exact update count: with abortAtStep = 3, the third call sets aborted. It
    // then stays set through later updates until the next ShowWait.
    void SetWaitProgress(float percent) override {
        progress.push_back(percent);
        if (abortAtStep && progress.size() == *abortAtStep) aborted = true;
    }
    bool WaitAbortRequested() override { return aborted; }
    void HideWait() override { waitShown = false; }
    // The title slot holds "auto" or "stays". resultOverWait records whether the wait was still
    // showing, so a test can tell if HideWait came before the result.
    void ShowResult(const std::string& text, bool autoClose) override {
        results.push_back({text, autoClose ? "auto" : "stays"});
        resultOverWait = waitShown;
    }

    std::vector<Box> boxes, questions, results;
    Prompt::Answer answer = Prompt::Answer::No;
    std::string waitActivity;
    bool waitShown = false, aborted = false, resultOverWait = false;
    std::vector<float> progress;
    std::optional<size_t> abortAtStep; // Abort pressed when this many bar updates were made
};

// Each redisplay call is kept as a Range tagged 'v', 'p' or 'd', in call order. The defaulted
// equality lets a test compare whole ranges.
class RecordingDisplay : public DataDef::ImageDisplay {
public:
    struct Range {
        char area;
        int first, last;
        bool operator==(const Range&) const = default;
    };
    void Vars2Form(int first, int last) override { ranges.push_back({'v', first, last}); }
    void Pars2Form(int first, int last) override { ranges.push_back({'p', first, last}); }
    void AggiornaDiagnostica(int first, int last) override { ranges.push_back({'d', first, last}); }
    std::vector<Range> ranges;
};

// Counts the live cycles the polling says it stored.
class RecordingLiveCycles : public LiveCycleListener {
public:
    void LiveCycleStored() override { ++count; }
    int count = 0;
};

// A link that answers from a script: each exchange takes the next answer
// (status and bytes), and a missing answer is silence.
class ScriptedLink : public ValvecomNet {
public:
    struct Answer {
        int32_t status = 0;
        Bytes bytes;
    };
    // The port name is recorded, and setupResult (0 unless changed) is what the engine sees as the
    // outcome of opening.
    int32_t ESetupPortHart2(const std::string& port, int32_t) override {
        opened.push_back(port);
        return setupResult;
    }
    // The request is recorded before anything else, so even a call that throws leaves its frame in
    // sent.
    int32_t ESendReceiveCom(const uint8_t* tx, int32_t txLen, uint8_t* rx, int32_t* rxLen,
                            int32_t capacity) override {
        sent.emplace_back(tx, tx + txLen);
        if (throwMissing)
            throw Valvecom::Missing(Valvecom::Missing::FunctionNotFound, "libvalvecom.so", "SendReceiveCom",
                                    "no such function");
        *rxLen = 0;
        // An empty script gives status 2, the same status the "nothing received" case scripts for
        // a time-out.
        if (answers.empty()) return 2;
        Answer a = answers.front();
        answers.pop_front();
        // Bytes beyond the engine's capacity are cut off, but the scripted status is still
        // returned as given.
        const size_t n = std::min(a.bytes.size(), static_cast<size_t>(capacity));
        std::copy_n(a.bytes.begin(), n, rx);
        *rxLen = static_cast<int32_t>(n);
        return a.status;
    }
    // For example, 1 means input was discarded after the first frame went out and before the
    // second.
    void EDiscardInput() override { discardedBefore.push_back(sent.size()); }
    int32_t EClosePort() override {
        ++closes;
        return 0;
    }

    std::deque<Answer> answers;
    std::vector<Bytes> sent;
    std::vector<std::string> opened;
    int closes = 0;
    std::vector<size_t> discardedBefore; // frames sent when input was thrown away
    int32_t setupResult = 0;
    bool throwMissing = false;
};

// Frames as a device sends them: two preambles, short address of the polling
// address, the command, the byte count of code, status and data, and the
// check byte.
inline Bytes ShortAnswer(uint8_t poll, uint8_t cmd, uint8_t code, const Bytes& data, uint8_t status = 0) {
    Bytes f{0xFF, 0xFF,  0x06, static_cast<uint8_t>(0x80 | poll), cmd, static_cast<uint8_t>(data.size() + 2),
            code, status};
    f.insert(f.end(), data.begin(), data.end());
    f.push_back(xorOf(f, 2));
    return f;
}

// Same layout with delimiter 0x86 and the five uid bytes in place of the single address byte, so
// the command sits at index 8.
inline Bytes LongAnswer(const Bytes& uid, uint8_t cmd, uint8_t code, const Bytes& data, uint8_t status = 0) {
    Bytes f{0xFF, 0xFF, 0x86};
    f.insert(f.end(), uid.begin(), uid.end());
    f.insert(f.end(), {cmd, static_cast<uint8_t>(data.size() + 2), code, status});
    f.insert(f.end(), data.begin(), data.end());
    f.push_back(xorOf(f, 2));
    return f;
}

// Command 0's answer data: manufacturer 0x26, type 0x8D, five preambles,
// revisions 5 and 2, device id 01 02 03.
inline Bytes Identity(uint8_t preambles = 5) {
    // The manufacturer is at index 1 and the preamble count at index 3, which the tests overwrite.
    // The engine shows the unique id as manufacturer, type and the device id, "268D010203".
    return {0xFE, 0x26, 0x8D, preambles, 5, 2, 16, 3, 0, 0x01, 0x02, 0x03};
}

inline std::string ReadFile(const std::string& path) {
    // Binary mode keeps each "\r\n" intact for the line splitting in LogMessages.
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The log's lines without their date and time.
inline std::vector<std::string> LogMessages(const std::string& path) {
    std::vector<std::string> lines;
    std::string all = ReadFile(path);
    size_t at = 0;
    while (at < all.size()) {
        const size_t end = all.find("\r\n", at);
        const std::string line = all.substr(at, end - at);
        lines.push_back(line.substr(20)); // "MM/dd/yyyy hh:mm:ss "
        if (end == std::string::npos) break;
        at = end + 2;
    }
    return lines;
}

// The fakes in place, a fresh device image, the link mode "HART Modem", the
// log in a folder of its own, and a new engine.
class HartFixture : public ::testing::Test {
protected:
    // The log path and the fakes are put in place before the engine is built, so whatever it logs
    // or shows from then on lands in this test's folder and recorders.
    void SetUp() override {
        ASSERT_TRUE(logDir.isValid());
        logPath = QDir(logDir.path()).filePath("hart.log").toStdString();
        Util::SetLogFilePath(logPath);
        General::ModCom = General::LinkHart;
        DataDef::InitDataDef();
        HartViews::Install(&view);
        Prompt::Install(&prompter);
        DataDef::InstallImageDisplay(&display);
        Comm::InstallLiveCycleListener(&cycles);
        engine = std::make_unique<clsPacket>();
    }
    void TearDown() override {
        // The port is closed while the scripted link is still the library. The hooks are then
        // removed in reverse order of installation, with the log path cleared last.
        ResetRunState();
        engine->HARTDeInitPort();
        engine.reset();
        SerialWrapper::SetHartLibrary(nullptr);
        Comm::InstallLiveCycleListener(nullptr);
        DataDef::InstallImageDisplay(nullptr);
        Prompt::Install(nullptr);
        HartViews::Install(nullptr);
        Util::SetLogFilePath("");
    }
    // The engine on the scripted link instead of valvecomNet.
    void UseScriptedLink() {
        // The library must be set before HARTInitPort so that the opening reaches the script; the
        // port name ends up in link.opened. A failed ASSERT only leaves this helper, not the
        // calling test.
        SerialWrapper::SetHartLibrary(&link);
        ASSERT_TRUE(engine->HARTInitPort("/dev/scripted"));
    }
    std::vector<std::string> Log() const { return LogMessages(logPath); }

    QTemporaryDir logDir;
    std::string logPath;
    RecordingView view;
    RecordingPrompter prompter;
    RecordingDisplay display;
    RecordingLiveCycles cycles;
    ScriptedLink link;
    // The panel's one engine, which the memory access reaches too.
    std::unique_ptr<clsPacket>& engine = General::HartPacket;
};
