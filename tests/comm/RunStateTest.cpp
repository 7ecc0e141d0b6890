// The run state goes back to what the program starts with.
#include "RunState.h"

#include "ComProc.h"
#include "DataDef.h"
#include "General.h"
#include "ModBusMng.h"
#include "Polling.h"

#include <gtest/gtest.h>

// Every global is first set away from its starting value, so each expectation below can pass only
// if ResetRunState writes that value back.
TEST(RunState, ResetPutsEveryPartBackAsTheProgramStartsWithIt) {
    General::ModCom = General::LinkHart;
    General::PortCom = "/dev/ttyUSB0";
    General::SerialSpeed = 57600;
    General::HwExt = true;
    General::ServiceMode = true;
    General::PwdLevel = 2;
    General::SwRcFile = 216;
    DataDef::ParDaFile = true;
    DataDef::ParFileEdited = true;
    DataDef::DownloadInCorso = true;
    DataDef::ReloadParRequest = true;
    DataDef::SendingFileData = true;
    DataDef::ModoMono = true;
    DataDef::PosInvalid = {true, true};
    DataDef::NumEV = 8;
    DataDef::LayoutModoMono = true;
    DataDef::LayoutHwExt = true;
    DataDef::PassoCiclico = 3;
    ComProc::StatoDownload = 200;
    ModBusMng::Connesso = true;

    // A single call restores the link, port and speed, the login and file state, the channel
    // layout, the cyclic step, the download state and the connection flag.
    ResetRunState();

    EXPECT_EQ(General::ModCom, General::LinkNotChosen);
    EXPECT_EQ(General::PortCom, "");
    EXPECT_EQ(General::SerialSpeed, 0);
    EXPECT_FALSE(General::HwExt);
    EXPECT_FALSE(General::ServiceMode);
    EXPECT_EQ(General::PwdLevel, 0);
    EXPECT_EQ(General::SwRcFile, 0);
    EXPECT_FALSE(DataDef::ParDaFile);
    EXPECT_FALSE(DataDef::ParFileEdited);
    EXPECT_FALSE(DataDef::DownloadInCorso);
    EXPECT_FALSE(DataDef::ReloadParRequest);
    EXPECT_FALSE(DataDef::SendingFileData);
    EXPECT_FALSE(DataDef::ModoMono);
    EXPECT_EQ(DataDef::PosInvalid, (std::array<bool, 2>{false, false}));
    // The valve count goes back to 6 rather than 0, so the reset restores a starting count, not a
    // cleared one.
    EXPECT_EQ(DataDef::NumEV, 6);
    EXPECT_FALSE(DataDef::LayoutModoMono);
    EXPECT_FALSE(DataDef::LayoutHwExt);
    // PassoCiclico returns to 0, which makes the next cyclic refresh begin again at its first
    // step.
    EXPECT_EQ(DataDef::PassoCiclico, 0);
    EXPECT_EQ(ComProc::StatoDownload, 0);
    EXPECT_FALSE(ModBusMng::Connesso);
}
