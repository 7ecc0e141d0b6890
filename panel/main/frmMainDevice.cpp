// The values common to the device: trips, clock, temperature, SD card,
// solenoid valves, digital outputs, analog inputs and outputs, identifiers and
// the link's counters.
#include "CodeTexts.h"
#include "WindowBuild.h"
#include "frmMain.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>

#include <array>
#include <initializer_list>

using namespace WindowBuild;

namespace {

QLabel* sdPicture(QStyle::StandardPixmap picture, const char* toolTip) {
    auto* label = new QLabel;
    label->setPixmap(QApplication::style()->standardIcon(picture).pixmap(20, 20));
    label->setToolTip(QLatin1String(toolTip));
    label->setVisible(false);
    return label;
}

// The short names a trip's mode word can show for the channel whose modes
// the device numbers from first: its eight and any other the word can hold.
QStringList tripModeNames(int first) {
    QStringList names;
    for (int mode = first; mode < first + 16; ++mode)
        names << QString::fromStdString(DataDef::GetTripModeText(mode, false));
    return names;
}

} // namespace

QGroupBox* frmMain::buildTrips() {
    QGroupBox* frame = Frame(QStringLiteral("Trips"));
    QGridLayout* grid = Grid(frame);
    grid->setHorizontalSpacing(4);
    LbTripMode = Named(Caption(QStringLiteral("Mode")), "LbTripMode");
    LbC1C2 = Named(Caption(QStringLiteral("C1/C2")), "LbC1C2");
    LbTripPos = Named(Caption(QStringLiteral("Position [%]")), "LbTripPos");
    LbTripPos->setVisible(false); // single-channel devices only
    grid->addWidget(LbTripMode, 0, 1);
    grid->addWidget(LbC1C2, 0, 2, 1, 2, Qt::AlignHCenter);
    grid->addWidget(LbTripPos, 0, 2, 1, 2, Qt::AlignHCenter);
    grid->addWidget(Caption(QStringLiteral("Ack")), 0, 4);
    grid->addWidget(Caption(QStringLiteral("Out")), 0, 5);
    grid->addWidget(Caption(QStringLiteral("HW")), 0, 6);
    grid->addWidget(Caption(QStringLiteral("Err")), 0, 7);
    // A mode box shows channel 1's mode and channel 2's, "SSD1/SSD4": wide
    // enough for any two names, a mode the device does not know included.
    QStringList pairs;
    for (const QString& first : tripModeNames(0))
        for (const QString& second : tripModeNames(8))
            pairs << first + QLatin1Char('/') + second;
    const int modeWidth = BoxWidthFor(fontMetrics(), pairs);
    for (int k = 0; k < 8; ++k) {
        const int a = TripWords[k];
        const int row = k + 1;
        std::array<QWidget*, 8> cells = {LbTrip.Add(k, Caption(QString::number(k + 1))),
                                         TTripErrMode.Add(a, ModeBox()),
                                         TBoxPar.Add(a + 1, ValueBox(44)),
                                         TBoxPar.Add(a + 2, ValueBox(44)),
                                         CmbErrAck.Add(a, OptionList(QStringLiteral("Not Def."))),
                                         CmbTripOnStatus.Add(a, OptionList(QStringLiteral("??"))),
                                         ShTripHwSt.Add(k, new Lamp),
                                         ShTripErrSt.Add(k, new Lamp)};
        TTripErrMode[a]->setMinimumWidth(modeWidth);
        CmbTripOnStatus[a]->setToolTip(QStringLiteral("Energized / Not Energized"));
        for (int column = 0; column < 8; ++column) {
            grid->addWidget(cells[column], row, column, column >= 6 ? Qt::AlignCenter : Qt::Alignment());
            // Trips 7 and 8 exist on extended hardware only.
            if (k >= 6) cells[column]->setVisible(false);
        }
    }
    grid->setRowStretch(9, 1);
    grid->setColumnStretch(1, 1);
    return frame;
}

QGroupBox* frmMain::buildDeviceValues() {
    QGroupBox* frame = Frame(QStringLiteral("Device"));
    QGridLayout* grid = Grid(frame);
    txtDate = Named(ValueBox(84), "txtDate");
    txtTime = Named(ValueBox(64), "txtTime");
    grid->addWidget(Caption(QStringLiteral("Date & Time")), 0, 0);
    grid->addWidget(txtDate, 0, 1);
    grid->addWidget(txtTime, 0, 2);
    grid->addWidget(Caption(QStringLiteral("Temperature")), 1, 0);
    grid->addWidget(LbVar.Add(DataDef::Live::Temperature, ValueLabel()), 1, 1);
    LbUITemp = Named(Caption(QString()), "LbUITemp");
    grid->addWidget(LbUITemp, 1, 2);
    auto* sd = new QHBoxLayout;
    sd->setSpacing(8); // the mark beside its label, not against it
    sd->addWidget(Caption(QStringLiteral("SD")));
    ImageSdOK = Named(sdPicture(QStyle::SP_DialogApplyButton, "SD Card OK"), "ImageSdOK");
    ImageSdErr = Named(sdPicture(QStyle::SP_MessageBoxCritical, "SD Card Error"), "ImageSdErr");
    sd->addWidget(ImageSdOK);
    sd->addWidget(ImageSdErr);
    sd->addStretch();
    grid->addLayout(sd, 1, 3);
    grid->setColumnStretch(3, 1);
    return frame;
}

