// The diagnostics window: its parts, its layout for the device, opening and
// closing, the counters' download and the event list's filters.
#include "FrmDiagno.h"

#include "ControlWrites.h"
#include "DataDef.h"
#include "General.h"
#include "MemoryAccess.h"
#include "OnScreen.h"
#include "PendingClicks.h"
#include "Redisplay.h"
#include "WindowHelpers.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <span>

namespace {

using DataDef::Ch2DiagOffset;
using DataDef::Diag::DateOf;
using DiagnoRows::Row;

// The counters of a channel (channel 1's words) and their captions.
constexpr Row ErrorRows[] = {{0, " Signal <min"},    {2, " Pos.Exc.Error"}, {3, " Pos.Exc.Warn."},
                             {4, " Probe"},          {5, " Hard Limits"},   {6, " Calib. Erased"},
                             {7, " Calibr. Aborted"}};
// Each row pairs channel 1's diagnostic word with its caption. The leading blank is part of the
// caption shown on screen; the report trims it.
constexpr Row SystemRows[] = {{8, " Calibration"}, {9, " In Service"}, {10, " Out Of  Service"}};
// These rows are undated, so counterFrame gives them a wider value column and no date column.
constexpr Row HistoryRows[] = {
    {34, " Total Stroke (Stroke nr.)"}, {36, " Time in [0,1)"},   {38, " Time in [1,25)"},
    {40, " Time in [25,50)"},           {42, " Time in [50,75)"}, {44, " Time in [75,99)"},
    {46, " Time in [99,100)"},          {48, " In Service Time"}};
// The rows appear on screen in this order. Trips 7-8 and valve errors 7-8 use words 178-181, so
// each pair appears right after the group it extends.
constexpr Row AlarmRows[] = {
    {128, " Trip 1"},         {129, " Trip 2"},         {130, " Trip 3"},         {131, " Trip 4"},
    {132, " Trip 5"},         {133, " Trip 6"},         {178, " Trip 7"},         {179, " Trip 8"},
    {134, " Error on SOV 1"}, {135, " Error on SOV 2"}, {136, " Error on SOV 3"}, {137, " Error on SOV 4"},
    {138, " Error on SOV 5"}, {139, " Error on SOV 6"}, {180, " Error on SOV 7"}, {181, " Error on SOV 8"}};
constexpr Row MemoryRows[] = {{140, " EEPROM 0"}, {141, " EEPROM 1"}};
constexpr Row TemperatureRows[] = {{170, " Min"}, {171, " Max"}, {172, " Average"}};

// The rows of channel 2 on a single-channel device: trips 5 and 6, valves 4 to 6.
constexpr int Channel2Common[] = {132, 133, 137, 138, 139};
// The rows of the extended hardware: trips 7 and 8, valves 7 and 8.
constexpr int Extended[] = {178, 179, 180, 181};

// With plain text, a caption that contains '<', such as " Signal <min", is never read as markup.
QLabel* plainLabel(const QString& text = {}) {
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QFrame* line(QFrame::Shape shape) {
    auto* l = new QFrame;
    l->setFrameShape(shape);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}

} // namespace

// The parts are built first, because the default options, the connections, registerControls and
// LayOut all use the widgets built here.
FrmDiagno::FrmDiagno() {
    setWindowTitle(QStringLiteral("Diagnostic"));
    TmrReadEvent = new QTimer(this);
    TmrReadEvent->setObjectName(QStringLiteral("TmrReadEvent"));
    // The timer fires every 100 ms once it is started; each timeout runs TmrReadEvent_Timer.
    TmrReadEvent->setInterval(100);

    auto* channels = new QGridLayout;
    // VettLabel is indexed by channel, 0 and 1.
    VettLabel.Add(0, plainLabel(QStringLiteral("CH 1")));
    VettLabel.Add(1, plainLabel(QStringLiteral("CH 2")));
    for (int ch = 0; ch < 2; ++ch) {
        QFont bold = VettLabel[ch]->font();
        bold.setBold(true);
        VettLabel[ch]->setFont(bold);
        VettLabel[ch]->setAlignment(Qt::AlignHCenter);
    }
    Line2 = line(QFrame::HLine);
    Line4 = line(QFrame::HLine);
    Line1 = line(QFrame::VLine);
    channels->addWidget(VettLabel[0], 0, 0);
    channels->addWidget(Line2, 1, 0);
    channels->addWidget(buildChannel(0), 2, 0);
    // The vertical rule spans the three rows of the grid, between channel 1 in column 0 and
    // channel 2 in column 2.
    channels->addWidget(Line1, 0, 1, 3, 1);
    channels->addWidget(VettLabel[1], 0, 2);
    channels->addWidget(Line4, 1, 2);
    channels->addWidget(buildChannel(1), 2, 2);

    auto* top = new QHBoxLayout;
    top->addLayout(channels);
    top->addWidget(buildCommon());

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    // Stretch factor 1 gives the event list any height the window gains.
    layout->addWidget(buildEvents(), 1);

    // "Ch 1+2" and "All" until the user or the layout chooses.
    OpListCh[DeviceEvents::ChannelsAll]->setChecked(true);
    // Index 2 of OpListCh and index 4 of OptListEvents are the "all" options, so each radio
    // button's index equals the option value that DeviceEvents::Passes takes.
    OptListEvents[DeviceEvents::KindsAll]->setChecked(true);

    // A click while an exchange lets window events run acts once it has ended.
    const auto onClick = [this](QAbstractButton* button, void (FrmDiagno::*handler)()) {
        connect(button, &QAbstractButton::clicked, this, [this, button, handler] {
            PendingClicks::Run(button, [this, handler] { (this->*handler)(); });
        });
    };
    onClick(CmdDownload, &FrmDiagno::CmdDownload_Click);
    onClick(CmdReport, &FrmDiagno::CmdReport_Click);
    onClick(CmdChiudi, &FrmDiagno::CmdChiudi_Click);
    onClick(CmdStartReadEvents, &FrmDiagno::CmdStartReadEvents_Click);
    onClick(CmdStopReadEvents, &FrmDiagno::CmdStopReadEvents_Click);
    for (const int i : OpListCh.Indices())
        connect(OpListCh[i], &QRadioButton::clicked, this, &FrmDiagno::OpListCh_Click);
    for (const int i : OptListEvents.Indices())
        connect(OptListEvents[i], &QRadioButton::clicked, this, &FrmDiagno::OptListEvents_Click);
    connect(TmrReadEvent, &QTimer::timeout, this, &FrmDiagno::TmrReadEvent_Timer);

    // LayOut runs after every frame, label and option exists, because it shows or hides them.
    registerControls();
    LayOut();
    // What the image holds already (words read before the window was made).
    DataDef::AggiornaDiagnostica(0, DataDef::LastDiagAddr);
}

FrmDiagno::~FrmDiagno() {
    // Removes the window's entry from the form-state rules, so that they never call into a
    // destroyed window.
    ControlRegistry::Forget(Window::Diagno);
}

// The argument is ignored; every call opens the same instance.
void FrmDiagno::Open(int16_t) {
    FrmDiagno& window = instance();
    OnScreen::Open(&window);
}

QToolButton* FrmDiagno::pictureButton(int picture, const char* name, const char* tip) {
    auto* b = new QToolButton;
    b->setObjectName(QLatin1String(name));
    // picture is a QStyle::StandardPixmap value passed as an int.
    b->setIcon(style()->standardIcon(static_cast<QStyle::StandardPixmap>(picture)));
    b->setIconSize({32, 32});
    b->setToolTip(QLatin1String(tip));
    b->setMinimumSize(63, 45);
    return b;
}

// Each row registers its caption in LbAll and its value in LbDiag under word + off; in a dated
// frame its date also goes in LbDiag, under DateOf(word + off). LayOut and the report find the
// labels by these word numbers. Column 0 holds the caption, column 1 the value and column 2 the
// date; a dated frame adds a heading row first.
QGroupBox* FrmDiagno::counterFrame(const QString& title, std::span<const Row> rows, int off, bool dated) {
    auto* frame = new QGroupBox(title);
    auto* grid = new QGridLayout(frame);
    grid->setVerticalSpacing(1);
    grid->setHorizontalSpacing(12);
    int line = 0;
    if (dated) {
        grid->addWidget(plainLabel(QStringLiteral(" Counter")), line, 1, Qt::AlignRight);
        grid->addWidget(plainLabel(QStringLiteral("Last Date")), line, 2);
        ++line;
    }
    // Sets a minimum width from the widest expected text plus 4 pixels, so that the columns keep
    // their width as the values change.
    const auto width = [this](const char* widest) {
        return fontMetrics().horizontalAdvance(QLatin1String(widest)) + 4;
    };
    for (const Row& r : rows) {
        const int word = r.Word + off;
        grid->addWidget(LbAll.Add(word, plainLabel(QLatin1String(r.Caption))), line, 0);
        auto* value = LbDiag.Add(word, plainLabel());
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setMinimumWidth(width(dated ? "000000" : "000000h 00m 00s"));
        grid->addWidget(value, line, 1);
        if (dated) {
            auto* date = LbDiag.Add(DateOf(word), plainLabel());
            date->setMinimumWidth(width("00/00/0000 00:00:00"));
            grid->addWidget(date, line, 2);
        }
        ++line;
    }
    // The caption column takes any extra width, which keeps the values and dates at the right.
    grid->setColumnStretch(0, 1);
    return frame;
}

QWidget* FrmDiagno::buildChannel(int channel) {
    // Channel 2's labels are registered under the shifted words, so one set of row tables serves
    // both channels.
    const int off = channel * Ch2DiagOffset;
    QGroupBox* errors = counterFrame(QStringLiteral("Error Counters"), ErrorRows, off, true);
    QGroupBox* system = counterFrame(QStringLiteral("System Counters"), SystemRows, off, true);
    QGroupBox* history = counterFrame(QStringLiteral("Position History"), HistoryRows, off, false);
    (channel == 0 ? Frame3 : Frame6) = errors;
    (channel == 0 ? Frame4 : Frame7) = system;
    (channel == 0 ? Frame5 : Frame8) = history;
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QGroupBox* frame : {errors, system, history})
        layout->addWidget(frame);
    layout->addStretch();
    return column;
}

