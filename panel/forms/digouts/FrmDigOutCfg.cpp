#include "FrmDigOutCfg.h"

#include "DataDef.h"
#include "DeviceCommands.h"
#include "DeviceTexts.h"
#include "DeviceWords.h"
#include "FormControls.h"
#include "General.h"
#include "LinkControls.h"
#include "MemoryAccess.h"
#include "OnScreen.h"
#include "Polling.h"
#include "WindowHelpers.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include <map>

namespace {

using DataDef::Par::DigitalOutputs;
using FormControls::PlainLabel;

// The event rows: caption and line on the screen (0: not shown).
struct EventRow {
    const char* Caption;
    int Line;
};
constexpr EventRow Rows[FrmDigOutCfg::NumRows] = {
    {" Waiting Ack CH 1", 1},
    {" Waiting Ack CH 2", 14},
    {" Out Of Service CH 1", 2},
    {" Out Of Service CH 2", 15},
    {" Trip 1", 8},
    {" Trip 2", 9},
    {" Trip 3", 10},
    {" Trip 4", 11},
    {" Trip 5", 12},
    {" Trip 6", 13},
    {" General Error  CH 1", 3},
    {" General Error  CH 2", 16},
    {" Signal Fail (<min) CH 1", 4},
    {" Signal Fail (<min) CH 2", 17},
    {" Signal Fail (>max) CH 1", 0},
    {" Signal Fail (>max) CH 2", 0},
    {" Position Excess Error CH 1", 5},
    {" Position Excess Error CH 2", 18},
    {" Position Excess Warning CH 1", 6},
    {" Position Excess Warning CH 2", 19},
    {" Probe Error CH 1", 7},
    {" Probe Error CH 2", 20},
    {" Trip 7", 21},
    {" Trip 8", 22},
};

// Channel 2's rows and the trips 5 and 6.
constexpr int DualRows[] = {8, 9, 1, 3, 11, 13, 17, 19, 21};

constexpr int MaskWords = 2 * FrmDigOutCfg::NumOutputs;

int LowWord(int output) {
    return DigitalOutputs + 2 * output;
}

int32_t Stored(int address) {
    return DataDef::ParDefs[static_cast<std::size_t>(address)].Value & 0xFFFF;
}

} // namespace

FrmDigOutCfg::FrmDigOutCfg() {
    setWindowTitle(QStringLiteral("Digital Output Configuration"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    for (int n = 0; n < NumOutputs; ++n) {
        QLabel* caption = PlainLabel(QStringLiteral("OUT %1").arg(n + 1));
        caption->setAlignment(Qt::AlignCenter);
        grid->addWidget(caption, 0, 1 + n);
    }
    for (int r = 0; r < NumRows; ++r) {
        QLabel* caption = LbDigOutCfg.Add(r, PlainLabel(QLatin1String(Rows[r].Caption)));
        grid->addWidget(caption, Rows[r].Line, 0);
        for (int n = 0; n < NumOutputs; ++n)
            grid->addWidget(Boxes(n).Add(r, new QCheckBox), Rows[r].Line, 1 + n, Qt::AlignCenter);
        // The rows of the line 0 are never shown; their bits pass through.
        if (Rows[r].Line == 0) {
            caption->hide();
            for (int n = 0; n < NumOutputs; ++n)
                Boxes(n)[r]->hide();
        }
    }
    layout->addLayout(grid);

    const FormControls::SendCancelFoot foot = FormControls::SendCancel(
        this, [this] { CmdInvia_Click(); }, [this] { CmdAnnulla_Click(); });
    LbErr = foot.Message;
    CmdInvia = foot.Send;
    CmdAnnulla = foot.Cancel;
    layout->addLayout(foot.Layout);
    General::KeepTitleWhole(this);
    registerControls();
}

FrmDigOutCfg::~FrmDigOutCfg() {
    ControlRegistry::Forget(Window::DigOutCfg);
}

void FrmDigOutCfg::Open() {
    FrmDigOutCfg& window = instance();
    window.SetAttivazioneControlli();
    OnScreen::Open(&window);
}

ControlArray<QCheckBox>& FrmDigOutCfg::Boxes(int output) {
    ControlArray<QCheckBox>* outputs[NumOutputs] = {&CkOut1, &CkOut2, &CkOut3};
    return *outputs[output];
}

void FrmDigOutCfg::SetAttivazioneControlli() {
    const bool allowed = General::PwdLevel >= 1;
    for (int n = 0; n < NumOutputs; ++n)
        for (int r = 0; r < NumRows; ++r)
            Boxes(n)[r]->setEnabled(allowed);
    // Also run when the window opens, outside the rules: Send keeps waiting
    // for a long operation's end.
    LinkControls::SetEnabled(CmdInvia, allowed);
}

void FrmDigOutCfg::LayOut() {
    const bool dual = !DataDef::ModoMono;
    for (const int r : DualRows) {
        LbDigOutCfg[r]->setVisible(dual);
        for (int n = 0; n < NumOutputs; ++n)
            Boxes(n)[r]->setVisible(dual);
    }
    FormControls::FitToLayout(this);
}

// Activation: the first of an opening shows the masks; a window switch and
// back keeps the ticks.
void FrmDigOutCfg::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) Form_Activate();
}

