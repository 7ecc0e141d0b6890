// The boxes edited through dialogs: parameters, error modes, trips, the device
// clock, the HART identity texts and the channel descriptions.
#include "DataDef.h"
#include "DeviceChecks.h"
#include "DeviceTexts.h"
#include "FrmOpzErrMode.h"
#include "FrmOpzErrMode2.h"
#include "FrmSendStr.h"
#include "General.h"
#include "MemoryAccess.h"
#include "NumberFormat.h"
#include "Prompt.h"
#include "Util.h"
#include "WindowHelpers.h"
#include "frmMain.h"

#include <QCoreApplication>
#include <QLineEdit>

#include <algorithm>
#include <initializer_list>

namespace {

using namespace DataDef::Par;
using DataDef::Ch2Par;

// Error-mode words whose bit 8 is the stem direction (from firmware 2.14).
constexpr std::initializer_list<int> StemWords = {PositionErrMode, ProbeErrMode, Ch2Par(PositionErrMode),
                                                  Ch2Par(ProbeErrMode)};
constexpr int32_t StemBit = 0x100;

// Valves 1 to 6, then 7 and 8 of the extended hardware.
constexpr std::initializer_list<int> ValveWords = {Valve1,     Valve1 + 1, Valve1 + 2,
                                                   Valve1 + 3, Valve1 + 4, Valve1 + 5};
constexpr std::initializer_list<int> ExtValveWords = {Valve7, Valve7 + 1};

// Trip k (0..7) by its error-mode word.
int16_t tripIndex(int16_t address) {
    const auto& words = frmMain::TripWords;
    return static_cast<int16_t>(std::ranges::find(words, address) - words.begin());
}

bool valid(int32_t first, int32_t count) {
    return std::all_of(&DataDef::ParDefs[first], &DataDef::ParDefs[first + count],
                       [](const VarDef& d) { return d.Valid; });
}

// The trip dialog reads a position back to the hundredth of a percent, while
// the box shows it to its own format only: a position the box rounds goes in
// to the hundredth, or closing the dialog would change it unasked.
QString positionText(int32_t address, const QLineEdit* box) {
    const int32_t held = DataDef::ParDefs[address].Value;
    if (General::RoundHalfEven(General::ValDbl(box->text().toStdString()) * 100) == held) return box->text();
    return QString::fromStdString(General::FormatNumber(held / 100.0, "0.00"));
}

void refuse(int32_t address) {
    Prompt::ShowMessage(General::NotReadMessage(address), "", Prompt::Icon::Exclamation);
}

} // namespace

void frmMain::TBoxPar_DblClick(int16_t Index) {
    General::OpenParamEditor(TBoxPar[Index], Index, true);
}

void frmMain::TErrMode_DblClick(int16_t Index) {
    if (!General::ReadForMerge(Index)) return refuse(Index);
    const bool stem =
        std::find(StemWords.begin(), StemWords.end(), Index) != StemWords.end() && DataDef::IsFwAtLeast(214);
    const VarDef& d = DataDef::ParDefs[Index];
    FrmOpzErrMode& dialog = FrmOpzErrMode::instance();
    dialog.ShowStemInStemOut(stem);
    dialog.SetCanale(Index < DataDef::Ch2ParOffset ? 0 : 1);
    dialog.SetMask(d.ModeMask);
    dialog.SetErrMode(static_cast<int16_t>(d.Value & 15));
    dialog.SetPosInOut(static_cast<int16_t>(d.Value & StemBit));
    dialog.exec();
    if (dialog.Cancelled) return;

    int32_t value = (d.Value & ~15) | dialog.ErrMode;
    if (stem) value = (value & ~StemBit) | dialog.PosInOut * StemBit;
    DataDef::WriteWordPar(Index, General::WordToInt(value));
    General::ShowEditedParameters(Index, 1);
}

