// The advanced window's six tabs. Frames with a column per channel put
// channel 2's controls in their second column, which a single-channel
// device hides.
#include "FrmAdvanced.h"

#include "CodeTexts.h"
#include "DeviceTexts.h"
#include "DeviceWords.h"
#include "Lamp.h"
#include "ParamBox.h"
#include "WindowBuild.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace WindowBuild;
using namespace DataDef::Par;
using DataDef::ChannelPar;
using DataDef::ChannelVar;
namespace Live = DataDef::Live;

namespace {

// Solenoid valve count on the SOV tab; each valve k gets two lamps, ShEvState[k] and ShEvState[k +
// Valves], so the lamp indices run 0..15.
constexpr int Valves = 8;
// Only rows k = 0..5 get a power box bound to ValvePower1 + k and a "%" unit label, so LbUm holds
// six entries while the valve loop runs eight times.
constexpr int PoweredValves = 6; // valves 7 and 8 have no power reduction

// Signals are blocked while the items go in, so no currentIndexChanged reaches a handler during
// building; the index ends at -1, so the list shows no choice until a value is set into it.
void fill(QComboBox* list, DataDef::ChoiceList choices) {
    const QSignalBlocker blocker(list);
    for (const DataDef::ChoiceItem& item : DataDef::Choices(choices))
        list->addItem(QString::fromStdString(item.Text), item.Data);
    list->setCurrentIndex(-1);
}

// The button has no parent here; the layout it is added to reparents it to the frame.
QPushButton* button(const QString& text) {
    return new QPushButton(text);
}

// A button that comes and goes with the steps of a calibration keeps its
// place while hidden, so that nothing else on the tab moves or grows.
QPushButton* stepButton(const QString& text) {
    QPushButton* b = button(text);
    QSizePolicy policy = b->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    b->setSizePolicy(policy);
    return b;
}

// The next free row of a frame's grid.
int nextRow(QGridLayout* grid) {
    // A frame from channelFrame has its headers in row 0, so rowCount is 1 and the first
    // channelRow lands in row 1, the next in row 2.
    return grid->rowCount();
}

QGridLayout* gridOf(QGroupBox* frame) {
    // The cast holds only for frames whose layout is a QGridLayout, as channelFrame's frames get
    // theirs from Grid.
    return static_cast<QGridLayout*>(frame->layout());
}

// Frames are stacked top to bottom and the trailing stretch takes the spare height, so the frames
// keep their own heights instead of spreading apart.
QWidget* column(std::initializer_list<QWidget*> frames) {
    auto* area = new QWidget;
    auto* layout = new QVBoxLayout(area);
    for (QWidget* frame : frames)
        layout->addWidget(frame);
    layout->addStretch();
    return area;
}

// Zero margins keep a row nested inside a column from adding a second inset; each part is
// top-aligned and the stretch pushes them all to the left.
QWidget* row(std::initializer_list<QWidget*> parts) {
    auto* area = new QWidget;
    auto* layout = new QHBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* part : parts)
        layout->addWidget(part, 0, Qt::AlignTop);
    layout->addStretch();
    return area;
}

} // namespace

// Column 0 stays free for the row captions; the two headers go into columns 1 and 2, and only the
// CH 2 header is tied to channel index 1 by ofChannel, so it goes with the channel-2 column.
QGroupBox* FrmAdvanced::channelFrame(const QString& title, int headerCh1, int headerCh2) {
    QGroupBox* frame = Frame(title);
    QGridLayout* grid = Grid(frame);
    grid->addWidget(VettLabel.Add(headerCh1, Caption(QStringLiteral("CH 1"))), 0, 1, Qt::AlignHCenter);
    grid->addWidget(ofChannel(1, VettLabel.Add(headerCh2, Caption(QStringLiteral("CH 2")))), 0, 2,
                    Qt::AlignHCenter);
    return frame;
}

// Appends one row: the caption in column 0, then make called once for ch 0 and once for ch 1, in
// that order, with each result in column 1 + ch.
template <class Make> void FrmAdvanced::channelRow(QGroupBox* frame, const char* caption, Make make) {
    QGridLayout* grid = gridOf(frame);
    const int r = nextRow(grid);
    grid->addWidget(Caption(QLatin1String(caption)), r, 0);
    for (int16_t ch = 0; ch < 2; ++ch)
        grid->addWidget(ofChannel(ch, make(ch)), r, 1 + ch);
}