void FrmDigOutCfg::Form_Activate() {
    if (DatiCaricati) return;
    DatiCaricati = true;
    FormControls::Say(LbErr, {});
    if (!DataDef::ParametersRead(DigitalOutputs, DigitalOutputs + MaskWords - 1))
        DataDef::ReadBlock(DataDef::AreaPar, DigitalOutputs, MaskWords);
    Data2Form();
}

// Row r is bit r of the low word (r < 16), else bit r - 16 of the high word.
void FrmDigOutCfg::Data2Form() {
    for (int n = 0; n < NumOutputs; ++n) {
        const uint32_t mask =
            static_cast<uint32_t>(Stored(LowWord(n))) | static_cast<uint32_t>(Stored(LowWord(n) + 1)) << 16;
        for (int r = 0; r < NumRows; ++r)
            Boxes(n)[r]->setChecked(((mask >> r) & 1U) != 0);
    }
}

// The masks are built from the boxes alone, hidden ones included, which
// hold what was loaded. Off line they go into the file's image. An output
// that was not written ends the send there and keeps the window open with
// the ticks; the message names what was written and what was not, down to
// the word: on "RS232" the high word goes even when the low one did not.
void FrmDigOutCfg::CmdInvia_Click() {
    if (General::PwdLevel < 1) {
        FormControls::Say(LbErr, QStringLiteral("Not sent: log in first"));
        return;
    }
    const bool online = DeviceCommands::Online();
    using DataDef::WordWrite;
    // What was written, refused, not confirmed and not sent, in this order.
    std::map<WordWrite, QStringList> told;
    QStringList notSent;
    const auto stopped = [&told] {
        return told.contains(WordWrite::Refused) || told.contains(WordWrite::Unconfirmed);
    };
    for (int n = 0; n < NumOutputs; ++n) {
        const QString output = QStringLiteral("OUT %1").arg(n + 1);
        if (stopped()) {
            notSent.push_back(output);
            continue;
        }
        uint32_t mask = 0;
        for (int r = 0; r < NumRows; ++r)
            if (Boxes(n)[r]->isChecked()) mask |= 1U << r;
        const DataDef::DoubleWordWrite write =
            DataDef::WriteDoubleWordPar(LowWord(n), mask & 0xFFFF, mask >> 16);
        if (write || !online) {
            told[WordWrite::Written].push_back(output);
        } else if (write.Low == write.High) {
            told[write.Low].push_back(output);
        } else {
            told[write.Low].push_back(QStringLiteral("the low word of ") + output);
            told[write.High].push_back(QStringLiteral("the high word of ") + output);
        }
    }
    // On Modbus the device's masks are read back; HART answers have stored them.
    if (General::ModCom == General::LinkRS232) {
        QCoreApplication::processEvents();
        DataDef::RileggiParametriComuni();
    }
    if (stopped()) {
        using namespace FormControls;
        Say(LbErr, SendOutcome({{told[WordWrite::Written], Written},
                                {told[WordWrite::Refused], NotTaken},
                                {told[WordWrite::Unconfirmed], NotConfirmed},
                                {notSent, NotSent}}));
        return;
    }
    Data2Form();
    CmdAnnulla_Click();
}

void FrmDigOutCfg::CmdAnnulla_Click() {
    DatiCaricati = false;
    hide();
}

void FrmDigOutCfg::reject() {
    CmdAnnulla_Click();
}