// These frames are common to the device and use offset 0.
QWidget* FrmDiagno::buildCommon() {
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    FrameAlarm = counterFrame(QStringLiteral("Alarm Counters"), AlarmRows, 0, true);
    FrameMemory = counterFrame(QStringLiteral("Memory"), MemoryRows, 0, true);
    FrameTemp = counterFrame(QStringLiteral("Temperature [\u00B0C]"), TemperatureRows, 0, false);
    layout->addWidget(FrameAlarm);
    auto* lower = new QHBoxLayout;
    lower->addWidget(FrameMemory, 1);
    lower->addWidget(FrameTemp);
    layout->addLayout(lower);

    // The icons come from the current style's standard pixmaps.
    CmdDownload = pictureButton(QStyle::SP_ArrowDown, "CmdDownload", "Read the counters");
    CmdReport = pictureButton(QStyle::SP_FileDialogDetailedView, "CmdReport", "Report");
    CmdChiudi = pictureButton(QStyle::SP_DialogCloseButton, "CmdChiudi", "Close");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QToolButton* b : {CmdDownload, CmdReport, CmdChiudi})
        buttons->addWidget(b);
    layout->addStretch();
    layout->addLayout(buttons);
    return column;
}

QWidget* FrmDiagno::buildEvents() {
    FrameListEvents = new QGroupBox(QStringLiteral("EVENT LOG"));
    auto* layout = new QGridLayout(FrameListEvents);
    // Each radio button belongs to one of two exclusive groups, so a channel choice and a kind
    // choice can both be checked.
    auto* channels = new QButtonGroup(FrameListEvents);
    auto* kinds = new QButtonGroup(FrameListEvents);
    auto* options = new QHBoxLayout;
    int i = 0;
    for (const char* text : {"Ch 1", "Ch 2", "Ch 1+2"}) {
        // i rises with the order of the texts, so "Ch 1" is option 0 and "Ch 1+2" is option 2, as
        // DeviceEvents numbers the channel options.
        channels->addButton(OpListCh.Add(i, new QRadioButton(QLatin1String(text))));
        options->addWidget(OpListCh[i++]);
    }
    options->addSpacing(30);
    i = 0;
    for (const char* text : {"Warning", "Errors", "Info", "Parameters", "All"}) {
        // The kind options run in the same way, from "Warning" as 0 to "All" as 4.
        kinds->addButton(OptListEvents.Add(i, new QRadioButton(QLatin1String(text))));
        options->addWidget(OptListEvents[i++]);
    }
    options->addStretch();
    layout->addLayout(options, 0, 0);

    ListEvents = new QListWidget;
    ListEvents->setObjectName(QStringLiteral("ListEvents"));
    ListEvents->setSelectionMode(QAbstractItemView::SingleSelection);
    Util::SetListHScroll(ListEvents, 500);
    // The list is at least eight text lines tall.
    ListEvents->setMinimumHeight(8 * fontMetrics().height());
    layout->addWidget(ListEvents, 1, 0);

    CmdStartReadEvents = new QPushButton(QStringLiteral("Start Read"));
    CmdStartReadEvents->setObjectName(QStringLiteral("CmdStartReadEvents"));
    CmdStopReadEvents = new QPushButton(QStringLiteral("Stop Read"));
    CmdStopReadEvents->setObjectName(QStringLiteral("CmdStopReadEvents"));
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(CmdStartReadEvents);
    buttons->addWidget(CmdStopReadEvents);
    buttons->addStretch();
    layout->addLayout(buttons, 1, 1);
    // Row 1 holds the list and the buttons and takes the box's extra height.
    layout->setRowStretch(1, 1);
    return FrameListEvents;
}

