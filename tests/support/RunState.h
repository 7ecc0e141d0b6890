// The program-wide state the panel's code changes while it runs: the chosen
// link, the login, the device type, the modes and the steps of the polling.
// Fixtures that change any of it put all of it back as the program starts
// with it, in one place, so that no test sees what an earlier one left.
#pragma once

#include "ComProc.h"
#include "DataDef.h"
#include "General.h"
#include "ModBusMng.h"
#include "Polling.h"

inline void ResetRunState() {
    General::ModCom = General::LinkNotChosen;
    General::PortCom.clear();
    General::SerialSpeed = 0;
    General::ServiceMode = false;
    General::PwdLevel = 0;
    General::HwExt = false;
    DataDef::ModoMono = false;
    DataDef::PosInvalid = {false, false};
    DataDef::ParDaFile = false;
    DataDef::ParFileEdited = false;
    DataDef::SendingFileData = false;
    DataDef::DownloadInCorso = false;
    DataDef::ReloadParRequest = false;
    DataDef::PassoCiclico = 0;
    ComProc::StatoDownload = 0;
    ModBusMng::Connesso = false;
}