QGroupBox* frmMain::buildValves() {
    QGroupBox* frame = Frame(QStringLiteral("Valves And Outputs"));
    auto* row = new QHBoxLayout(frame);
    row->addWidget(Caption(QStringLiteral("SOV")));
    for (int k = 0; k < 8; ++k) {
        Lamp* lamp = ShEvState.Add(k, new Lamp);
        lamp->setToolTip(QStringLiteral("SOV %1").arg(k + 1));
        row->addWidget(lamp);
    }
    // Valves 7 and 8 exist on extended hardware only.
    ShEvState[6]->setVisible(false);
    ShEvState[7]->setVisible(false);
    row->addSpacing(12);
    row->addWidget(Separator(true));
    row->addWidget(Caption(QStringLiteral("DO")));
    for (int k = 0; k < 3; ++k) {
        Lamp* lamp = ShDigOut.Add(k, new Lamp);
        lamp->setToolTip(QStringLiteral("Digital Output %1").arg(k + 1));
        row->addWidget(lamp);
    }
    row->addStretch();
    return frame;
}

QGroupBox* frmMain::buildAnalogInputs() {
    QGroupBox* frame = Frame(QStringLiteral("Analog Inputs"));
    QGridLayout* grid = Grid(frame);
    for (int n = 0; n < 6; ++n) {
        // Inputs 4-6 are channel 2's words.
        const int word =
            n < 3 ? DataDef::Live::AnalogInput1 + n : DataDef::Ch2Var(DataDef::Live::AnalogInput1) + n - 3;
        grid->addWidget(LbAIName.Add(n, Caption(QStringLiteral("AI%1").arg(n + 1))), n, 0);
        grid->addWidget(LbVar.Add(word, ValueLabel()), n, 1);
        grid->addWidget(LbAIUM.Add(n, Caption(QString())), n, 2);
    }
    grid->setColumnStretch(1, 1);
    return frame;
}

QGroupBox* frmMain::buildAnalogOutputs() {
    QGroupBox* frame = Frame(QStringLiteral("Analog Outputs"));
    QGridLayout* grid = Grid(frame);
    grid->addWidget(Caption(QStringLiteral("A")), 0, 0);
    using namespace DataDef::Par;
    grid->addWidget(CmbOpzAnalogOut.Add(AnalogOutputA, OptionList(QString())), 0, 1);
    grid->addWidget(Caption(QStringLiteral("B")), 1, 0);
    grid->addWidget(CmbOpzAnalogOut.Add(AnalogOutputA + 1, OptionList(QString())), 1, 1);
    grid->addWidget(Caption(QStringLiteral("Device ID")), 2, 0);
    grid->addWidget(TBoxPar.Add(DeviceId, ValueBox(90)), 2, 1);
    grid->addWidget(Caption(QStringLiteral("Polling Addr.")), 3, 0);
    grid->addWidget(TBoxPar.Add(PollingAddress, ValueBox(44)), 3, 1, Qt::AlignLeft);
    grid->setColumnStretch(1, 1);
    return frame;
}

QGroupBox* frmMain::buildLink() {
    QGroupBox* frame = Frame(QStringLiteral("Link"));
    QGridLayout* grid = Grid(frame);
    LBCounter = Named(ValueLabel(), "LBCounter");
    LbErr = Named(ValueLabel(), "LbErr");
    // The counters change at every exchange. A label of fixed size takes a
    // new text without laying the whole window out again; ten digits are
    // more exchanges than a run makes.
    for (QLabel* counter : {LBCounter, LbErr}) {
        counter->setText(QStringLiteral("0"));
        counter->setFixedSize(counter->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) +
                                  2 * counter->frameWidth() + 2 * counter->margin() + 8,
                              counter->minimumHeight());
    }
    // A port's error names the port and the system's reason: wrapped, so
    // that a long port name does not cut off the reason.
    LbError = Named(ValueLabel(), "LbError");
    LbError->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    LbError->setWordWrap(true);
    Command1 = Named(new QPushButton(QStringLiteral("Ack")), "Command1");
    grid->addWidget(Caption(QStringLiteral("Comm Cnt")), 0, 0);
    grid->addWidget(LBCounter, 0, 1);
    grid->addWidget(LbErr, 0, 2);
    grid->addWidget(Command1, 0, 4);
    grid->addWidget(LbError, 1, 0, 1, 5);
    grid->setColumnStretch(3, 1);
    return frame;
}
