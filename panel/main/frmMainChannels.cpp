// The channels' live values and commands, their travel control and tuning, and their errors.
#include "WindowBuild.h"
#include "frmMain.h"

#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <array>

using namespace WindowBuild;
using DataDef::Ch2ParOffset;
using DataDef::Ch2VarOffset;
using DataDef::Live::ActualError;
using DataDef::Live::ActualPosition;
using DataDef::Live::InputSignal;
using DataDef::Live::RequestPosition;
using DataDef::Live::Status;
using DataDef::Par::HighLimit;
using DataDef::Par::KpIn;
using DataDef::Par::LowLimit;
using DataDef::Par::OperationMode;

namespace {

constexpr std::array<const char*, 6> StatusCaptions = {"Start Cal.",   "Cal. in prog.", "Param. ok",
                                                       "Test P.EV OK", "Testing P.EV",  "Start Test P.EV"};

QLabel* unitCaption(const char* unit) {
    return Caption(QLatin1String(unit));
}

} // namespace

QWidget* frmMain::buildChannelTabs() {
    SSTabVar = Named(new QTabWidget, "SSTabVar");
    // Every caption whole, the channels' descriptions in them: the tabs take
    // the room their captions need rather than scroll out of sight.
    SSTabVar->setUsesScrollButtons(false);
    SSTabVar->addTab(buildChannelTab(0), QStringLiteral("CHANNEL 1"));
    SSTabVar->addTab(buildChannelTab(1), QStringLiteral("CHANNEL 2"));
    SSTabVar->addTab(buildBothChannelsTab(), QStringLiteral("CH 1 + CH 2"));
    return SSTabVar;
}

QWidget* frmMain::buildChannelTab(int channel) {
    const int v = channel * Ch2VarOffset;
    const int p = channel * Ch2ParOffset;
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(4);

    auto* title = new QHBoxLayout;
    QLabel* description = LbChanDesc.Add(channel, Caption(QStringLiteral("Channel %1").arg(channel + 1)));
    QFont bold = description->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.25);
    description->setFont(bold);
    title->addWidget(description, 1);
    title->addWidget(CmdDescChan.Add(channel, new QPushButton(QStringLiteral("Change Description"))));
    layout->addLayout(title);

    auto* values = new QGridLayout;
    values->setColumnStretch(3, 1);
    values->addWidget(Caption(QStringLiteral("Input")), 0, 0);
    values->addWidget(LbVar.Add(InputSignal + v, ValueLabel()), 0, 1);
    values->addWidget(unitCaption("mA"), 0, 2);
    values->addWidget(Caption(QStringLiteral("ReqPos")), 1, 0);
    values->addWidget(LbVar.Add(RequestPosition + v, ValueLabel()), 1, 1);
    values->addWidget(unitCaption("%"), 1, 2);
    values->addWidget(ProgBarReqPos.Add(RequestPosition + v, new PercentBar), 1, 3);
    values->addWidget(Caption(QStringLiteral("ActPos")), 2, 0);
    values->addWidget(LbVar.Add(ActualPosition + v, ValueLabel()), 2, 1);
    values->addWidget(unitCaption("%"), 2, 2);
    values->addWidget(ProgBarActPos.Add(ActualPosition + v, new PercentBar), 2, 3);
    layout->addLayout(values);

    auto* state = new QHBoxLayout;
    QGroupBox* status = Frame(QStringLiteral("Status"));
    auto* boxes = new QGridLayout(status);
    boxes->setVerticalSpacing(0);
    for (int b = 1; b <= 6; ++b)
        boxes->addWidget(ChkStato.Add(Status + v + b, Indicator(QLatin1String(StatusCaptions[b - 1]))),
                         (b - 1) % 4, (b - 1) / 4);
    boxes->addWidget(ChkStato.Add(OperationMode + p, Indicator(QStringLiteral("Cal. OK"))), 2, 1);
    state->addWidget(status, 1);

    auto* service = new QVBoxLayout;
    service->addWidget(Caption(QStringLiteral("Service")));
    service->addWidget(CmbStatoServ.Add(OperationMode + p, OptionList(QStringLiteral("- Unknown -"))));
    service->addStretch();
    state->addLayout(service);
    layout->addLayout(state);

    auto* commands = new QHBoxLayout;
    commands->addWidget(CmdCalibration.Add(
        channel, new QPushButton(QStringLiteral("Start Calibration  Ch%1").arg(channel + 1))));
    commands->addWidget(CmdCalib4mA.Add(channel, new QPushButton(QStringLiteral("Calibrate 4mA"))));
    commands->addWidget(CmdCalib20mA.Add(channel, new QPushButton(QStringLiteral("Calibrate 20mA"))));
    layout->addLayout(commands);

    auto* move = new QHBoxLayout;
    move->addWidget(Caption(QStringLiteral("Position [%]")));
    QLineEdit* position = TPos.Add(channel, new QLineEdit);
    position->setAlignment(Qt::AlignRight);
    position->setMaximumWidth(80);
    move->addWidget(position);
    move->addWidget(CmdPos.Add(channel, new QPushButton(QStringLiteral("Set"))));
    move->addStretch();
    layout->addLayout(move);
    layout->addStretch();
    return tab;
}

