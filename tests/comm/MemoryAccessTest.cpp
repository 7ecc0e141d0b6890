/*
 * Tests DataDef's memory access over the Modbus link fixture. Each check looks at the requests the
 * fixture's device logged ("function address count-or-value outcome"), the image words' values and
 * validity, the ranges the display redrew, and the log. Reads split a range into blocks of 35, try
 * each block up to four times, and stop where a block would start past its area. Writes go out as
 * function 6, one request per word, and LastWordWrite or DoubleWordWrite tell whether each word
 * was written, refused or left unconfirmed. In file mode reads send nothing and writes only store
 * into the image, and while a LinkGuard is held the reads and writes are refused without a request
 * or a log line.
 */
#include "MemoryAccess.h"
#include "General.h"
#include "LinkGuard.h"
#include "ModbusLinkFixture.h"

namespace {

using Strings = std::vector<std::string>;
using Range = RecordingDisplay::Range;
using DataDef::AreaDiag;
using DataDef::AreaLive;
using DataDef::AreaPar;

TEST_F(ModbusLink, ReadBlockSplitsIntoBlocksOf35) {
    ASSERT_TRUE(DataDef::ReadBlock(AreaPar, 268, 87));
    // 87 words from 268 make 35 + 35 + 17, and each block's range is redrawn on its own.
    EXPECT_EQ(Requests(), (Strings{"3 268 35 ok", "3 303 35 ok", "3 338 17 ok"}));
    for (int a = 268; a < 355; ++a)
        EXPECT_TRUE(DataDef::ParDefs[a].Valid) << a;
    EXPECT_EQ(display.ranges, (std::vector<Range>{{'p', 268, 302}, {'p', 303, 337}, {'p', 338, 354}}));
}

// Where a block would run past the area, and where the next one would start.
TEST_F(ModbusLink, ReadBlockEdgesOfTheAreas) {
    // Live words end at 615, parameters at 354 and diagnostic words at 191. Diagnostic words go
    // out as function 3 at their address plus 1000 (188 as 1188), and live words as function 4. A
    // block is cut at its area's end and still succeeds, so 340 with 20 words reads 15. But when a
    // further block would start past the end, that start is logged and the call fails: 600 with 40
    // words reads 600-615 and then logs 616. Zero or negative counts and negative addresses log
    // the starting address, and area 3 is no area.
    struct Case {
        int16_t area;
        int32_t address;
        int16_t count;
        bool result;
        Strings requests;
        Strings log;
    } cases[] = {
        {AreaLive, 600, 40, false, {"4 600 16 ok"}, {"Invalid address for Read Block (0 616)"}},
        {AreaLive, 610, 6, true, {"4 610 6 ok"}, {}},
        {AreaLive, 616, 1, false, {}, {"Invalid address for Read Block (0 616)"}},
        {AreaPar, 355, 1, false, {}, {"Invalid address for Read Block (1 355)"}},
        {AreaPar, 340, 20, true, {"3 340 15 ok"}, {}},
        {AreaPar, 40, 0, false, {}, {"Invalid address for Read Block (1 40)"}},
        {AreaPar, 40, -3, false, {}, {"Invalid address for Read Block (1 40)"}},
        {AreaPar, -1, 5, false, {}, {"Invalid address for Read Block (1 -1)"}},
        // The diagnostic area ends at word 191.
        {AreaDiag, 188, 10, true, {"3 1188 4 ok"}, {}},
        {AreaDiag, 192, 1, false, {}, {"Invalid address for Read Block (2 192)"}},
        {AreaDiag, 160, 70, false, {"3 1160 32 ok"}, {"Invalid address for Read Block (2 192)"}},
        {3, 0, 1, false, {}, {"Invalid address for Read Block (3 0)"}},
    };
    // Requests and log lines pile up across the cases, so sent and logged mark where the current
    // case's own entries begin.
    size_t sent = 0, logged = 0;
    for (const auto& c : cases) {
        const std::string name =
            std::to_string(c.area) + " " + std::to_string(c.address) + " " + std::to_string(c.count);
        EXPECT_EQ(DataDef::ReadBlock(c.area, c.address, c.count), c.result) << name;
        const Strings requests = Requests();
        EXPECT_EQ(Strings(requests.begin() + sent, requests.end()), c.requests) << name;
        sent = requests.size();
        const Strings log = Log();
        EXPECT_EQ(Strings(log.begin() + logged, log.end()), c.log) << name;
        logged = log.size();
    }
    // Every logged refusal came with its message box.
    ASSERT_EQ(prompter.boxes.size(), logged);
    EXPECT_EQ(prompter.boxes[0].title, "Log Message");
}

// The fault refuses the block at address 0. Two refusals leave the third try to succeed, after
// which the last 5 words follow from 35. Four refusals use up every try, and the call fails
// without asking for the second block.
TEST_F(ModbusLink, ReadBlockTriesEachBlockFourTimes) {
    struct Case {
        int failures;
        bool result;
        Strings requests;
    } cases[] = {
        {2, true, {"3 0 35 fault refuse 4", "3 0 35 fault refuse 4", "3 0 35 ok", "3 35 5 ok"}},
        {4,
         false,
         {"3 0 35 fault refuse 4", "3 0 35 fault refuse 4", "3 0 35 fault refuse 4",
          "3 0 35 fault refuse 4"}},
    };
    for (const auto& c : cases) {
        const size_t sent = Requests().size();
        Fault("refuse 4 count=" + std::to_string(c.failures) + " addr=0");
        EXPECT_EQ(DataDef::ReadBlock(AreaPar, 0, 40), c.result) << c.failures;
        const Strings requests = Requests();
        EXPECT_EQ(Strings(requests.begin() + sent, requests.end()), c.requests) << c.failures;
    }
}

TEST_F(ModbusLink, WordAndDoubleWordReads) {
    ASSERT_TRUE(DataDef::ReadWord(AreaLive, 82));
    ASSERT_TRUE(DataDef::ReadWord(AreaPar, 44));
    ASSERT_TRUE(DataDef::ReadDoubleWord(AreaLive, 570));
    ASSERT_TRUE(DataDef::ReadDoubleWord(AreaPar, 100));
    // The count field is 1 for a word and 2 for a double word; live words use function 4 and
    // parameters function 3.
    EXPECT_EQ(Requests(), (Strings{"4 82 1 ok", "3 44 1 ok", "4 570 2 ok", "3 100 2 ok"}));
    EXPECT_TRUE(DataDef::ParDefs[101].Valid);

    EXPECT_FALSE(DataDef::ReadWord(AreaLive, 616));
    EXPECT_FALSE(DataDef::ReadWord(AreaPar, 355));
    EXPECT_FALSE(DataDef::ReadDoubleWord(AreaPar, -2));
    // The three bad addresses are only logged: no request follows the first four.
    EXPECT_EQ(Requests().size(), 4u);
    EXPECT_EQ(Log(),
              (Strings{"Invalid address for Read Word (0 616)", "Invalid address for Read Word (1 355)",
                       "Invalid address for Read Double Word (1 -2)"}));
}

// In file mode every read succeeds without a request. Parameter reads redraw their range, while
// the live and diagnostic reads redraw nothing.
TEST_F(ModbusLink, ReadsInFileModeSendNothingAndRedisplayParameters) {
    DataDef::ParDaFile = true;
    EXPECT_TRUE(DataDef::ReadWord(AreaPar, 40));
    EXPECT_TRUE(DataDef::ReadWord(AreaLive, 40));
    EXPECT_TRUE(DataDef::ReadDoubleWord(AreaPar, 100));
    EXPECT_TRUE(DataDef::ReadBlock(AreaPar, 268, 87));
    EXPECT_TRUE(DataDef::ReadBlock(AreaDiag, 0, 35));
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(display.ranges, (std::vector<Range>{{'p', 40, 40}, {'p', 100, 101}, {'p', 268, 354}}));
}

// Writes accept parameters 0-354 and the addresses 2000-2354. Addresses 355-1999, those from 2355
// up and negatives are logged instead of sent.
TEST_F(ModbusLink, WriteWordParAcceptsParametersAndUploadAddressesOnly) {
    struct Case {
        int32_t address;
        bool accepted;
    } cases[] = {{0, true},    {354, true},  {355, false},  {1000, false}, {1999, false},
                 {2000, true}, {2354, true}, {2355, false}, {-1, false}};
    Strings expected, log;
    for (const auto& c : cases) {
        EXPECT_EQ(DataDef::WriteWordPar(c.address, 7), c.accepted) << c.address;
        if (c.accepted)
            expected.push_back("6 " + std::to_string(c.address) + " 7 ok");
        else
            log.push_back("Invalid address for Write Word Par (" + std::to_string(c.address) + ")");
    }
    EXPECT_EQ(Requests(), expected);
    EXPECT_EQ(Log(), log);
}

TEST_F(ModbusLink, WriteThenReadBackShowsWhatTheDeviceStored) {
    // A copy of the image word, to show that the write alone leaves it unchanged.
    const auto before = DataDef::ParDefs[44];
    ASSERT_TRUE(DataDef::WriteWordPar(44, -2));
    EXPECT_EQ(DataDef::ParDefs[44], before); // a Modbus write does not touch the image
    ASSERT_TRUE(DataDef::ReadWord(AreaPar, 44));
    EXPECT_EQ(Requests(), (Strings{"6 44 65534 ok", "3 44 1 ok"}));
    // -2 was sent as 65534, and the read stores it back unsigned for word 44.
    EXPECT_EQ(DataDef::ParDefs[44].Value, 65534);
    EXPECT_TRUE(DataDef::ParDefs[44].Valid);
}

TEST_F(ModbusLink, WritesInFileModeOnlyStoreIntoTheImage) {
    DataDef::ParDaFile = true;
    // Words the file did not hold: an edit makes them held, so it is saved.
    for (int a : {36, 40, 61, 100, 101})
        DataDef::ParDefs[a].Valid = false;
    // In file mode a write returns false because nothing was sent, yet it stores the value and
    // marks the word valid. 2100 has no image word, so it is not stored.
    EXPECT_FALSE(DataDef::WriteWordPar(40, 6));
    EXPECT_FALSE(DataDef::WriteWordPar(2100, 6)); // nowhere to store
    EXPECT_FALSE(DataDef::WriteDoubleWordPar(100, 200, 3));
    // Held as a device read holds them: unsigned words unsigned, signed ones signed.
    EXPECT_FALSE(DataDef::WriteWordPar(36, General::WordToInt(64000)));
    EXPECT_FALSE(DataDef::WriteWordPar(61, -5));
    EXPECT_TRUE(Requests().empty());
    for (const auto& [address, value] : {std::pair{40, 6}, {100, 200}, {101, 3}, {36, 64000}, {61, -5}}) {
        SCOPED_TRACE(address);
        EXPECT_EQ(DataDef::ParDefs[address].Value, value);
        EXPECT_TRUE(DataDef::ParDefs[address].Valid);
    }
    EXPECT_TRUE(display.ranges.empty());

    // The upload of file data does reach the device.
    DataDef::SendingFileData = true;
    // Only with SendingFileData does a file-mode write go to the device; 2100 is one of the
    // accepted upload addresses.
    EXPECT_TRUE(DataDef::WriteWordPar(2100, 6));
    EXPECT_EQ(Requests(), Strings{"6 2100 6 ok"});
    EXPECT_EQ(Word("par", 2100), 6);
}

TEST_F(ModbusLink, DoubleWordWriteIsTwoSingleWritesBothOfWhichMustSucceed) {
    // The low value goes to the address itself and the high value to the next word, each in its
    // own function 6 request.
    EXPECT_TRUE(DataDef::WriteDoubleWordPar(100, 200, 3));
    EXPECT_EQ(Word("par", 100), 200);
    EXPECT_EQ(Word("par", 101), 3);
    EXPECT_TRUE(DataDef::WriteDoubleWordPar(102, 65535, 32768));
    // Either half refused: false as a whole, and the result says which half went.
    using DataDef::WordWrite;
    // A refusal at 104 fails the low half, but the high half at 105 is still sent and written; the
    // refusal at 107 is the other way round.
    Fault("refuse 4 fn=6 addr=104");
    const DataDef::DoubleWordWrite lowRefused = DataDef::WriteDoubleWordPar(104, 1, 2);
    EXPECT_FALSE(lowRefused);
    EXPECT_EQ(lowRefused.Low, WordWrite::Refused);
    EXPECT_EQ(lowRefused.High, WordWrite::Written);
    Fault("refuse 4 fn=6 addr=107");
    const DataDef::DoubleWordWrite highRefused = DataDef::WriteDoubleWordPar(106, 1, 2);
    EXPECT_FALSE(highRefused);
    EXPECT_EQ(highRefused.Low, WordWrite::Written);
    EXPECT_EQ(highRefused.High, WordWrite::Refused);
    // 355 lies outside the parameters, so it is logged and nothing is sent.
    EXPECT_FALSE(DataDef::WriteDoubleWordPar(355, 1, 2));
    EXPECT_EQ(Requests(),
              (Strings{"6 100 200 ok", "6 101 3 ok", "6 102 65535 ok", "6 103 32768 ok",
                       "6 104 1 fault refuse 4", "6 105 2 ok", "6 106 1 ok", "6 107 2 fault refuse 4"}));
    EXPECT_EQ(Log(), Strings{"Invalid address for Write Double Word Par (355)"});
}

// A write the device refused with an exception left its word as it was; one
// it did not answer, or answered damaged, may have been carried out.
TEST_F(ModbusLink, AWriteTellsARefusalFromAMissingOrDamagedAnswer) {
    using DataDef::WordWrite;
    // Refusals with an exception count as Refused. No answer, a bad check, a short answer and an
    // answer with another function count as Unconfirmed.
    const struct Case {
        const char* fault;
        WordWrite write;
    } cases[] = {
        {nullptr, WordWrite::Written},          {"refuse 4", WordWrite::Refused},
        {"refuse 2", WordWrite::Refused},       {"silence", WordWrite::Unconfirmed},
        {"badcheck", WordWrite::Unconfirmed},   {"short", WordWrite::Unconfirmed},
        {"function 3", WordWrite::Unconfirmed},
    };
    for (const Case& c : cases) {
        const std::string fault = c.fault ? c.fault : "none";
        if (c.fault) Fault(std::string(c.fault) + " fn=6");
        EXPECT_EQ(DataDef::WriteWordPar(44, 7), c.write == WordWrite::Written) << fault;
        EXPECT_EQ(DataDef::LastWordWrite(), c.write) << fault;
        // Each word of a two-word write for itself.
        if (c.fault) Fault(std::string(c.fault) + " fn=6 addr=101");
        const DataDef::DoubleWordWrite both = DataDef::WriteDoubleWordPar(100, 1, 2);
        EXPECT_EQ(both.Low, WordWrite::Written) << fault;
        EXPECT_EQ(both.High, c.write) << fault;
    }
    // Nothing sent: not confirmed either.
    EXPECT_FALSE(DataDef::WriteWordPar(2355, 1));
    EXPECT_EQ(DataDef::LastWordWrite(), WordWrite::Unconfirmed);
    // A successful write first, so that the Unconfirmed that follows comes from the guard and is
    // not left over from 2355.
    DataDef::WriteWordPar(44, 7);
    LinkGuard running;
    EXPECT_FALSE(DataDef::WriteWordPar(44, 7));
    EXPECT_EQ(DataDef::LastWordWrite(), WordWrite::Unconfirmed);
}

TEST_F(ModbusLink, OperationsAreRefusedWhileAnotherHoldsTheLink) {
    // The guard is held to the end of the test, so every call below finds the link taken.
    LinkGuard running;
    EXPECT_FALSE(DataDef::ReadBlock(AreaPar, 0, 10));
    EXPECT_FALSE(DataDef::ReadWord(AreaPar, 0));
    EXPECT_FALSE(DataDef::ReadDoubleWord(AreaPar, 0));
    EXPECT_FALSE(DataDef::WriteWordPar(44, 1));
    EXPECT_FALSE(DataDef::WriteDoubleWordPar(44, 1, 2));
    EXPECT_TRUE(Requests().empty());
    EXPECT_TRUE(Log().empty());
}

} // namespace
