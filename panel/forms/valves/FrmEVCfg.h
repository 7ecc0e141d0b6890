#pragma once

#include "ControlRegistry.h"
#include "SingleWindow.h"

#include <QDialog>

#include <cstdint>
#include <string>
#include <vector>

class ParamBox;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;

// "SOV Configuration": which channel each solenoid valve serves (or which
// trip drives it directly), the rows of its channel that act on it, the three
// boosters of each channel and the zero bleed. Opened modal from the main
// window; Send and Cancel hide it. The first activation after it is shown
// reads the words it edits and shows them; later activations (back from the
// parameter editor) keep the edits.
class FrmEVCfg : public QDialog, public SingleWindow<FrmEVCfg> {
    Q_OBJECT

public:
    ~FrmEVCfg() override;

    // What the main window's button does.
    static void Open();

    // Set by the first activation of an opening; cleared by Send and Cancel.
    bool DatiCaricati = false;
    // Logged in and neither channel In Service.
    bool ModificaAbilitata = false;
    // Every word Send writes was known when the window showed them; Send is
    // off otherwise, so that it never writes back words it never read.
    bool DatiLetti = false;

    // The assignment row, valves 1 to 8.
    QGroupBox* FrameSOV = nullptr;
    ControlArray<QLabel> LbSOVAss{"LbSOVAss"};
    ControlArray<QComboBox> CmbUseSOV{"CmbUseSOV"};
    ControlArray<QComboBox> CmbDDrive{"CmbDDrive"};
    ControlArray<QLabel> ImgTripWar{"ImgTripWar"}; // 1..8 under the valves, 0 the legend's
    QLabel* LbTripWar = nullptr;

    // The grids, by cell (ValveWords::Cell).
    QGroupBox* FrameSovCh1 = nullptr;
    QGroupBox* FrameSovCh2 = nullptr;
    ControlArray<QLabel> LbSOV{"LbSOV"};
    ControlArray<QLabel> LbNSov{"LbNSov"};
    ControlArray<QCheckBox> CkRun{"CkRun"};
    ControlArray<QCheckBox> CkSd1{"CkSd1"};
    ControlArray<QCheckBox> CkSd2{"CkSd2"};
    ControlArray<QCheckBox> CkSd3{"CkSd3"};
    ControlArray<QCheckBox> CkZBleedL{"CkZBleedL"};
    ControlArray<QCheckBox> CkZBleedH{"CkZBleedH"};
    QLabel* LbRunning = nullptr;
    QLabel* Label18 = nullptr;
    ControlArray<QLabel> LbSafetySdCfg{"LbSafetySdCfg"};
    ControlArray<QLabel> LbZBleed{"LbZBleed"};
    // Zero-bleed enables, 0 channel 1, 1 channel 2.
    ControlArray<QCheckBox> CkZBleedLEn{"CkZBleedLEn"};
    ControlArray<QCheckBox> CkZBleedHEn{"CkZBleedHEn"};

    // The boosters, by booster word address.
    QGroupBox* FrameBoosterCh1 = nullptr;
    QGroupBox* FrameBoosterCh2 = nullptr;
    ControlArray<QLabel> LbBooster{"LbBooster"};
    ControlArray<QComboBox> CmbBoostMode{"CmbBoostMode"};
    ControlArray<QComboBox> CmbBoostTarget{"CmbBoostTarget"};
    ControlArray<QCheckBox> CkUsePV{"CkUsePV"};
    ControlArray<QComboBox> CmbTripNr{"CmbTripNr"};

    // Thresholds and zero-bleed times, by parameter address.
    ControlArray<ParamBox> TBoxPar{"TBoxPar"};

    QLabel* LbErr = nullptr; // why a Send did not go through
    QToolButton* CmdInvia = nullptr;
    QToolButton* CmdAnnulla = nullptr;

    // Empties and refills every list for a single- or dual-channel device and
    // the hardware; the selections are lost.
    void FillCombo(bool single);
    // Shows the words of the device image.
    void Data2Form();
    // The words of a send that the device does not hold for sure, by
    // address: those it refused, those it did not confirm, and the valves not
    // sent after a valve of either kind. In the parameters-from-file mode the
    // words go into the image: none is missing.
    struct Missing {
        std::vector<int> NotTaken;
        std::vector<int> NotConfirmed;
        std::vector<int> NotSent;
        bool Empty() const { return NotTaken.empty() && NotConfirmed.empty(); }
    };
    // Writes the words from the controls, in order.
    Missing Form2Data();

    void CmdInvia_Click();
    void CmdAnnulla_Click();
    void reject() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    friend SingleWindow;
    FrmEVCfg();
    // Channel 2's grid, boosters and zero-bleed time: none of them is shown
    // on a single-channel device.
    QWidget* channel2Area_ = nullptr;
    void registerControls(); // FrmEVCfgRegistry.cpp
    QWidget* buildAssignment();
    QWidget* buildChannel(int16_t channel);
    QWidget* buildGrid(int16_t channel);
    QWidget* buildBoosters(int16_t channel);
    ParamBox* valueBox(int address);

    void Form_Activate();
    // The words the window writes are read when one of them is not known.
    void LeggiParole();
    // Enabling, visibility and trip warnings.
    void AggiornaAbilitazioni();
    // The trip is also used by the error-mode configuration.
    bool TripConfigurato(int16_t trip) const;
    void MostraZeroBleed();
    // The window's part of the channel layout.
    void LayOut();
    // Whether the valve's column is shown for the device: valves 4 to 6 on a
    // dual-channel device, 7 and 8 with the extended hardware.
    static bool ValveShown(int valve);
    // The check boxes of a row of the grids (0 Running .. 5 zero bleed at 100 %).
    ControlArray<QCheckBox>& RowBoxes(int row);
    // The first value box whose text would not fit its word, or whose typed
    // text lies outside the word's limits, as a message; empty when all are
    // fit to send.
    std::string UnfitValue() const;
    // What Send tells the user, in LbErr.
    void Status(const QString& text);
};
