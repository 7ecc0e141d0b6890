// The trend window: its parts, its activation, the legend and its layout.
#include "FrmGraf.h"

#include "CodeTexts.h"
#include "ColorSwatch.h"
#include "DataDef.h"
#include "DeviceWords.h"
#include "General.h"
#include "OnScreen.h"
#include "PendingClicks.h"
#include "PlotLinks.h"
#include "PlotWidget.h"
#include "TrendCurves.h"
#include "WindowBuild.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace WindowBuild;

namespace {

// TimerGraf's period in milliseconds. The timer is started on each activation by
// SistemaStatoControlli and stopped by CmdEsc_Click.
constexpr int TimerGrafInterval = 200;
// The view of a new plot, and the least width Zoom All shows, in milliseconds.
constexpr double FirstView = 30000;
// FirstView is given once, on the first activation. ZoomAllWidth is given on every Zoom All click.
constexpr double ZoomAllWidth = 2000;

// Both axis strips end their gradient in this grey.
constexpr uint32_t MidGrey = 0x808080; // as an OLE colour
// The width of each trip lane box. Grid column 0 is kept 2 pixels wider so the boxes fit beside
// the value strip.
constexpr int LaneBoxWidth = 30;

// Turns a legend colour into a swatch's starting colour. AggiornaCurve turns the swatch colours
// back into General::Rgb.
QColor ToQColor(General::Rgb c) {
    return {c.R, c.G, c.B};
}

// Plain text, so a caption or reading containing '<' or '&' is shown as written and never taken as
// rich text.
QLabel* PlainLabel(const QString& text = {}) {
    auto* label = Caption(text);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Icon-only tool buttons with 20-pixel icons. Unlike CmdClear, which shows "Clear" beside its
// icon, they pass an empty caption.
QToolButton* Tool(const char* name, QStyle::StandardPixmap picture, const char* tip) {
    QToolButton* button = PictureButton(name, picture, "", tip);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setIconSize({20, 20});
    return button;
}

} // namespace

// The widgets are built first because everything after uses their pointers: the axis strips need
// picAsseY and PicAsseX from buildPlot, and connectHandlers and registerControls need every
// control. The forced SetInterfaBiMono then lays out the legend, and SetAbilitazioneControlli sets
// the enabling last.
FrmGraf::FrmGraf() {
    setWindowTitle(QStringLiteral("Position Graph"));
    // Modal over the panel, without a nested event loop: the caller returns at once.
    setWindowModality(Qt::ApplicationModal);
    buildMenu();
    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(6, 2, 6, 6);
    layout->setSpacing(4);
    layout->addWidget(buildPlot(), 1);
    layout->addWidget(buildTools());
    layout->addWidget(buildLegend());
    setCentralWidget(central);
    resize(1000, 700);

    // Both strips share the grey end; only the Y strip is drawn vertically.
    for (cLogo* strip : {&LogoAsseY, &LogoAsseX})
        strip->EndColor(MidGrey);
    LogoAsseY.DrawingObject(picAsseY);
    LogoAsseY.SetDirVer();
    LogoAsseX.DrawingObject(PicAsseX);

    // Neither timer runs yet. PollTimer is single-shot, so a live trend runs only as long as each
    // Poll schedules the next one.
    TimerGraf = new QTimer(this);
    TimerGraf->setInterval(TimerGrafInterval);
    PollTimer = new QTimer(this);
    PollTimer->setSingleShot(true);
    connectHandlers();
    registerControls();
    // Forced because LayoutMono and LayoutHwExt start false. For a two-channel device without
    // extended hardware, an unforced call would return at once and leave the legend as built.
    SetInterfaBiMono(DataDef::ModoMono, true);
    SetAbilitazioneControlli();
}

FrmGraf::~FrmGraf() {
    ControlRegistry::Forget(Window::Graf);
}

// instance() gives the one window, building it on first use. Each opening empties both position
// boxes, while curves, samples and legend stay from the last showing.
void FrmGraf::Open() {
    FrmGraf& window = instance();
    for (const int channel : {0, 1})
        window.TPosGraf[channel]->clear();
    OnScreen::Open(&window);
}

// Each action gets an object name equal to its member's name.
void FrmGraf::buildMenu() {
    MnuFile = menuBar()->addMenu(QStringLiteral("File"));
    MnuFile->setObjectName(QStringLiteral("MnuFile"));
    const auto entry = [this](const char* name, const char* caption) {
        QAction* action = MnuFile->addAction(QLatin1String(caption));
        action->setObjectName(QLatin1String(name));
        return action;
    };
    MnuSaveGraf = entry("MnuSaveGraf", "Save Image");
    MnuSaveValues = entry("MnuSaveValues", "Save SnapShot File");
    MnuLoadSnapShot = entry("MnuLoadSnapShot", "Load SnapShot File");
    MnuLoadHistory = entry("MnuLoadHistory", "Load History File");
    MnuConvertHFile = entry("MnuConvertHFile", "Convert History File");
}

// The grid holds the value strip in column 1 and the plot in column 2, with the time strip below
// the plot and the readings in row 2. The trip lane boxes are children of the area but are not in
// the grid; the graph places them over column 0.
QWidget* FrmGraf::buildPlot() {
    auto* area = new QWidget;
    auto* grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);

