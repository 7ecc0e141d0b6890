#include "SlowGraph.h"

#include "CodeTexts.h"
#include "ColorSwatch.h"
#include "DataDef.h"
#include "DeviceWords.h"
#include "General.h"
#include "LiveCycle.h"
#include "PlotLinks.h"
#include "PlotWidget.h"
#include "SlowSample.h"
#include "TrendCurves.h"
#include "cLogo.h"
#include "frmMain.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <utility>

namespace SlowGraph {

namespace {

// The time window at the set-up and at the first sample, in milliseconds.
constexpr double StartWindow = 60000;
// What the "Zoom All" tool shows at least, in milliseconds.
constexpr double ZoomAllWidth = 2000;
// The axis strips run from black to mid grey, under white captions.
constexpr uint32_t MidGrey = 0x808080; // as an OLE colour

clsGraph::MsClock& clock() {
    static clsGraph::MsClock installed = clsGraph::SteadyMs;
    return installed;
}

// The slow trend bound to one main window; it goes with that window.
class SlowTrend : public QObject, public LiveCycleListener {
public:
    explicit SlowTrend(frmMain& w);
    ~SlowTrend() override;

    void LiveCycleStored() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The links to the window's labels, boxes and list live beside their
    // controls; they go with the slow trend.
    template <typename Link> Link* Keep(Link* link) {
        links_.emplace_back(dynamic_cast<QObject*>(link));
        return link;
    }
    // Its controls are on while they act on the slow trend: from the set-up on.
    void SwitchControls(bool on);

    frmMain& W;
    clsGraph Graph{[] { return clock()(); }};
    QPointer<PlotWidget> Plot;
    cLogo TimeStrip, ValueStrip;
    bool Initialised = false;
    std::optional<int64_t> PreviousTick;
    int64_t Elapsed = 0; // milliseconds since the first sample
    bool RedrawQueued = false;
    // A dead band changed: the bands already drawn are wrong, so the next
    // pass draws everything again.
    bool BandsChanged = false;

private:
    void Wire();

    std::vector<QPointer<QObject>> links_;
};

QPointer<SlowTrend> installed;

SlowTrend& Installed() {
    if (installed.isNull()) throw std::logic_error("SlowGraph: not installed on a main window");
    return *installed;
}

SlowTrend::SlowTrend(frmMain& w) : QObject(&w), W(w), Plot(new PlotWidget(w.PicCrv)) {
    Plot->setObjectName(QStringLiteral("PicCrvPlot"));
    if (!W.PicCrv->layout()) {
        auto* fill = new QVBoxLayout(W.PicCrv);
        fill->setContentsMargins(W.PicCrv->contentsMargins());
    }
    W.PicCrv->layout()->addWidget(Plot);
    for (cLogo* strip : {&TimeStrip, &ValueStrip})
        strip->EndColor(MidGrey);
    for (QWidget* strip : {static_cast<QWidget*>(W.PicAsseX), static_cast<QWidget*>(W.picAsseY)}) {
        QPalette palette = strip->palette();
        palette.setColor(QPalette::WindowText, Qt::white);
        strip->setPalette(palette);
    }
    Wire();
    W.installEventFilter(this);
    Comm::InstallLiveCycleListener(this);
}

SlowTrend::~SlowTrend() {
    if (Comm::InstalledLiveCycleListener() == this) Comm::InstallLiveCycleListener(nullptr);
    Graph.SetPicture(nullptr);
    for (const QPointer<QObject>& link : links_)
        delete link.data();
    delete Plot.data();
}

void SlowTrend::Wire() {
    const auto redraw = [] { AggiornaCurveSlow(); };
    for (const int curve : W.CkDraw.Indices())
        connect(W.CkDraw[curve], &QCheckBox::clicked, this, redraw);
    for (const int trip : W.CkT.Indices())
        connect(W.CkT[trip], &QCheckBox::clicked, this, redraw);
    connect(W.CkAllinea, &QCheckBox::clicked, this, [] { SlowScorrimento(); });
    connect(W.CmdRefresh, &QToolButton::clicked, this, [this] { Graph.RefreshView(); });
    connect(W.CmdZall, &QToolButton::clicked, this, [this] { Graph.ZoomAll(ZoomAllWidth); });
    connect(W.CmdZallVert, &QToolButton::clicked, this, [this] { Graph.ZoomAllVert(); });
    connect(W.cmdZoomIn, &QToolButton::clicked, this, [this] { Graph.ZoomPiu(); });
    connect(W.cmdZoomOut, &QToolButton::clicked, this, [this] { Graph.ZoomMeno(); });
}

void SlowTrend::SwitchControls(bool on) {
    for (QWidget* tool : std::initializer_list<QWidget*>{W.CmbUmGraph, W.CkAllinea, W.CmdRefresh, W.CmdZall,
                                                         W.CmdZallVert, W.cmdZoomIn, W.cmdZoomOut})
        tool->setEnabled(on);
    for (const ControlArrayBase* legend :
         std::initializer_list<const ControlArrayBase*>{&W.PicColor, &W.CkDraw, &W.CkT})
        for (const int k : legend->Indices())
            legend->Widget(k)->setEnabled(on);
}

// Each stored cycle gives its sample at once; the drawing waits for the
// event loop, so samples that come together cost one pass. That pass draws
// only the new segments: the polling runs all day, and clearing and drawing
// the grid, its labels and every sample again for each one would cost most
// of the panel's idle time. A scroll of the view asks for a full pass itself.
void SlowTrend::LiveCycleStored() {
    if (!Initialised) return; // the main window has not been shown yet
    AggiungiPuntoSlow();
    ImpostaDeadBandSlow();
    if (RedrawQueued) return;
    RedrawQueued = true;
    QTimer::singleShot(0, this, [this] {
        RedrawQueued = false;
        if (std::exchange(BandsChanged, false))
            Graph.RefreshView();
        else
            Graph.DisegnaCurve();
    });
}

bool SlowTrend::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &W && event->type() == QEvent::ActivationChange && W.isActiveWindow()) AttivaSlowGraph();
    return QObject::eventFilter(watched, event);
}

} // namespace

