// The lower tabs: slow trend, configuration of each channel, HART link.
#include "FormControls.h"
#include "TrendCurves.h"
#include "WindowBuild.h"
#include "frmMain.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <array>
#include <initializer_list>

using namespace WindowBuild;

namespace {

QWidget* strip(QFrame* frame, int width, int height) {
    frame->setFrameShape(QFrame::StyledPanel);
    if (width > 0) frame->setFixedWidth(width);
    if (height > 0) frame->setFixedHeight(height);
    return frame;
}

} // namespace

QWidget* frmMain::buildMainTabs() {
    SSTabMain = Named(new QTabWidget, "SSTabMain");
    SSTabMain->addTab(buildGraphTab(), QStringLiteral("GRAPH"));
    SSTabMain->addTab(buildConfigTab(0), QStringLiteral("CHANNEL 1 CFG"));
    SSTabMain->addTab(buildConfigTab(1), QStringLiteral("CHANNEL 2 CFG"));
    SSTabMain->addTab(buildHartTab(), QStringLiteral("HART"));
    return SSTabMain;
}

QWidget* frmMain::buildGraphTab() {
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(2);

    auto* plotRow = new QHBoxLayout;
    // The trip lanes' boxes stand beside the plot, each at the height of its
    // lane: the slow trend moves and shows them, no layout does.
    auto* lanes = new QWidget;
    lanes->setFixedWidth(32);
    for (int k = 0; k < 8; ++k) {
        QLineEdit* lane = txtTrip.Add(k, InfoBox());
        lane->setParent(lanes);
        lane->setText(QStringLiteral("T%1").arg(k + 1));
        lane->setGeometry(1, 0, 30, lane->sizeHint().height());
        lane->setVisible(false);
    }
    plotRow->addWidget(lanes);

    auto* plot = new QGridLayout;
    plot->setSpacing(0);
    picAsseY = Named(new QFrame, "picAsseY");
    PicCrv = Named(new QFrame, "PicCrv");
    PicAsseX = Named(new QFrame, "PicAsseX");
    plot->addWidget(strip(picAsseY, 36, 0), 0, 0);
    PicCrv->setFrameShape(QFrame::Box);
    PicCrv->setAutoFillBackground(true);
    QPalette white = PicCrv->palette();
    white.setColor(QPalette::Window, Qt::white);
    PicCrv->setPalette(white);
    // The least plot whose axis labels, curves and trip lanes still read,
    // inside its box.
    PicCrv->setMinimumSize(482, 202);
    plot->addWidget(PicCrv, 0, 1);
    plot->addWidget(strip(PicAsseX, 0, 22), 1, 1);
    plotRow->addLayout(plot, 1);

    auto* tools = new QVBoxLayout;
    CkAllinea = Named(new QCheckBox(QStringLiteral("Roll")), "CkAllinea");
    CkAllinea->setChecked(true);
    tools->addWidget(CkAllinea);
    auto* zoom = new QGridLayout;
    auto tool = [](QStyle::StandardPixmap picture, const char* tip, const char* name) {
        QToolButton* button = PictureButton(name, picture, "", tip);
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        button->setIconSize({18, 18});
        return button;
    };
    CmdRefresh = tool(QStyle::SP_BrowserReload, "Refresh", "CmdRefresh");
    CmdZall = tool(QStyle::SP_TitleBarMaxButton, "Zoom All", "CmdZall");
    CmdZallVert = tool(QStyle::SP_ToolBarVerticalExtensionButton, "Zoom All Vertical", "CmdZallVert");
    cmdZoomIn = tool(QStyle::SP_ArrowUp, "Zoom In", "cmdZoomIn");
    cmdZoomOut = tool(QStyle::SP_ArrowDown, "Zoom Out", "cmdZoomOut");
    zoom->addWidget(CmdRefresh, 0, 0);
    zoom->addWidget(CmdZall, 0, 1);
    zoom->addWidget(CmdZallVert, 0, 2);
    zoom->addWidget(cmdZoomIn, 1, 0);
    zoom->addWidget(cmdZoomOut, 1, 1);
    tools->addLayout(zoom);
    tools->addStretch();
    plotRow->addLayout(tools);
    layout->addLayout(plotRow, 1);

    // The engine shows the event text beside the pointer; its drawing
    // counters are for the developer only.
    txtToolTip = Named(InfoBox(), "txtToolTip");
    txtToolTip->setVisible(false);
    LbDebugGraf = Named(Caption(QString()), "LbDebugGraf");
    LbDebugGraf->setVisible(false);
    layout->addWidget(txtToolTip);
    layout->addWidget(LbDebugGraf);

    // The unit list and the time under the pointer go beside the legend,
    // where they leave the plot its width on a laptop's screen: the list as
    // wide as its longest unit, the time's place as wide as any time.
    auto* legendRow = new QHBoxLayout;
    legendRow->addWidget(buildGraphLegend(), 1);
    auto* readings = new QVBoxLayout;
    CmbUmGraph = Named(FormControls::List(), "CmbUmGraph");
    CmbUmGraph->setToolTip(QStringLiteral("Set Graph Measure Unit"));
    readings->addWidget(CmbUmGraph);
    LbDateTime = Named(Caption(QString()), "LbDateTime");
    LbDateTime->setMinimumWidth(
        LbDateTime->fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000 00:00:00")));
    readings->addWidget(LbDateTime);
    readings->addStretch();
    legendRow->addLayout(readings);
    layout->addLayout(legendRow);
    // Without the slow trend its tools, legend boxes and colours would do
    // nothing: they stay off until it drives them.
    for (QWidget* tool : std::initializer_list<QWidget*>{CmbUmGraph, CkAllinea, CmdRefresh, CmdZall,
                                                         CmdZallVert, cmdZoomIn, cmdZoomOut})
        tool->setEnabled(false);
    for (const ControlArrayBase* legend :
         std::initializer_list<const ControlArrayBase*>{&PicColor, &CkDraw, &CkT})
        for (const int k : legend->Indices())
            legend->Widget(k)->setEnabled(false);
    return tab;
}

QWidget* frmMain::buildGraphLegend() {
    auto* legend = new QWidget;
    auto* grid = new QGridLayout(legend);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(0);

    Label39 = Named(Caption(QStringLiteral("ActPos")), "Label39");
    Label40 = Named(Caption(QStringLiteral("ReqPos")), "Label40");
    Label44 = Named(Caption(QStringLiteral("PV1")), "Label44");
    Label45 = Named(Caption(QStringLiteral("PV2")), "Label45");
    const std::array<QWidget*, 7> headings = {Label39,
                                              Label40,
                                              LbGrafAI.Add(0, Caption(QStringLiteral("AI1"))),
                                              LbGrafAI.Add(1, Caption(QStringLiteral("AI2"))),
                                              LbGrafAI.Add(2, Caption(QStringLiteral("AI3"))),
                                              Label44,
                                              Label45};
    for (int k = 0; k < 7; ++k)
        grid->addWidget(headings[k], 0, 1 + k);
    for (int k = 0; k < 3; ++k)
        grid->addWidget(LbGrafAI.Add(3 + k, Caption(QStringLiteral("AI%1").arg(4 + k))), 2, 3 + k);
    for (int channel = 0; channel < 2; ++channel) {
        QLabel* row = LbLegendCh.Add(channel, Caption(QStringLiteral("CH %1").arg(channel + 1)));
        grid->addWidget(row, 1 + 2 * channel, 0);
    }

    // Curves 18 and 19 are never shown, but their boxes still set the curves.
    auto* hidden = new QWidget(legend);
    auto* hiddenRow = new QHBoxLayout(hidden);
    hiddenRow->addWidget(Caption(QStringLiteral("PA  - PB")));
    hidden->setVisible(false);

    for (const TrendCurves::LegendEntry& design : TrendCurves::Legend) {
        auto* pair = new QWidget;
        auto* row = new QHBoxLayout(pair);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(3);
        // The curve's colour, shown only: the main window has no colour choice.
        PicColor.Add(design.Curve,
                     new ColorSwatch(QColor(design.Colour.R, design.Colour.G, design.Colour.B)));
        QCheckBox* drawn = CkDraw.Add(design.Curve, new QCheckBox);
        drawn->setToolTip(QStringLiteral("Curve Enable/Disable"));
        drawn->setChecked(design.Drawn);
        row->addWidget(PicColor[design.Curve]);
        row->addWidget(drawn);
        row->addStretch();
        if (design.Curve >= 18)
            hiddenRow->addWidget(pair);
        else
            grid->addWidget(pair, design.Curve < 8 ? 1 : 3, 1 + (design.Curve - 1) % 8);
    }

    grid->addWidget(Separator(true), 0, 8, 4, 1);
    grid->addWidget(Label2.Add(1, Caption(QStringLiteral("Trip"))), 0, 9, 1, 4);
    for (int trip = 1; trip <= 8; ++trip) {
        QCheckBox* box = CkT.Add(trip, new QCheckBox(QString::number(trip)));
        box->setToolTip(QStringLiteral("Curve Enable/Disable"));
        grid->addWidget(box, trip <= 4 ? 1 : 3, 9 + (trip - 1) % 4);
    }
    // Trips 7 and 8 exist on extended hardware only.
    CkT[7]->setVisible(false);
    CkT[8]->setVisible(false);
    grid->setColumnStretch(13, 1);
    return legend;
}

QWidget* frmMain::buildConfigTab(int channel) {
    using namespace DataDef::Par;
    const int p = channel * DataDef::Ch2ParOffset;
    auto* tab = new QWidget;
    auto* layout = new QGridLayout(tab);

    // Each frame: rows of a caption and its boxes.
    auto frame = [&](const char* title, int row, int column) {
        QGroupBox* group = Frame(QLatin1String(title));
        QGridLayout* grid = Grid(group);
        grid->setColumnStretch(3, 1);
        layout->addWidget(group, row, column);
        return grid;
    };
    auto line = [](QGridLayout* grid, int row, const char* caption, QWidget* first,
                   QWidget* second = nullptr) {
        grid->addWidget(Caption(QLatin1String(caption)), row, 0);
        grid->addWidget(first, row, 1);
        if (second != nullptr) grid->addWidget(second, row, 2);
    };

    QGridLayout* input = frame("Input Signal", 0, 0);
    line(input, 0, "Range [mA]", TBoxPar.Add(10 + p, ValueBox()), TBoxPar.Add(11 + p, ValueBox()));
    QPushButton* table = CmdTable.Add(channel, new QPushButton(QStringLiteral("Table")));
    table->setEnabled(false); // the form-state rules enable it while the panel has the curve table
    line(input, 1, "Charat. Curve",
         CmbInput.Add(CharacteristicCurve + p, OptionList(QStringLiteral("Not Def."))), table);

    QGridLayout* position = frame("Position Error", 0, 1);
    line(position, 0, "Mode", TErrMode.Add(PositionErrMode + p, ModeBox()));
    line(position, 1, "", Caption(QStringLiteral("Tol. [%]")), Caption(QStringLiteral("Time [s]")));
    line(position, 2, "Error", TBoxPar.Add(40 + p, ValueBox()), TBoxPar.Add(41 + p, ValueBox()));
    line(position, 3, "Warning", TBoxPar.Add(44 + p, ValueBox()), TBoxPar.Add(45 + p, ValueBox()));

    QGridLayout* signal = frame("Signal Limit Error", 1, 0);
    line(signal, 0, "Mode / Ack", TErrMode.Add(SignalLimitErrMode + p, ModeBox()),
         CmbErrAck.Add(SignalLimitErrMode + p, OptionList(QStringLiteral("Not Def."))));
    line(signal, 1, "Min / Max [mA]", TBoxPar.Add(48 + p, ValueBox()), TBoxPar.Add(49 + p, ValueBox()));
    line(signal, 2, "Position [%]", TBoxPar.Add(50 + p, ValueBox()));

    QGridLayout* probe = frame("Probe Error", 1, 1);
    line(probe, 0, "Mode / Ack", TErrMode.Add(ProbeErrMode + p, ModeBox()),
         CmbErrAck.Add(ProbeErrMode + p, OptionList(QStringLiteral("Not Def."))));
    probe->setRowStretch(1, 1);

    layout->setRowStretch(2, 1);
    return tab;
}

QWidget* frmMain::buildHartTab() {
    auto* tab = new QWidget;
    auto* layout = new QGridLayout(tab);

    QGroupBox* identity = Frame(QStringLiteral("Device"));
    auto* identityForm = new QFormLayout(identity);
    // A box below its caption where the tab has no room for both side by side.
    identityForm->setRowWrapPolicy(QFormLayout::WrapLongRows);
    // Wide enough for their longest texts: 32 characters of the message, 16
    // of the descriptor, 8 of the tag, each the widest of HART's six-bit
    // characters (the blank to the underscore), and the date of any bytes
    // the device answers with, day and month up to 255.
    QStringList hartCharacters;
    for (char16_t c = u' '; c <= u'_'; ++c)
        hartCharacters << QString(QChar(c));
    const auto chars = [&](int n) {
        QStringList texts;
        for (const QString& c : hartCharacters)
            texts << c.repeated(n);
        return BoxWidthFor(fontMetrics(), texts);
    };
    txtHARTMessage = Named(ValueBox(chars(32)), "txtHARTMessage");
    txtHARTTag = Named(ValueBox(chars(8)), "txtHARTTag");
    txtHARTDesc = Named(ValueBox(chars(16)), "txtHARTDesc");
    txtHARTDate =
        Named(ValueBox(BoxWidthFor(fontMetrics(), {QStringLiteral("000/000/0000")})), "txtHARTDate");
    for (ParamBox* box : {txtHARTMessage, txtHARTTag, txtHARTDesc, txtHARTDate})
        box->setAlignment(Qt::AlignLeft);
    identityForm->addRow(QStringLiteral("Message"), txtHARTMessage);
    identityForm->addRow(QStringLiteral("Tag"), txtHARTTag);
    identityForm->addRow(QStringLiteral("Descriptor"), txtHARTDesc);
    identityForm->addRow(QStringLiteral("Date"), txtHARTDate);
    txtLongAddress = Named(InfoBox(), "txtLongAddress");
    identityForm->addRow(QStringLiteral("Long Address"), txtLongAddress);
    CmdPoll = Named(new QPushButton(QStringLiteral("Poll Device")), "CmdPoll");
    identityForm->addRow(QString(), CmdPoll);
    layout->addWidget(identity, 0, 0);

    QGroupBox* exchange = Frame(QStringLiteral("Last Exchange"));
    auto* exchangeForm = new QFormLayout(exchange);
    txtComando = Named(InfoBox(), "txtComando");
    txtResponseCode = Named(InfoBox(), "txtResponseCode");
    txtDeviceStatus = Named(InfoBox(), "txtDeviceStatus");
    txtErrorCode = Named(InfoBox(), "txtErrorCode");
    exchangeForm->addRow(QStringLiteral("Command"), txtComando);
    exchangeForm->addRow(QStringLiteral("Response Code"), txtResponseCode);
    exchangeForm->addRow(QStringLiteral("Device Status"), txtDeviceStatus);
    exchangeForm->addRow(QStringLiteral("Error Code"), txtErrorCode);
    Shape1 = Named(new Lamp, "Shape1");
    exchangeForm->addRow(QStringLiteral("Link"), Shape1);
    layout->addWidget(exchange, 0, 1);

    // The bytes of a failed answer, up to a hundred: wrapped over as many
    // lines as they take, so that none is cut off.
    lblDebugBuf = Named(ValueLabel(), "lblDebugBuf");
    lblDebugBuf->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblDebugBuf->setWordWrap(true);
    auto* frame = new QHBoxLayout;
    frame->addWidget(Caption(QStringLiteral("Frame")), 0, Qt::AlignTop);
    frame->addWidget(lblDebugBuf, 1);
    layout->addLayout(frame, 1, 0, 1, 2);

    auto* timing = new QHBoxLayout;
    timing->addWidget(Caption(QStringLiteral("Send/Receive")));
    CmbHARTMode = Named(new QComboBox, "CmbHARTMode");
    OnClick(CmbHARTMode, &QComboBox::activated, &frmMain::CmbHARTMode_Click);
    timing->addWidget(CmbHARTMode);
    timing->addStretch();
    layout->addLayout(timing, 2, 0, 1, 2);
    layout->setRowStretch(3, 1);
    return tab;
}
