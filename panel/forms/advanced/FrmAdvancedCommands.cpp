// The advanced window's maintenance commands, its refresh and close buttons
// and the editors its boxes open.
#include "FrmAdvanced.h"

#include "AlertDialog.h"
#include "DataDef.h"
#include "DeviceTexts.h"
#include "DeviceWords.h"
#include "FrmAlertAct.h"
#include "FrmDataSel.h"
#include "FrmSendStr.h"
#include "General.h"
#include "MemoryAccess.h"
#include "Polling.h"
#include "Prompt.h"
#include "WindowHelpers.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

using DeviceCommands::ChannelCode;
using DeviceCommands::Code;

// The login level is read at every call, so a logout after the window was opened is respected by
// each handler that checks it.
bool FrmAdvanced::Permitted() {
    return General::PwdLevel >= 2;
}

namespace {

// Always returns false, so `Send(...) || refused(what)` gives Send's own result and shows the
// message only when Send failed.
bool refused(const QString& what) {
    Prompt::ShowMessage((what + QStringLiteral(": the device did not take the command")).toStdString(), "",
                        Prompt::Icon::Exclamation);
    return false;
}

} // namespace

// When the level is too low or the device is offline, this returns false without any message.
bool FrmAdvanced::SendCommand(Code code, const QString& what) {
    if (!Permitted() || !DeviceCommands::Online()) return false;
    return DeviceCommands::Send(code) || refused(what);
}

bool FrmAdvanced::SendChannelCommand(int16_t channel, ChannelCode code, const QString& what) {
    if (!Permitted() || !DeviceCommands::Online()) return false;
    return DeviceCommands::Send(channel, code) || refused(what);
}

// A single FrmAlertAct is reused: its label is set again before each modal exec, and Answer is
// read after the dialog closes.
bool FrmAdvanced::Confirmed(const QString& question) {
    FrmAlertAct& alert = FrmAlertAct::instance();
    alert.LbActivity->setText(question);
    alert.exec();
    return alert.Answer;
}

void FrmAdvanced::CmdSave_Click() {
    SendCommand(Code::SaveParameters, CmdSave->text());
}

void FrmAdvanced::CmdCheckMemory_Click() {
    SendCommand(Code::CheckMemory, CmdCheckMemory->text());
}

void FrmAdvanced::CmdCheckMemoryReset_Click() {
    SendCommand(Code::ResetMemoryTest, CmdCheckMemoryReset->text());
}

void FrmAdvanced::CndResetWD_Click() {
    // This command is named with a fixed text instead of the button's caption.
    SendCommand(Code::ResetWatchdog, QStringLiteral("CPU Reset"));
}

void FrmAdvanced::CmdWriteSD_Click() {
    SendCommand(Code::WriteSdRecord, CmdWriteSD->text());
}

void FrmAdvanced::CmdResetDiagno_Click() {
    // Checking first means no question is asked when the command could not be sent; SendCommand
    // checks the same conditions again.
    if (!Permitted() || !DeviceCommands::Online()) return;
    if (Confirmed(QStringLiteral("Reset Diagnostic Data?")))
        SendCommand(Code::ResetDiagnostics, CmdResetDiagno->text());
}

void FrmAdvanced::CmdSetDefault_Click() {
    if (!Permitted() || !DeviceCommands::Online()) return;
    if (Confirmed(ShownText("Set Actual Parameters" + DataDef::NL + "as Default Parameters?")))
        SendCommand(Code::SetAsDefault, CmdSetDefault->text());
}

// The parameters are read again whatever the answer.
void FrmAdvanced::CmdResetFactoryDef_Click() {
    if (!Permitted() || !DeviceCommands::Online()) return;
    if (Confirmed(QStringLiteral("Reset To Factory Default?")))
        SendCommand(Code::FactoryDefault, CmdResetFactoryDef->text());
    DataDef::ReloadParRequest = true;
}

// The group dialog is shared with Upload, so its mode has to be set before every exec.
void FrmAdvanced::CmdResetDefault_Click() {
    if (!Permitted() || !DeviceCommands::Online()) return;
    FrmDataSel& groups = FrmDataSel::instance();
    groups.DataSelMode = FrmDataSel::ResetToDefault;
    groups.exec();
}

void FrmAdvanced::CmdUpload_Click() {
    // Only the level is checked, not the link, which matches the rules that enable Upload at the
    // service level alone.
    if (!Permitted()) return;
    FrmDataSel& groups = FrmDataSel::instance();
    groups.DataSelMode = FrmDataSel::Upload;
    groups.exec();
}

// One step of the cyclic read, then the whole parameter area read again.
void FrmAdvanced::CmdRefresh2_Click() {
    // Does nothing unless the link is RS232.
    if (General::ModCom != General::LinkRS232) return;
    DataDef::RefreshManuale();
    DataDef::AvviaDownloadParametri();
}

void FrmAdvanced::CmdChiudi_Click() {
    // hide keeps the window object, so its tab and the states of its controls remain for the next
    // Open.
    hide();
}

void FrmAdvanced::keyPressEvent(QKeyEvent* event) {
    // Esc takes the same path as the Exit button; every other key goes to QWidget.
    if (event->key() == Qt::Key_Escape) {
        CmdChiudi_Click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void FrmAdvanced::TAIName_DblClick(int16_t Index) {
    // Index is the analog input; AINamePar gives the first word of its name.
    EditInputText(TAIName[Index], DataDef::AINamePar(Index), DataDef::AINameLength);
}

void FrmAdvanced::TAIUM_DblClick(int16_t Index) {
    EditInputText(TAIUM[Index], DataDef::AIUnitPar(Index), DataDef::AIUnitLength);
}

// The text of an analog input, two characters a word from first; the words
// around it are read with it and read back after the edit.
void FrmAdvanced::EditInputText(QLineEdit* box, int32_t first, int16_t length) {
    // The same five words are read before the edit and shown again after it.
    constexpr int16_t ReadWords = 5;
    if (!Permitted()) return;
    const auto* words = &DataDef::ParDefs[static_cast<std::size_t>(first)];
    // length / 2 words are checked, so a length of 8 checks 4; if any of them is not valid in the
    // image, the block is read and pending events run before the editor opens.
    if (!std::all_of(words, words + length / 2, [](const VarDef& d) { return d.Valid; })) {
        DataDef::ReadBlock(DataDef::AreaPar, first, ReadWords);
        QCoreApplication::processEvents();
    }
    FrmSendStr& editor = FrmSendStr::instance();
    // If the editor is already open, it is only raised, and nothing is read back.
    if (editor.RaiseIfOpen()) return;
    editor.Prepare(QString::fromStdString(DataDef::ParDefs[static_cast<std::size_t>(first)].Label),
                   FrmSendStr::ParameterText, length, first, -1, -1, box->text());
    editor.exec();
    // Runs after the modal editor closes, whatever the user did in it.
    General::ShowEditedParameters(first, ReadWords);
}

void FrmAdvanced::TBoxPar_DblClick(int16_t Index) {
    // Index is the parameter address of the box.
    if (!Permitted()) return;
    General::OpenParamEditor(TBoxPar[Index], Index, true);
}
