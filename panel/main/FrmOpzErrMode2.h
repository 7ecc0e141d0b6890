#pragma once

#include "OwnedDialog.h"
#include "SingleWindow.h"

#include <array>
#include <cstdint>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Error Mode" of a trip: the reaction of each channel (options 0-7 channel 1,
// 8-15 channel 2) and the position each channel goes to for "Modulation
// Valve". The caller sets the choices, shows it modal and, unless Cancelled,
// packs the result into the trip's words. Hidden when closed.
class FrmOpzErrMode2 : public OwnedDialog, public SingleWindow<FrmOpzErrMode2> {
    Q_OBJECT

public:
    ~FrmOpzErrMode2() override;

    bool Cancelled = false;
    int32_t ErrMode = 0;   // channel 1 in bits 0-3, channel 2 in bits 4-7
    int16_t SpoolPos1 = 0; // hundredths of a percent, 0..10000
    int16_t SpoolPos2 = 0;

    QGroupBox* Frame1; // "Channel 1"
    QGroupBox* Frame2; // "Channel 2", shown for a two-channel device only
    std::array<QRadioButton*, 16> OpzErrMode;
    std::array<QLineEdit*, 2> TPosition;
    std::array<QLabel*, 2> LbPosTrip;
    QLabel* LbErr;
    QLabel* LbWarning;
    QPushButton* CmdOK;
    QPushButton* CmdCancel;

    // Option i (0..15) is offered when bit i of mask is set.
    void SetMask(int32_t mask);
    // Selects the low nibble's option for channel 1 and the next nibble's for
    // channel 2; a nibble of 8 or more leaves that channel with none selected.
    void SetErrMode(int16_t mode);
    // A position box is usable while its channel's "Modulation Valve" is chosen.
    void AggiornaPosizioni();

    void CmdOK_Click();
    void CmdCancel_Click();

    void reject() override;

private:
    friend SingleWindow;
    FrmOpzErrMode2();
    void registerControls(); // FrmOpzErrMode2Registry.cpp

    std::array<QButtonGroup*, 2> groups_;
};
