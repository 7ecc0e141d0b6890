// Channel commands and the main window's buttons and menus that act on the device.
#include "DataDef.h"
#include "DeviceChecks.h"
#include "DeviceCommands.h"
#include "FormState.h"
#include "FrmAlertCal.h"
#include "FrmWarMsg.h"
#include "General.h"
#include "Polling.h"
#include "WindowHelpers.h"
#include "frmLogin.h"
#include "frmMain.h"

#include <QLabel>
#include <QMessageBox>

using DeviceCommands::ChannelCode;

void frmMain::CmdAck_Click(int16_t Index) {
    DeviceCommands::Send(Index, ChannelCode::Acknowledge);
}

void frmMain::CmdCalib4mA_Click(int16_t Index) {
    DeviceCommands::SendAndReadWarning(Index, ChannelCode::Calibrate4mA);
}

void frmMain::CmdCalib20mA_Click(int16_t Index) {
    DeviceCommands::SendAndReadWarning(Index, ChannelCode::Calibrate20mA);
}

void frmMain::CmdCalibration_Click(int16_t Index) {
    // Off line, showing a parameter file, there is no device to calibrate.
    if (!DeviceCommands::Online()) return;
    // A running calibration is stopped without a question.
    if (DataDef::IsCalibInCorso(Index)) {
        StartCalibration(Index);
        return;
    }
    const QString channel = QString::number(Index + 1);
    if (DataDef::PuoCalibrare(Index)) {
        FrmAlertCal& question = FrmAlertCal::instance();
        question.LbCalibration->setText("a calibration on CH " + channel + " ?");
        question.CmdCalibration->setText("Start Calibration");
        question.LbWarning->setVisible(true);
        question.exec();
        if (question.Answer) StartCalibration(Index);
        return;
    }
    FrmWarMsg::instance().ShowPlainMessage(ShownText("Error Present on Ch " + channel.toStdString() +
                                                     DataDef::NL + "Resolve error and do Calibration again"));
}

void frmMain::CmdPos_Click(int16_t Index) {
    const std::string text = TPos[Index]->text().toStdString();
    if (!General::IsNumeric(text)) return;
    // Percent with two decimals; a value beyond any set-point is put right in the box.
    const double hundredths = static_cast<double>(General::ValSng(text)) * 100;
    const auto setPoint = General::RoundToInt32(hundredths);
    if (!setPoint || *setPoint > DeviceCommands::MaxSetPoint || *setPoint < 0) {
        TPos[Index]->setText(hundredths < 0 ? "0" : "100");
        return;
    }
    DeviceCommands::MoveToSetPoint(Index, static_cast<int16_t>(*setPoint));
}

void frmMain::CmdDownload_Click() {
    if (DataDef::ParDaFile && DataDef::ParFileEdited && !DownloadOverEditsConfirmed()) return;
    // The communication timer gives the button back when the full read has ended.
    if (General::ModCom == General::LinkRS232) CmdDownload->setEnabled(false);
    // Also ends the parameters-from-file mode.
    DataDef::AvviaDownloadParametri();
}

// The device's parameters replace the file's: edits that are in no file yet
// would be lost without a word. No keeps the mode and the edits.
bool frmMain::DownloadOverEditsConfirmed() {
    QMessageBox box(
        QMessageBox::Question, QStringLiteral("Download"),
        QStringLiteral("The parameters shown were edited and not saved to a file.\n"
                       "Download reads the device's parameters over them, and the edits are lost.\n"
                       "Download anyway?"),
        QMessageBox::Yes | QMessageBox::No, this);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void frmMain::CmdLogin_Click() {
    frmLogin::instance().exec();
    TitoloForm();
    DataDef::AggiornaStatoControlli();
}

void frmMain::MnuExit_Click() {
    close();
}