QWidget* FrmAdvanced::buildProbeTab() {
    QGroupBox* parameters = channelFrame(QStringLiteral("PROBE PARAMETERS"), 0, 1);
    // The row's caption is empty; the probe-type list of each channel is bound to that channel's
    // HwConfig parameter and filled with the probe-type choices.
    channelRow(parameters, "", [this](int16_t ch) {
        QComboBox* list = CmbProbeType.Add(ChannelPar(HwConfig, ch), OptionList(QStringLiteral("Not Def.")));
        fill(list, DataDef::ChoiceList::ProbeType);
        return list;
    });
    QGroupBox* calibration = channelFrame(QStringLiteral("PROBE  CALIBRATION"), 2, 3);
    // The lower and upper limits are consecutive parameters: ProbeLimitLow for ActLimInf and
    // ProbeLimitLow + 1 for ActLimSup, per channel.
    channelRow(calibration, "ActLimInf",
               [this](int16_t ch) { return TBoxPar.Add(ChannelPar(ProbeLimitLow, ch), ValueBox()); });
    channelRow(calibration, "ActLimSup",
               [this](int16_t ch) { return TBoxPar.Add(ChannelPar(ProbeLimitLow + 1, ch), ValueBox()); });
    QGroupBox* actual = channelFrame(QStringLiteral("ACTUAL  VALUES"), 32, 7);
    channelRow(actual, "Probe Inst.",
               [this](int16_t ch) { return LbVar.Add(ChannelVar(Live::ProbeInstant, ch), ValueLabel()); });
    channelRow(actual, "Probe Avg.",
               [this](int16_t ch) { return LbVar.Add(ChannelVar(Live::ProbeAverage, ch), ValueLabel()); });
    channelRow(actual, "Act. Position (%)",
               [this](int16_t ch) { return LbVar.Add(ChannelVar(Live::ActualPosition, ch), ValueLabel()); });
    // Parameters and calibration are stacked on the left, the live values on the right.
    return row({column({parameters, calibration}), column({actual})});
}

