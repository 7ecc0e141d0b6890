#pragma once

#include "OwnedDialog.h"
#include "SingleWindow.h"

#include <QString>

#include <array>
#include <cstdint>

class QBoxLayout;
class QButtonGroup;
class QGroupBox;
class QPushButton;
class QRadioButton;

// What the two error-mode dialogs share: the reactions, a choice of one of
// them, and the buttons.
namespace ErrModeOptions {

// The reaction options 0..7 of channel 0 or 1 in group, each added to layout
// with its caption and tool tip; option 0 gets the caption off.
void Add(QButtonGroup* group, QBoxLayout* layout, int16_t channel, const QString& off, int firstId);
// Options 1 to 3: the safety shut-downs of the channel, 1-3 or 4-6.
QString ShutDownCaption(int mode, int16_t channel);
// Checks the option with id; any id outside the group checks none.
void Select(QButtonGroup* group, int id);
// OK and Cancel, with their pictures, at the bottom of layout.
void AddButtons(QWidget* dialog, QBoxLayout* layout, QPushButton*& ok, QPushButton*& cancel);

} // namespace ErrModeOptions

// "Error Mode": how the device reacts to an error of one channel, and for
// some errors the stem position to go to. The caller sets the choices,
// shows it modal and, unless Cancelled, packs the result into the word. Hidden
// when closed, so it keeps its state until the caller sets it again.
class FrmOpzErrMode : public OwnedDialog, public SingleWindow<FrmOpzErrMode> {
    Q_OBJECT

public:
    bool Cancelled = false;
    int32_t ErrMode = 0;  // the chosen reaction 0..7; 0 with none chosen
    int32_t PosInOut = 0; // 1 "Stem Out", 0 "Stem IN"

    std::array<QRadioButton*, 8> OpzErrMode;
    QGroupBox* FrameStemInStemOut;
    std::array<QRadioButton*, 2> OpzPosInOut;
    QPushButton* CmdOK;
    QPushButton* CmdCancel;

    // Option i is offered when bit i of mask is set.
    void SetMask(int32_t mask);
    // Selects reaction mode 0..7; any other value leaves no reaction selected.
    void SetErrMode(int16_t mode);
    // "Stem Out" for a value above 0, else "Stem IN".
    void SetPosInOut(int16_t value);
    // Options 1 to 3 name the safety shut-downs of channel 0 (1-3) or 1 (4-6).
    void SetCanale(int16_t channel);
    void ShowStemInStemOut(bool show);

    void CmdOK_Click();
    void CmdCancel_Click();

    // The close box and Esc cancel.
    void reject() override;

private:
    friend SingleWindow;
    FrmOpzErrMode();

    QButtonGroup* modes_;
    QButtonGroup* stem_;
};
