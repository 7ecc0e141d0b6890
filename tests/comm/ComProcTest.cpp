/*
 * Checks the Modbus read that ComProc performs one block per step. ResetDownloadModbus starts it
 * in state 10, and each PassoDownloadModbus sends one read through the fixture's link. A final
 * step checks the parameters and then either ends in state 100 or starts again from state 10. The
 * fixture logs each request as "function address count outcome" and can inject faults, so most
 * tests compare that log with AllBlocks. The firmware checks read the version from VarDefs[572].
 */
#include "ModbusLinkFixture.h"

#include <algorithm>

namespace {

using Strings = std::vector<std::string>;

// The eleven requests of one clean read. Each block starts where the previous one ended (0+30=30,
// 30+31=61, and so on), and the last block, 344 with 11 words, ends at 355.
const Strings AllBlocks{"3 0 30 ok",   "3 30 31 ok",  "3 61 32 ok",  "3 93 33 ok",
                        "3 126 34 ok", "3 160 35 ok", "3 195 36 ok", "3 231 37 ok",
                        "3 267 38 ok", "3 305 39 ok", "3 344 11 ok"};

// Covers parameters 0 to 354, the ones the blocks read; index 355 lies past the last block.
bool AllParametersValid() {
    return std::all_of(DataDef::ParDefs.begin(), DataDef::ParDefs.begin() + 355,
                       [](const VarDef& p) { return p.Valid; });
}

// Steps until the read has ended, at most `limit`; the results in order.
std::vector<bool> StepToTheEnd(int limit = 40) {
    std::vector<bool> results;
    // The limit stops the loop if a read never clears DownloadInCorso.
    while (DataDef::DownloadInCorso && limit-- > 0)
        results.push_back(ComProc::PassoDownloadModbus());
    return results;
}

TEST_F(ModbusLink, FullReadIsElevenBlocksInOrderThenTheCheck) {
    DataDef::VarDefs[572].Value = 213; // firmware 2.13: narrow option masks
    ComProc::ResetDownloadModbus();
    EXPECT_TRUE(DataDef::DownloadInCorso);
    EXPECT_EQ(ComProc::StatoDownload, 10);
    // Every block step returns true; the check step returns false and clears DownloadInCorso,
    // which ends StepToTheEnd.
    std::vector<bool> results(11, true); // eleven blocks, then the check
    results.push_back(false);
    EXPECT_EQ(StepToTheEnd(), results);
    EXPECT_EQ(Requests(), AllBlocks);
    EXPECT_EQ(ComProc::StatoDownload, 100);
    EXPECT_TRUE(AllParametersValid());
    EXPECT_FALSE(DataDef::ParDefs[355].Valid);
    EXPECT_EQ(DataDef::ParDefs[39].ModeMask, 15);
    EXPECT_EQ(DataDef::ParDefs[185].ModeMask, 15);
    // The counter shows one per block read; the check step adds nothing.
    EXPECT_EQ(Caption(LinkLabel::LBCounter), "11");
}

TEST_F(ModbusLink, FailedBlockIsReadAgainAtTheNextStep) {
    // The block at 93 is refused twice. Each failed step sends the same block again, so two fault
    // lines come before the rest, and the error label counts 2.
    Fault("refuse 4 count=2 addr=93");
    ComProc::ResetDownloadModbus();
    StepToTheEnd();
    Strings expected(AllBlocks.begin(), AllBlocks.begin() + 3);
    expected.insert(expected.end(), {"3 93 33 fault refuse 4", "3 93 33 fault refuse 4"});
    expected.insert(expected.end(), AllBlocks.begin() + 3, AllBlocks.end());
    EXPECT_EQ(Requests(), expected);
    EXPECT_FALSE(DataDef::DownloadInCorso);
    EXPECT_EQ(Caption(LinkLabel::LbErr), "2");
}

TEST_F(ModbusLink, FailedLastBlockRestartsTheWholeRead) {
    // With no answer at 344, the steps still reach state 200. The check then finds that block's
    // parameters missing, returns to state 10 and invalidates what was read.
    Fault("silence addr=344");
    ComProc::ResetDownloadModbus();
    for (int i = 0; i < 11; ++i)
        ComProc::PassoDownloadModbus();
    EXPECT_EQ(ComProc::StatoDownload, 200);
    EXPECT_FALSE(ComProc::PassoDownloadModbus()); // the check finds 344 missing
    EXPECT_EQ(ComProc::StatoDownload, 10);
    EXPECT_TRUE(DataDef::DownloadInCorso);
    EXPECT_FALSE(DataDef::ParDefs[0].Valid);
    StepToTheEnd();
    const Strings requests = Requests();
    // Ten good blocks, the silent one, then eleven for the second read.
    ASSERT_EQ(requests.size(), 22u);
    EXPECT_EQ(requests[10], "3 344 11 fault silence");
    EXPECT_EQ(Strings(requests.begin() + 11, requests.end()), AllBlocks);
    EXPECT_TRUE(AllParametersValid());
}

TEST_F(ModbusLink, ParameterInvalidatedBeforeTheCheckRestartsTheRead) {
    ComProc::ResetDownloadModbus();
    for (int i = 0; i < 11; ++i)
        ComProc::PassoDownloadModbus();
    // Any parameter invalid at the check restarts the read, not only one from a failed block.
    DataDef::ParDefs[120].Valid = false;
    EXPECT_FALSE(ComProc::PassoDownloadModbus());
    EXPECT_EQ(ComProc::StatoDownload, 10);
    EXPECT_TRUE(DataDef::DownloadInCorso);
}

TEST_F(ModbusLink, StepWithoutARunningReadDoesNothing) {
    // None of these states is acted on by a step: it returns false, keeps the state and sends
    // nothing.
    for (const int16_t state : {0, 100, 9, 21}) {
        ComProc::StatoDownload = state;
        EXPECT_FALSE(ComProc::PassoDownloadModbus()) << state;
        EXPECT_EQ(ComProc::StatoDownload, state);
    }
    EXPECT_TRUE(Requests().empty());
}

TEST(ComProcFirmware, ChecksOfVersions212And215) {
    const std::tuple<int, bool, bool> cases[] = {
        {211, false, false}, {212, true, false}, {214, true, false}, {215, true, true}, {99, true, true}};
    for (const auto& [firmware, at212, at215] : cases) {
        DataDef::VarDefs[572].Value = firmware;
        EXPECT_EQ(ComProc::IsFwAtLeast212(), at212) << firmware;
        EXPECT_EQ(ComProc::IsFwAtLeast215(), at215) << firmware;
    }
    // This test has no fixture, so it puts the shared global back itself.
    DataDef::VarDefs[572].Value = 0;
}

} // namespace