void frmMain::TTripErrMode_DblClick(int16_t Index) {
    const bool directDrive = TripInDirectDrive(tripIndex(Index));
    // The dialog writes the mode word and both positions: all three as the device holds them.
    if (!valid(Index, 3)) DataDef::ReadBlock(DataDef::AreaPar, Index, 3);
    if (!valid(Index, 3)) return refuse(Index);
    const VarDef& d = DataDef::ParDefs[Index];
    FrmOpzErrMode2& dialog = FrmOpzErrMode2::instance();
    dialog.LbWarning->setVisible(directDrive);
    // Driving a valve directly, the trip can only be "Off / Direct Drive Mode" on either channel.
    dialog.SetMask(directDrive ? 0x101 : d.ModeMask);
    dialog.LbErr->hide();
    dialog.SetErrMode(static_cast<int16_t>(d.Value & 255));
    dialog.TPosition[0]->setText(positionText(Index + 1, TBoxPar[Index + 1]));
    dialog.TPosition[1]->setText(positionText(Index + 2, TBoxPar[Index + 2]));
    dialog.exec();
    if (dialog.Cancelled) return;

    // Each word is written whatever the previous write gave.
    DataDef::WriteWordPar(Index, General::WordToInt((d.Value & ~255) | dialog.ErrMode));
    DataDef::WriteWordPar(Index + 1, dialog.SpoolPos1);
    DataDef::WriteWordPar(Index + 2, dialog.SpoolPos2);
    General::ShowEditedParameters(Index, 3);
}

// A valve assigned to direct drive (bits 4-5 = 3) by trip k + 1 (bits 6-8 = k).
bool frmMain::TripInDirectDrive(int16_t k) {
    bool driven = false;
    const auto examine = [&driven, k](std::initializer_list<int> words) {
        for (const int a : words) {
            const int32_t word = DataDef::ParDefs[a].Value;
            if ((word & 0x30) >> 4 == 3 && (word & 0x1C0) >> 6 == k) driven = true;
        }
    };
    examine(ValveWords);
    if (General::HwExt) examine(ExtValveWords);
    return driven;
}

void frmMain::txtDate_DblClick() {
    if (FrmSendStr::instance().RaiseIfOpen()) return;
    FrmSendStr::instance().Prepare(General::LabelText("System Date && Time [mm/dd/yyyy hh:mm:ss]"),
                                   FrmSendStr::DeviceClock, 19, Command, -1, -1,
                                   QString::fromStdString(Util::NowText()));
    // The dialog sets the device clock itself.
    FrmSendStr::instance().exec();
}

void frmMain::EditHartText(ParamBox* box) {
    // The identity texts are the device's own: on line, on the HART link only.
    if (General::ModCom != General::LinkHart || DataDef::ParDaFile) return;
    if (box == txtHARTMessage) {
        if (txtHARTMessage->text().isEmpty()) General::RunHartRequest(12, 0, "");
    } else if (txtHARTTag->text().isEmpty() || txtHARTDesc->text().isEmpty() ||
               txtHARTDate->text().isEmpty()) {
        // Command 18 sends the tag, the descriptor and the date together: one
        // of them not known would go out blank over the device's own.
        if (!General::RunHartRequest(13, 0, "")) {
            Prompt::ShowMessage("Tag, Descriptor and Date: value not read, nothing written", "",
                                Prompt::Icon::Exclamation);
            return;
        }
    }
    struct Use {
        ParamBox* Box;
        const char* Caption;
        int16_t Type, MaxLength, Command;
        int32_t Selector;
    };
    const Use uses[] = {{txtHARTDate, "Date [mm/dd/yyyy]", FrmSendStr::HartDate, 10, 18, 3},
                        {txtHARTDesc, "Descriptor", FrmSendStr::HartText, 16, 18, 2},
                        {txtHARTTag, "Tag", FrmSendStr::HartText, 8, 18, 1},
                        {txtHARTMessage, "Message", FrmSendStr::HartText, 32, 17, 0}};
    for (const Use& use : uses) {
        if (use.Box != box) continue;
        FrmSendStr::instance().Prepare(use.Caption, use.Type, use.MaxLength, -1, use.Command, use.Selector,
                                       box->text());
        // Modeless: the main window goes on working; the dialog sends the command itself.
        FrmSendStr::instance().ShowModeless(this);
    }
}

void frmMain::CmdDescChan_Click(int16_t Index) {
    EditChannelDescription(Index);
}

void frmMain::EditChannelDescription(int16_t channel) {
    constexpr int16_t Words = ChannelDescriptionWords;
    const int32_t first = DataDef::ChannelDescriptionPar(channel);
    if (!DataDef::ParDefs[first].Valid) {
        DataDef::ReadBlock(DataDef::AreaPar, first, Words);
        QCoreApplication::processEvents();
    }
    if (FrmSendStr::instance().RaiseIfOpen()) return;
    FrmSendStr::instance().Prepare(QString::fromStdString(DataDef::ParDefs[first].Label),
                                   FrmSendStr::ParameterText, 2 * Words, first, -1, -1,
                                   LbChanDesc[channel]->text());
    FrmSendStr::instance().exec();
    General::ShowEditedParameters(first, Words);
}
