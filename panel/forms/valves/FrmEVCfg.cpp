// The valve configuration window: its parts, its opening and its activation.
#include "FrmEVCfg.h"

#include "DeviceWords.h"
#include "FormControls.h"
#include "OnScreen.h"
#include "ParamBox.h"
#include "ValveWords.h"
#include "WindowHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using namespace ValveWords;

using FormControls::PlainLabel;

// A control that keeps its room while hidden, so that the rows do not jump
// when the rules show and hide it.
template <typename T> T* KeepingRoom(T* control) {
    QSizePolicy policy = control->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    control->setSizePolicy(policy);
    return control;
}

constexpr int CellWidth = 33; // columns of the grids, valve 1 at the left

} // namespace

FrmEVCfg::FrmEVCfg() {
    setWindowTitle(QStringLiteral("SOV Configuration"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildAssignment());

    auto* legend = new QHBoxLayout;
    legend->addWidget(ImgTripWar[0]);
    LbTripWar = KeepingRoom(new QLabel(QStringLiteral("Trip Used in fails configuration")));
    LbTripWar->setFont(QFont(QStringLiteral("Arial")));
    legend->addWidget(LbTripWar);
    legend->addStretch();
    layout->addLayout(legend);

    for (const int16_t channel : {0, 1})
        layout->addWidget(buildChannel(channel));

    const FormControls::SendCancelFoot foot = FormControls::SendCancel(
        this, [this] { CmdInvia_Click(); }, [this] { CmdAnnulla_Click(); });
    LbErr = foot.Message;
    CmdInvia = foot.Send;
    CmdAnnulla = foot.Cancel;
    layout->addLayout(foot.Layout);
    registerControls();
}

FrmEVCfg::~FrmEVCfg() {
    ControlRegistry::Forget(Window::EVCfg);
}

void FrmEVCfg::Open() {
    FrmEVCfg& window = instance();
    OnScreen::Open(&window);
}

QWidget* FrmEVCfg::buildAssignment() {
    FrameSOV = new QGroupBox(QStringLiteral("SOV ASSIGNEMENT"));
    auto* grid = new QGridLayout(FrameSOV);
    const QPixmap warning = style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(20, 17);
    for (int v = 0; v <= NumValves; ++v) {
        QLabel* icon = ImgTripWar.Add(v, KeepingRoom(new QLabel));
        icon->setPixmap(warning);
        icon->setToolTip(QStringLiteral("Trip Used in fails configuration"));
        icon->hide();
    }
    for (int v = 1; v <= NumValves; ++v) {
        grid->addWidget(LbSOVAss.Add(v, PlainLabel(QStringLiteral("SOV %1").arg(v))), 0, v - 1);
        auto* use = CmbUseSOV.Add(v, FormControls::List());
        auto* drive = CmbDDrive.Add(v, KeepingRoom(FormControls::List()));
        drive->hide();
        grid->addWidget(use, 1, v - 1);
        grid->addWidget(drive, 2, v - 1);
        grid->addWidget(ImgTripWar[v], 3, v - 1, Qt::AlignHCenter);
        // The user's choices only; a list the program fills or selects stays quiet.
        connect(use, &QComboBox::activated, this, [this] { AggiornaAbilitazioni(); });
        connect(drive, &QComboBox::activated, this, [this] { AggiornaAbilitazioni(); });
    }
    return FrameSOV;
}

QWidget* FrmEVCfg::buildChannel(int16_t channel) {
    auto* area = new QWidget;
    if (channel == 1) channel2Area_ = area;
    auto* row = new QHBoxLayout(area);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(buildGrid(channel), 0, Qt::AlignTop);

    auto* right = new QVBoxLayout;
    right->addWidget(buildBoosters(channel));
    auto* time = new QHBoxLayout;
    QLabel* caption = LbZBleed.Add(4 + channel, PlainLabel(QStringLiteral("Zero Bleed Time (sec)")));
    time->addWidget(caption);
    time->addWidget(valueBox(DataDef::ChannelPar(DataDef::Par::ZeroBleedTime, channel)));
    time->addStretch();
    right->addLayout(time);
    right->addStretch();
    row->addLayout(right, 1);
    return area;
}

// A value box takes typed text, and a double-click opens the parameter
// editor, which puts the value into the box only; the window's Send writes
// either, held to the same limits.
ParamBox* FrmEVCfg::valueBox(int address) {
    ParamBox* box = TBoxPar.Add(address, new ParamBox);
    box->setReadOnly(false);
    box->setFixedWidth(70);
    box->setAlignment(Qt::AlignRight);
    connect(box, &ParamBox::doubleClicked, this,
            [box, address] { General::OpenParamEditor(box, address, false); });
    return box;
}

QWidget* FrmEVCfg::buildGrid(int16_t channel) {
    QGroupBox* frame =
        new QGroupBox(channel == 0 ? QStringLiteral("Channel 1") : QStringLiteral("Channel 2"));
    (channel == 0 ? FrameSovCh1 : FrameSovCh2) = frame;
    auto* grid = new QGridLayout(frame);
    grid->setHorizontalSpacing(4);
    grid->addWidget(LbSOV.Add(channel, PlainLabel(QStringLiteral("SOV"))), 0, 1);

    // The row captions: channel 2's safety shut-downs are 4 to 6.
    QLabel* running = PlainLabel(QStringLiteral(" Running"));
    (channel == 0 ? LbRunning : Label18) = running;
    grid->addWidget(running, 1, 1);
    for (int k = 0; k < 3; ++k) {
        const int index = channel == 0 ? k : 5 - k;
        const int number = channel == 0 ? k + 1 : k + 4;
        grid->addWidget(
            LbSafetySdCfg.Add(index, PlainLabel(QStringLiteral(" Safety Shut Down %1").arg(number))), 2 + k,
            1);
    }
    grid->addWidget(LbZBleed.Add(2 * channel, PlainLabel(QStringLiteral("Zero Bleed at 0%"))), 5, 1);
    grid->addWidget(LbZBleed.Add(2 * channel + 1, PlainLabel(QStringLiteral("Zero Bleed at 100%"))), 6, 1);
    for (ControlArray<QCheckBox>* enable : {&CkZBleedLEn, &CkZBleedHEn}) {
        QCheckBox* box = enable->Add(channel, new QCheckBox);
        grid->addWidget(box, enable == &CkZBleedLEn ? 5 : 6, 0);
        connect(box, &QCheckBox::clicked, this, [this] { AggiornaAbilitazioni(); });
    }

    for (int v = 1; v <= NumValves; ++v) {
        const int c = Cell(v, channel);
        QLabel* number = LbNSov.Add(c, PlainLabel(QString::number(v)));
        number->setFixedWidth(CellWidth);
        number->setAlignment(Qt::AlignCenter);
        grid->addWidget(number, 0, 1 + v);
        for (int r = 0; r < NumRows; ++r)
            grid->addWidget(RowBoxes(r).Add(c, new QCheckBox), 1 + r, 1 + v, Qt::AlignCenter);
    }
    return frame;
}

QWidget* FrmEVCfg::buildBoosters(int16_t channel) {
    QGroupBox* frame = new QGroupBox;
    (channel == 0 ? FrameBoosterCh1 : FrameBoosterCh2) = frame;
    auto* grid = new QGridLayout(frame);
    // Channel 2's column headers are numbered from the right.
    const int title = channel == 0 ? 0 : 7;
    const auto header = [channel](int column) { return channel == 0 ? column : 14 - column; };
    grid->addWidget(LbBooster.Add(title, PlainLabel(QStringLiteral("Booster"))), 0, 0, 1, 6);
    const char* const headers[] = {"Mode",   "Target",  "Activation Threshold", "Disactivation Threshold",
                                   "Use PV", "Trip Nr."};
    for (int k = 0; k < 6; ++k)
        grid->addWidget(LbBooster.Add(header(k + 1), PlainLabel(QLatin1String(headers[k]))), 1, k);

    for (int b = 0; b < BoostersPerChannel; ++b) {
        const int w = BoosterWordAddress(channel, b);
        auto* mode = CmbBoostMode.Add(w, FormControls::List());
        connect(mode, &QComboBox::activated, this, [this] { AggiornaAbilitazioni(); });
        grid->addWidget(mode, 2 + b, 0);
        grid->addWidget(CmbBoostTarget.Add(w, FormControls::List()), 2 + b, 1);
        for (int t = 1; t <= 2; ++t)
            grid->addWidget(valueBox(w + t), 2 + b, 1 + t);
        grid->addWidget(CkUsePV.Add(w, new QCheckBox), 2 + b, 4, Qt::AlignCenter);
        grid->addWidget(CmbTripNr.Add(w, FormControls::List()), 2 + b, 5);
    }
    // Room the frame gets beyond its columns stays at the right, so that each
    // header stays over its column's controls in a wider window.
    grid->setColumnStretch(6, 1);
    return frame;
}

// Activation: whenever the window becomes the active one; only the first
// of an opening shows the words, so the edits survive the parameter editor.
void FrmEVCfg::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) Form_Activate();
}

void FrmEVCfg::Form_Activate() {
    if (DatiCaricati) return;
    DatiCaricati = true;
    Status({});
    LeggiParole();
    Data2Form();
}

void FrmEVCfg::CmdAnnulla_Click() {
    DatiCaricati = false;
    hide();
}

// The close box and Esc cancel.
void FrmEVCfg::reject() {
    CmdAnnulla_Click();
}

void FrmEVCfg::Status(const QString& text) {
    FormControls::Say(LbErr, text);
}