QWidget* frmMain::buildBothChannelsTab() {
    auto* tab = new QWidget;
    auto* grid = new QGridLayout(tab);
    grid->setColumnStretch(2, 1);
    grid->setColumnStretch(4, 1);
    for (int channel = 0; channel < 2; ++channel) {
        const int v = channel * Ch2VarOffset;
        const int p = channel * Ch2ParOffset;
        const int column = 1 + 2 * channel;
        grid->addWidget(Caption(QStringLiteral("CH %1").arg(channel + 1)), 0, column);
        grid->addWidget(LbVar2.Add(InputSignal + v, ValueLabel()), 1, column);
        grid->addWidget(LbVar2.Add(RequestPosition + v, ValueLabel()), 2, column);
        grid->addWidget(ProgBarReqPos2.Add(RequestPosition + v, new PercentBar), 2, column + 1);
        grid->addWidget(LbVar2.Add(ActualPosition + v, ValueLabel()), 3, column);
        grid->addWidget(ProgBarActPos2.Add(ActualPosition + v, new PercentBar), 3, column + 1);
        grid->addWidget(ChkStato2.Add(OperationMode + p, Indicator(QStringLiteral("Cal. OK"))), 4, column, 1,
                        2);
        // "In Service" is indexed next to "Cal. OK".
        grid->addWidget(ChkStato2.Add(OperationMode + 1 + p, Indicator(QStringLiteral("In Service"))), 5,
                        column, 1, 2);
    }
    grid->addWidget(Caption(QStringLiteral("Input [mA]")), 1, 0);
    grid->addWidget(Caption(QStringLiteral("ReqPos [%]")), 2, 0);
    grid->addWidget(Caption(QStringLiteral("ActPos [%]")), 3, 0);
    grid->setRowStretch(6, 1);
    return tab;
}

QGroupBox* frmMain::buildTuning() {
    QGroupBox* frame = Frame(QStringLiteral("Travel Control And Tuning"));
    QGridLayout* grid = Grid(frame);
    grid->addWidget(VettLabel.Add(22, Caption(QStringLiteral("CH 1"))), 0, 1, 1, 2, Qt::AlignHCenter);
    grid->addWidget(VettLabel.Add(31, Caption(QStringLiteral("CH 2"))), 0, 4, 1, 2, Qt::AlignHCenter);
    Line1 = Named(Separator(false), "Line1");
    Line2 = Named(Separator(false), "Line2");
    grid->addWidget(Line1, 1, 1, 1, 2);
    grid->addWidget(Line2, 1, 4, 1, 2);
    Line3 = Named(Separator(true), "Line3");
    grid->addWidget(Line3, 0, 3, 16, 1);

    int row = 2;
    auto stemRow = [&](const char* caption, ControlArray<QComboBox>& lists) {
        grid->addWidget(Caption(QLatin1String(caption)), row, 0);
        grid->addWidget(lists.Add(OperationMode, OptionList(QStringLiteral("Not Def."))), row, 1, 1, 2);
        grid->addWidget(lists.Add(DataDef::Ch2Par(OperationMode), OptionList(QStringLiteral("Not Def."))),
                        row, 4, 1, 2);
        ++row;
    };
    stemRow("Zero Ctrl Signal", Cmb0CtrlSignal);
    stemRow("Zero Position", Cmb0Position);

    auto limitRow = [&](const char* caption, int a) {
        grid->addWidget(Caption(QLatin1String(caption)), row, 0);
        for (int channel = 0; channel < 2; ++channel) {
            const int column = 1 + 3 * channel;
            grid->addWidget(CmbOpzLim.Add(a + channel * Ch2ParOffset, OptionList(QStringLiteral("Not Def."))),
                            row, column);
            grid->addWidget(TBoxPar.Add(a + channel * Ch2ParOffset, ValueBox(50)), row, column + 1);
        }
        ++row;
    };
    limitRow("Low Limit [%]", LowLimit);
    limitRow("High Limit [%]", HighLimit);

    Line4 = Named(Separator(false), "Line4");
    grid->addWidget(Line4, row++, 0, 1, 6);

    constexpr std::array<const char*, 7> TuningCaptions = {
        "Kp IN",       "Kp OUT",       "Stroke Time IN [s]", "Stroke Time OUT [s]",
        "Approach IN", "Approach OUT", "Dead Band [%]"};
    for (int k = 0; k < 7; ++k) {
        grid->addWidget(Caption(QLatin1String(TuningCaptions[k])), row, 0);
        grid->addWidget(TBoxPar.Add(KpIn + k, ValueBox()), row, 1, 1, 2);
        grid->addWidget(TBoxPar.Add(KpIn + k + Ch2ParOffset, ValueBox()), row, 4, 1, 2);
        ++row;
    }
    grid->addWidget(CckTuningMONO.Add(0, new QCheckBox(QStringLiteral("MONO"))), row, 1, 1, 2);
    grid->addWidget(CckTuningMONO.Add(1, new QCheckBox(QStringLiteral("MONO"))), row, 4, 1, 2);
    grid->setRowStretch(row + 1, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(4, 1);
    return frame;
}

QGroupBox* frmMain::buildErrors() {
    QGroupBox* frame = Frame(QStringLiteral("Errors"));
    QGridLayout* grid = Grid(frame);
    LbActErr = Named(Caption(QStringLiteral("Actual")), "LbActErr");
    LbLastErr = Named(Caption(QStringLiteral("Last")), "LbLastErr");
    grid->addWidget(LbActErr, 0, 1);
    grid->addWidget(LbLastErr, 0, 2);
    constexpr std::array<int, 2> HeadingIndex = {32, 7};
    for (int channel = 0; channel < 2; ++channel) {
        const int v = channel * Ch2VarOffset;
        grid->addWidget(
            VettLabel.Add(HeadingIndex[channel], Caption(QStringLiteral("CH %1").arg(channel + 1))),
            channel + 1, 0);
        for (int k = 0; k < 2; ++k) {
            QLabel* error = LbVar.Add(ActualError + k + v, ValueLabel(110));
            error->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            grid->addWidget(error, channel + 1, 1 + k);
        }
        grid->addWidget(CmdAck.Add(channel, new QPushButton(QStringLiteral("Ack"))), channel + 1, 3);
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    return frame;
}
