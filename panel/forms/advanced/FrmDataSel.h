#pragma once

#include "ControlRegistry.h"
#include "OwnedDialog.h"
#include "SingleWindow.h"

#include <cstdint>

class QCheckBox;
class QLabel;
class QToolButton;

// "Select Group Data": groups of device data, per channel where the data is,
// reset in the device to their defaults or uploaded from the panel's
// parameter image (which may come from a parameter file). The advanced window
// sets the mode and shows it modal; it is hidden, not destroyed, so the boxes
// keep their states between openings.
class FrmDataSel : public OwnedDialog, public SingleWindow<FrmDataSel> {
    Q_OBJECT

public:
    static constexpr int16_t ResetToDefault = 1;
    static constexpr int16_t Upload = 2;
    // ResetToDefault or Upload; any other value makes Send only close.
    int16_t DataSelMode = 0;

    // By channel index: bits 0/1, 2/3, 4/5, 6/7 of the mask.
    ControlArray<QCheckBox> CkTravelCData{"CkTravelCData"};
    ControlArray<QCheckBox> CkTuningData{"CkTuningData"};
    ControlArray<QCheckBox> CkCfgData{"CkCfgData"};
    ControlArray<QCheckBox> CkCalibData{"CkCalibData"};
    QCheckBox* CkInOut = nullptr;   // bit 8
    QCheckBox* CkGenData = nullptr; // no bit the device is known to take: shown, off
    QCheckBox* CkAllData = nullptr;
    ControlArray<QLabel> VettLabel{"VettLabel"};
    QToolButton* CmdInvia = nullptr;
    QToolButton* CmdAnnulla = nullptr;
    QLabel* Label1 = nullptr; // the upload's progress

    ~FrmDataSel() override;

    // The groups chosen: one bit per ticked box.
    uint16_t GroupMask() const;

    void CkAllData_Click();
    void CmdAnnulla_Click();
    void CmdInvia_Click();
    // The window's part of the channel layout.
    void ApplicaLayout();

protected:
    void changeEvent(QEvent* event) override;
    void reject() override;

private:
    friend SingleWindow;
    FrmDataSel();

    // Mode 1: the mask into the command argument, read back, then the reset
    // code only when the device holds the mask.
    void ResetGroups(uint16_t mask);
    // Mode 2: the whole upload; False when it failed.
    bool UploadGroups(uint16_t mask);
    // Every parameter sent must be known; otherwise the user is told which
    // one is not, and False.
    static bool ImageComplete();
    bool running_ = false;
};
