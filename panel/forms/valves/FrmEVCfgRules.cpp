// The valve configuration's lists, its enabling and visibility rules, its
// trip warnings and its part of the channel layout.
#include "CodeTexts.h"
#include "ComProc.h"
#include "DataDef.h"
#include "DeviceWords.h"
#include "FormControls.h"
#include "FormState.h"
#include "FrmEVCfg.h"
#include "General.h"
#include "LinkControls.h"
#include "ParamBox.h"
#include "ValveWords.h"
#include "WindowHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QToolButton>

namespace {

using namespace ValveWords;

// The text of a trip in every trip list; for example, 3 gives "Trip 3".
QString Trip(int number) {
    return QStringLiteral("Trip %1").arg(number);
}

// Appends the trips from first to last, both included, so an item's index is its trip number minus
// first; the direct-drive lists start at Trip 1, which is why AggiornaAbilitazioni takes their
// index plus one as the trip.
void AddTrips(QComboBox* list, int first, int last) {
    for (int t = first; t <= last; ++t)
        list->addItem(Trip(t));
}

} // namespace

// Row 0 is Running, rows 1 to 3 are the safety shut-downs, and rows 4 and 5 are the zero bleed at
// 0 % and at 100 %; row must be from 0 to NumRows - 1.
ControlArray<QCheckBox>& FrmEVCfg::RowBoxes(int row) {
    ControlArray<QCheckBox>* rows[NumRows] = {&CkRun, &CkSd1, &CkSd2, &CkSd3, &CkZBleedL, &CkZBleedH};
    return *rows[row];
}

// Valves 7 and 8 depend only on the extended hardware, valves 1 to 3 are always shown, and valves
// 4 to 6 are shown only on a dual-channel device.
bool FrmEVCfg::ValveShown(int valve) {
    if (valve >= 7) return General::HwExt;
    return valve <= 3 || !DataDef::ModoMono;
}

// Each list is cleared and refilled under a QSignalBlocker, so the refill fires no activated
// signal; the use lists carry their code as item data, so a missing Channel 2 shifts the indexes
// but never the codes that GetComboData reads.
void FrmEVCfg::FillCombo(bool single) {
    for (int v = 1; v <= NumValves; ++v) {
        QComboBox* list = CmbUseSOV[v];
        const QSignalBlocker quiet(list);
        list->clear();
        list->addItem(QStringLiteral("Disconnected"), Disconnected);
        list->addItem(QStringLiteral("Channel 1"), Channel1);
        if (!single) list->addItem(QStringLiteral("Channel 2"), Channel2);
        list->addItem(QStringLiteral("Direct Drived"), DirectDrive);
    }
    for (int v = 1; v <= NumValves; ++v) {
        QComboBox* list = CmbDDrive[v];
        const QSignalBlocker quiet(list);
        list->clear();
        AddTrips(list, 1, 4);
        // Trips 5 and 6 are offered to every valve except valves 1 to 3 of a single-channel
        // device, and trips 7 and 8 only on a dual-channel device with the extended hardware.
        if (!(single && v <= 3)) AddTrips(list, 5, 6);
        if (!single && General::HwExt) AddTrips(list, 7, 8);
    }
    for (const int16_t channel : {0, 1})
        for (int b = 0; b < BoostersPerChannel; ++b) {
            const int w = BoosterWordAddress(channel, b);
            for (QComboBox* list : {CmbBoostMode[w], CmbBoostTarget[w], CmbTripNr[w]}) {
                const QSignalBlocker quiet(list);
                list->clear();
            }
            for (int mode = 0; mode <= 2; ++mode)
                CmbBoostMode[w]->addItem(QString::fromStdString(DataDef::GetEnableModeText(mode)));
            for (int target = 0; target <= 1; ++target)
                CmbBoostTarget[w]->addItem(QString::fromStdString(DataDef::GetStemText(target)));
            // A booster's trip list runs to 8 with the extended hardware and to 6 otherwise,
            // whatever the channel count.
            AddTrips(CmbTripNr[w], 1, General::HwExt ? 8 : 6);
        }
}

