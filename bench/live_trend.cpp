// The trend window's live trend against kv7sim on a 57600-baud Modbus line,
// 25 ms a sample, for 60 s (or the seconds given), with the panel as it runs:
// the main window polling, its communication timer handed back after 9 s and
// then reading between the trend polls. Prints the records the device sent
// against the samples the plot drew, the samples a second, the panel's CPU
// time as a share of one core, and the share of the line's time in use, each
// beside its target.
// Usage: bench_live_trend [SECONDS]
#include "ComProc.h"
#include "DataDef.h"
#include "FrmGraf.h"
#include "LiveTrend.h"
#include "ModBusMng.h"
#include "Settings.h"
#include "SimProcess.h"
#include "StartupHooks.h"
#include "Util.h"
#include "frmMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int Baud = 57600;
constexpr int PeriodMs = 25;
constexpr double CharMs = 11 * 1000.0 / Baud;
constexpr double ReplyDelayChars = 3.5;
constexpr std::size_t Crc = 2;

double cpuSeconds() {
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    return double(use.ru_utime.tv_sec + use.ru_stime.tv_sec) +
           double(use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e6;
}

// The panel's event loop, as the program runs it, for ms.
void runEventsFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// One line of the device's request log: "MS modbus TO FUNCTION ADDRESS ARG OUTCOME [DETAIL]".
struct Logged {
    long Ms = 0;
    int Function = 0;
    std::string Address, Arg, Outcome, Detail;
};

Logged parse(const std::string& line) {
    std::istringstream fields(line);
    Logged l;
    std::string link, to;
    fields >> l.Ms >> link >> to >> l.Function >> l.Address >> l.Arg >> l.Outcome;
    std::getline(fields >> std::ws, l.Detail);
    return l;
}

int recordsOf(const Logged& l) {
    const auto at = l.Detail.find("records=");
    return at == std::string::npos ? 0 : std::stoi(l.Detail.substr(at + 8));
}

// The line's time taken by one exchange: request, the device's pause, answer.
double wireMs(const Logged& l) {
    std::size_t request = 0, answer = 0;
    if (l.Function == 0x41 || l.Function == 0x42) {
        const std::size_t record = LiveTrend::RecordSize(l.Function == 0x42);
        request = (l.Arg == "start" ? 4 : 3) + Crc;
        answer = LiveTrend::HeaderSize + record * std::size_t(recordsOf(l)) + Crc;
    } else if (l.Function == 3 || l.Function == 4) {
        request = 6 + Crc;
        answer = 3 + 2 * std::size_t(std::stoi(l.Arg)) + Crc;
    } else {
        request = answer = 6 + Crc;
    }
    return (double(request + answer) + ReplyDelayChars) * CharMs;
}

} // namespace

