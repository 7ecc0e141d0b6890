// The data-group window: its boxes, the mask they make, and its layout.
#include "FrmDataSel.h"

#include "ControlWrites.h"
#include "DataDef.h"
#include "PendingClicks.h"
#include "WindowBuild.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

using namespace WindowBuild;

namespace {

// Bit 8, just above the eight per-channel bits 0..7 that the four group rows use.
constexpr uint16_t InOutBit = 0x100;

// A tool button showing a standard style icon at 32 pixels, with a tooltip and a minimum size.
QToolButton* pictureButton(QStyle::StandardPixmap picture, const char* name, const char* tip) {
    auto* b = Named(new QToolButton, name);
    b->setIcon(b->style()->standardIcon(picture));
    b->setIconSize({32, 32});
    b->setToolTip(QLatin1String(tip));
    b->setMinimumSize(63, 37);
    return b;
}

} // namespace

// Builds a grid with headers in row 0, one row per group in rows 1..4, the three full-width boxes
// and Label1 below, and the two buttons in column 3 spanning every row; ApplicaLayout is
// registered for Window::DataSel and run once here.
FrmDataSel::FrmDataSel() {
    setWindowTitle(QStringLiteral("Select Group Data"));
    setModal(true);
    auto* layout = new QGridLayout(this);
    // Keys 6 and 8 are the two header labels; ApplicaLayout shows or hides key 8 with channel 2.
    layout->addWidget(VettLabel.Add(6, Caption(QStringLiteral("CH 1"))), 0, 1, Qt::AlignHCenter);
    layout->addWidget(VettLabel.Add(8, Caption(QStringLiteral("CH 2"))), 0, 2, Qt::AlignHCenter);
    int row = 1;
    for (auto [boxes, caption] :
         {std::pair{&CkTravelCData, "Travel Control Data"}, std::pair{&CkTuningData, "Tuning Data"},
          std::pair{&CkCfgData, "CFG Data"}, std::pair{&CkCalibData, "Calibration  Data"}}) {
        layout->addWidget(Caption(QLatin1String(caption)), row, 0);
        for (int ch = 0; ch < 2; ++ch)
            layout->addWidget(boxes->Add(ch, new QCheckBox), row, 1 + ch, Qt::AlignHCenter);
        ++row;
    }
    CkInOut = Named(new QCheckBox(QStringLiteral("IN/OUT  Data")), "CkInOut");
    CkGenData = Named(new QCheckBox(QStringLiteral("General Data")), "CkGenData");
    // The device's bit for its general data is not known: the box takes no part.
    CkGenData->setEnabled(false);
    CkAllData = Named(new QCheckBox(QStringLiteral("Select / Unselect All")), "CkAllData");
    for (QCheckBox* box : {CkInOut, CkGenData, CkAllData})
        layout->addWidget(box, row++, 0, 1, 3);
    Label1 = Named(Caption(QString()), "Label1");
    layout->addWidget(Label1, row, 0, 1, 3);

    CmdAnnulla = pictureButton(QStyle::SP_DialogCancelButton, "CmdAnnulla", "Cancel");
    CmdInvia = pictureButton(QStyle::SP_DialogApplyButton, "CmdInvia", "Send");
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(CmdAnnulla);
    buttons->addWidget(CmdInvia);
    buttons->addStretch();
    // The button column spans rows 0 through Label1's row, row + 1 rows in all.
    layout->addLayout(buttons, 0, 3, row + 1, 1);

    connect(CkAllData, &QCheckBox::clicked, this, &FrmDataSel::CkAllData_Click);
    connect(CmdAnnulla, &QToolButton::clicked, this,
            [this] { PendingClicks::Run(CmdAnnulla, [this] { CmdAnnulla_Click(); }); });
    connect(CmdInvia, &QToolButton::clicked, this,
            [this] { PendingClicks::Run(CmdInvia, [this] { CmdInvia_Click(); }); });

    // The registration is undone by Forget in the destructor.
    ControlRegistry::SetLayOut(Window::DataSel, [this] { ApplicaLayout(); });
    ApplicaLayout();
}

FrmDataSel::~FrmDataSel() {
    ControlRegistry::Forget(Window::DataSel);
}

// Bits go group by group, channel 1 then channel 2: Travel 0/1, Tuning 2/3, CFG 4/5, Calibration
// 6/7. Ticking Tuning CH 2 and IN/OUT gives 0x008 | 0x100 = 0x108; CkGenData is not read.
uint16_t FrmDataSel::GroupMask() const {
    uint16_t mask = 0;
    int bit = 0;
    for (const ControlArray<QCheckBox>* boxes : {&CkTravelCData, &CkTuningData, &CkCfgData, &CkCalibData})
        for (int ch = 0; ch < 2; ++ch, ++bit)
            if ((*boxes)[ch]->isChecked()) mask = static_cast<uint16_t>(mask | 1u << bit);
    if (CkInOut->isChecked()) mask |= InOutBit;
    return mask;
}

// Sets every group box and IN/OUT to the state of the Select / Unselect All box; channel-2 boxes
// are left alone on a single-channel device.
void FrmDataSel::CkAllData_Click() {
    const bool all = CkAllData->isChecked();
    for (const ControlArray<QCheckBox>* boxes : {&CkTravelCData, &CkTuningData, &CkCfgData, &CkCalibData})
        for (const int ch : boxes->Indices())
            // A single-channel device has no channel-2 data to choose.
            if (ch == 0 || !DataDef::ModoMono) (*boxes)[ch]->setChecked(all);
    CkInOut->setChecked(all);
}

// Activation: on every return to the window, also from a message box.
void FrmDataSel::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // The progress text is cleared on each activation, but not while an upload runs, so its
    // percentage stays visible.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !running_) Label1->clear();
}

// Escape and the close button go here; during an upload they do nothing.
void FrmDataSel::reject() {
    // The upload runs to its end or its failure.
    if (!running_) CmdAnnulla_Click();
}

// Hidden, not closed, so the boxes keep their states for the next opening.
void FrmDataSel::CmdAnnulla_Click() {
    hide();
}

// On a single-channel device the CH 2 header and every channel-2 box are hidden and unticked, so
// GroupMask never sets bits 1, 3, 5 or 7; on a dual device they are shown with their ticks kept.
void FrmDataSel::ApplicaLayout() {
    const bool dual = !DataDef::ModoMono;
    Binding::SetShown(VettLabel[8], dual);
    for (const ControlArray<QCheckBox>* boxes : {&CkTravelCData, &CkTuningData, &CkCfgData, &CkCalibData}) {
        Binding::SetShown((*boxes)[1], dual);
        if (!dual) Binding::SetChecked((*boxes)[1], false);
    }
}