    PicCrv = Named(new PlotWidget, "PicCrv");
    PicCrv->setMinimumSize(600, 330);
    // txtTrip is indexed from 0 with captions T1 upward, while the trip check boxes CkT are
    // indexed from 1. All lanes start hidden.
    for (int k = 0; k < TrendCurves::Trips; ++k) {
        QLineEdit* lane = txtTrip.Add(k, new QLineEdit(QStringLiteral("T%1").arg(k + 1), area));
        lane->setReadOnly(true);
        lane->setFocusPolicy(Qt::NoFocus);
        lane->setFixedWidth(LaneBoxWidth);
        lane->setVisible(false);
    }
    // A floating read-only box over the plot, handed to the graph in InizializzaCurve.
    txtToolTip = Named(new QLineEdit(area), "txtToolTip");
    txtToolTip->setReadOnly(true);
    txtToolTip->setFocusPolicy(Qt::NoFocus);
    txtToolTip->setVisible(false);

    // The strips' captions are white over a gradient from black.
    const auto strip = [] {
        auto* picture = new QWidget;
        QPalette palette = picture->palette();
        palette.setColor(QPalette::WindowText, Qt::white);
        picture->setPalette(palette);
        return picture;
    };
    picAsseY = Named(strip(), "picAsseY");
    picAsseY->setFixedWidth(17);
    PicAsseX = Named(strip(), "PicAsseX");
    PicAsseX->setFixedHeight(18);
    // The trip lanes' boxes stand in a column of their own, left of the value
    // strip: the graph sets only their height.
    grid->setColumnMinimumWidth(0, LaneBoxWidth + 2);
    grid->addWidget(picAsseY, 0, 1);
    grid->addWidget(PicCrv, 0, 2);
    grid->addWidget(PicAsseX, 1, 2);
    grid->setRowStretch(0, 1);
    grid->setColumnStretch(2, 1);

    // Under the plot: the measured differences, the pointer, the unit.
    auto* readOuts = new QHBoxLayout;
    readOuts->setContentsMargins(0, 4, 0, 0);
    LbDTime = Named(PlainLabel(QStringLiteral("0.000 sec")), "LbDTime");
    LbDPerc = Named(PlainLabel(QStringLiteral("100.00 %")), "LbDPerc");
    LbX = Named(PlainLabel(), "LbX");
    LbY = Named(PlainLabel(), "LbY");
    // Sized for the widest expected reading plus 8 pixels, so the row does not jump as values
    // change length.
    const int readOutWidth = fontMetrics().horizontalAdvance(QStringLiteral("-00000.000 sec")) + 8;
    for (QLabel* readOut : {LbDTime, LbDPerc, LbX, LbY}) {
        readOut->setMinimumWidth(readOutWidth);
        readOut->setFrameShape(QFrame::StyledPanel);
    }
    CmbUmGraph = Named(new QComboBox, "CmbUmGraph");
    CmbUmGraph->setToolTip(QStringLiteral("Set Graph Measure Unit"));
    CmbUmGraph->setMinimumWidth(150);
    LbDateTime = Named(PlainLabel(), "LbDateTime");
    // The graph's drawing counters, for the developer only.
    LbDebug = Named(PlainLabel(), "LbDebug");
    LbDebug->setVisible(false);
    readOuts->addWidget(PlainLabel(QStringLiteral("DELTA")));
    readOuts->addWidget(LbDTime);
    readOuts->addWidget(LbDPerc);
    readOuts->addSpacing(12);
    readOuts->addWidget(PlainLabel(QStringLiteral("CURSOR")));
    readOuts->addWidget(LbY);
    readOuts->addWidget(LbX);
    readOuts->addSpacing(12);
    readOuts->addWidget(PlainLabel(QStringLiteral("Y - AXIS")));
    readOuts->addWidget(CmbUmGraph);
    readOuts->addSpacing(12);
    readOuts->addWidget(LbDateTime);
    readOuts->addWidget(LbDebug);
    readOuts->addStretch();
    grid->addLayout(readOuts, 2, 0, 1, 3);
    return area;
}

