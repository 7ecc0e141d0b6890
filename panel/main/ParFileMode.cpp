#include "ParFileMode.h"

#include "DataDef.h"
#include "FormState.h"
#include "HartView.h"
#include "LiveDisplay.h"
#include "frmAbout.h"
#include "frmMain.h"

namespace DataDef {

namespace {

// Both ends of the mode forget every device word held so far, so the image
// never mixes the file's values with the device's; nor does the screen show
// the device's clock, identifier, firmware and temperature beside a file.
void forgetDeviceWords() {
    for (int a = 0; a <= LastParAddr; ++a)
        ParDefs[static_cast<std::size_t>(a)].Valid = false;
    for (int a = 0; a <= LastVarAddr; ++a)
        VarDefs[static_cast<std::size_t>(a)].Valid = false;
    LiveDisplay::ShowDeviceTexts();
}

} // namespace

void ImpostaModoFile() {
    ParDaFile = true;
    ParFileEdited = false;
    forgetDeviceWords();
    // Download is the way back on line. A full read cut short by the load
    // would leave its button disabled, since only the read's end enables it.
    frmMain::instance().CmdDownload->setEnabled(true);
}

void EsciModoFile() {
    if (!ParDaFile) return;
    frmAbout::instance().txtRCVersionFile->setVisible(false);
    frmMain::instance().SetWarningMessage(false, QString());
    forgetDeviceWords();
    ParDaFile = false;
    ParFileEdited = false;
    // The timer stopped itself on its first tick in the mode.
    HartViews::Get().SetCommTimerEnabled(true);
    // Edits reach the device again from here: the locks of its calibration
    // and service state apply at once, not from the first word read.
    AggiornaStatoControlli();
}

} // namespace DataDef

void frmMain::SetWarningMessage(bool Show, const QString& Text) {
    LbWarning->setText(Text);
    LbWarning->setVisible(Show);
    PictureWarning->setVisible(Show);
}
