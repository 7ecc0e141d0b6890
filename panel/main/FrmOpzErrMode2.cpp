/*
 * Builds the two-channel Error Mode dialog, with one group of reaction options per channel and a
 * spool-position box under each group. The ids run 0..7 for channel 1 and 8..15 for channel 2.
 * SetErrMode reads one nibble per channel, and OK packs the checked modes back the same way. OK
 * also turns each box's percentage into hundredths in SpoolPos1 and SpoolPos2, and it will not
 * close while either value is outside 0 to 100. A position box is usable only while its channel's
 * Modulation Valve option is checked.
 */
#include "FrmOpzErrMode2.h"

#include "PendingClicks.h"
#include "WindowHelpers.h"

#include "ControlRegistry.h"
#include "FrmOpzErrMode.h"
#include "General.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

FrmOpzErrMode2::FrmOpzErrMode2() {
    setObjectName("FrmOpzErrMode2");
    setWindowTitle("Error Mode");
    General::KeepTitleWhole(this);
    auto* layout = new QVBoxLayout(this);
    LbWarning = new QLabel("Warning: Trip Used In Direct Drive Mode Or Booster Enable Mode", this);
    LbWarning->setObjectName("LbWarning");
    LbWarning->setStyleSheet(QStringLiteral("QLabel { color: #b00000; font-weight: bold; }"));
    layout->addWidget(LbWarning);

    auto* channels = new QHBoxLayout;
    const char* const offCaptions[] = {"Off / Direct Drive Mode / ", "Off / Direct Drive Mode /"};
    for (int16_t k = 0; k < 2; ++k) {
        QGroupBox*& frame = k == 0 ? Frame1 : Frame2;
        frame = new QGroupBox(QStringLiteral("Channel %1").arg(k + 1), this);
        frame->setObjectName(k == 0 ? "Frame1" : "Frame2");
        auto* options = new QVBoxLayout(frame);
        groups_[k] = new QButtonGroup(this);
        // With firstId 8 * k, channel 2 gets ids 8..15, so a single 16-bit mask and the OpzErrMode
        // index cover both channels.
        ErrModeOptions::Add(groups_[k], options, k, offCaptions[k], 8 * k);
        // Inserted at index 1, this label sits between option 0 and option 1.
        options->insertWidget(1, new QLabel("Booster Enable Mode", frame));
        for (int i = 0; i < 8; ++i)
            OpzErrMode[8 * k + i] = qobject_cast<QRadioButton*>(groups_[k]->button(8 * k + i));

        auto* position = new QHBoxLayout;
        LbPosTrip[k] = new QLabel("Pos.", frame);
        LbPosTrip[k]->setObjectName(QStringLiteral("LbPosTrip_%1").arg(k));
        TPosition[k] = new QLineEdit(frame);
        TPosition[k]->setObjectName(QStringLiteral("TPosition_%1").arg(k));
        TPosition[k]->setToolTip("Req. Position When Trip Mode is \"Spool\"");
        position->addWidget(LbPosTrip[k]);
        position->addWidget(TPosition[k]);
        options->addLayout(position);
        channels->addWidget(frame);
        // Also when the caller selects: the boxes follow the choice shown.
        connect(groups_[k], &QButtonGroup::idToggled, this, &FrmOpzErrMode2::AggiornaPosizioni);
    }
    layout->addLayout(channels);

    LbErr = new QLabel(this);
    LbErr->setObjectName("LbErr");
    LbErr->setStyleSheet(QStringLiteral("QLabel { color: #b00000; font-weight: bold; }"));
    LbErr->hide();
    layout->addWidget(LbErr);

    ErrModeOptions::AddButtons(this, layout, CmdOK, CmdCancel);
    // OK writes to the device: a click while an exchange runs waits for its
    // end, and so does a Cancel after it.
    connect(CmdOK, &QPushButton::clicked, this,
            [this] { PendingClicks::Run(CmdOK, [this] { CmdOK_Click(); }); });
    connect(CmdCancel, &QPushButton::clicked, this,
            [this] { PendingClicks::Run(CmdCancel, [this] { CmdCancel_Click(); }); });
    // Run once here, so both boxes start disabled and both labels hidden while no option is
    // checked.
    AggiornaPosizioni();
    registerControls();
}

FrmOpzErrMode2::~FrmOpzErrMode2() {
    ControlRegistry::Forget(Window::OpzErrMode2);
}

void FrmOpzErrMode2::SetMask(int32_t mask) {
    // Bits 0 to 7 enable channel 1's options and bits 8 to 15 enable channel 2's, so mask 0x0101
    // leaves only the two off options usable.
    for (int i = 0; i < 16; ++i)
        OpzErrMode[i]->setEnabled((mask >> i & 1) != 0);
}

void FrmOpzErrMode2::SetErrMode(int16_t mode) {
    for (int k = 0; k < 2; ++k) {
        // Channel 1 is the low nibble and channel 2 the next one. Mode 0x0041 checks Safety Shut
        // Down 1 on channel 1 and Modulation Valve on channel 2. A nibble from 8 to 15 clears that
        // channel, and any higher bits are ignored.
        const int nibble = mode >> (4 * k) & 15;
        // A mode the dialog cannot show is left unchosen, not taken from the last use.
        ErrModeOptions::Select(groups_[k], nibble < 8 ? 8 * k + nibble : -1);
    }
}

void FrmOpzErrMode2::AggiornaPosizioni() {
    for (int k = 0; k < 2; ++k) {
        // Option 4 of each channel is Modulation Valve.
        const bool modulation = OpzErrMode[8 * k + 4]->isChecked();
        TPosition[k]->setEnabled(modulation);
        LbPosTrip[k]->setVisible(modulation);
    }
}

void FrmOpzErrMode2::CmdOK_Click() {
    ErrMode = 0;
    for (int k = 0; k < 2; ++k)
        if (const int id = groups_[k]->checkedId(); id >= 0) ErrMode |= (id - 8 * k) << (4 * k);
    // Each percentage is stored in hundredths, rounded half to even; for example, 0.125 becomes
    // 12.5, which is stored as 12.
    for (int k = 0; k < 2; ++k) {
        // Every box counts, usable or not: the caller writes both positions.
        const double percent = General::ValDbl(TPosition[k]->text().toStdString());
        // A value outside 0 to 100 keeps the dialog open with the message shown and the box's text
        // selected. Nothing after this line runs, so Cancelled is left as it was.
        if (percent < 0 || percent > 100) {
            LbErr->setText("Data out of range");
            LbErr->show();
            TPosition[k]->selectAll();
            return;
        }
        (k == 0 ? SpoolPos1 : SpoolPos2) = static_cast<int16_t>(General::RoundHalfEven(percent * 100));
    }
    Cancelled = false;
    done(Accepted);
}

void FrmOpzErrMode2::CmdCancel_Click() {
    Cancelled = true;
    done(Rejected);
}

void FrmOpzErrMode2::reject() {
    CmdCancel_Click();
}
