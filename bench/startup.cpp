// The panel against kv7sim on a 57600-baud Modbus line:
// - start-up to the first live value shown, from the launch of a fresh
//   process (median of several starts);
// - the CPU time of the real valvepanel program while it polls, with the
//   main window's slow trend drawing every cycle, as a share of one core,
//   and its peak resident memory.
// Usage: bench_startup [SECONDS]   (polling time measured, default 60)
//        bench_startup --first-value PORT   (one start, used by the above)
#include "Settings.h"
#include "SimProcess.h"
#include "StartupHooks.h"
#include "Util.h"
#include "frmMain.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int Starts = 7;
constexpr int SettleSeconds = 5; // start-up and the full parameter read before the CPU is counted

long long nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

// One start of the panel in this process, as the program starts; prints the
// moment (steady clock, shared by all processes) the first live value shows.
int firstValue(int argc, char* argv[], const std::string& port) {
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("valvepanel"));
    QTemporaryDir dir;
    Settings::SetFilePath(dir.filePath(QStringLiteral("valvepanel.conf")));
    Util::SetLogFilePath(dir.filePath(QStringLiteral("orvan.log")).toStdString());
    frmMain& w = frmMain::instance();
    w.InstanceLockPath = dir.filePath(QStringLiteral("valvepanel.lock"));
    StartupHooks::Install(w);
    if (!w.Start("0 " + port)) return 1;
    QLabel* input = w.LbVar[1];
    while (input->text().isEmpty())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    std::printf("%lld\n", nowNs());
    w.Form_Unload();
    return 0;
}

double startMs(const QString& self, const std::string& port) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    const long long launched = nowNs();
    child.start(self, {QStringLiteral("--first-value"), QString::fromStdString(port)});
    if (!child.waitForFinished(10000) || child.exitCode() != 0) return -1;
    const long long shown = child.readAllStandardOutput().trimmed().toLongLong();
    return double(shown - launched) / 1e6;
}

// utime + stime of a process in clock ticks, and its peak resident memory in kB.
long long cpuTicks(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return -1;
    const QByteArray line = stat.readAll();
    // Fields after the command name, which is in parentheses: state is field 3.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return fields.at(11).toLongLong() + fields.at(12).toLongLong();
}

long long peakKb(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').at(0).toLongLong();
    return -1;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc == 3 && std::string(argv[1]) == "--first-value") return firstValue(argc, argv, argv[2]);
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;

    QCoreApplication app(argc, argv);
    const QString self = QCoreApplication::applicationFilePath();
    const QString panel = QCoreApplication::applicationDirPath() + QStringLiteral("/valvepanel");
    SimProcess sim({"--baud", "57600"});
    sim.closePort();

    std::vector<double> starts;
    for (int i = 0; i < Starts; ++i) {
        const double ms = startMs(self, sim.port());
        if (ms < 0) {
            std::fprintf(stderr, "bench_startup: a start did not show a live value\n");
            return 1;
        }
        starts.push_back(ms);
    }
    std::sort(starts.begin(), starts.end());
    std::printf("start-up to the first live value shown: %.0f ms (median of %d starts, %.0f-%.0f ms)\n",
                starts[starts.size() / 2], Starts, starts.front(), starts.back());

    // The real program, on folders of its own for settings, log and lock.
    QTemporaryDir home;
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (const char* var : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"})
        env.insert(QString::fromLatin1(var), home.path());
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(panel, {QStringLiteral("0"), QString::fromStdString(sim.port())});
    if (!program.waitForStarted(5000)) {
        std::fprintf(stderr, "bench_startup: cannot start %s\n", qPrintable(panel));
        return 1;
    }
    const qint64 pid = program.processId();
    QThread::sleep(SettleSeconds);
    const size_t requestsBefore = sim.logLines(0).size();
    const long long ticksBefore = cpuTicks(pid);
    const auto from = Clock::now();
    QThread::sleep(static_cast<unsigned long>(seconds));
    const long long ticksAfter = cpuTicks(pid);
    const double elapsed = std::chrono::duration<double>(Clock::now() - from).count();
    const long long peak = peakKb(pid);
    const size_t requests = sim.logLines(0).size() - requestsBefore;
    program.terminate();
    program.waitForFinished(5000);
    if (ticksBefore < 0 || ticksAfter < 0) {
        std::fprintf(stderr, "bench_startup: valvepanel ended while it was measured\n");
        return 1;
    }
    const double cpu = double(ticksAfter - ticksBefore) / double(sysconf(_SC_CLK_TCK)) / elapsed * 100.0;
    std::printf("CPU while polling over Modbus with the slow trend running, for %.0f s: %.2f %% of one core "
                "(target under 1 %%; %zu requests answered)\n",
                elapsed, cpu, requests);
    std::printf("peak resident memory: %.1f MiB\n", double(peak) / 1024.0);
    return 0;
}
