/*
 * Drives each ModBusMng entry point against kv7sim through the ModbusLink fixture and checks four
 * things after each call: the request lines the simulator logged (from Requests()), the DataDef
 * image arrays, the ranges the recording display was asked to redraw, and the LBCounter, LbErr and
 * LbError captions. Simulator words are set with Set before a call and read back with Word after
 * it, so each expectation compares against the device's own value. Faults are armed with Fault
 * just before the call they spoil. The last two tests run without the fixture, so they install and
 * reset the global state they use themselves.
 */
#include "DeviceChecks.h"
#include "ModbusLinkFixture.h"

namespace {

using Range = RecordingDisplay::Range;

TEST_F(ModbusLink, InputRegisterReadStoresLiveWordsValidAndRedisplaysThem) {
    Set("live", 10, 0xFFFF);
    ASSERT_TRUE(ModBusMng::ReadInputRegisters(0, 27));
    EXPECT_EQ(Requests(), std::vector<std::string>{"4 0 27 ok"});
    for (int a = 0; a < 27; ++a) {
        // Word 3 keeps moving inside the simulator, so its value can differ between the read and
        // the later Word query.
        if (a != 3) { // the moving stem
            EXPECT_EQ(DataDef::VarDefs[a].Value, Word("live", a)) << a;
        }
        EXPECT_TRUE(DataDef::VarDefs[a].Valid) << a;
    }
    EXPECT_EQ(DataDef::VarDefs[10].Value, 65535); // unsigned
    // The read covered words 0 to 26 only, so word 27 must stay invalid.
    EXPECT_FALSE(DataDef::VarDefs[27].Valid);
    // The range is inclusive: start 0 plus count 27, minus one, gives 26.
    EXPECT_EQ(display.ranges, (std::vector<Range>{{'v', 0, 26}}));
    EXPECT_EQ(Caption(LinkLabel::LBCounter), "1");
    EXPECT_EQ(Caption(LinkLabel::LbErr), "");
}

TEST_F(ModbusLink, HoldingRegisterReadStoresParameters) {
    Set("par", 331, 0x8000);
    ASSERT_TRUE(ModBusMng::ReadHoldingRegisters(330, 25));
    ASSERT_TRUE(ModBusMng::ReadHoldingRegisters(330, 25));
    EXPECT_EQ(Requests(), (std::vector<std::string>{"3 330 25 ok", "3 330 25 ok"}));
    for (int a = 330; a < 355; ++a)
        EXPECT_TRUE(DataDef::ParDefs[a].Valid && DataDef::ParDefs[a].Value == Word("par", a)) << a;
    EXPECT_EQ(DataDef::ParDefs[331].Value, 32768);
    // Each successful read asks for its own redraw, so two identical reads give two identical
    // ranges.
    EXPECT_EQ(display.ranges, (std::vector<Range>{{'p', 330, 354}, {'p', 330, 354}}));
    EXPECT_EQ(Caption(LinkLabel::LBCounter), "2");
}

TEST_F(ModbusLink, DiagnosticWordsAreReadFromRegister1000On) {
    Set("diag", 40, 777);
    // Diagnostic index 35 goes out as register 1035, and 35 + 29 - 1 = 63 is the last index that
    // becomes valid.
    ASSERT_TRUE(ModBusMng::ReadDiagRegisters(35, 29));
    EXPECT_EQ(Requests(), std::vector<std::string>{"3 1035 29 ok"});
    EXPECT_EQ(DataDef::DiagDefs[40].Value, 777);
    EXPECT_TRUE(DataDef::DiagDefs[63].Valid);
    EXPECT_FALSE(DataDef::DiagDefs[64].Valid);
    EXPECT_EQ(display.ranges, (std::vector<Range>{{'d', 35, 63}}));
    EXPECT_EQ(Caption(LinkLabel::LBCounter), "1");
}

// A count of zero or less sends nothing but still adds to LBCounter, so three calls show "3".
TEST_F(ModbusLink, CountOfZeroSendsNothingAndCountsAsGood) {
    EXPECT_TRUE(ModBusMng::ReadInputRegisters(5, 0));
    EXPECT_TRUE(ModBusMng::ReadHoldingRegisters(5, -1));
    EXPECT_TRUE(ModBusMng::ReadDiagRegisters(5, 0));
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(Caption(LinkLabel::LBCounter), "3");
}

// Reading parameters 330-359 used to store 330-355 and then fail: the range is now refused before sending.
TEST_F(ModbusLink, RangePastTheImageIsRefusedWithoutSending) {
    const auto before = DataDef::ParDefs;
    EXPECT_FALSE(ModBusMng::ReadHoldingRegisters(330, 30));
    EXPECT_FALSE(ModBusMng::ReadDiagRegisters(-1, 2));
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(DataDef::ParDefs, before);
    // Both refused ranges count as failures, and LbError keeps only the later one's text with its
    // code in front.
    EXPECT_EQ(Caption(LinkLabel::LbErr), "2");
    // The refused range -1 to 0 is start through start + count - 1 for ReadDiagRegisters(-1, 2).
    EXPECT_EQ(Caption(LinkLabel::LbError), "4001Registers -1 to 0 outside the device image");
}

// Every fault the device can show, on each kind of read: nothing stored,
// nothing redisplayed, one more failure with the reason.
TEST_F(ModbusLink, EachInjectedFaultLeavesTheImageUnchangedAndCountsAFailure) {
    struct Read {
        const char* name;
        // The lambdas capture nothing, so they convert to this plain function pointer.
        bool (*run)();
        const char* request;
    } reads[] = {
        {"live", [] { return ModBusMng::ReadInputRegisters(274, 28); }, "4 274 28"},
        {"par", [] { return ModBusMng::ReadHoldingRegisters(0, 30); }, "3 0 30"},
        {"diag", [] { return ModBusMng::ReadDiagRegisters(0, 35); }, "3 1000 35"},
    };
    struct Case {
        const char* fault;
        std::string errorText; // with the length of the live reply where it matters
        // This silence is set on the device just before the read, so a late reply such as "delay
        // 500" arrives inside it.
        int32_t silentMs = 40; // the silence that ends the discarding after the failure
    } cases[] = {
        {"silence", "3001No answer within 60 ms"},
        {"badcheck", "3003Answer with a wrong CRC"},
        {"short", "3002Incomplete answer"},
        {"refuse 2", "3102Exception 2: illegal data address"},
        {"refuse 4", "3104Exception 4: slave device failure"},
        // Far past the time-out and the longest frame's wire, however late the
        // master wakes, and inside the silence it then waits out (made long
        // for it), however late the simulator runs.
        {"delay 500", "3001No answer within 60 ms", 500},
    };
    // Counts up to 18, one for each pairing of the 3 reads with the 6 faults, and mirrors what
    // LbErr must show.
    int failures = 0;
    for (const auto& read : reads) {
        for (const auto& c : cases) {
            const auto live = DataDef::VarDefs;
            const auto pars = DataDef::ParDefs;
            const auto diag = DataDef::DiagDefs;
            // The read's own log line comes right after those already logged, which is why the
            // check below looks it up at index sent.
            const size_t sent = Requests().size();
            Fault(c.fault);
            ModBusMng::ModbusDevice->SilentInterval = c.silentMs;
            EXPECT_FALSE(read.run()) << read.name << " " << c.fault;
            ++failures;
            EXPECT_EQ(Requests().at(sent), std::string(read.request) + " fault " + c.fault) << read.name;
            EXPECT_TRUE(DataDef::VarDefs == live && DataDef::ParDefs == pars && DataDef::DiagDefs == diag)
                << read.name << " " << c.fault;
            EXPECT_EQ(Caption(LinkLabel::LbErr), std::to_string(failures));
            // Only the prefix is compared, so any text LbError adds after errorText does not fail
            // the check.
            EXPECT_EQ(Caption(LinkLabel::LbError).substr(0, c.errorText.size()), c.errorText)
                << read.name << " " << c.fault;
        }
    }
    EXPECT_TRUE(display.ranges.empty());
    // Only failures happened so far, so the good counter's caption has never been set.
    EXPECT_EQ(Caption(LinkLabel::LBCounter), "");
    // The link works on after all of them.
    EXPECT_TRUE(ModBusMng::ReadInputRegisters(0, 27));
    EXPECT_EQ(Caption(LinkLabel::LBCounter), "1");
}

TEST_F(ModbusLink, CountersCountOnFromWhatTheirLabelsShow) {
    // The counters are read back from the captions and incremented, so whatever a label shows is
    // where counting resumes.
    view.captions[LinkLabel::LBCounter] = "41";
    view.captions[LinkLabel::LbErr] = "7";
    ASSERT_TRUE(ModBusMng::ReadInputRegisters(0, 1));
    Fault("silence");
    ASSERT_FALSE(ModBusMng::ReadInputRegisters(0, 1));
    EXPECT_EQ(Caption(LinkLabel::LBCounter), "42");
    EXPECT_EQ(Caption(LinkLabel::LbErr), "8");
}

TEST_F(ModbusLink, SingleWriteReachesTheDeviceAndChangesNoImageNorCounter) {
    const auto before = DataDef::ParDefs;
    ASSERT_TRUE(ModBusMng::WriteSingleRegister(44, 250));
    // -1 goes out as 65535, and address 2000 is written even though it lies outside the parameter
    // image.
    ASSERT_TRUE(ModBusMng::WriteSingleRegister(2000, -1));
    EXPECT_EQ(Requests(), (std::vector<std::string>{"6 44 250 ok", "6 2000 65535 ok"}));
    EXPECT_EQ(Word("par", 44), 250);
    EXPECT_EQ(Word("par", 2000), 65535);
    EXPECT_EQ(DataDef::ParDefs, before);
    // A successful write leaves every caption unset.
    EXPECT_TRUE(view.captions.empty());
}

TEST_F(ModbusLink, FailedSingleWriteShowsOnlyItsText) {
    Fault("refuse 2");
    EXPECT_FALSE(ModBusMng::WriteSingleRegister(44, 250));
    Fault("silence");
    EXPECT_FALSE(ModBusMng::WriteSingleRegister(45, 1));
    EXPECT_EQ(Requests(), (std::vector<std::string>{"6 44 250 fault refuse 2", "6 45 1 fault silence"}));
    // A failed write shows its text with no code in front, the later failure replacing the earlier
    // one, and adds to neither counter.
    EXPECT_EQ(Caption(LinkLabel::LbError), "No answer within 60 ms");
    EXPECT_EQ(Caption(LinkLabel::LbErr), "");
    EXPECT_EQ(Caption(LinkLabel::LBCounter), "");
}

TEST_F(ModbusLink, OperationModeReadsSetValueAndCalOkButNotValidNorDisplay) {
    Set("par", 38, 0x0440);
    Set("par", 172, 0x0040);
    ModBusMng::ReadOpModeRegisters();
    EXPECT_EQ(Requests(), (std::vector<std::string>{"3 38 1 ok", "3 172 1 ok"}));
    // The values are stored but the words stay invalid and nothing is redrawn.
    EXPECT_EQ(DataDef::ParDefs[38].Value, 0x0440);
    EXPECT_EQ(DataDef::ParDefs[172].Value, 0x0040);
    EXPECT_FALSE(DataDef::ParDefs[38].Valid);
    // The two values differ only in 0x0400, and the expected ticks are 38 on and 172 off.
    EXPECT_EQ(view.chkStato, (std::map<int, bool>{{38, true}, {172, false}}));
    EXPECT_TRUE(display.ranges.empty());

    // The fault spoils the read of 38, which ends the operation-mode read before 172 is requested.
    Fault("badcheck");
    ModBusMng::ReadOpModeRegisters();
    EXPECT_EQ(Caption(LinkLabel::LbErr), "1");
    EXPECT_EQ(Caption(LinkLabel::LbError), "3003Answer with a wrong CRC");

    General::ModCom = General::LinkHart;
    ModBusMng::ReadOpModeRegisters();
    // Two requests from the first call plus one from the spoilt call: the HART call sends nothing.
    EXPECT_EQ(Requests().size(), 3u); // the failed 38 ends the read; nothing on HART
}

TEST_F(ModbusLink, RawMessageCarriesTheTrendFunctions) {
    const std::vector<uint8_t> start{1, 0x41, 1, 50};
    EXPECT_EQ(ModBusMng::SendRawMessage(start), (std::vector<uint8_t>{1, 0x41, 0}));
    const std::vector<uint8_t> poll{1, 0x41, 0};
    std::vector<uint8_t> reply;
    // Polls until an answer carries records, since the first polls may find none.
    for (int i = 0; i < 50 && reply.size() <= 3; ++i)
        reply = ModBusMng::SendRawMessage(poll);
    ASSERT_GT(reply.size(), 3u);
    // Three header bytes followed by 36 bytes for each record, where reply[2] gives the record
    // count.
    EXPECT_EQ(reply.size(), 3u + 36u * reply[2]);
    const auto requests = Requests();
    EXPECT_EQ(requests.front(), "65 - start ok period=25");
    // Raw messages leave every caption unset, so they are never counted.
    EXPECT_TRUE(view.captions.empty()); // not counted
}

TEST_F(ModbusLink, FailedRawMessageGivesNothingAndCountsAFailure) {
    Fault("silence");
    // A failed raw message returns an empty vector and, unlike a failed write, adds to LbErr.
    EXPECT_TRUE(ModBusMng::SendRawMessage(std::vector<uint8_t>{1, 0x41, 0}).empty());
    EXPECT_EQ(Caption(LinkLabel::LbErr), "1");
    EXPECT_EQ(Caption(LinkLabel::LbError), "3001No answer within 60 ms");
}

TEST(ModBusMngConnect, PortThatDoesNotOpenIsReportedInAMessageBox) {
    RecordingPrompter prompter;
    Prompt::Install(&prompter);
    General::PortCom = "/nonexistent/ttyUSB7";
    General::SerialSpeed = 57600;
    EXPECT_FALSE(ModBusMng::ConnectWithSerialDevice());
    General::SerialSpeed = 0;
    EXPECT_FALSE(ModBusMng::ConnectWithSerialDevice());
    // Global state is reset before the assertions, so a failing ASSERT cannot leave the prompter
    // or the device installed for later tests.
    Prompt::Install(nullptr);
    ModBusMng::ModbusDevice.reset();
    General::PortCom.clear();
    ASSERT_EQ(prompter.boxes.size(), 2u);
    EXPECT_EQ(prompter.boxes[0].text,
              "Error connecting with serial port Try Change Parameters of serial port , see "
              "the Function ConnectWithSerialDevice");
    EXPECT_EQ(prompter.boxes[0].title, "");
    // A speed of 0 is refused with its own coded message rather than the generic box.
    EXPECT_EQ(prompter.boxes[1].text, "Error:8194 Serial line setting refused: speed 0");
}

TEST(ModBusMngLimits, OptionMasksFollowFirmware214) {
    // Pairs of firmware value and expected mask: 100 and 213 give 15, while 0, 99, 214 and 215
    // give 31.
    const std::pair<int, int> cases[] = {{214, 31}, {215, 31}, {99, 31}, {0, 31}, {213, 15}, {100, 15}};
    for (const auto& [firmware, mask] : cases) {
        DataDef::VarDefs[572].Value = firmware;
        ModBusMng::ApplicaLimitiFw();
        for (const int p : {39, 51, 173, 185})
            EXPECT_EQ(DataDef::ParDefs[p].ModeMask, mask) << "firmware " << firmware << " parameter " << p;
    }
    // VarDefs is global and this test has no fixture to reset it.
    DataDef::VarDefs[572].Value = 0;
}

} // namespace