QWidget* FrmAdvanced::buildValveTab() {
    // Each channel drives two proportional valves: a column per channel and valve.
    QGroupBox* data = Frame(QStringLiteral("CALIBRATION  DATA"));
    QGridLayout* grid = Grid(data);
    for (int16_t ch = 0; ch < 2; ++ch) {
        // Each channel takes two grid columns, one per valve: ch 0 uses columns 1 and 2, ch 1
        // columns 3 and 4, and its header and type list span both.
        const int c = 1 + 2 * ch;
        grid->addWidget(
            ofChannel(ch, VettLabel.Add(ch == 0 ? 5 : 4, Caption(QStringLiteral("CH %1").arg(ch + 1)))), 0, c,
            1, 2, Qt::AlignHCenter);
        // This list is bound to the same per-channel HwConfig parameter as the probe-type list on
        // the probe tab, through a different control array.
        QComboBox* list =
            CmbPropValveType.Add(ChannelPar(HwConfig, ch), OptionList(QStringLiteral("Not Def.")));
        fill(list, DataDef::ChoiceList::PropValveType);
        grid->addWidget(ofChannel(ch, list), 1, c, 1, 2);
        for (int valve = 0; valve < 2; ++valve) {
            grid->addWidget(ofChannel(ch, Caption(QStringLiteral("PV%1").arg(valve + 1))), 2, c + valve,
                            Qt::AlignHCenter);
            // Each valve has a min/max pair: PV1 uses PwmLimits + 0 and + 1, PV2 uses PwmLimits +
            // 2 and + 3.
            grid->addWidget(ofChannel(ch, TBoxPar.Add(ChannelPar(PwmLimits + 2 * valve, ch), ValueBox())), 3,
                            c + valve);
            grid->addWidget(ofChannel(ch, TBoxPar.Add(ChannelPar(PwmLimits + 2 * valve + 1, ch), ValueBox())),
                            4, c + valve);
            // Pwm1A + valve is shown in a label, not an edit box, so this value is only displayed
            // here.
            grid->addWidget(ofChannel(ch, LbPar.Add(ChannelPar(Pwm1A + valve, ch), ValueLabel())), 5,
                            c + valve);
        }
    }
    // Column 5 lies past channel 2's last column and takes the spare width, so the four valve
    // columns stay narrow.
    grid->setColumnStretch(5, 1);
    // The row captions go in after the loop; rows 0 to 2 hold headers, the type lists and the PV
    // captions, and have no caption in column 0.
    grid->addWidget(Caption(QStringLiteral(" PWM_min")), 3, 0);
    grid->addWidget(Caption(QStringLiteral(" PWM_Max")), 4, 0);
    grid->addWidget(Caption(QStringLiteral(" PWM_1A")), 5, 0);

    QGroupBox* current = channelFrame(QStringLiteral("FB CURRENT VALUE"), 9, 10);
    channelRow(current, "Curr. PV1",
               [this](int16_t ch) { return LbVar.Add(ChannelVar(Live::ValveCurrent1, ch), ValueLabel()); });
    // The second valve's current is the next live value after ValveCurrent1.
    channelRow(current, "Curr. PV2", [this](int16_t ch) {
        return LbVar.Add(ChannelVar(Live::ValveCurrent1 + 1, ch), ValueLabel());
    });
    QGroupBox* control = channelFrame(QStringLiteral("CONTROL VALUES"), 19, 20);
    channelRow(control, "PWM",
               [this](int16_t ch) { return LbVar.Add(ChannelVar(Live::ValvePwm, ch), ValueLabel()); });
    channelRow(control, "Perc.",
               [this](int16_t ch) { return LbVar.Add(ChannelVar(Live::ValvePercent, ch), ValueLabel()); });

    QGroupBox* manual = channelFrame(QStringLiteral("MANUAL CONTROL"), 21, 22);
    // Row 0 holds channelFrame's headers, so the drive controls go in row 1 by explicit index.
    QGridLayout* m = gridOf(manual);
    m->addWidget(Caption(QStringLiteral("PWM Register")), 1, 0);
    for (int16_t ch = 0; ch < 2; ++ch) {
        // The register box and its three buttons share one zero-margin line, so each channel's
        // drive fits a single grid cell; all four controls are keyed by the channel index.
        auto* drive = new QWidget;
        auto* line = new QHBoxLayout(drive);
        line->setContentsMargins(0, 0, 0, 0);
        QLineEdit* reg = PWMReg.Add(ch, new QLineEdit);
        reg->setAlignment(Qt::AlignRight);
        reg->setMaximumWidth(70);
        line->addWidget(reg);
        for (QPushButton* b :
             {CmdMeno.Add(ch, button(QStringLiteral("-"))), CmdPiu.Add(ch, button(QStringLiteral("+"))),
              CmdSet0.Add(ch, button(QStringLiteral("0")))}) {
            // A fixed 32-pixel width keeps the three short buttons equal and the line compact.
            b->setFixedWidth(32);
            line->addWidget(b);
        }
        // Tied to its channel like the frame's other cells, so channel 2's drive goes with its
        // column.
        m->addWidget(ofChannel(ch, drive), 1, 1 + ch);
    }

    auto* type = Frame(QStringLiteral("Calibration Type"));
    // A single list, not part of a control array, with an object name so it can be found by name.
    CmbCalibType = new QComboBox;
    CmbCalibType->setObjectName(QStringLiteral("CmbCalibType"));
    CmbCalibType->addItems({QStringLiteral("Autosearch"), QStringLiteral("Manual")});
    // A calibration started without a choice here is the manual one.
    CmbCalibType->setCurrentIndex(1);
    Grid(type)->addWidget(CmbCalibType, 0, 0);
    return column({data, row({current, control}), row({manual, type})});
}

