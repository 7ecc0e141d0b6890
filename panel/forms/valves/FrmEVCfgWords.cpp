// The valve configuration's words: read, shown, and built from the controls
// and sent.
#include "ControlWrites.h"
#include "DataDef.h"
#include "DeviceChecks.h"
#include "DeviceCommands.h"
#include "DeviceTexts.h"
#include "DeviceWords.h"
#include "FormControls.h"
#include "FormState.h"
#include "FrmEVCfg.h"
#include "General.h"
#include "MemoryAccess.h"
#include "NumberFormat.h"
#include "ParamBox.h"
#include "Polling.h"
#include "ValveWords.h"
#include "WindowHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>

#include <array>

namespace {

using namespace ValveWords;
using DataDef::Ch2Par;
using namespace DataDef::Par;

// The word blocks Send writes: the boosters with their thresholds and the
// zero bleed of each channel, valves 7 and 8, valves 1 to 6.
struct Block {
    int First;
    int16_t Count;
};
constexpr std::array<Block, 4> Written = {{{Booster1, 11}, {Ch2Par(Booster1), 11}, {Valve7, 2}, {Valve1, 6}}};

// The value boxes in the order Send writes them.
constexpr std::array<int, 14> ValueBoxes = {77,  78,  80,  81,  83,  84,  ZeroBleedTime,
                                            211, 212, 214, 215, 217, 218, Ch2Par(ZeroBleedTime)};

// Every word Send writes: the valves, the boosters, the value boxes and the
// zero-bleed enables.
constexpr std::size_t WordsSent = NumValves + 2 * BoostersPerChannel + ValueBoxes.size() + 2;

const VarDef& Def(int address) {
    return DataDef::ParDefs[static_cast<std::size_t>(address)];
}

int32_t Stored(int address) {
    return Def(address).Value & 0xFFFF;
}

bool IsSovWord(int address) {
    for (int v = 1; v <= NumValves; ++v)
        if (SovWordAddress(v) == address) return true;
    return false;
}

// How a message names a word: the valve's name, or the word's caption with
// its booster and its channel.
std::string WordName(int address) {
    if (IsSovWord(address)) return Def(address).Name;
    const bool channel2 = address >= DataDef::Ch2ParOffset;
    const int a = channel2 ? address - DataDef::Ch2ParOffset : address;
    std::string name;
    if (a >= Booster1 && a < ZeroBleedEnable) {
        const std::string booster = std::to_string((a - Booster1) / BoosterStride + 1);
        name = (a - Booster1) % BoosterStride == 0 ? "Booster " + booster : Def(a).Label + " " + booster;
    } else {
        name = Def(a).Label;
    }
    return name + (channel2 ? " (Channel 2)" : " (Channel 1)");
}

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// The position selected in a list, NoChoice when none.
int Position(const QComboBox* list) {
    return list->currentIndex() < 0 ? NoChoice : list->currentIndex();
}

} // namespace

void FrmEVCfg::LeggiParole() {
    for (const Block& block : Written)
        if (!DataDef::ParametersRead(block.First, block.First + block.Count - 1))
            DataDef::ReadBlock(DataDef::AreaPar, block.First, block.Count);
    DatiLetti = true;
    for (const Block& block : Written)
        DatiLetti = DatiLetti && DataDef::ParametersRead(block.First, block.First + block.Count - 1);
    if (!DatiLetti) Status(QStringLiteral("The configuration could not be read: Send is off"));
}

void FrmEVCfg::Data2Form() {
    {
        const General::ComboEventsGuard quiet;
        FrameBoosterCh1->setVisible(DataDef::IsFwAtLeast(200));
        FrameBoosterCh2->setVisible(DataDef::IsFwAtLeast(200));
        MostraZeroBleed();

        for (int v = 1; v <= NumValves; ++v) {
            const int32_t w = Stored(SovWordAddress(v));
            General::SelectComboByData(CmbUseSOV[v], Field(w, AssignmentMask), true);
            General::SelectComboByData(CmbDDrive[v], Field(w, DirectTripMask), false);
            const int a = General::GetComboData(CmbUseSOV[v]);
            for (int r = 0; r < NumRows; ++r) {
                for (const int16_t channel : {0, 1})
                    RowBoxes(r)[Cell(v, channel)]->setChecked(false);
                if ((w & RowBit[r]) != 0 && (a == Channel1 || a == Channel2))
                    RowBoxes(r)[Cell(v, a == Channel1 ? 0 : 1)]->setChecked(true);
            }
        }

        for (const int16_t channel : {0, 1}) {
            const int32_t enable = Stored(DataDef::ChannelPar(ZeroBleedEnable, channel));
            CkZBleedLEn[channel]->setChecked((enable & ZeroBleedAt0) != 0);
            CkZBleedHEn[channel]->setChecked((enable & ZeroBleedAt100) != 0);
        }

        for (const int16_t channel : {0, 1})
            for (int b = 0; b < BoostersPerChannel; ++b) {
                const int w = BoosterWordAddress(channel, b);
                const int32_t word = Stored(w);
                General::SelectComboByData(CmbBoostMode[w], Field(word, BoostModeMask), false);
                General::SelectComboByData(CmbBoostTarget[w], Field(word, BoostTargetMask), false);
                CkUsePV[w]->setChecked((word & BoostUsePvMask) != 0);
                General::SelectComboByData(CmbTripNr[w], Field(word, BoostTripMask), false);
            }

        for (const int a : ValueBoxes) {
            const VarDef& def = Def(a);
            if (def.Kind == VarKind::Editable && def.Page == VarPage::EVCfg)
                TBoxPar[a]->setText(Text(General::FormatScaled(def.Scale, def.Value, def.Fmt)));
        }
    }
    AggiornaAbilitazioni();
}