int main(int argc, char* argv[]) {
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 60;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    Settings::SetFilePath(dir.filePath(QStringLiteral("valvepanel.conf")));
    Util::SetLogFilePath(dir.filePath(QStringLiteral("orvan.log")).toStdString());

    SimProcess sim({"--baud", std::to_string(Baud)});
    sim.closePort();
    if (sim.control("wave on") != "ok") return 1;
    General::SerialSpeed = Baud;
    frmMain& w = frmMain::instance();
    w.InstanceLockPath = dir.filePath(QStringLiteral("valvepanel.lock"));
    StartupHooks::Install(w);
    if (!w.Start("0 " + sim.port())) return 1;
    // The full parameter read first, as after any start of the panel.
    QElapsedTimer settle;
    settle.start();
    while ((ComProc::StatoDownload != 100 || DataDef::DownloadInCorso) && settle.elapsed() < 20000)
        runEventsFor(50);

    FrmGraf& graf = FrmGraf::instance();
    FrmGraf::Open();
    runEventsFor(200);
    graf.TMsec->setText(QString::number(PeriodMs));
    const std::size_t logBefore = sim.logLines(0).size();
    const double cpuBefore = cpuSeconds();
    QElapsedTimer run;
    run.start();
    graf.CmdStartGraf_Click();

    // Every second: the samples drawn since the last look, and the gaps among them.
    long long drawn = 0, gaps = 0;
    int64_t lastTime = -1;
    const auto look = [&] {
        std::vector<int64_t> values;
        for (bool ok = graf.Graph.GetNextPoint(true, values); ok;
             ok = graf.Graph.GetNextPoint(false, values)) {
            if (values[0] <= lastTime) continue;
            if (lastTime >= 0 && values[0] - lastTime != PeriodMs) ++gaps;
            lastTime = values[0];
            ++drawn;
        }
    };
    QTimer every;
    QObject::connect(&every, &QTimer::timeout, look);
    every.start(1000);
    runEventsFor(seconds * 1000);
    graf.CmdStartGraf_Click();
    const double runMs = double(run.elapsed());
    const double cpu = cpuSeconds() - cpuBefore;
    every.stop();
    look();
    // Every request of the run is in the log once its answer has come.
    const std::size_t logAtStop = sim.logLines(0).size();

    // The records the device still had when the trend stopped.
    long long leftOver = 0;
    for (int n = 1; n > 0;) {
        const auto answer = ModBusMng::SendRawMessage(LiveTrend::PollRequest(DataDef::ModoMono));
        n = answer.size() > 2 ? answer[2] : 0;
        leftOver += n;
    }

    const std::vector<std::string> lines = sim.logLines(0);
    long long sent = 0, polls = 0, otherExchanges = 0, failed = 0;
    double busyMs = 0;
    long firstMs = -1, lastMs = 0;
    for (std::size_t i = logBefore; i < logAtStop && i < lines.size(); ++i) {
        const Logged l = parse(lines[i]);
        if (firstMs < 0) firstMs = l.Ms;
        lastMs = l.Ms;
        busyMs += wireMs(l);
        if (l.Outcome != "ok") ++failed;
        if (l.Arg == "poll") {
            ++polls;
            sent += recordsOf(l);
        } else if (l.Arg != "start") {
            ++otherExchanges;
        }
    }
    const double spanMs = double(lastMs - firstMs);

    std::printf(
        "Live trend, %d ms a sample, two channels, Modbus RTU at %d baud, %d s, the panel polling too.\n",
        PeriodMs, Baud, seconds);
    std::printf("  %-44s %14s   %s\n", "", "measured", "target");
    std::printf("  %-44s %14lld   %s\n", "records the device sent", sent, "");
    std::printf("  %-44s %14lld   %s\n", "samples the plot drew", drawn, "= records sent");
    std::printf("  %-44s %14lld   %s\n", "records lost (sent - drawn)", sent - drawn, "0");
    std::printf("  %-44s %14lld   %s\n", "gaps in the drawn times", gaps, "0");
    std::printf("  %-44s %14lld   %s\n", "records still in the device at Stop", leftOver,
                "a few (one period)");
    std::printf("  %-44s %14.1f   %d\n", "samples a second", double(drawn) * 1000 / runMs, 1000 / PeriodMs);
    std::printf("  %-44s %13.1f%%   %s\n", "panel CPU time, share of one core", 100 * cpu / (runMs / 1000),
                "< 10 %");
    std::printf("  %-44s %13.1f%%   %s\n", "line in use (frames and the device's pauses)",
                spanMs > 0 ? 100 * busyMs / spanMs : 0.0, "< 50 %, room for the panel's reads");
    std::printf("  %-44s %14lld\n", "trend polls", polls);
    std::printf("  %-44s %14lld   %s\n", "panel's own exchanges between the polls", otherExchanges,
                "about 8 a second after 9 s");
    std::printf("  %-44s %14lld   %s\n", "exchanges not answered ok", failed, "0");
    graf.CmdEsc_Click();
    w.Form_Unload();
    return 0;
}