QWidget* FrmGraf::buildTools() {
    auto* area = new QWidget;
    auto* row = new QHBoxLayout(area);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(3);

    CmdClear = PictureButton("CmdClear", QStyle::SP_DialogResetButton, "Clear", "Clear Graph");
    CmdClear->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    CmdRefresh = Tool("CmdRefresh", QStyle::SP_BrowserReload, "Refresh");
    CmdZall = Tool("CmdZall", QStyle::SP_TitleBarMaxButton, "Zoom All");
    CmdZallVert = Tool("CmdZallVert", QStyle::SP_ToolBarVerticalExtensionButton, "Zoom All Vertical");
    cmdZoomIn = Tool("cmdZoomIn", QStyle::SP_ArrowUp, "Zoom In");
    cmdZoomOut = Tool("cmdZoomOut", QStyle::SP_ArrowDown, "Zoom Out");
    CmdSx = Tool("CmdSx", QStyle::SP_MediaSeekBackward, "Scroll Left");
    CmdDx = Tool("CmdDx", QStyle::SP_MediaSeekForward, "Scroll Right");
    CmdSu = Tool("CmdSu", QStyle::SP_TitleBarShadeButton, "Scroll Up");
    CmdGiu = Tool("CmdGiu", QStyle::SP_TitleBarUnshadeButton, "Scroll Down");
    for (QWidget* tool :
         {static_cast<QWidget*>(CmdClear), static_cast<QWidget*>(CmdRefresh), static_cast<QWidget*>(CmdZall),
          static_cast<QWidget*>(CmdZallVert), static_cast<QWidget*>(cmdZoomIn),
          static_cast<QWidget*>(cmdZoomOut), static_cast<QWidget*>(CmdSx), static_cast<QWidget*>(CmdDx),
          static_cast<QWidget*>(CmdSu), static_cast<QWidget*>(CmdGiu)})
        row->addWidget(tool);
    // Checked to match Graph.Scorrimento(true) in InizializzaCurve; a click passes the box's new
    // state to the graph.
    CkAllinea = Named(new QCheckBox(QStringLiteral("Roll")), "CkAllinea");
    CkAllinea->setChecked(true);
    row->addWidget(CkAllinea);
    row->addSpacing(10);

    CmdStartGraf = Named(new QPushButton(QStringLiteral("Start")), "CmdStartGraf");
    CmdStartGraf->setToolTip(QStringLiteral("Start Graph"));
    row->addWidget(CmdStartGraf);
    row->addWidget(PlainLabel(QStringLiteral("Sample [ms]")));
    // "25" is also the period SamplePeriod falls back to when the box holds no number.
    TMsec = Named(new QLineEdit(QStringLiteral("25")), "TMsec");
    TMsec->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 10);
    TMsec->setAlignment(Qt::AlignRight);
    row->addWidget(TMsec);
    row->addSpacing(10);

    // Boxes 0 and 1 are the position targets of channels 1 and 2. SetInterfaBiMono hides box 1 for
    // a one-channel device.
    for (const int channel : {0, 1}) {
        QLineEdit* box = TPosGraf.Add(channel, new QLineEdit);
        box->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("100.00")) + 12);
        box->setAlignment(Qt::AlignRight);
        row->addWidget(box);
    }
    CmdMoveGraf = Named(new QPushButton(QStringLiteral("Mov")), "CmdMoveGraf");
    CmdMoveGraf->setToolTip(QStringLiteral("Move Actuator"));
    row->addWidget(CmdMoveGraf);
    row->addSpacing(10);

    // A long history file's days, shown once one is scanned.
    CmbDate = Named(new QComboBox, "CmbDate");
    // Sized for a day item such as "00-00-0000   nrec=000000" plus room for the arrow. The list
    // and Load stay hidden until ShowDays(true).
    CmbDate->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00-00-0000   nrec=000000")) +
                             30);
    CmdLoadHis = Named(new QPushButton(QStringLiteral("Load")), "CmdLoadHis");
    for (QWidget* day : {static_cast<QWidget*>(CmbDate), static_cast<QWidget*>(CmdLoadHis)}) {
        day->setVisible(false);
        row->addWidget(day);
    }
    row->addStretch();
    CmdEsc = Tool("CmdEsc", QStyle::SP_DialogCloseButton, "Exit Graph");
    row->addWidget(CmdEsc);
    return area;
}

