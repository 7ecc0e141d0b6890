// The memory access on the HART link: the real engine against kv7sim.
#include "CommView.h"
#include "HartSim.h"
#include "MemoryAccess.h"
#include "ModbusLinkFixture.h"

namespace {

using Strings = std::vector<std::string>;
using DataDef::AreaDiag;
using DataDef::AreaLive;
using DataDef::AreaPar;

// Every long-frame line in the simulator's log starts with "l", the unique id and a space.
const std::string Long = "l" + SimLongAddress + " ";

// The fixture's engine serves as the panel's one engine.
class MemoryAccessHart : public HartSimFixture {
protected:
    // Identify runs on the fixture's engine before the engine is moved. The DataDef functions
    // reach the engine only through General::HartPacket.
    void SetUp() override {
        HartSimFixture::SetUp();
        Identify();
        General::HartPacket = std::move(engine);
    }
    void TearDown() override {
        // Moved back so the fixture's teardown finds its engine again.
        engine = std::move(General::HartPacket);
        HartSimFixture::TearDown();
    }
    // Only requests after the identification are returned.
    Strings Sent(size_t count) { return Wire(count, logged); }
};

TEST_F(MemoryAccessHart, ReadBlockGoesInBlocksOf10) {
    // On HART a block holds at most 10 words. 87 words from 268 make eight full blocks, 268 to
    // 347, and one of 7 words from 348 up to 354.
    ASSERT_TRUE(DataDef::ReadBlock(AreaPar, 268, 87));
    Strings expected;
    for (int a = 268; a < 348; a += 10)
        expected.push_back(Long + "151 " + std::to_string(a) + " 10 ok");
    expected.push_back(Long + "151 348 7 ok");
    EXPECT_EQ(Sent(9), expected);
    for (int a = 268; a < 355; ++a)
        EXPECT_TRUE(DataDef::ParDefs[a].Valid) << a;
}

TEST_F(MemoryAccessHart, ReadBlockOfEachAreaAndItsEnd) {
    ASSERT_TRUE(DataDef::ReadBlock(AreaLive, 610, 6));
    ASSERT_TRUE(DataDef::ReadBlock(AreaDiag, 188, 10)); // the diagnostic words end at 191
    // 600 with 40 words runs past the live area. 600-609 and 610-615 are read, then the next block
    // would start at 616, which is logged, and the call fails.
    EXPECT_FALSE(DataDef::ReadBlock(AreaLive, 600, 40));
    EXPECT_EQ(Sent(4), (Strings{Long + "153 610 6 ok", Long + "155 188 4 ok", Long + "153 600 10 ok",
                                Long + "153 610 6 ok"}));
    EXPECT_EQ(Log(), Strings{"Invalid address for Read Block (0 616)"});
}

TEST_F(MemoryAccessHart, WordReadsUseTheirCommands) {
    ASSERT_TRUE(DataDef::ReadWord(AreaLive, 82));
    ASSERT_TRUE(DataDef::ReadWord(AreaPar, 44));
    ASSERT_TRUE(DataDef::ReadDoubleWord(AreaLive, 570));
    ASSERT_TRUE(DataDef::ReadDoubleWord(AreaPar, 100));
    // Parameters use 131 for a word and 141 for a double word; live words use 133 and 143.
    EXPECT_EQ(Sent(4), (Strings{Long + "133 82 - ok", Long + "131 44 - ok", Long + "143 570 - ok",
                                Long + "141 100 - ok"}));
    EXPECT_EQ(DataDef::ParDefs[44].Value, SimWord("par", 44));
    // The double-word read of 100 also fills word 101.
    EXPECT_TRUE(DataDef::ParDefs[101].Valid);
}

TEST_F(MemoryAccessHart, WritesAreEchoedIntoTheImage) {
    ASSERT_TRUE(DataDef::WriteWordPar(9, 123));
    ASSERT_TRUE(DataDef::WriteWordPar(61, -16));
    ASSERT_TRUE(DataDef::WriteDoubleWordPar(100, 200, 3));
    // -16 goes out as 65520 (65536 - 16). The double word goes out in one request as 3 * 65536 +
    // 200 = 196808, and the simulator then holds 200 at 100 and 3 at 101.
    EXPECT_EQ(Sent(3),
              (Strings{Long + "130 9 123 ok", Long + "130 61 65520 ok", Long + "140 100 196808 ok"}));
    EXPECT_EQ(SimWord("par", 61), 65520);
    EXPECT_EQ(SimWord("par", 100), 200);
    EXPECT_EQ(SimWord("par", 101), 3);
    EXPECT_EQ(DataDef::ParDefs[9].Value, 123);
    EXPECT_TRUE(DataDef::ParDefs[9].Valid);
}

// A write the device refused by its response code left its word as it was;
// one it did not answer may have been carried out.
TEST_F(MemoryAccessHart, AWriteTellsARefusalFromAMissingAnswer) {
    using DataDef::WordWrite;
    ASSERT_EQ(sim.control("fault refuse 3 fn=130"), "ok");
    EXPECT_FALSE(DataDef::WriteWordPar(9, 123));
    EXPECT_EQ(DataDef::LastWordWrite(), WordWrite::Refused);
    ASSERT_EQ(sim.control("fault silence count=5 fn=130"), "ok");
    EXPECT_FALSE(DataDef::WriteWordPar(9, 123));
    EXPECT_EQ(DataDef::LastWordWrite(), WordWrite::Unconfirmed);
    // With the fault no longer in effect, the same write is answered and counts as Written.
    ASSERT_TRUE(DataDef::WriteWordPar(9, 123));
    EXPECT_EQ(DataDef::LastWordWrite(), WordWrite::Written);
    ASSERT_EQ(sim.control("fault refuse 3 fn=140"), "ok");
    // On HART both halves share one request, so one refusal marks both Low and High as Refused.
    const DataDef::DoubleWordWrite refused = DataDef::WriteDoubleWordPar(100, 200, 3);
    EXPECT_EQ(refused.Low, WordWrite::Refused);
    EXPECT_EQ(refused.High, WordWrite::Refused);
}

TEST_F(MemoryAccessHart, BlockRefusedByTheDeviceIsTriedFourTimes) {
    // Each block gets four tries: four refusals fail the read, while three leave the fourth try to
    // succeed.
    ASSERT_EQ(sim.control("fault refuse 3 count=4 fn=151"), "ok");
    EXPECT_FALSE(DataDef::ReadBlock(AreaPar, 0, 25));
    EXPECT_EQ(Sent(4), Strings(4, Long + "151 0 10 fault refuse 3"));
    ASSERT_EQ(sim.control("fault refuse 3 count=3 fn=151"), "ok");
    EXPECT_TRUE(DataDef::ReadBlock(AreaPar, 0, 25));
}

TEST_F(MemoryAccessHart, InvalidAddressClearsTheEngine) {
    ASSERT_TRUE(DataDef::ReadWord(AreaPar, 44));
    ASSERT_EQ(General::HartPacket->GetError(), HartError::Good);
    // Address 1000 is refused before anything is sent. The engine's error becomes Incomplete, and
    // the refusal is both logged and shown in a message box.
    EXPECT_FALSE(DataDef::WriteWordPar(1000, 1));
    EXPECT_EQ(General::HartPacket->GetError(), HartError::Incomplete);
    EXPECT_EQ(Log(), Strings{"Invalid address for Write Word Par (1000)"});
    EXPECT_EQ(prompter.boxes.back().title, "Log Message");
}

class DownloadStart : public HartFixture {};

// Starting the parameter download in file mode leaves file mode once and shows the "Downloading"
// wait. It asks the device over the scripted link and, when the silent line ends it, re-enables
// the timer and clears DownloadInCorso.
TEST_F(DownloadStart, OnHartRunsTheEngineAndGivesTheTimerBack) {
    RecordingCommView comm;
    // The recording view is installed only for this call and removed before the checks, so no
    // later test reaches it.
    Comm::InstallView(&comm);
    UseScriptedLink(); // a silent line: the download ends at its first request
    General::HartPacket = std::move(engine);
    DataDef::ParDaFile = true;
    view.timerEnabled = true;
    DataDef::AvviaDownloadParametri();
    engine = std::move(General::HartPacket);
    Comm::InstallView(nullptr);
    EXPECT_EQ(comm.fileModeExits, 1);
    EXPECT_FALSE(link.sent.empty()); // the download asked the device
    EXPECT_EQ(prompter.waitActivity, "Downloading");
    EXPECT_TRUE(view.timerEnabled);
    EXPECT_FALSE(DataDef::DownloadInCorso);
}

} // namespace
