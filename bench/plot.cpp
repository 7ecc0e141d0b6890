// The plotting engine on a 1200 x 500 image, as the trend window and a
// history view use it: a full redraw of a live trend (19 curves, 2000
// samples), a full redraw of a history day (86 400 samples of 17 curves),
// and one incremental pass after one new sample. Each figure is the median
// of many runs, beside its target.
#include "ImageSurface.h"
#include "clsGraph.h"

#include <QGuiApplication>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

const QSize ImageSize(1200, 500);

double MedianMs(int runs, const std::function<void()>& prepare, const std::function<void()>& measured) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        prepare();
        const auto start = std::chrono::steady_clock::now();
        measured();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::nth_element(times.begin(), times.begin() + runs / 2, times.end());
    return times[std::size_t(runs / 2)];
}

General::Rgb Colour(int c) {
    return {uint8_t(37 * c % 256), uint8_t(91 * c % 256), uint8_t(53 * c % 256)};
}

// The trend window's curves: per channel a position and its demand (with a
// dead band), three analog inputs, two valve currents and the error code;
// the trip word; two pressure differences. All shown, six trips of both
// bytes visible.
void LiveTrendCurves(clsGraph& graph) {
    graph.NumCurve(19);
    for (int c = 1; c <= 19; ++c) {
        graph.SetCurveScale(c, 1.0);
        graph.SetCurveColor(c, Colour(c));
        graph.SetCurveEnabled(c, true);
    }
    for (int c : {3, 4, 5, 11, 12, 13}) {
        graph.SetCurveOffset(c, -2500);
        graph.SetCurveScale(c, 0.625);
    }
    graph.SetCurveDeadBand(2, 50);
    graph.SetCurveDeadBand(10, 50);
    graph.SetCurveType(8, CurveErrorCode, 1, 0);
    graph.SetCurveType(16, CurveErrorCode, 2, 0);
    graph.SetCurveType(17, CurveTripBits, 0, 0);
    graph.SetCurveType(18, CurveDifference, 4, 5);
    graph.SetCurveType(19, CurveDifference, 12, 13);
    graph.SetCurveVisibleMask(0xFFF);
}

// Sample i of a 25-ms live trend: moving positions, noisy inputs, an error
// code and trips that change now and then.
std::vector<int64_t> LiveSample(int64_t i) {
    const double t = double(i) * 0.025;
    std::vector<int64_t> s(18);
    s[0] = 25 * i;
    for (int ch = 0; ch < 2; ++ch) {
        const std::size_t b = std::size_t(8 * ch);
        s[b + 1] = int64_t(5000 + 4000 * std::sin(t / (3 + ch)));
        s[b + 2] = int64_t(5000 + 4000 * std::sin(t / (3 + ch) + 0.2));
        for (std::size_t k = 3; k <= 5; ++k)
            s[b + k] = 12000 + int64_t(7000 * std::sin(t * double(k) + double(i % 13) / 13));
        s[b + 6] = int64_t(2000 + 800 * std::cos(t * 1.7));
        s[b + 7] = int64_t(2000 - 800 * std::cos(t * 1.7));
        s[b + 8] = (i / 150) % 3;
    }
    s[17] = (i / 90) % 2 ? 0x0FFF : 0x0041;
    return s;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const auto nothing = [] {};

    ImageSurface live(ImageSize);
    live.SetFont(QGuiApplication::font());
    clsGraph trend;
    trend.SetPicture(&live);
    LiveTrendCurves(trend);
    for (int64_t i = 0; i < 2000; ++i)
        trend.AddPoint(LiveSample(i));
    trend.ZoomAll(0);
    const double full = MedianMs(201, nothing, [&] { trend.RefreshView(); });
    std::printf("full redraw, 19 curves x 2000 samples, 1200 x 500: %.2f ms median (target under 5 ms)\n",
                full);

    // The view wide enough for the next thousand samples, drawn whole once;
    // then each new sample is drawn by itself.
    trend.ZoomAll(75000);
    int64_t next = 2000;
    const double incremental = MedianMs(
        1001, [&] { trend.AddPoint(LiveSample(next++)); }, [&] { trend.DisegnaCurve(); });
    std::printf("incremental pass for one new sample: %.3f ms median (target under 0.2 ms)\n", incremental);

    // A day of history records, one a second, 17 curves, in seconds from
    // its first record.
    ImageSurface day(ImageSize);
    day.SetFont(QGuiApplication::font());
    clsGraph history;
    history.SetPicture(&day);
    history.NumCurve(17);
    history.MaxPunti(86405);
    history.ScaleTime(1.0);
    history.TimeType(0);
    history.SetStartTime(668260800);
    history.BreakTime(3600);
    for (int c = 1; c <= 17; ++c) {
        history.SetCurveScale(c, 1.0);
        history.SetCurveColor(c, Colour(c));
        history.SetCurveEnabled(c, true);
    }
    std::vector<int64_t> record(18);
    for (int64_t i = 0; i < 86400; ++i) {
        record[0] = 668260800 + i;
        for (std::size_t c = 1; c <= 17; ++c)
            record[c] =
                int64_t(5000 + 4500 * std::sin(double(i) / (300.0 * double(c))) + double((i * 7919) % 400));
        history.AddPoint(record);
    }
    history.ZoomAll(2000);
    const double dayMs = MedianMs(31, nothing, [&] { history.RefreshView(); });
    std::printf(
        "full redraw of a history day, 86 400 samples x 17 curves: %.1f ms median (target under 50 ms)\n",
        dayMs);
    return 0;
}