// The legend grid has these rows: 0 headings, 1 channel 1's pairs, 2 the AI4 to AI6 captions, 3
// channel 2's pairs. Column 7 holds a separator, columns 8 to 11 the trip boxes, and column 12
// takes the spare width.
QWidget* FrmGraf::buildLegend() {
    auto* legend = new QWidget;
    auto* grid = new QGridLayout(legend);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(2);

    // Without channel 2 its rows are hidden and the grid closes up.
    const std::array<QWidget*, 7> headings = {PlainLabel(QStringLiteral("Act. Position")),
                                              PlainLabel(QStringLiteral("Req. Position")),
                                              LbGrafAI.Add(0, PlainLabel(QStringLiteral("AI1"))),
                                              LbGrafAI.Add(1, PlainLabel(QStringLiteral("AI2"))),
                                              LbGrafAI.Add(2, PlainLabel(QStringLiteral("AI3"))),
                                              PlainLabel(QStringLiteral("PV1")),
                                              PlainLabel(QStringLiteral("PV2"))};
    for (int k = 0; k < 7; ++k)
        grid->addWidget(headings[k], 0, k);
    // LbGrafAI entries 3 to 5, captioned AI4 to AI6, sit on row 2 over columns 2 to 4.
    // SetInterfaBiMono hides exactly these for one channel.
    for (int k = 0; k < 3; ++k)
        grid->addWidget(LbGrafAI.Add(3 + k, PlainLabel(QStringLiteral("AI%1").arg(4 + k))), 2, 2 + k);

    // The pressure differences' boxes are never shown; they still set their curves.
    auto* hidden = new QWidget(legend);
    auto* hiddenRow = new QHBoxLayout(hidden);
    hiddenRow->addWidget(PlainLabel(QStringLiteral("PA  - PB")));
    hidden->setVisible(false);

    // Curves from DeltaP up go to the hidden row; the rest go to row 1 or 3 at column (Curve - 1)
    // % Channel2. For example, curve 2 (Req. Position) lands in column 1 under its heading. Its
    // channel-2 counterpart, curve Channel2 + 2, gives (Channel2 + 1) % Channel2 = 1, the same
    // column one row lower.
    for (const TrendCurves::LegendEntry& entry : TrendCurves::Legend) {
        auto* pair = new QWidget;
        auto* row = new QHBoxLayout(pair);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(3);
        // PicColor and CkDraw are indexed by curve number, and each starts from its entry's colour
        // and drawn flag.
        ColorSwatch* swatch = PicColor.Add(entry.Curve, new ColorSwatch(ToQColor(entry.Colour)));
        swatch->setToolTip(QStringLiteral("Set Curve Color"));
        QCheckBox* drawn = CkDraw.Add(entry.Curve, new QCheckBox);
        drawn->setToolTip(QStringLiteral("Curve Enable/Disable"));
        drawn->setChecked(entry.Drawn);
        row->addWidget(swatch);
        row->addWidget(drawn);
        row->addStretch();
        if (entry.Curve >= TrendCurves::DeltaP)
            hiddenRow->addWidget(pair);
        else
            grid->addWidget(pair, TrendCurves::InChannel2Row(entry.Curve) ? 3 : 1,
                            (entry.Curve - 1) % TrendCurves::Channel2);
    }

    // The separator spans all four legend rows.
    grid->addWidget(Separator(true), 0, 7, 4, 1);
    grid->addWidget(PlainLabel(QStringLiteral("Trip")), 0, 8, 1, 4);
    // Trips 1 to 4 go on row 1 and later ones on row 3, at column 8 + (trip - 1) % 4. For example,
    // trip 6 lands on row 3, column 9.
    for (int trip = 1; trip <= TrendCurves::Trips; ++trip) {
        QCheckBox* box = CkT.Add(trip, new QCheckBox(QString::number(trip)));
        box->setToolTip(QStringLiteral("Curve Enable/Disable"));
        grid->addWidget(box, trip <= 4 ? 1 : 3, 8 + (trip - 1) % 4);
    }
    grid->setColumnStretch(12, 1);
    return legend;
}

