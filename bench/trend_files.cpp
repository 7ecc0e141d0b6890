// The trend files on a generated history of about 100 MB: 1.6 million
// records, one a second from midnight on, so that its third day is a day
// of 86 400 records. Timed: the scan into the day list, the CSV conversion
// and the load of that day into a plot on a 1200 x 500 image (drawing
// included); then the peak resident memory of the three. Each figure is
// printed beside its target.
#include "ImageSurface.h"
#include "TrendFilesCsv.h"
#include "TrendFilesFixtures.h"
#include "TrendFilesLoad.h"
#include "TrendFilesScan.h"
#include "clsGraph.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>

namespace {

constexpr int64_t Records = 1'600'000;

template <typename Pass> double SecondsToRun(Pass& pass) {
    const auto start = std::chrono::steady_clock::now();
    while (pass.Step()) {
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The peak resident memory since the last reset, in kB.
long long PeakKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').at(0).toLongLong();
    return -1;
}

void ResetPeak() {
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly)) refs.write("5");
}

bool Check(const TrendFiles::HistoryPass& pass) {
    if (pass.Done()) return true;
    std::printf("failed: %s\n", qPrintable(pass.Error()));
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("D0001.bin"));
    const uint32_t first = DeviceStamp(2021, 3, 5);
    HistoryFixture().Run(first, Records).Write(path);
    std::printf("history file: %lld records, %.1f MB\n", static_cast<long long>(Records),
                double(QFile(path).size()) / 1e6);

    // The window's plot for the day: 17 curves of the record, every one
    // shown, and the two pressure differences.
    ImageSurface image(QSize(1200, 500));
    image.SetFont(QGuiApplication::font());
    clsGraph graph;
    graph.SetPicture(&image);
    graph.NumCurve(19);
    for (int c = 1; c <= 19; ++c) {
        graph.SetCurveScale(c, 1.0);
        graph.SetCurveEnabled(c, true);
    }
    graph.SetCurveType(8, CurveErrorCode, 1, 0);
    graph.SetCurveType(16, CurveErrorCode, 2, 0);
    graph.SetCurveType(17, CurveTripBits, 0, 0);
    graph.SetCurveType(18, CurveDifference, 4, 5);
    graph.SetCurveType(19, CurveDifference, 12, 13);
    ResetPeak();
    const long long baseKb = PeakKb();

    TrendFiles::HistoryScan scan(path);
    const double scanSeconds = SecondsToRun(scan);
    if (!Check(scan)) return 1;
    std::printf("scan into the day list (%zu days): %.3f s (target under 1 s)\n", scan.Days().size(),
                scanSeconds);

    TrendFiles::HistoryConversion conversion(path);
    const double csvSeconds = SecondsToRun(conversion);
    if (!Check(conversion)) return 1;
    std::printf("CSV conversion (%.1f MB of text): %.3f s (target under 3 s)\n",
                double(QFile(conversion.CsvPath()).size()) / 1e6, csvSeconds);

    const auto start = std::chrono::steady_clock::now();
    TrendFiles::HistoryLoad load(path, TrendFiles::DeviceDate{7, 3, 2021});
    SecondsToRun(load);
    if (!Check(load)) return 1;
    load.Apply(graph);
    const double loadSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("load of one day (%d samples) into the plot, drawn: %.3f s (target under 0.5 s)\n",
                graph.NumPunti(), loadSeconds);

    std::printf("peak resident memory of the three: %.1f MiB (%.1f MiB above the program before them)\n",
                double(PeakKb()) / 1024.0, double(PeakKb() - baseKb) / 1024.0);
    return 0;
}