// Shows or hides parts by the device: channel 2's parts only when ModoMono is off, and the
// extended rows only when HwExt is set.
void FrmDiagno::LayOut() {
    const bool dual = !DataDef::ModoMono;
    // Channel 1's heading and its rule go with channel 2's.
    for (QWidget* w :
         {static_cast<QWidget*>(Line1), static_cast<QWidget*>(Line2), static_cast<QWidget*>(Line4),
          static_cast<QWidget*>(VettLabel[0]), static_cast<QWidget*>(VettLabel[1]),
          static_cast<QWidget*>(Frame6), static_cast<QWidget*>(Frame7), static_cast<QWidget*>(Frame8)})
        Binding::SetShown(w, dual);
    // A row's caption, value and date are shown or hidden together.
    const auto showRow = [this](int word, bool shown) {
        Binding::SetShown(LbAll[word], shown);
        Binding::SetShown(LbDiag[word], shown);
        Binding::SetShown(LbDiag[DateOf(word)], shown);
    };
    // These common rows belong to channel 2, so a single-channel device hides them.
    for (const int word : Channel2Common)
        showRow(word, dual);
    for (const int word : Extended)
        showRow(word, General::HwExt);
    for (const int i : OpListCh.Indices())
        Binding::SetShown(OpListCh[i], dual);
    // A single-channel device logs its own events and channel 1's; with the
    // choice hidden the list shows both.
    if (!dual && !OpListCh[DeviceEvents::ChannelsAll]->isChecked()) {
        // setChecked does not emit clicked, so the list is refreshed here instead of through
        // OpListCh_Click.
        OpListCh[DeviceEvents::ChannelsAll]->setChecked(true);
        AggiornaListaEventi();
    }
}

