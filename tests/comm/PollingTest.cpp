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

TEST_F(ModbusLink, FailedStepIsNotRepeated) {
    DataDef::PassoCiclico = 1;
    Fault("silence");
    EXPECT_FALSE(DataDef::RefreshStatoCiclico());
    EXPECT_EQ(DataDef::PassoCiclico, 2);
}

// Twelve ticks from the start run the steps 0-4, 0-4, 0, 1: the channel
// words are in after ticks 1, 6 and 11. A cycle is stored there when no read
// since the one before failed; a fault spoils the read of its tick only.
struct CycleCase {
    const char* name;
    int tick;          // the tick whose read is spoiled, -1 none
    const char* fault; // for the simulator
    std::vector<int> stored;
};

TEST_F(ModbusLink, OneCycleIsStoredAfterTheChannelWordsUnlessAReadOfItFailed) {
    const std::vector<CycleCase> cases{
        {"every read good", -1, "", {1, 6, 11}},
        {"channel 1 words lost", 5, "silence", {1, 11}},
        {"channel 2 words lost", 6, "silence", {1, 11}},
        {"channel 2 answer spoiled", 1, "badcheck", {6, 11}},
        {"a common word refused", 8, "refuse 4", {1, 6}},
        {"the second word of step 2 refused", 2, "refuse 4 addr=356", {1, 11}},
    };
    for (const CycleCase& c : cases) {
        DataDef::ResetPolling();
        cycles.count = 0;
        std::vector<int> stored;
        for (int tick = 0; tick < 12; ++tick) {
            if (tick == c.tick) Fault(c.fault);
            const int before = cycles.count;
            Tick();
            EXPECT_LE(cycles.count - before, 1) << c.name;
            if (cycles.count > before) stored.push_back(tick);
        }
        EXPECT_EQ(stored, c.stored) << c.name;
    }
}

// A link that stays silent stores nothing, however many cycles pass; the
// first whole cycle after it comes back is stored again: the channel words
// after five good reads.
TEST_F(ModbusLink, ASilentLinkStoresNoCycleUntilAWholeCycleComesIn) {
    Fault("silence count=12 fn=4"); // the cyclic reads of ten ticks
    for (int tick = 0; tick < 10; ++tick)
        EXPECT_FALSE(Tick()) << tick;
    EXPECT_EQ(cycles.count, 0);
    for (int tick = 0; tick < 6; ++tick)
        EXPECT_TRUE(Tick()) << tick;
    EXPECT_EQ(cycles.count, 0);
    EXPECT_TRUE(Tick());
    EXPECT_EQ(cycles.count, 1);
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