FrmEVCfg::Missing FrmEVCfg::Form2Data() {
    // Off line every word goes into the file's image; on line a word that
    // was not written is missing, refused or not confirmed.
    const bool online = DeviceCommands::Online();
    Missing missing;
    const auto note = [&](int address, bool written) {
        if (written || !online) return true;
        (DataDef::LastWordWrite() == DataDef::WordWrite::Refused ? missing.NotTaken : missing.NotConfirmed)
            .push_back(address);
        return false;
    };
    const auto write = [&](int address, int32_t word) {
        return note(address, DataDef::WriteWordPar(address, General::WordToInt(word)));
    };

    for (int v = 1; v <= NumValves; ++v) {
        const int address = SovWordAddress(v);
        const int a = General::GetComboData(CmbUseSOV[v]);
        int32_t rows = 0;
        if (a == Channel1 || a == Channel2)
            for (int r = 0; r < NumRows; ++r)
                if (RowBoxes(r)[Cell(v, a == Channel1 ? 0 : 1)]->isChecked()) rows |= RowBit[r];
        const int assignment = a < 0 ? NoChoice : a;
        if (!write(address, SovWord(Stored(address), assignment, rows, Position(CmbDDrive[v])))) {
            // The valves after one that was not written keep their words.
            for (int next = v + 1; next <= NumValves; ++next)
                missing.NotSent.push_back(SovWordAddress(next));
            break;
        }
    }

    for (const int16_t channel : {0, 1})
        for (int b = 0; b < BoostersPerChannel; ++b) {
            const int w = BoosterWordAddress(channel, b);
            write(w, BoosterWord(Stored(w), Position(CmbBoostMode[w]), Position(CmbBoostTarget[w]),
                                 CkUsePV[w]->isChecked(), Position(CmbTripNr[w])));
        }

    // A box without a number keeps its word as it is.
    for (const int a : ValueBoxes)
        if (General::IsNumeric(TBoxPar[a]->text().toStdString()))
            note(a, General::WriteParamFromText(TBoxPar[a], a));

    for (const int16_t channel : {0, 1})
        write(DataDef::ChannelPar(ZeroBleedEnable, channel),
              ZbEnableWord(CkZBleedLEn[channel]->isChecked(), CkZBleedHEn[channel]->isChecked()));

    // On Modbus the writes are not read back one by one: everything is read
    // again. On HART each answer has already stored the word. Off line the
    // read would end the file mode and throw the file's edits away.
    if (General::ModCom == General::LinkRS232 && online) {
        QCoreApplication::processEvents();
        DataDef::AvviaDownloadParametri();
    }
    return missing;
}

std::string FrmEVCfg::UnfitValue() const {
    for (const int a : ValueBoxes) {
        const ParamBox* box = TBoxPar[a];
        const std::string text = box->text().toStdString();
        if (!General::IsNumeric(text)) continue;
        // Typed text is held to the limits the parameter editor holds its
        // value to; a value shown from the device goes back as it is, even
        // outside them, so that an untouched box never stops a send.
        const auto [low, high] = General::ShownLimits(a);
        const double value = General::ValDbl(text);
        const bool typedOutside = box->isModified() && (value < low || value > high);
        if (typedOutside || !General::ParamWordFromText(text, a))
            return WordName(a) + ": " + text + " is out of range, nothing sent";
    }
    return {};
}

// The right to edit is asked again: the login or a channel's service state
// may have changed since the rules last ran. A word the device does not hold
// for sure keeps the window open with the edits, saying which words went
// and which did not.
void FrmEVCfg::CmdInvia_Click() {
    if (General::PwdLevel < 1) return Status(QStringLiteral("Not sent: log in first"));
    if (DataDef::IsInService(0) || DataDef::IsInService(1))
        return Status(QStringLiteral("Not sent: a channel is In Service"));
    if (const std::string unfit = UnfitValue(); !unfit.empty()) return Status(Text(unfit));

    const Missing missing = Form2Data();
    if (missing.Empty()) {
        DatiCaricati = false;
        hide();
        return;
    }
    const auto names = [](const std::vector<int>& words) {
        QStringList list;
        for (const int a : words)
            list.push_back(Text(WordName(a)));
        return list;
    };
    QStringList others;
    if (missing.NotTaken.size() + missing.NotConfirmed.size() + missing.NotSent.size() < WordsSent)
        others.push_back(QStringLiteral("the other words"));
    Status(FormControls::SendOutcome({{names(missing.NotTaken), FormControls::NotTaken},
                                      {names(missing.NotConfirmed), FormControls::NotConfirmed},
                                      {names(missing.NotSent), FormControls::NotSent},
                                      {others, FormControls::Written}}));
}
