// The trend window's live trend against kv7sim on a 57600-baud Modbus line,
// with the panel as it runs: the main window polling, its communication timer
// handed back after 9 s and then reading between the trend polls.
// At 25 ms and 10 ms a sample, for 60 s each (or the seconds given): the
// records the device sent against the samples the plot drew, the samples a
// second, the panel's CPU time as a share of one core, and the share of the
// line's time in use, each beside its target.
// At 1 ms a sample the device makes records faster than the line carries
// them; until the hand-back the line carries the trend's polls alone, and the
// records drawn a second are set beside the line's capacity: full answers of
// six records back to back, without the device's pause.
// Usage: bench_live_trend [SECONDS]
#include "ComProc.h"
#include "CommView.h"
#include "DataDef.h"
#include "FrmGraf.h"
#include "HartView.h"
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
#include <QFileInfo>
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

// Every request of the run, from its first log line to the one before `end`.
struct LineUse {
    long long sent = 0, polls = 0, otherExchanges = 0, failed = 0;
    double busyMs = 0, spanMs = 0;
};

LineUse lineUse(const std::vector<std::string>& lines, std::size_t from, std::size_t end) {
    LineUse use;
    long firstMs = -1, lastMs = 0;
    for (std::size_t i = from; i < end && i < lines.size(); ++i) {
        const Logged l = parse(lines[i]);
        if (firstMs < 0) firstMs = l.Ms;
        lastMs = l.Ms;
        use.busyMs += wireMs(l);
        if (l.Outcome != "ok") ++use.failed;
        if (l.Arg == "poll") {
            ++use.polls;
            use.sent += recordsOf(l);
        } else if (l.Arg != "start") {
            ++use.otherExchanges;
        }
    }
    use.spanMs = double(lastMs - firstMs);
    return use;
}

// The samples the plot has drawn since the last look, and the gaps among them.
class DrawnSamples {
public:
    DrawnSamples(clsGraph& graph, int periodMs) : graph_(graph), periodMs_(periodMs) {}
    void look() {
        std::vector<int64_t> values;
        for (bool ok = graph_.GetNextPoint(true, values); ok; ok = graph_.GetNextPoint(false, values)) {
            if (values[0] <= lastTime_) continue;
            if (lastTime_ >= 0 && values[0] - lastTime_ != periodMs_) ++gaps;
            lastTime_ = values[0];
            ++drawn;
        }
    }
    long long drawn = 0, gaps = 0;

private:
    clsGraph& graph_;
    int periodMs_;
    int64_t lastTime_ = -1;
};

// The records the device still had when the trend stopped.
long long drainDevice() {
    long long leftOver = 0;
    for (int n = 1; n > 0;) {
        const auto answer = ModBusMng::SendRawMessage(LiveTrend::PollRequest(DataDef::ModoMono));
        n = answer.size() > 2 ? answer[2] : 0;
        leftOver += n;
    }
    return leftOver;
}

void startTrend(FrmGraf& graf, int periodMs) {
    graf.TMsec->setText(QString::number(periodMs));
    graf.CmdStartGraf_Click();
}

// A period the line keeps up with: every record drawn, the panel's reads between the polls.
void keptUp(FrmGraf& graf, SimProcess& sim, int periodMs, int seconds) {
    const std::size_t logBefore = sim.logLines(0).size();
    const double cpuBefore = cpuSeconds();
    QElapsedTimer run;
    run.start();
    startTrend(graf, periodMs);
    DrawnSamples samples(graf.Graph, periodMs);
    QTimer every;
    QObject::connect(&every, &QTimer::timeout, [&] { samples.look(); });
    every.start(1000);
    runEventsFor(seconds * 1000);
    graf.CmdStartGraf_Click();
    const double runMs = double(run.elapsed());
    const double cpu = cpuSeconds() - cpuBefore;
    every.stop();
    samples.look();
    // Every request of the run is in the log once its answer has come.
    const std::size_t logAtStop = sim.logLines(0).size();
    const long long leftOver = drainDevice();
    const LineUse use = lineUse(sim.logLines(0), logBefore, logAtStop);

    std::printf(
        "Live trend, %d ms a sample, two channels, Modbus RTU at %d baud, %d s, the panel polling too.\n",
        periodMs, Baud, seconds);
    std::printf("  %-44s %14s   %s\n", "", "measured", "target");
    std::printf("  %-44s %14lld   %s\n", "records the device sent", use.sent, "");
    std::printf("  %-44s %14lld   %s\n", "samples the plot drew", samples.drawn, "= records sent");
    std::printf("  %-44s %14lld   %s\n", "records lost (sent - drawn)", use.sent - samples.drawn, "0");
    std::printf("  %-44s %14lld   %s\n", "gaps in the drawn times", samples.gaps, "0");
    std::printf("  %-44s %14lld   %s\n", "records still in the device at Stop", leftOver,
                "a few (one period)");
    std::printf("  %-44s %14.1f   %d\n", "samples a second", double(samples.drawn) * 1000 / runMs,
                1000 / periodMs);
    std::printf("  %-44s %13.1f%%   %s\n", "panel CPU time, share of one core", 100 * cpu / (runMs / 1000),
                "< 10 %");
    std::printf("  %-44s %13.1f%%   %s\n", "line in use (frames and the device's pauses)",
                use.spanMs > 0 ? 100 * use.busyMs / use.spanMs : 0.0,
                periodMs >= 25 ? "< 50 %, room for the panel's reads" : "");
    std::printf("  %-44s %14lld\n", "trend polls", use.polls);
    std::printf("  %-44s %14lld   %s\n", "panel's own exchanges between the polls", use.otherExchanges,
                "about 8 a second after 9 s");
    std::printf("  %-44s %14lld   %s\n", "exchanges not answered ok", use.failed, "0");
    const std::string failed = Comm::Caption(LinkLabel::LbErr);
    std::printf("  %-44s %14s   %s\n", "exchanges the panel counted failed so far", failed.c_str(), "0");
    if (!failed.empty() && failed != "0")
        std::printf("  the last failure: %s\n", Comm::Caption(LinkLabel::LbError).c_str());
}

