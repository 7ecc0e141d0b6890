/*
 * Builds the single-channel Error Mode dialog and the helpers that both error-mode dialogs use for
 * their reaction options. The caller enables options with SetMask, names the shut-downs with
 * SetCanale, and sets the current values with SetErrMode and SetPosInOut before it shows the
 * dialog modal. OK copies the checked ids into ErrMode and PosInOut, while Cancel only sets
 * Cancelled. Both buttons go through PendingClicks::Run, not straight to their handlers.
 */
#include "FrmOpzErrMode.h"

#include "PendingClicks.h"
#include "WindowHelpers.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include <algorithm>

namespace ErrModeOptions {

namespace {

// The array is indexed by mode. Entries 0 to 3 are never read, because mode 0 takes the off
// caption and modes 1 to 3 take shut-down captions.
const char* const Captions[] = {"", "", "", "", "Modulation Valve", "Freeze", "Ack", "External SOV"};

} // namespace

QString ShutDownCaption(int mode, int16_t channel) {
    // Channel 0 gives shut-downs 1 to 3 and any other channel gives 4 to 6; for example, mode 2 on
    // channel 1 is Safety Shut Down 5.
    return QStringLiteral("Safety Shut Down %1").arg(3 * (channel == 0 ? 0 : 1) + mode);
}

void Add(QButtonGroup* group, QBoxLayout* layout, int16_t channel, const QString& off, int firstId) {
    // Ids run from firstId to firstId + 7. Groups built with firstId 0 and 8 therefore never share
    // an id, and subtracting firstId gives back the mode.
    for (int mode = 0; mode < 8; ++mode) {
        const QString caption = mode == 0 ? off : mode <= 3 ? ShutDownCaption(mode, channel) : Captions[mode];
        auto* option = new QRadioButton(caption);
        option->setObjectName(QStringLiteral("OpzErrMode_%1").arg(firstId + mode));
        if (mode == 0) option->setToolTip("This Option ignores the error");
        if (mode == 3) option->setToolTip("Do safety shut down using Ev1 And Ev2");
        group->addButton(option, firstId + mode);
        layout->addWidget(option);
    }
}

void Select(QButtonGroup* group, int id) {
    // QButtonGroup::button returns null for an id that is not in the group, such as -1, and that
    // case leads to the clearing below.
    if (QAbstractButton* option = group->button(id)) {
        option->setChecked(true);
        return;
    }
    // An exclusive group keeps one option checked: let go of it for a moment.
    group->setExclusive(false);
    for (QAbstractButton* option : group->buttons())
        option->setChecked(false);
    group->setExclusive(true);
}

void AddButtons(QWidget* dialog, QBoxLayout* layout, QPushButton*& ok, QPushButton*& cancel) {
    ok = new QPushButton(dialog->style()->standardIcon(QStyle::SP_DialogOkButton), "OK", dialog);
    ok->setObjectName("CmdOK");
    cancel = new QPushButton(dialog->style()->standardIcon(QStyle::SP_DialogCancelButton), "Cancel", dialog);
    cancel->setObjectName("CmdCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
}

} // namespace ErrModeOptions

FrmOpzErrMode::FrmOpzErrMode() {
    setObjectName("FrmOpzErrMode");
    setWindowTitle("Error Mode");
    General::KeepTitleWhole(this);
    auto* layout = new QVBoxLayout(this);
    modes_ = new QButtonGroup(this);
    ErrModeOptions::Add(modes_, layout, 0, "Off", 0);
    // With firstId 0 each option's id is its mode, so button(i) is option i.
    for (int i = 0; i < 8; ++i)
        OpzErrMode[i] = qobject_cast<QRadioButton*>(modes_->button(i));

    FrameStemInStemOut = new QGroupBox(this);
    FrameStemInStemOut->setObjectName("FrameStemInStemOut");
    auto* stem = new QHBoxLayout(FrameStemInStemOut);
    stem_ = new QButtonGroup(this);
    const char* const stemCaptions[] = {"Stem IN", "Stem Out"};
    for (int i = 0; i < 2; ++i) {
        OpzPosInOut[i] = new QRadioButton(stemCaptions[i], FrameStemInStemOut);
        OpzPosInOut[i]->setObjectName(QStringLiteral("OpzPosInOut_%1").arg(i));
        stem_->addButton(OpzPosInOut[i], i);
        stem->addWidget(OpzPosInOut[i]);
    }
    layout->addWidget(FrameStemInStemOut);

    ErrModeOptions::AddButtons(this, layout, CmdOK, CmdCancel);
    // OK writes to the device: a click while an exchange runs waits for its
    // end, and so does a Cancel after it.
    connect(CmdOK, &QPushButton::clicked, this,
            [this] { PendingClicks::Run(CmdOK, [this] { CmdOK_Click(); }); });
    connect(CmdCancel, &QPushButton::clicked, this,
            [this] { PendingClicks::Run(CmdCancel, [this] { CmdCancel_Click(); }); });
}

void FrmOpzErrMode::SetMask(int32_t mask) {
    // Bit 0 is the Off option, so mask 0x11 leaves only Off and Modulation Valve usable;
    // SetErrMode can still check a disabled option.
    for (int i = 0; i < 8; ++i)
        OpzErrMode[i]->setEnabled((mask >> i & 1) != 0);
}

void FrmOpzErrMode::SetErrMode(int16_t mode) {
    // A mode the dialog cannot show is left unchosen, not taken from the last use.
    ErrModeOptions::Select(modes_, mode >= 0 && mode < 8 ? mode : -1);
}

void FrmOpzErrMode::SetPosInOut(int16_t value) {
    // A value of 3 checks Stem Out, and 0 or a negative value checks Stem IN; the exclusive group
    // unchecks the other option.
    OpzPosInOut[value > 0 ? 1 : 0]->setChecked(true);
}

void FrmOpzErrMode::SetCanale(int16_t channel) {
    // Only options 1 to 3 change here, because the other captions do not depend on the channel.
    for (int mode = 1; mode <= 3; ++mode)
        OpzErrMode[mode]->setText(ErrModeOptions::ShutDownCaption(mode, channel));
}

void FrmOpzErrMode::ShowStemInStemOut(bool show) {
    FrameStemInStemOut->setVisible(show);
}

void FrmOpzErrMode::CmdOK_Click() {
    // checkedId is -1 when nothing is checked, so a missing choice is reported as 0 (Off), and a
    // missing stem choice as 0 (Stem IN).
    ErrMode = std::max(modes_->checkedId(), 0);
    PosInOut = std::max(stem_->checkedId(), 0);
    Cancelled = false;
    done(Accepted);
}

void FrmOpzErrMode::CmdCancel_Click() {
    Cancelled = true;
    done(Rejected);
}

void FrmOpzErrMode::reject() {
    CmdCancel_Click();
}