// Valves 4 to 6 and channel 2 (its grid, its boosters and its zero-bleed
// time) go with a dual-channel device, valves 7 and 8 with the extended
// hardware; the lists offer what the device has.
void FrmEVCfg::LayOut() {
    const bool dual = !DataDef::ModoMono;
    for (int v = 1; v <= NumValves; ++v) {
        LbSOVAss[v]->setVisible(ValveShown(v));
        CmbUseSOV[v]->setVisible(ValveShown(v));
    }
    channel2Area_->setVisible(dual);
    // On a single-channel device the first four rows and the numbers of the cells indexed 4 to 6
    // are hidden; their zero-bleed cells are left to MostraZeroBleed.
    for (int v = 4; v <= 6; ++v)
        for (QWidget* cell : {static_cast<QWidget*>(CkRun[v]), static_cast<QWidget*>(CkSd1[v]),
                              static_cast<QWidget*>(CkSd2[v]), static_cast<QWidget*>(CkSd3[v]),
                              static_cast<QWidget*>(LbNSov[v])})
            cell->setVisible(dual);
    FillCombo(DataDef::ModoMono);
    MostraZeroBleed();
    AggiornaAbilitazioni();
    // The window is fitted last, once every show and hide above has settled.
    FormControls::FitToLayout(this);
}

void FrmEVCfg::MostraZeroBleed() {
    const bool z = ComProc::IsFwAtLeast212();
    for (const int16_t channel : {0, 1}) {
        CkZBleedLEn[channel]->setVisible(z);
        CkZBleedHEn[channel]->setVisible(z);
        TBoxPar[DataDef::ChannelPar(DataDef::Par::ZeroBleedTime, channel)]->setVisible(z);
    }
    // Captions 0 to 3 are the grids' zero-bleed rows, two for each channel, and captions 4 and 5
    // are the zero-bleed time captions, as buildGrid and buildChannel number them.
    for (int k = 0; k <= 5; ++k)
        LbZBleed[k]->setVisible(z);
    // A zero-bleed cell goes with its valve's column.
    for (int v = 1; v <= NumValves; ++v)
        for (const int16_t channel : {0, 1}) {
            const int c = Cell(v, channel);
            CkZBleedL[c]->setVisible(z && ValveShown(v));
            CkZBleedH[c]->setVisible(z && ValveShown(v));
        }
}

// The error-mode words of trips 1 to 6 lie three addresses apart from Trip1ErrMode, so trip 3
// reads Trip1ErrMode + 6; trips 7 and 8 have their own words, and any other trip counts as not
// configured.
bool FrmEVCfg::TripConfigurato(int16_t trip) const {
    int word;
    if (trip >= 1 && trip <= 6)
        word = DataDef::Par::Trip1ErrMode + 3 * (trip - 1);
    else if (trip == 7)
        word = DataDef::Par::Trip7ErrMode;
    else if (trip == 8)
        word = DataDef::Par::Trip8ErrMode;
    else
        return false;
    // A mode of channel 1 (bits 0-3) or of channel 2 (bits 4-7).
    return (DataDef::ParDefs[static_cast<std::size_t>(word)].Value & 0x00FF) != 0;
}

