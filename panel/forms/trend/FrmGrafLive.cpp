// The live trend of the trend window: started, polled, the communication
// timer handed back, stopped; and "Mov". The polls run from the event loop,
// one per turn at most, so the window stays live and the communication
// timer's reads take their turns between polls, never in the middle of one.
#include "FrmGraf.h"

#include "CommView.h"
#include "DataDef.h"
#include "DeviceCommands.h"
#include "General.h"
#include "HartView.h"
#include "LinkGuard.h"
#include "ModBusMng.h"
#include "Prompt.h"
#include "WindowHelpers.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <chrono>

namespace {

constexpr int32_t LiveRing = 2000;
constexpr double LiveView = 30000;
// Samples further apart than this (in ms) are not joined: a pause of the device shows.
constexpr int64_t LiveBreakTime = 300;
constexpr double Milliseconds = 0.001;
constexpr int32_t CounterThatMayRestart = 2;
// After this much trend (ms) the panel's own reads come back between the polls.
constexpr int64_t HandBackAfter = 9000;
// TimerGraf ticks without an answer after which they come back too.
constexpr int16_t QuietTicks = 2;

bool OnModbus() {
    return General::ModCom == General::LinkRS232;
}

// The communication timer on, without restarting a running one's interval.
void CommTimerOn() {
    if (!HartViews::Get().CommTimerEnabled()) HartViews::Get().SetCommTimerEnabled(true);
}

} // namespace

void FrmGraf::CmdStartGraf_Click() {
    // A period the device cannot take changes nothing, the plot included.
    if (!Running) {
        const auto period = SamplePeriod();
        if (!period) return;
        PeriodMs = *period;
    }
    Running = !Running;
    CmbDate->setVisible(false);
    CmdLoadHis->setVisible(false);
    if (Running) {
        // The live time unit before the first view: a history left seconds.
        Graph.BreakTime(LiveBreakTime);
        Graph.ScaleTime(Milliseconds);
        Graph.TimeType(CounterThatMayRestart);
        Graph.Clear();
        Graph.SetStartTime(0);
        Graph.MaxPunti(LiveRing);
        Graph.ZoomAll(LiveView);
        StartGrafico(DataDef::ModoMono);
    } else {
        StopGrafico();
    }
}

std::optional<int16_t> FrmGraf::SamplePeriod() {
    if (!General::IsNumeric(TMsec->text().toStdString()))
        TMsec->setText(QString::number(LiveTrend::DefaultPeriodMs));
    const double period = General::RoundHalfEven(General::ValDbl(TMsec->text().toStdString()));
    if (period < LiveTrend::MinPeriodMs || period > LiveTrend::MaxPeriodMs) {
        Prompt::ShowMessage("Sample [ms]: the period must be from " + std::to_string(LiveTrend::MinPeriodMs) +
                                " to " + std::to_string(LiveTrend::MaxPeriodMs) + " ms",
                            "Position Graph", Prompt::Icon::Exclamation);
        return std::nullopt;
    }
    return static_cast<int16_t>(period);
}

void FrmGraf::StartGrafico(bool oneChannel) {
    if (!OnModbus()) return;
    SetInterfaBiMono(oneChannel);
    HartViews::Get().SetCommTimerEnabled(false);
    LbDateTime->setVisible(false);
    CmdStartGraf->setText(QStringLiteral("Stop"));

    oneChannelTrend_ = oneChannel;
    decoder_.Restart(oneChannel, PeriodMs);
    TickCount = 0;
    {
        const LinkGuard hold;
        ModBusMng::SendRawMessage(LiveTrend::StartRequest(oneChannel, PeriodMs));
    }
    PollTimer->start(0);
}

// One poll a period while the device keeps up, the plot drawn in the time
// left before the next; at once while it has more than one record waiting,
// so a backlog drains, and then the line does not wait for the drawing: the
// window's timer draws what came in (TimerGraf_Timer).
void FrmGraf::Poll() {
    if (!Running) return;
    if (LinkGuard::busy()) {
        // Another operation has the line and lets window events run: after it.
        PollTimer->start(PeriodMs);
        return;
    }
    const auto sent = std::chrono::steady_clock::now();
    std::vector<uint8_t> answer;
    {
        const LinkGuard hold;
        answer = ModBusMng::SendRawMessage(LiveTrend::PollRequest(oneChannelTrend_));
    }
    if (AggiungiPunto(answer) > 1) {
        PollTimer->start(0);
        return;
    }
    Graph.DisegnaCurve();
    const auto took =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - sent);
    PollTimer->start(std::max<int>(0, PeriodMs - static_cast<int>(took.count())));
}

std::size_t FrmGraf::AggiungiPunto(std::span<const uint8_t> answer) {
    std::vector<TrendCurves::Sample> samples;
    switch (decoder_.Decode(answer, samples)) {
    case LiveTrend::Outcome::Short:
        return 0;
    case LiveTrend::Outcome::Malformed:
        Comm::IncreaseCounter(LinkLabel::LbErr);
        Comm::SetCaption(LinkLabel::LbError, "Msg Len Error");
        return 0;
    case LiveTrend::Outcome::Records:
        break;
    }
    TickCount = 0;
    for (const TrendCurves::Sample& sample : samples)
        Graph.AddPoint(sample);
    if (decoder_.LastTime() > HandBackAfter && Running) ContinuaGrafico();
    return samples.size();
}

void FrmGraf::ContinuaGrafico() {
    if (OnModbus()) CommTimerOn();
}

void FrmGraf::StopGrafico() {
    Running = false;
    PollTimer->stop();
    // The last answers of a backlog wait for the window's timer, which draws
    // nothing once the trend has stopped.
    Graph.DisegnaCurve();
    CmdStartGraf->setText(QStringLiteral("Start"));
    CommTimerOn();
}

void FrmGraf::TimerGraf_Timer() {
    if (!Running) return;
    TimerGraf->stop();
    if (++TickCount >= QuietTicks) {
        TickCount = 0;
        ContinuaGrafico();
    }
    Graph.DisegnaCurve();
    TimerGraf->start();
}

void FrmGraf::CmdMoveGraf_Click() {
    if (!OnModbus()) return;
    for (const int16_t channel : {0, 1}) {
        const std::string text = TPosGraf[channel]->text().toStdString();
        if (!General::IsNumeric(text)) continue;
        const double target = std::min<double>(General::RoundHalfEven(double(General::ValSng(text)) * 100),
                                               DeviceCommands::MaxSetPoint);
        if (target < 0) continue;
        DeviceCommands::MoveToSetPoint(channel, static_cast<int16_t>(target));
    }
}
