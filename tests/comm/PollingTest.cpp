#include "MemoryAccess.h"
#include "ModbusLinkFixture.h"

namespace {

using Strings = std::vector<std::string>;

// One tick of the communication timer on the "RS232" link while no full read runs.
bool Tick() {
    const bool result = DataDef::RefreshStatoCiclico();
    ModBusMng::ReadOpModeRegisters();
    return result;
}

TEST_F(ModbusLink, FiveCyclicStepsEachFollowedByTheOperationModeReads) {
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(Tick()) << i;
    const Strings mode{"3 38 1 ok", "3 172 1 ok"};
    Strings expected;
    for (const Strings& step :
         {Strings{"4 0 27 ok"}, Strings{"4 274 28 ok"}, Strings{"4 82 1 ok", "4 356 1 ok"},
          Strings{"4 548 34 ok"}, Strings{"4 582 34 ok"}, Strings{"4 0 27 ok"}}) {
        expected.insert(expected.end(), step.begin(), step.end());
        expected.insert(expected.end(), mode.begin(), mode.end());
    }
    EXPECT_EQ(Requests(), expected);
    EXPECT_EQ(DataDef::PassoCiclico, 1);
    EXPECT_TRUE(DataDef::VarDefs[615].Valid && DataDef::VarDefs[356].Valid && DataDef::VarDefs[301].Valid);
}

TEST_F(ModbusLink, FailedStepIsNotRepeatedAndStillFlagsANewSample) {
    DataDef::PassoCiclico = 1;
    Fault("silence");
    EXPECT_FALSE(DataDef::RefreshStatoCiclico());
    EXPECT_TRUE(view.newSampleReady);
    EXPECT_EQ(DataDef::PassoCiclico, 2);
}

TEST_F(ModbusLink, OnlyTheChannel2StepFlagsANewSample) {
    for (const int16_t step : {0, 2, 3, 4}) {
        DataDef::PassoCiclico = step;
        DataDef::RefreshStatoCiclico();
        EXPECT_FALSE(view.newSampleReady) << step;
    }
}

TEST_F(ModbusLink, StepOfTwoWordsNeedsBoth) {
    DataDef::PassoCiclico = 2;
    Fault("refuse 4 addr=356");
    EXPECT_FALSE(DataDef::RefreshStatoCiclico());
    EXPECT_EQ(Requests(), (Strings{"4 82 1 ok", "4 356 1 fault refuse 4"}));
    EXPECT_TRUE(DataDef::VarDefs[82].Valid);
    EXPECT_EQ(DataDef::PassoCiclico, 3);

    DataDef::PassoCiclico = 2;
    Fault("refuse 4 addr=82");
    EXPECT_FALSE(DataDef::RefreshStatoCiclico());
    EXPECT_EQ(Requests().back(), "4 356 1 ok"); // the second word is read all the same
}

TEST_F(ModbusLink, ManualRefreshIsOneStep) {
    DataDef::PassoCiclico = 3;
    DataDef::RefreshManuale();
    EXPECT_EQ(Requests(), Strings{"4 548 34 ok"});
    EXPECT_EQ(DataDef::PassoCiclico, 4);
}

TEST_F(ModbusLink, CommonParametersAreReadAgainInThreeBlocks) {
    EXPECT_TRUE(DataDef::RileggiParametriComuni());
    EXPECT_EQ(Requests(), (Strings{"3 268 35 ok", "3 303 35 ok", "3 338 17 ok"}));
}

TEST_F(ModbusLink, DownloadStartLeavesFileModeAndInvalidatesEveryParameter) {
    DataDef::ParDaFile = true;
    DataDef::ParDefs[10].Valid = true;
    DataDef::ParDefs[355].Valid = true;
    DataDef::AvviaDownloadParametri();
    EXPECT_EQ(view.fileModeExits, 1);
    EXPECT_FALSE(DataDef::ParDaFile);
    EXPECT_FALSE(DataDef::ParDefs[10].Valid);
    EXPECT_FALSE(DataDef::ParDefs[355].Valid);
    EXPECT_TRUE(DataDef::DownloadInCorso);
    EXPECT_EQ(ComProc::StatoDownload, 10);
    EXPECT_TRUE(Requests().empty()); // the timer reads the blocks
}

} // namespace