// Only clicked is connected, never toggled. A setChecked call, such as SetInterfaBiMono's
// unticking, reaches the graph only at the next AggiornaCurve.
void FrmGraf::connectHandlers() {
    connect(CmdClear, &QToolButton::clicked, this, &FrmGraf::CmdClear_Click);
    connect(CmdRefresh, &QToolButton::clicked, this, [this] { Graph.RefreshView(); });
    connect(CmdZall, &QToolButton::clicked, this, [this] { Graph.ZoomAll(ZoomAllWidth); });
    connect(CmdZallVert, &QToolButton::clicked, this, [this] { Graph.ZoomAllVert(); });
    connect(cmdZoomIn, &QToolButton::clicked, this, [this] { Graph.ZoomPiu(); });
    connect(cmdZoomOut, &QToolButton::clicked, this, [this] { Graph.ZoomMeno(); });
    // Sposta takes horizontal then vertical steps: -1 moves left, and a positive second value
    // moves up.
    connect(CmdSx, &QToolButton::clicked, this, [this] { Graph.Sposta(-1, 0); });
    connect(CmdDx, &QToolButton::clicked, this, [this] { Graph.Sposta(1, 0); });
    connect(CmdSu, &QToolButton::clicked, this, [this] { Graph.Sposta(0, 1); });
    connect(CmdGiu, &QToolButton::clicked, this, [this] { Graph.Sposta(0, -1); });
    connect(CkAllinea, &QCheckBox::clicked, this, [this] { Graph.Scorrimento(CkAllinea->isChecked()); });
    for (const TrendCurves::LegendEntry& entry : TrendCurves::Legend) {
        const int curve = entry.Curve;
        // Each swatch's lambda captures its own curve number, so one handler serves every colour.
        connect(PicColor[curve], &ColorSwatch::clicked, this, [this, curve] { PicColor_Click(curve); });
        connect(CkDraw[curve], &QCheckBox::clicked, this, &FrmGraf::AggiornaCurve);
    }
    for (int trip = 1; trip <= TrendCurves::Trips; ++trip)
        connect(CkT[trip], &QCheckBox::clicked, this, &FrmGraf::AggiornaCurve);
    // Start and Mov talk to the device: a click while an exchange lets window
    // events run acts once it has ended.
    connect(CmdStartGraf, &QPushButton::clicked, this,
            [this] { PendingClicks::Run(CmdStartGraf, [this] { CmdStartGraf_Click(); }); });
    connect(CmdMoveGraf, &QPushButton::clicked, this,
            [this] { PendingClicks::Run(CmdMoveGraf, [this] { CmdMoveGraf_Click(); }); });
    connect(CmdEsc, &QToolButton::clicked, this, &FrmGraf::CmdEsc_Click);
    connect(MnuSaveGraf, &QAction::triggered, this, &FrmGraf::SalvaImmagine);
    connect(MnuSaveValues, &QAction::triggered, this, &FrmGraf::SalvaSnapShot);
    connect(MnuLoadSnapShot, &QAction::triggered, this, &FrmGraf::MnuLoadSnapShot_Click);
    connect(MnuLoadHistory, &QAction::triggered, this, &FrmGraf::MnuLoadHistory_Click);
    connect(MnuConvertHFile, &QAction::triggered, this, &FrmGraf::ConvertiFileStorico);
    connect(CmdLoadHis, &QPushButton::clicked, this, &FrmGraf::CmdLoadHis_Click);
    // TimerGraf ticks repeatedly, while PollTimer fires once per scheduled poll.
    connect(TimerGraf, &QTimer::timeout, this, &FrmGraf::TimerGraf_Timer);
    connect(PollTimer, &QTimer::timeout, this, &FrmGraf::Poll);
}

// Coming back from one of the window's own dialogs (a file or colour dialog,
// a message) is no activation: a history file laid out for its device stays so.
void FrmGraf::changeEvent(QEvent* event) {
    // The base class handles the event first. Form_Activate runs only for what activation_ counts
    // as a real activation.
    QMainWindow::changeEvent(event);
    if (activation_.Activated(event)) Form_Activate();
}