QWidget* FrmAdvanced::buildSovTab() {
    QGroupBox* feedback = Frame(QStringLiteral("FEEDBACK"));
    QGridLayout* grid = Grid(feedback);
    CkFeedBackEV = new QCheckBox(QStringLiteral("Use Feedback Control"));
    // The check box spans all five columns above the Set, F.back and Pw Red. headers.
    grid->addWidget(CkFeedBackEV, 0, 0, 1, 5);
    grid->addWidget(Caption(QStringLiteral("Set")), 1, 1, Qt::AlignHCenter);
    grid->addWidget(Caption(QStringLiteral("F.back")), 1, 2, Qt::AlignHCenter);
    grid->addWidget(Caption(QStringLiteral("Pw Red.")), 1, 3, Qt::AlignHCenter);
    QGroupBox* manual = Frame(QStringLiteral("MANUAL  SETTING"));
    QGridLayout* forced = Grid(manual);
    // Valve k fills feedback row 2 + k, below the checkbox and headers, and manual row k, so SOV
    // 1..8 take rows 2..9 and 0..7.
    for (int k = 0; k < Valves; ++k) {
        grid->addWidget(lbSOV.Add(k, Caption(QStringLiteral("SOV %1").arg(k + 1))), 2 + k, 0);
        // Column 1 shows the set state, lamp k; column 2 the feedback, lamp k + 8.
        grid->addWidget(ShEvState.Add(k, new Lamp), 2 + k, 1, Qt::AlignHCenter);
        grid->addWidget(ShEvState.Add(k + Valves, new Lamp), 2 + k, 2, Qt::AlignHCenter);
        if (k < PoweredValves) {
            grid->addWidget(TBoxPar.Add(ValvePower1 + k, ValueBox()), 2 + k, 3);
            grid->addWidget(LbUm.Add(k, Caption(QStringLiteral("%"))), 2 + k, 4);
        }
        // LbForceEV is keyed from 1 and ForceEVSt from 0, so SOV 1's caption is LbForceEV[1] and
        // its box ForceEVSt[0].
        forced->addWidget(LbForceEV.Add(k + 1, Caption(QStringLiteral("Force EV%1").arg(k + 1))), k, 0);
        forced->addWidget(ForceEVSt.Add(k, new QCheckBox), k, 1);
    }
    auto* note = Caption(QStringLiteral("(Only if Not Connected Or Connected to a Not Calibrated Channel)"));
    note->setWordWrap(true);
    // The note goes in row 8, just below the eight force rows, across both columns.
    forced->addWidget(note, Valves, 0, 1, 2);
    // The cap keeps the manual frame from widening with the note's text; the note wraps instead.
    manual->setMaximumWidth(260);
    return column({row({feedback, manual})});
}

// For output 0 the 4 mA and 20 mA values are OutputCalibration + 0 and + 1, for output 1 + 2 and +
// 3; every button and the live value are keyed by the output index.
QWidget* FrmAdvanced::buildOutputCalibration(int output) {
    QGroupBox* frame = Frame(QStringLiteral("CALIBRATION  DATA OUTPUT  %1").arg(output + 1));
    QGridLayout* grid = Grid(frame);
    grid->addWidget(Caption(QStringLiteral("4 mA")), 0, 0);
    grid->addWidget(TBoxPar.Add(OutputCalibration + 2 * output, ValueBox()), 0, 1);
    grid->addWidget(CmdStart4mAOutCal.Add(output, stepButton(QStringLiteral("Start Calibration"))), 0, 2);
    grid->addWidget(Caption(QStringLiteral("20 mA")), 1, 0);
    grid->addWidget(TBoxPar.Add(OutputCalibration + 2 * output + 1, ValueBox()), 1, 1);
    grid->addWidget(CmdStart20mAOutCal.Add(output, stepButton(QStringLiteral("Start Calibration"))), 1, 2);
    grid->addWidget(Caption(QStringLiteral("Actual")), 2, 0);
    grid->addWidget(LbVar.Add(Live::AnalogOutputConverter + output, ValueLabel()), 2, 1);
    auto* steps = new QHBoxLayout;
    // The four step buttons start hidden; as step buttons they keep their space, so showing them
    // later moves nothing on the tab.
    for (QPushButton* b : {CmdDecDAConv.Add(output, stepButton(QStringLiteral("-"))),
                           CmdIncDAConv.Add(output, stepButton(QStringLiteral("+"))),
                           CmdConfirm.Add(output, stepButton(QStringLiteral("Confirm"))),
                           CmdCancel.Add(output, stepButton(QStringLiteral("Cancel")))}) {
        b->setVisible(false);
        steps->addWidget(b);
    }
    // The step row spans all three columns under the Actual row.
    grid->addLayout(steps, 3, 0, 1, 3);
    return frame;
}