void FrmEVCfg::AggiornaAbilitazioni() {
    // While ComboEventsOff() holds, the whole pass is skipped: enabling, unchecking and warnings
    // alike.
    if (General::ComboEventsOff()) return;
    ModificaAbilitata = General::PwdLevel >= 1 && !DataDef::IsInService(1) && !DataDef::IsInService(0);
    const bool e = ModificaAbilitata;

    for (const int16_t channel : {0, 1}) {
        CkZBleedLEn[channel]->setEnabled(e);
        CkZBleedHEn[channel]->setEnabled(e);
        // A channel's zero-bleed time can be edited only while editing is allowed and at least one
        // of that channel's two enables is checked.
        TBoxPar[DataDef::ChannelPar(DataDef::Par::ZeroBleedTime, channel)]->setEnabled(
            e && (CkZBleedLEn[channel]->isChecked() || CkZBleedHEn[channel]->isChecked()));
    }

    // Channel 1's cells of valves 1 to 6, channel 2's, then both of 7 and 8.
    for (const auto& [first, last] : {std::pair{1, 6}, std::pair{7, 8}})
        for (const int16_t channel : {0, 1})
            for (int v = first; v <= last; ++v) {
                const int a = General::GetComboData(CmbUseSOV[v]);
                const int c = Cell(v, channel);
                // A cell is assigned only when its valve's list selects the cell's own channel;
                // Disconnected or Direct Drive leaves the cells of both channels unassigned.
                const bool assigned = a == (channel == 0 ? Channel1 : Channel2);
                const bool at0 = CkZBleedLEn[channel]->isChecked();
                const bool at100 = CkZBleedHEn[channel]->isChecked();
                // A valve's own two lists are set once, on its channel 1 pass.
                if (channel == 0) {
                    CmbUseSOV[v]->setEnabled(e);
                    CmbDDrive[v]->setEnabled(e);
                }
                for (int r = 0; r < 4; ++r)
                    RowBoxes(r)[c]->setEnabled(assigned && e);
                CkZBleedL[c]->setEnabled(assigned && at0 && e);
                CkZBleedH[c]->setEnabled(assigned && at100 && e);
                // The unchecking does not depend on editing being allowed: an unassigned cell
                // loses its checks in all six rows, and a zero-bleed enable left unchecked clears
                // that column's checks.
                if (!assigned)
                    for (int r = 0; r < NumRows; ++r)
                        RowBoxes(r)[c]->setChecked(false);
                if (!at0) CkZBleedL[c]->setChecked(false);
                if (!at100) CkZBleedH[c]->setChecked(false);
            }

    // Every cell from Cell(7, 0) up to NumCells follows the extended hardware, and its zero-bleed
    // boxes also follow the firmware check.
    for (int c = Cell(7, 0); c <= NumCells; ++c) {
        for (int r = 0; r < 4; ++r)
            RowBoxes(r)[c]->setVisible(General::HwExt);
        LbNSov[c]->setVisible(General::HwExt);
        CkZBleedL[c]->setVisible(General::HwExt && ComProc::IsFwAtLeast212());
        CkZBleedH[c]->setVisible(General::HwExt && ComProc::IsFwAtLeast212());
    }

    bool warning = false;
    for (int v = 1; v <= NumValves; ++v) {
        // A trip list shows only for a shown valve that is set to Direct Drive; its trip is
        // checked against the error-mode words, and any warning valve also shows the legend icon
        // and text.
        const bool direct = General::GetComboData(CmbUseSOV[v]) == DirectDrive && ValveShown(v);
        const bool used = direct && TripConfigurato(static_cast<int16_t>(CmbDDrive[v]->currentIndex() + 1));
        CmbDDrive[v]->setVisible(direct);
        ImgTripWar[v]->setVisible(used);
        warning = warning || used;
    }
    ImgTripWar[0]->setVisible(warning);
    LbTripWar->setVisible(warning);

    for (const int16_t channel : {0, 1})
        for (int b = 0; b < BoostersPerChannel; ++b) {
            const int w = BoosterWordAddress(channel, b);
            // Mode index 0 disables the rest of the booster's row; index 1 enables the target, Use
            // PV and both thresholds at w + 1 and w + 2; index 2 also enables the trip number.
            const int m = CmbBoostMode[w]->currentIndex();
            CmbBoostMode[w]->setEnabled(e);
            for (QWidget* control :
                 {static_cast<QWidget*>(CmbBoostTarget[w]), static_cast<QWidget*>(CkUsePV[w]),
                  static_cast<QWidget*>(TBoxPar[w + 1]), static_cast<QWidget*>(TBoxPar[w + 2])})
                control->setEnabled(m > 0 && e);
            CmbTripNr[w]->setEnabled(m > 1 && e);
        }

    // Also run by the window's own edits, which act during a long operation.
    LinkControls::SetEnabled(CmdInvia, e && DatiLetti);
    // Cancel stays enabled whatever the login or service state, so the window can always be left.
    CmdAnnulla->setEnabled(true);
}