void FrmDiagno::hideEvent(QHideEvent* event) {
    // A spontaneous hide comes from the window system, such as minimizing, and leaves the reading
    // running. A hide from the program, such as hide() or close(), stops it.
    QDialog::hideEvent(event);
    // Whichever way the window was closed (the close button, the title bar, Esc).
    if (!event->spontaneous()) TmrReadEvent->stop();
}

void FrmDiagno::CmdChiudi_Click() {
    // The timer is stopped before the hide, so no further event read starts.
    TmrReadEvent->stop();
    hide();
}

// Each area of 64 words is read whatever became of the one before; the
// labels keep their texts where a read failed.
void FrmDiagno::CmdDownload_Click() {
    // The result of ReadBlock is not checked, so a failed area does not stop the reading of the
    // next one.
    for (int first = 0; first <= DataDef::LastDiagAddr; first += Ch2DiagOffset)
        DataDef::ReadBlock(DataDef::AreaDiag, first, static_cast<int16_t>(Ch2DiagOffset));
}

// Returns the index of the checked option; -1 when none is checked. Within an exclusive group at
// most one can be.
int FrmDiagno::checkedOption(const ControlArray<QRadioButton>& options) const {
    for (const int i : options.Indices())
        if (options[i]->isChecked()) return i;
    return -1;
}

// A change of channel filter rebuilds the list from the events already read; nothing is read from
// the device.
void FrmDiagno::OpListCh_Click() {
    AggiornaListaEventi();
}

// A change of kind filter likewise only rebuilds the list.
void FrmDiagno::OptListEvents_Click() {
    AggiornaListaEventi();
}