QWidget* FrmAdvanced::buildCurrentLoopTab() {
    QGroupBox* input = Frame(QStringLiteral("4-20 mA INPUT"));
    auto* inputLayout = new QHBoxLayout(input);
    // The calibration and live-value frames sit side by side inside the input frame's horizontal
    // layout.
    QGroupBox* calibration = channelFrame(QStringLiteral("CALIBRATION  DATA"), 6, 8);
    channelRow(calibration, " Conv4mA",
               [this](int16_t ch) { return TBoxPar.Add(ChannelPar(InputConverter4mA, ch), ValueBox()); });
    channelRow(calibration, " Conv20mA",
               [this](int16_t ch) { return TBoxPar.Add(ChannelPar(InputConverter4mA + 1, ch), ValueBox()); });
    QGroupBox* actual = channelFrame(QStringLiteral("ACTUAL  VALUES"), 11, 12);
    channelRow(actual, " A/D Converter",
               [this](int16_t ch) { return LbVar.Add(ChannelVar(Live::InputConverter, ch), ValueLabel()); });
    channelRow(actual, " mA",
               [this](int16_t ch) { return LbVar.Add(ChannelVar(Live::InputSignal, ch), ValueLabel()); });
    inputLayout->addWidget(calibration);
    inputLayout->addWidget(actual);

    QGroupBox* output = Frame(QStringLiteral("4-20 mA OUTPUT"));
    auto* outputLayout = new QHBoxLayout(output);
    // The two outputs get identical frames side by side, differing only in index.
    outputLayout->addWidget(buildOutputCalibration(0));
    outputLayout->addWidget(buildOutputCalibration(1));
    return column({input, output});
}

// first is 0 or 3; n runs over AI first+1..first+3. n below 3 is channel 0, otherwise channel 1,
// and j = n % 3 picks the input within the channel: n = 4 gives channel 1, j = 1, AI5.
QWidget* FrmAdvanced::buildInputs(int first) {
    auto* page = new QWidget;
    auto* layout = new QGridLayout(page);
    for (int n = first; n < first + 3; ++n) {
        const int16_t ch = n < 3 ? 0 : 1;
        const int j = n % 3;
        // FrameActValAI and FrameCalibAI are keyed by n, 0..5, across both pages.
        QGroupBox* actual = FrameActValAI.Add(n, Frame(QStringLiteral("AI%1 - Actual Value").arg(n + 1)));
        QGridLayout* a = Grid(actual);
        a->addWidget(Caption(QStringLiteral(" mA")), 0, 0);
        a->addWidget(LbVar.Add(ChannelVar(Live::AICurrent1 + j, ch), ValueLabel()), 0, 1);
        a->addWidget(Caption(QStringLiteral("AD - Conv")), 1, 0);
        a->addWidget(LbVar.Add(ChannelVar(Live::AIConverter1 + j, ch), ValueLabel()), 1, 1);
        a->addWidget(Caption(QStringLiteral("Act. Value")), 2, 0);
        a->addWidget(LbVar.Add(ChannelVar(Live::AnalogInput1 + j, ch), ValueLabel()), 2, 1);

        QGroupBox* calibration = FrameCalibAI.Add(n, Frame(QStringLiteral("AI%1 Calibration").arg(n + 1)));
        QGridLayout* c = Grid(calibration);
        c->addWidget(Caption(QStringLiteral("Name")), 0, 0);
        // The name and unit boxes get explicit widths, 80 and 56, unlike the value boxes.
        c->addWidget(TAIName.Add(n, ValueBox(80)), 0, 1);
        c->addWidget(Caption(QStringLiteral("m.Unit")), 0, 2);
        c->addWidget(TAIUM.Add(n, ValueBox(56)), 0, 3);
        c->addWidget(Caption(QStringLiteral("Value at 4 mA")), 1, 0);
        // Per input, the 4 mA value and converter points are at offset 2j and the 20 mA ones at 2j
        // + 1: j = 2 uses offsets 4 and 5.
        c->addWidget(TBoxPar.Add(ChannelPar(AIValuePoints + 2 * j, ch), ValueBox()), 1, 1);
        c->addWidget(TBoxPar.Add(ChannelPar(AIConverterPoints + 2 * j, ch), ValueBox()), 1, 2);
        // Calibration buttons are keyed 2n for 4 mA and 2n + 1 for 20 mA: AI5 (n = 4) gets 8 and
        // 9, so the keys run 0..11.
        c->addWidget(CmdCalibConvPress.Add(2 * n, button(QStringLiteral("Calib 4mA"))), 1, 3);
        c->addWidget(Caption(QStringLiteral("Value at 20 mA")), 2, 0);
        c->addWidget(TBoxPar.Add(ChannelPar(AIValuePoints + 2 * j + 1, ch), ValueBox()), 2, 1);
        c->addWidget(TBoxPar.Add(ChannelPar(AIConverterPoints + 2 * j + 1, ch), ValueBox()), 2, 2);
        c->addWidget(CmdCalibConvPress.Add(2 * n + 1, button(QStringLiteral("Calib 20mA"))), 2, 3);

        // n - first puts the page's three inputs in rows 0..2.
        layout->addWidget(actual, n - first, 0);
        layout->addWidget(calibration, n - first, 1);
    }
    // The empty column 2 and row 3 take the spare space, keeping the six frames packed at the top
    // left.
    layout->setColumnStretch(2, 1);
    layout->setRowStretch(3, 1);
    return page;
}

