#pragma once

#include "ControlRegistry.h"
#include "SingleWindow.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QToolButton;

// "Digital Output Configuration": the events that switch each of the three
// digital outputs, as a grid of 24 event rows by three outputs over the
// outputs' 32-bit masks (parameters 312 to 317, low word first). Opened modal
// from the main window; every opening shows the masks as the device image
// holds them.
class FrmDigOutCfg : public QDialog, public SingleWindow<FrmDigOutCfg> {
    Q_OBJECT

public:
    static constexpr int NumOutputs = 3;
    static constexpr int NumRows = 24;

    ~FrmDigOutCfg() override;

    // What the main window's button does: the editing rule, then the window.
    static void Open();

    // Set by the first activation of an opening; cleared when it hides.
    bool DatiCaricati = false;

    // By event row: row r is bit r of the output's mask.
    ControlArray<QCheckBox> CkOut1{"CkOut1"};
    ControlArray<QCheckBox> CkOut2{"CkOut2"};
    ControlArray<QCheckBox> CkOut3{"CkOut3"};
    ControlArray<QLabel> LbDigOutCfg{"LbDigOutCfg"};
    QLabel* LbErr = nullptr; // why a Send did not go through
    QToolButton* CmdInvia = nullptr;
    QToolButton* CmdAnnulla = nullptr;

    // The boxes and Send are enabled from login level 1.
    void SetAttivazioneControlli();
    // The boxes from the masks of the device image.
    void Data2Form();

    void CmdInvia_Click();
    void CmdAnnulla_Click();
    void reject() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    friend SingleWindow;
    FrmDigOutCfg();
    void registerControls(); // FrmDigOutCfgRegistry.cpp
    void Form_Activate();
    // The window's part of the channel layout: channel 2's rows and the
    // trips 5 and 6 go with a dual-channel device.
    void LayOut();
    ControlArray<QCheckBox>& Boxes(int output);
};
