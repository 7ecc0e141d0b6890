// The Modbus link against kv7sim on a 57600-baud line: the full parameter
// read and one cycle of the five cyclic steps, each next to the wire time of
// its frames (11 bits a character) and the device's reply delay (3.5
// characters), and each kind of exchange next to mbpoll reading the same
// registers from the same simulator. Times per exchange are measured by the
// device: the spacing of the requests in its log.
#include "ComProc.h"
#include "CommView.h"
#include "DataDef.h"
#include "General.h"
#include "ModBusMng.h"
#include "Polling.h"
#include "SimProcess.h"

#include <QCoreApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int Baud = 57600;
constexpr double CharMs = 11 * 1000.0 / Baud;
constexpr double ReplyDelayChars = 3.5;
constexpr int Repeats = 50;
// The full read and the cycle are timed as the mean of this many, as
// mbpoll's exchanges are the mean of Repeats: one run alone is at the mercy
// of the machine's other work.
constexpr int RunRepeats = 10;

struct Read {
    int function; // 3 or 4
    int start;
    int count;
};

// Request and reply frames with their CRCs, and the device's pause between them.
double wireMs(const Read& r) {
    return (8 + 5 + 2 * r.count + ReplyDelayChars) * CharMs;
}

long timeOf(const std::string& logLine) {
    return std::stol(logLine.substr(0, logLine.find(' ')));
}

// The mean spacing of the last `n` requests in the device's log.
double spacingMs(SimProcess& sim, size_t before, size_t n) {
    const auto lines = sim.logLines(before + n);
    if (lines.size() < before + n) return 0;
    return double(timeOf(lines[before + n - 1]) - timeOf(lines[before])) / double(n - 1);
}

double ours(SimProcess& sim, const Read& r) {
    const size_t before = sim.logLines(0).size();
    for (int i = 0; i < Repeats; ++i)
        r.function == 3 ? ModBusMng::ReadHoldingRegisters(r.start, static_cast<int16_t>(r.count))
                        : ModBusMng::ReadInputRegisters(r.start, static_cast<int16_t>(r.count));
    return spacingMs(sim, before, Repeats);
}

// mbpoll polls the slave once for each entry of its address list.
double mbpoll(SimProcess& sim, const Read& r) {
    const size_t before = sim.logLines(0).size();
    std::string slaves = "1";
    for (int i = 1; i < Repeats; ++i)
        slaves += ",1";
    std::ostringstream cmd;
    cmd << "mbpoll -m rtu -b " << Baud << " -P even -0 -1 -t " << (r.function == 3 ? 4 : 3) << " -r "
        << r.start << " -c " << r.count << " -a " << slaves << " " << sim.port() << " >/dev/null 2>&1";
    if (std::system(cmd.str().c_str()) != 0) return 0;
    return spacingMs(sim, before, Repeats);
}

// Counts the failed exchanges, so that a figure is known to come from good ones.
class FailureCount : public CommView {
public:
    std::string Caption(LinkLabel label) const override { return label == LinkLabel::LbErr ? failures : ""; }
    void SetCaption(LinkLabel label, const std::string& text) override {
        if (label == LinkLabel::LbErr) failures = text;
        if (label == LinkLabel::LbError) lastError = text;
    }
    void SetChkStato(int, bool) override {}
    void EsciModoFile() override {}
    std::string failures = "0", lastError;
};

double hostMs(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    SimProcess sim({"--baud", std::to_string(Baud)});
    sim.closePort();

    const std::vector<Read> fullRead{{3, 0, 30},   {3, 30, 31},  {3, 61, 32},  {3, 93, 33},
                                     {3, 126, 34}, {3, 160, 35}, {3, 195, 36}, {3, 231, 37},
                                     {3, 267, 38}, {3, 305, 39}, {3, 344, 11}};
    const std::vector<Read> steps{{4, 0, 27},  {4, 274, 28}, {4, 82, 1},
                                  {4, 356, 1}, {4, 548, 34}, {4, 582, 34}};
    const std::vector<Read> opMode{{3, 38, 1}, {3, 172, 1}};

    // mbpoll first: the port has one user at a time.
    std::vector<double> theirs;
    for (const auto* set : {&fullRead, &steps, &opMode})
        for (const Read& r : *set)
            theirs.push_back(mbpoll(sim, r));

    FailureCount failures;
    Comm::InstallView(&failures);
    DataDef::InitDataDef();
    General::ModCom = General::LinkRS232;
    General::PortCom = sim.port();
    General::SerialSpeed = Baud;
    if (!ModBusMng::ConnectWithSerialDevice()) return 1;

    std::printf(
        "Modbus RTU at %d baud, 11 bits a character; the device answers 3.5 characters after a request.\n",
        Baud);
    std::printf("Per exchange, as the device sees it (mean spacing of %d requests):\n", Repeats);
    std::printf("  %-14s %10s %10s %10s %10s %12s\n", "read", "wire ms", "ours ms", "mbpoll ms", "ours/wire",
                "ours/mbpoll");
    size_t k = 0;
    double fullWire = 0, fullMbpoll = 0, cycleWire = 0, cycleMbpoll = 0;
    for (const auto* set : {&fullRead, &steps, &opMode}) {
        for (const Read& r : *set) {
            const double mine = ours(sim, r), wire = wireMs(r), other = theirs[k++];
            char name[32];
            std::snprintf(name, sizeof name, "fc%d %d (%d)", r.function, r.start, r.count);
            std::printf("  %-14s %10.2f %10.2f %10.2f %10.3f %12.3f\n", name, wire, mine, other, mine / wire,
                        other > 0 ? mine / other : 0.0);
            if (set == &fullRead) {
                fullWire += wire;
                fullMbpoll += other;
            } else {
                cycleWire += wire * (set == &opMode ? 5 : 1); // the mode reads follow every step
                cycleMbpoll += other * (set == &opMode ? 5 : 1);
            }
        }
    }

    // The full read back to back (the communication timer adds 10 ms between blocks).
    auto start = std::chrono::steady_clock::now();
    for (int run = 0; run < RunRepeats; ++run) {
        ComProc::ResetDownloadModbus();
        while (DataDef::DownloadInCorso)
            ComProc::PassoDownloadModbus();
    }
    const double fullOurs = hostMs(start) / RunRepeats;

    // One cycle: each of the five steps followed by the two operation-mode reads, as a tick does.
    start = std::chrono::steady_clock::now();
    for (int run = 0; run < RunRepeats; ++run) {
        for (int step = 0; step < 5; ++step) {
            DataDef::RefreshStatoCiclico();
            ModBusMng::ReadOpModeRegisters();
        }
    }
    const double cycleOurs = hostMs(start) / RunRepeats;

    std::printf("Mean of %d runs each:\n", RunRepeats);
    std::printf("Full parameter read, 11 blocks and the check: ours %.1f ms, wire %.1f ms (%.3f), "
                "mbpoll's exchanges %.1f ms\n",
                fullOurs, fullWire, fullOurs / fullWire, fullMbpoll);
    std::printf("One cycle of the five steps with the mode reads (16 exchanges): ours %.1f ms, wire %.1f ms "
                "(%.3f), mbpoll's exchanges %.1f ms\n",
                cycleOurs, cycleWire, cycleOurs / cycleWire, cycleMbpoll);
    std::printf("Failed exchanges: %s %s\n", failures.failures.c_str(), failures.lastError.c_str());
    ModBusMng::ModbusDevice.reset();
    Comm::InstallView(nullptr);
    return 0;
}
