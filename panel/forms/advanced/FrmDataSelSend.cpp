// Sending the data groups: reset to their defaults, or the parameter image
// uploaded.
#include "CommView.h"
#include "DataDef.h"
#include "DeviceCommands.h"
#include "DeviceWords.h"
#include "FrmDataSel.h"
#include "General.h"
#include "LongOperation.h"
#include "MemoryAccess.h"
#include "NumberFormat.h"
#include "Prompt.h"

#include <QCoreApplication>
#include <QLabel>
#include <QToolButton>

#include <functional>

using DeviceCommands::Code;
using namespace DataDef::Par;

namespace {

// A code or the mask is tried until the device takes it, 11 times at most.
constexpr int WordTries = 11;
// The data words may be refused 100 times in all; the 101st ends the upload.
constexpr int DataRefusals = 100;

bool tried(const std::function<bool()>& write) {
    for (int refusals = 0; refusals < WordTries; ++refusals) {
        const bool taken = write();
        QCoreApplication::processEvents();
        if (taken) return true;
    }
    return false;
}

// The device holds mask in the command argument: read back, and read.
bool maskHeld(uint16_t mask) {
    return DataDef::ReadWord(DataDef::AreaPar, CommandArgument) &&
           (DataDef::ParDefs[CommandArgument].Value & 0xFFFF) == mask;
}

} // namespace

void FrmDataSel::CmdInvia_Click() {
    const uint16_t mask = GroupMask();
    // A logout since the window opened: nothing is sent.
    if (General::PwdLevel >= 2) {
        if (DataSelMode == ResetToDefault) {
            ResetGroups(mask);
        } else if (DataSelMode == Upload && ImageComplete()) {
            CmdInvia->setEnabled(false);
            CmdAnnulla->setEnabled(false);
            running_ = true;
            const bool uploaded = UploadGroups(mask);
            DataDef::SendingFileData = false;
            running_ = false;
            // A failure leaves a re-read asked for elsewhere as it was.
            if (uploaded)
                DataDef::ReloadParRequest = true;
            else
                Prompt::ShowMessage("Communication error - Upload Failed", "", Prompt::Icon::None);
        }
    }
    CmdInvia->setEnabled(true);
    CmdAnnulla->setEnabled(true);
    hide();
}

// No message in this mode, whatever happens.
void FrmDataSel::ResetGroups(uint16_t mask) {
    if (DataDef::WriteWordPar(CommandArgument, General::WordToInt(mask))) {
        QCoreApplication::processEvents();
        if (maskHeld(mask)) DeviceCommands::Send(Code::ResetGroups);
    }
    DataDef::ReloadParRequest = true;
}

// Every word 0..353 goes to 2000 + p, valid or not: one never read would
// overwrite the device's value with the image's 0.
bool FrmDataSel::ImageComplete() {
    for (int p = 0; p < UploadWords; ++p) {
        if (DataDef::ParDefs[static_cast<std::size_t>(p)].Valid) continue;
        Prompt::ShowMessage("Upload: parameter " + std::to_string(p) +
                                " has not been read nor loaded from a file, nothing sent",
                            "", Prompt::Icon::Exclamation);
        return false;
    }
    return true;
}

bool FrmDataSel::UploadGroups(uint16_t mask) {
    const LongOperation operation("Upload");
    // The writes reach the device also while a parameter file is shown.
    DataDef::SendingFileData = true;
    Label1->setText(QStringLiteral("0"));
    if (!tried([] { return DeviceCommands::Send(Code::BeginUpload); })) return false;

    int refusals = 0;
    for (int p = 0; p < UploadWords;) {
        const bool taken =
            DataDef::WriteWordPar(UploadArea + p, General::WordToInt(DataDef::ParDefs[std::size_t(p)].Value));
        Label1->setText(
            QString::fromStdString(General::FormatNumber(p * 100.0 / (DataDef::LastParAddr + 1), "0")) +
            QLatin1Char('%'));
        QCoreApplication::processEvents();
        if (taken)
            ++p;
        else if (++refusals > DataRefusals)
            return false;
    }

    if (!tried([mask] { return DataDef::WriteWordPar(CommandArgument, General::WordToInt(mask)); }))
        return false;
    QCoreApplication::processEvents();
    // The file's image has been sent: from here the panel shows the device.
    Comm::EsciModoFile();
    if (!maskHeld(mask)) return false;
    return tried([] { return DeviceCommands::Send(Code::EndUpload); });
}