void Install(frmMain& mainWindow) {
    Uninstall();
    installed = new SlowTrend(mainWindow);
}

void Uninstall() {
    if (installed.isNull()) return;
    installed->SwitchControls(false);
    delete installed.data();
}

void SetClock(clsGraph::MsClock clock) {
    SlowGraph::clock() = std::move(clock);
}

clsGraph& gSlowGraph() {
    return Installed().Graph;
}

void AttivaSlowGraph() {
    Installed().Graph.ResetInterfaceStatus();
    InitSlowGraph();
    Installed().Graph.RefreshView();
}

void InitSlowGraph() {
    SlowTrend& t = Installed();
    if (t.Initialised) return;
    frmMain& w = t.W;
    clsGraph& g = t.Graph;
    g.SetDebugLabel(t.Keep(PlotLinks::Label(w.LbDebugGraf)));
    g.SetDateTimeLabel(t.Keep(PlotLinks::Label(w.LbDateTime)));
    g.SetEventStrings(DataDef::ErrText);
    g.SetToolTip(t.Keep(PlotLinks::Box(w.txtToolTip, t.Plot)));
    g.BreakTime(BreakTimeFor(General::ModCom));
    g.SetPicture(t.Plot);
    g.NumCurve(TrendCurves::Count);
    g.Scorrimento(w.CkAllinea->isChecked());
    t.TimeStrip.DrawingObject(w.PicAsseX);
    t.ValueStrip.DrawingObject(w.picAsseY);
    g.SetCoordPicture(&t.TimeStrip, &t.ValueStrip);
    for (const int lane : w.txtTrip.Indices())
        g.SetLabelStatus(t.Keep(PlotLinks::Box(w.txtTrip[lane], t.Plot)), lane);
    TrendCurves::Define(g);
    g.SetMUCombo(t.Keep(PlotLinks::UnitList(w.CmbUmGraph, g)));
    TrendCurves::DefineUnits(g, TrendCurves::UnitSet::SlowTrend);
    w.CmbUmGraph->setCurrentIndex(0);
    g.m_UmCombo_Click();
    g.ZoomAll(StartWindow);
    t.Initialised = true;
    AggiornaCurveSlow();
    // Set up, the controls act on the plot: they are switched on.
    t.SwitchControls(true);
}

void AggiungiPuntoSlow() {
    SlowTrend& t = Installed();
    if (!t.Initialised) return;
    const int64_t now = clock()();
    if (!t.PreviousTick) {
        t.PreviousTick = now;
        t.Graph.SetStartNow();
        t.Graph.ZoomAll(StartWindow);
    }
    t.Elapsed += now - *t.PreviousTick;
    t.PreviousTick = now;
    t.Graph.AddPoint(BuildSample(t.Elapsed));
}

void ImpostaDeadBandSlow() {
    SlowTrend& t = Installed();
    for (const int channel : {0, 1}) {
        const int curve = channel * TrendCurves::Channel2 + TrendCurves::ReqPosition;
        const double band = DataDef::ParDefs[DataDef::ChannelPar(DataDef::Par::DeadBand, channel)].Value;
        if (t.Graph.Curve(curve).DeadBand == band) continue;
        t.Graph.SetCurveDeadBand(curve, band);
        t.BandsChanged = true;
    }
}

void AggiornaCurveSlow() {
    SlowTrend& t = Installed();
    frmMain& w = t.W;
    const auto colour = [&w](int curve) {
        const QColor c = w.PicColor[curve]->color();
        return General::Rgb{static_cast<uint8_t>(c.red()), static_cast<uint8_t>(c.green()),
                            static_cast<uint8_t>(c.blue())};
    };
    const auto drawn = [&w](int curve) { return w.CkDraw[curve]->isChecked(); };
    const auto tripTicked = [&w](int trip) { return w.CkT[trip]->isChecked(); };
    TrendCurves::ApplyLegend(t.Graph, colour, drawn, TrendCurves::TripMask(DataDef::NumEV, tripTicked));
}

void SlowScorrimento() {
    SlowTrend& t = Installed();
    t.Graph.Scorrimento(t.W.CkAllinea->isChecked());
}

} // namespace SlowGraph