QWidget* FrmAdvanced::buildInputsTab() {
    // A nested tab widget holds the two input pages, AI1-3 and AI4-6.
    SSTab2 = new QTabWidget;
    SSTab2->setObjectName(QStringLiteral("SSTab2"));
    SSTab2->addTab(buildInputs(0), QStringLiteral("AI1-3"));
    SSTab2->addTab(buildInputs(3), QStringLiteral("AI4-6"));
    return SSTab2;
}

QWidget* FrmAdvanced::buildGeneralTab() {
    // Sets a button's object name and hands the button back, so creation, naming and storing fit
    // one statement.
    const auto named = [](QPushButton* b, const char* name) {
        b->setObjectName(QLatin1String(name));
        return b;
    };
    QGroupBox* save = Frame(QStringLiteral("SAVE PARAMETERS"));
    CmdSave = named(button(QStringLiteral("SAVE PARAMETERS")), "CmdSave");
    Grid(save)->addWidget(CmdSave, 0, 0);

    QGroupBox* memory = Frame(QStringLiteral("MEMORY TEST"));
    QGridLayout* m = Grid(memory);
    CmdCheckMemory = named(button(QStringLiteral("CHECK MEMORY")), "CmdCheckMemory");
    CmdCheckMemoryReset = named(button(QStringLiteral("Test  Reset")), "CmdCheckMemoryReset");
    m->addWidget(CmdCheckMemory, 0, 0);
    m->addWidget(CmdCheckMemoryReset, 0, 1);
    // The six results go in two columns below the buttons: row 1 + k / 2, column k % 2, so k = 5
    // lands in row 3, column 1.
    int k = 0;
    for (const char* result : {"First Copy OK", "Second Copy OK", "First Copy equal to RAM",
                               "Second Copy equal to RAM", "First Copy = Second Copy", "Ext RAM OK"}) {
        m->addWidget(CkMem.Add(k, Indicator(QLatin1String(result))), 1 + k / 2, k % 2);
        ++k;
    }

    // The CPU frame is kept as a member with an object name, unlike the other frames here.
    FrameWD = Frame(QStringLiteral("CPU"));
    FrameWD->setObjectName(QStringLiteral("FrameWD"));
    QGridLayout* wd = Grid(FrameWD);
    wd->addWidget(Caption(QStringLiteral("WDog ErrCnt")), 0, 0);
    wd->addWidget(LbVar.Add(Live::WatchdogErrors, ValueLabel()), 0, 1);
    wd->addWidget(Caption(QStringLiteral("Max Main Tm")), 1, 0);
    wd->addWidget(LbVar.Add(Live::LongestLoop, ValueLabel()), 1, 1);
    wd->addWidget(Caption(QStringLiteral("[ms]")), 1, 2);
    CndResetWD = named(button(QStringLiteral("Reset")), "CndResetWD");
    wd->addWidget(CndResetWD, 2, 0, 1, 3);

    QGroupBox* sd = Frame(QStringLiteral("SD CARD"));
    QGridLayout* s = Grid(sd);
    CmdWriteSD = named(button(QStringLiteral("Write Record")), "CmdWriteSD");
    s->addWidget(CmdWriteSD, 0, 0, 1, 3);
    s->addWidget(Caption(QStringLiteral("Pre Trigger Time")), 1, 0);
    s->addWidget(TBoxPar.Add(PreTriggerTime, ValueBox()), 1, 1);
    s->addWidget(Caption(QStringLiteral("[sec]")), 1, 2);
    s->addWidget(Caption(QStringLiteral("Log Time")), 2, 0);
    s->addWidget(TBoxPar.Add(LogTime, ValueBox()), 2, 1);
    s->addWidget(Caption(QStringLiteral("[min]")), 2, 2);

    QGroupBox* sdStatus = Frame(QStringLiteral("SD CARD Status"));
    QGridLayout* st = Grid(sdStatus);
    st->addWidget(CkSd.Add(0, Indicator(QStringLiteral("Init"))), 0, 0);
    st->addWidget(CkSd.Add(1, Indicator(QStringLiteral("In"))), 0, 1);
    st->addWidget(Caption(QStringLiteral("Status")), 1, 0);
    // The status label is given a width of 120.
    st->addWidget(LbVar.Add(Live::SdCard, ValueLabel(120)), 1, 1);
    st->addWidget(Caption(QStringLiteral("Rec. Nr.")), 2, 0);
    st->addWidget(LbVar.Add(Live::SdRecords, ValueLabel()), 2, 1);

    QGroupBox* defaults = Frame(QString());
    QGridLayout* d = Grid(defaults);
    CmdUpload = named(button(QStringLiteral("UPLOAD")), "CmdUpload");
    CmdResetDiagno = named(button(QStringLiteral("INIT  DIAGNOSTIC  DATA")), "CmdResetDiagno");
    CmdResetDefault = named(button(QStringLiteral("RESET TO DEFAULT")), "CmdResetDefault");
    CmdSetDefault = named(button(QStringLiteral("SET AS DEFAULT")), "CmdSetDefault");
    CmdResetFactoryDef = named(button(QStringLiteral("RESET FACTORY DEFAULT")), "CmdResetFactoryDef");
    // The five buttons stack in rows 0..4, each spanning three columns.
    int r = 0;
    for (QPushButton* b : {CmdUpload, CmdResetDiagno, CmdResetDefault, CmdSetDefault, CmdResetFactoryDef})
        d->addWidget(b, r++, 0, 1, 3);

    // Rows are placed by index, not with channelRow, because row 3 holds only the erase buttons
    // and no caption.
    QGroupBox* channels = channelFrame(QString(), 13, 14);
    QGridLayout* c = gridOf(channels);
    c->addWidget(Caption(QStringLiteral("Cham. Mode")), 1, 0);
    c->addWidget(Caption(QStringLiteral("Cal. Status")), 2, 0);
    for (int16_t ch = 0; ch < 2; ++ch) {
        // The operation mode is a parameter shown in a label, keyed by ChannelPar in LbCamMode.
        c->addWidget(ofChannel(ch, LbCamMode.Add(ChannelPar(OperationMode, ch), ValueLabel())), 1, 1 + ch);
        c->addWidget(ofChannel(ch, LbVar.Add(ChannelVar(Live::CalibrationStatus, ch), ValueLabel())), 2,
                     1 + ch);
        c->addWidget(ofChannel(ch, CmdEraseCalib.Add(ch, button(QStringLiteral("ERASE CALIBRATION")))), 3,
                     1 + ch);
    }

    QGroupBox* device = Frame(QString());
    QGridLayout* dv = Grid(device);
    dv->addWidget(Caption(QStringLiteral("Trips Detection time")), 0, 0);
    dv->addWidget(TBoxPar.Add(TripsDetectionTime, ValueBox()), 0, 1);
    dv->addWidget(Caption(QStringLiteral("[msec]")), 0, 2);
    CkMCP = Indicator(QStringLiteral("Extension board"));
    dv->addWidget(CkMCP, 1, 0, 1, 3);

    // Three columns: save, memory test and CPU; SD card, its status and device settings; the
    // action buttons and the per-channel frame.
    return row(
        {column({save, memory, FrameWD}), column({sd, sdStatus, device}), column({defaults, channels})});
}