// The fastest period: more records than the line carries, so the polls follow
// each other as fast as the line answers until the communication timer comes
// back (after 9 s of trend time).
void lineBound(FrmGraf& graf, SimProcess& sim) {
    constexpr int PeriodMs = 1;
    constexpr std::size_t FullAnswer = 6; // records of 36 bytes in one frame
    const double answerChars = double(3 + 36 * FullAnswer + Crc);
    const double capacity = double(FullAnswer) * 1000 / ((3 + Crc + answerChars) * CharMs);
    constexpr double Target = 0.92;
    constexpr int64_t HandBackMs = 9000;

    const std::size_t logBefore = sim.logLines(0).size();
    startTrend(graf, PeriodMs);
    DrawnSamples samples(graf.Graph, PeriodMs);
    QElapsedTimer run;
    run.start();
    // From the first second on, so that the start request and the first answers do not count.
    double fromMs = 0, toMs = 0;
    long long drawnFrom = 0, drawnTo = 0;
    // The log's length at the last look before the hand-back: a look reads
    // no more than that, so that the bench does not hold up the polls.
    const QString log = QString::fromStdString(sim.dir() + "/log");
    qint64 logBytesAtHandBack = 0;
    bool handedBack = false;
    QTimer every;
    QObject::connect(&every, &QTimer::timeout, [&] {
        if (handedBack) return;
        samples.look();
        // A tick of the communication timer stops it while it lets window
        // events run, this look among them: a trend beyond 9 s has been
        // handed back, whatever the timer shows at this moment.
        if (HartViews::Get().CommTimerEnabled() || graf.Graph.Ring().LastTime > HandBackMs) {
            handedBack = true;
            return;
        }
        if (fromMs == 0) {
            fromMs = double(run.elapsed());
            drawnFrom = samples.drawn;
        }
        toMs = double(run.elapsed());
        drawnTo = samples.drawn;
        logBytesAtHandBack = QFileInfo(log).size();
    });
    every.start(1000);
    QElapsedTimer limit;
    limit.start();
    while (!handedBack && limit.elapsed() < 30000)
        runEventsFor(100);
    graf.CmdStartGraf_Click();
    every.stop();
    const std::vector<std::string> lines = sim.logLines(0);
    std::size_t logAtHandBack = 0;
    for (qint64 bytes = 0; logAtHandBack < lines.size(); ++logAtHandBack) {
        bytes += qint64(lines[logAtHandBack].size()) + 1;
        if (bytes > logBytesAtHandBack) break;
    }
    const LineUse use = lineUse(lines, logBefore, logAtHandBack);
    const double perSecond = toMs > fromMs ? double(drawnTo - drawnFrom) * 1000 / (toMs - fromMs) : 0.0;

    std::printf("Live trend, %d ms a sample, two channels, Modbus RTU at %d baud, until the hand-back "
                "(%.1f s).\n",
                PeriodMs, Baud, double(limit.elapsed()) / 1000);
    std::printf("  %-44s %14s   %s\n", "", "measured", "target");
    std::printf("  %-44s %14.1f   %.1f (92 %% of %.1f)\n", "records drawn a second", perSecond,
                Target * capacity, capacity);
    std::printf("  %-44s %13.1f%%   %s\n", "share of the line's capacity", 100 * perSecond / capacity,
                ">= 92 %");
    std::printf("  %-44s %14s   %s\n", "communication timer handed back", handedBack ? "yes" : "no", "yes");
    std::printf("  %-44s %14lld   %s\n", "cyclic reads before the hand-back", use.otherExchanges, "0");
    std::printf("  %-44s %14lld\n", "trend polls before the hand-back", use.polls);
    std::printf("  %-44s %14lld   %s\n", "exchanges not answered ok", use.failed, "0");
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
    for (const int periodMs : {25, 10}) {
        keptUp(graf, sim, periodMs, seconds);
        runEventsFor(500);
    }
    lineBound(graf, sim);
    graf.CmdEsc_Click();
    w.Form_Unload();
    return 0;
}