// The order matters. The one-time curve definition must come before ImpostaDeadBand, which sets
// the dead band on curves that TrendCurves::Define creates. The unforced SetInterfaBiMono re-lays
// the legend only when the device type or extended hardware changed. The dead bands are read again
// on every activation.
void FrmGraf::Form_Activate() {
    Graph.ResetInterfaceStatus();
    SistemaParametriTipoApplicazione();
    SetInterfaBiMono(DataDef::ModoMono);
    ImpostaDeadBand();
    SistemaStatoControlli();
}

void FrmGraf::SistemaParametriTipoApplicazione() {
    // Runs once per window: later activations keep the curves, units and zoom already set.
    if (CurvesReady) return;
    CurvesReady = true;
    InizializzaCurve();
    Graph.ZoomAll(FirstView);
    // The live trend and the moves are Modbus functions.
    if (General::ModCom != General::LinkRS232) {
        CmdStartGraf->setVisible(false);
        CmdMoveGraf->setVisible(false);
    }
}

// The labels, picture and strips are linked to the graph before the legend is applied.
// AggiornaCurve then pushes the starting colours, ticks and trip lanes. The explicit
// m_UmCombo_Click makes the graph take the first unit, since setting the index in code does not
// click the combo.
void FrmGraf::InizializzaCurve() {
    Graph.SetEventStrings(DataDef::ErrText);
    Graph.SetDebugLabel(PlotLinks::Label(LbDebug));
    Graph.SetCoordLabel(PlotLinks::Label(LbX), PlotLinks::Label(LbY));
    Graph.SetDeltaLabel(PlotLinks::Label(LbDTime), PlotLinks::Label(LbDPerc));
    Graph.SetPicture(PicCrv);
    TrendCurves::Define(Graph);
    Graph.Scorrimento(true);
    Graph.SetDateTimeLabel(PlotLinks::Label(LbDateTime));
    Graph.SetCoordPicture(&LogoAsseX, &LogoAsseY);
    for (int k = 0; k < TrendCurves::Trips; ++k)
        Graph.SetLabelStatus(PlotLinks::Box(txtTrip[k], PicCrv), k);
    Graph.SetToolTip(PlotLinks::Box(txtToolTip, PicCrv));
    Graph.SetMUCombo(PlotLinks::UnitList(CmbUmGraph, Graph));
    TrendCurves::DefineUnits(Graph, TrendCurves::UnitSet::TrendWindow);
    AggiornaCurve();
    CmbUmGraph->setCurrentIndex(0);
    Graph.m_UmCombo_Click();
}

// Channel 1's DeadBand parameter and channel 2's matching parameter, found through Ch2Par, go to
// curves ReqPosition and Channel2 + ReqPosition.
void FrmGraf::ImpostaDeadBand() {
    using DataDef::Par::DeadBand;
    DeadBandValues = {double(DataDef::ParDefs[DeadBand].Value),
                      double(DataDef::ParDefs[DataDef::Ch2Par(DeadBand)].Value)};
    Graph.SetCurveDeadBand(TrendCurves::ReqPosition, DeadBandValues[0]);
    Graph.SetCurveDeadBand(TrendCurves::Channel2 + TrendCurves::ReqPosition, DeadBandValues[1]);
}

// Start is enabled again on every activation.
void FrmGraf::SistemaStatoControlli() {
    CmdStartGraf->setEnabled(true);
    TimerGraf->start();
}

// Besides emptying and redrawing, the start time goes back to 0 for the next samples.
void FrmGraf::CmdClear_Click() {
    Graph.Clear();
    Graph.RefreshView();
    Graph.SetStartTime(0);
}

// Running is cleared before StopGrafico. The window is hidden, not destroyed, so the single
// instance keeps its data for the next Open.
void FrmGraf::CmdEsc_Click() {
    Running = false;
    StopGrafico();
    TimerGraf->stop();
    hide();
}

// The close box does what Exit does: a trend left running would keep the
// panel's own reads off.
void FrmGraf::closeEvent(QCloseEvent* event) {
    // The close is ignored so the window is never destroyed; CmdEsc_Click hides it instead.
    event->ignore();
    CmdEsc_Click();
}

// Escape always exits. Otherwise KeyCode maps the key to a graph command, with 0 meaning the graph
// has none, and unmapped keys go to the base class.
void FrmGraf::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        CmdEsc_Click();
        return;
    }
    if (const int code = PlotWidget::KeyCode(event->key()); code != 0) {
        Graph.KeyMng(code);
        return;
    }
    QMainWindow::keyPressEvent(event);
}
