// Request data of each command and what each good answer stores, on a
// scripted link.
#include "HartFakes.h"

namespace {

// The address of the scripted answers; it matches view.longAddress set in SetUp.
const Bytes Uid{0x26, 0x8D, 0x01, 0x02, 0x03};

// The request data of a long frame: after preambles, delimiter, five address
// bytes, command and byte count, up to the check byte.
Bytes DataOf(const Bytes& frame) {
    // The offsets hold for five preambles (delimiter at 5, address 6 to 10, command 11), so byte
    // 12 is the count; a count of 4 takes bytes 13 to 16.
    const size_t count = frame[12];
    return Bytes(frame.begin() + 13, frame.begin() + 13 + static_cast<long>(count));
}

Bytes Packed(const std::string& text) {
    std::array<uint8_t, 40> buffer{};
    std::string t = text;
    // The returned length n is how many packed bytes were written; the size is cast to uint8_t, so
    // the text must stay under 256 characters.
    const int16_t n = clsPacket::ConvertPackedASCII(0, static_cast<uint8_t>(text.size()), t, 0, buffer);
    return Bytes(buffer.begin(), buffer.begin() + n);
}

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

class HartCommands : public HartFixture {
protected:
    void SetUp() override {
        HartFixture::SetUp();
        UseScriptedLink();
        // A long address makes requests go out as long frames to Uid.
        view.longAddress = "268D010203";
    }
    // The request data sent for one request (answered by silence).
    Bytes RequestData(int16_t cmd, int32_t id, const std::string& data) {
        // No answer is queued, so the request gets no reply; only its first frame is examined.
        link.sent.clear();
        engine->HARTRunRequest(cmd, id, data, 1, RequestKind::Command);
        EXPECT_FALSE(link.sent.empty());
        // Returns empty instead of indexing a missing frame.
        return link.sent.empty() ? Bytes{} : DataOf(link.sent[0]);
    }
    // Runs one request answered by a good answer with these data.
    bool Answered(int16_t cmd, int32_t id, const Bytes& answerData, const std::string& data = "") {
        // A good answer (code 0) echoing cmd; clearing ranges leaves only what this answer
        // redisplays.
        link.answers.push_back({0, LongAnswer(Uid, static_cast<uint8_t>(cmd), 0, answerData)});
        display.ranges.clear();
        return engine->HARTRunRequest(cmd, id, data, 1, RequestKind::Command);
    }
};

TEST_F(HartCommands, WordAndBlockRequests) {
    // A word write carries the address, then the value, both high byte first: 38 is 00 26 and -1
    // is FF FF.
    EXPECT_EQ(RequestData(130, 38, "5"), Bytes({0x00, 0x26, 0x00, 0x05}));
    EXPECT_EQ(RequestData(130, 38, "-1"), Bytes({0x00, 0x26, 0xFF, 0xFF}));
    EXPECT_EQ(RequestData(130, 38, "1,5"), Bytes({0x00, 0x26, 0x00, 0x02})); // 1.5 rounded to even
    // A leading space is accepted; 2100 is 0x0834.
    EXPECT_EQ(RequestData(130, 2100, " 7"), Bytes({0x08, 0x34, 0x00, 0x07}));
    // 70000 is 0x00011170 and goes out as 00 01 11 70.
    EXPECT_EQ(RequestData(140, 310, "70000"), Bytes({0x01, 0x36, 0x00, 0x01, 0x11, 0x70}));
    EXPECT_EQ(RequestData(140, 100, " 196808"), Bytes({0x00, 0x64, 0x00, 0x03, 0x00, 0xC8}));
    // Block reads carry the address, then a count byte.
    EXPECT_EQ(RequestData(151, 0, "10"), Bytes({0x00, 0x00, 0x0A}));
    EXPECT_EQ(RequestData(153, 274, " 10"), Bytes({0x01, 0x12, 0x0A}));
    EXPECT_EQ(RequestData(155, 188, " 10"), Bytes({0x00, 0xBC, 0x0A}));
    // Single and double word reads send only the address.
    for (int16_t cmd : {131, 133, 141, 143})
        EXPECT_EQ(RequestData(cmd, 352, ""), Bytes({0x01, 0x60})) << cmd;
    for (int16_t cmd : {0, 12, 13})
        EXPECT_EQ(RequestData(cmd, 0, "x"), Bytes{}) << cmd;
}

TEST_F(HartCommands, TheMessageGoesOutRightAlignedInUpperCase) {
    // Uppercase, and padded on the left to 32 characters: "abc" gets 29 spaces.
    EXPECT_EQ(RequestData(17, 0, "abc"), Packed(std::string(29, ' ') + "ABC"));
    const std::string longer(40, 'Q');
    EXPECT_EQ(RequestData(17, 0, longer), Packed(std::string(32, 'Q')));
}

TEST_F(HartCommands, TagDescriptorAndDateTakeTheSelectedFieldFromTheData) {
    view.tag = "tag1";
    view.desc = "valve one";
    view.date = "01/02/2021";
    const Bytes tag = Packed("    TAG1"), desc = Packed("       VALVE ONE");
    // The id picks the field taken from the data (1 tag, 2 descriptor, 3 date); the other fields
    // come from the view. The date goes out as day, month, year minus 1900, so 12/31/2020 becomes
    // 31 12 120.
    EXPECT_EQ(RequestData(18, 3, "12/31/2020"), Concat({tag, desc, {31, 12, 120}}));
    // The view's "01/02/2021" gives 2 1 121, read as month/day/year.
    EXPECT_EQ(RequestData(18, 1, "new"), Concat({Packed("     NEW"), desc, {2, 1, 121}}));
    EXPECT_EQ(RequestData(18, 2, "x"), Concat({tag, Packed(std::string(15, ' ') + "X"), {2, 1, 121}}));
    // A date text shorter than ten characters adds no date.
    EXPECT_EQ(RequestData(18, 3, "1/2/2021"), Concat({tag, desc}));
}

TEST_F(HartCommands, WordAnswersAreStoredByTheRecordsSign) {
    // DataType 1 stores the word unsigned, so FFFF becomes 65535; DataType 0 stores it signed, so
    // FFFE becomes -2.
    ASSERT_EQ(DataDef::ParDefs[38].DataType, 1);
    EXPECT_TRUE(Answered(131, 38, {0x00, 0x26, 0xFF, 0xFF}));
    EXPECT_EQ(DataDef::ParDefs[38].Value, 65535);
    EXPECT_TRUE(DataDef::ParDefs[38].Valid);
    EXPECT_EQ(display.ranges, (std::vector<RecordingDisplay::Range>{{'p', 38, 38}}));

    DataDef::ParDefs[40].DataType = 0;
    EXPECT_TRUE(Answered(131, 40, {0x00, 0x28, 0xFF, 0xFE}));
    EXPECT_EQ(DataDef::ParDefs[40].Value, -2);

    EXPECT_TRUE(Answered(133, 82, {0x00, 0x52, 0x01, 0x00}));
    EXPECT_EQ(DataDef::VarDefs[82].Value, 256);
    EXPECT_TRUE(DataDef::VarDefs[82].Valid);
    // Command 133 stores into VarDefs and redisplays with area letter 'v'.
    EXPECT_EQ(display.ranges, (std::vector<RecordingDisplay::Range>{{'v', 82, 82}}));
}

// Addresses past the image are answered but store nothing.
TEST_F(HartCommands, AnswersForAddressesPastTheImageStoreNothing) {
    // Copies of the three whole arrays, so any stray write shows up.
    const auto pars = DataDef::ParDefs;
    const auto vars = DataDef::VarDefs;
    const auto diags = DataDef::DiagDefs;
    EXPECT_TRUE(Answered(131, 355, {0x01, 0x63, 0x00, 0x05}));
    EXPECT_TRUE(Answered(130, 2100, {0x08, 0x34, 0x00, 0x05}));
    // Double words at the last index (354, 615) would spill past the end.
    EXPECT_TRUE(Answered(141, 354, {0x01, 0x62, 0, 0, 0, 1}));
    EXPECT_TRUE(Answered(143, 615, {0x02, 0x67, 0, 0, 0, 1}));
    EXPECT_TRUE(Answered(133, 616, {0x02, 0x68, 0x00, 0x05}));
    EXPECT_TRUE(Answered(155, 192, {0x00, 0xC0, 1, 0, 5}));
    EXPECT_EQ(DataDef::ParDefs, pars);
    EXPECT_EQ(DataDef::VarDefs, vars);
    EXPECT_EQ(DataDef::DiagDefs, diags);
    EXPECT_TRUE(display.ranges.empty());
}

TEST_F(HartCommands, WritingThePollingAddressForgetsTheUniqueId) {
    // Writing 354 clears view.longAddress, while the value itself is stored.
    EXPECT_TRUE(Answered(130, 354, {0x01, 0x62, 0x00, 0x07}, "7"));
    EXPECT_EQ(DataDef::ParDefs[354].Value, 7);
    EXPECT_EQ(view.longAddress, "");
}

TEST_F(HartCommands, DoubleWordsLowWordFirst) {
    // Device id 352/353 is signed: -2 splits into FFFE and FFFF.
    EXPECT_TRUE(Answered(141, 352, {0x01, 0x60, 0xFF, 0xFF, 0xFF, 0xFE}));
    // The answer is high word first, FFFF FFFE; the low word goes to 352 and the high word to 353.
    EXPECT_EQ(DataDef::ParDefs[352].Value, 0xFFFE);
    EXPECT_EQ(DataDef::ParDefs[353].Value, 0xFFFF);
    EXPECT_EQ(display.ranges, (std::vector<RecordingDisplay::Range>{{'p', 352, 353}}));
    EXPECT_EQ(view.longAddress, "268D010203");

    EXPECT_TRUE(Answered(140, 352, {0x01, 0x60, 0x00, 0x01, 0x11, 0x70}));
    EXPECT_EQ(DataDef::ParDefs[352].Value, 0x1170);
    EXPECT_EQ(DataDef::ParDefs[353].Value, 1);
    // Writing 352 with command 140 clears the long address; reading it with 141 did not.
    EXPECT_EQ(view.longAddress, "");

    view.longAddress = "268D010203";
    EXPECT_TRUE(Answered(143, 570, {0x02, 0x3A, 0x12, 0x34, 0x56, 0x78}));
    // 0x12345678 stores 0x5678 at 570 and 0x1234 at 571.
    EXPECT_EQ(DataDef::VarDefs[570].Value, 0x5678);
    EXPECT_EQ(DataDef::VarDefs[571].Value, 0x1234);
}

TEST_F(HartCommands, BlockAnswersStoreWithinTheAreaAndRedisplayTheRange) {
    Bytes words{0x02, 0x62, 10};
    for (int i = 0; i < 10; ++i)
        words.insert(words.end(), {0x00, static_cast<uint8_t>(i + 1)});
    // Ten words are announced from 610, but only 610 to 615 exist, so the range ends at 615.
    EXPECT_TRUE(Answered(153, 610, words));
    for (int a = 610; a <= 615; ++a) {
        EXPECT_EQ(DataDef::VarDefs[a].Value, a - 609);
        EXPECT_TRUE(DataDef::VarDefs[a].Valid);
    }
    EXPECT_FALSE(DataDef::VarDefs[616].Valid);
    EXPECT_EQ(display.ranges, (std::vector<RecordingDisplay::Range>{{'v', 610, 615}}));

    // Bit 7 of a parameter block's count is not counted.
    Bytes pars{0x01, 0x42, 0x82, 0x41, 0x42, 0x43, 0x44};
    // Count 0x82 with bit 7 dropped gives 2 words, so 322 and 323 are stored.
    EXPECT_TRUE(Answered(151, 322, pars));
    EXPECT_EQ(DataDef::ParDefs[322].Value, 0x4142);
    EXPECT_EQ(DataDef::ParDefs[323].Value, 0x4344);
    EXPECT_FALSE(DataDef::ParDefs[324].Valid);
    EXPECT_EQ(display.ranges, (std::vector<RecordingDisplay::Range>{{'p', 322, 323}}));

    Bytes diag{0x00, 188, 10};
    for (int i = 0; i < 10; ++i)
        diag.insert(diag.end(), {0x00, 9});
    // Diagnostic words stop at 191, which ends the stored range.
    EXPECT_TRUE(Answered(155, 188, diag));
    EXPECT_EQ(DataDef::DiagDefs[191].Value, 9);
    EXPECT_FALSE(DataDef::DiagDefs[192].Valid);
    EXPECT_EQ(display.ranges, (std::vector<RecordingDisplay::Range>{{'d', 188, 191}}));
}

// A block answer that carries fewer words than it announces stores nothing.
TEST_F(HartCommands, ABlockAnswerShortOfItsWordsStoresNothing) {
    // Ten words announced, two carried: the request fails as Incomplete.
    EXPECT_FALSE(Answered(153, 0, {0x00, 0x00, 10, 0x00, 0x01, 0x00, 0x02}));
    EXPECT_EQ(engine->GetError(), HartError::Incomplete);
    EXPECT_FALSE(DataDef::VarDefs[0].Valid);
    EXPECT_TRUE(display.ranges.empty());
}

TEST_F(HartCommands, IdentityAnswerSetsRevisionsAndTheDeviceIdOnce) {
    EXPECT_TRUE(Answered(0, 0, Identity()));
    EXPECT_EQ(view.hartRevision, "5.0");
    EXPECT_EQ(view.deviceRevision, "2");
    // The device id comes from the identity answer only while 352 is unset.
    EXPECT_EQ(DataDef::ParDefs[352].Value, 0x0203);
    EXPECT_EQ(DataDef::ParDefs[353].Value, 0x01);
    EXPECT_TRUE(DataDef::ParDefs[353].Valid);

    DataDef::ParDefs[352].Value = 9;
    EXPECT_TRUE(Answered(0, 0, Identity()));
    EXPECT_EQ(DataDef::ParDefs[352].Value, 9); // already known: kept
}

TEST_F(HartCommands, TextAnswersFillTheHartBoxes) {
    const Bytes message = Packed("HELLO KV7" + std::string(23, ' '));
    EXPECT_TRUE(Answered(12, 0, message));
    EXPECT_EQ(view.message, "HELLO KV7" + std::string(23, ' '));

    // The date bytes 31 12 120 are shown as "12/31/2020".
    EXPECT_TRUE(Answered(13, 0, Concat({Packed("TAG-0001"), Packed("FIRST VALVE     "), {31, 12, 120}})));
    EXPECT_EQ(view.tag, "TAG-0001");
    EXPECT_EQ(view.desc, "FIRST VALVE     ");
    EXPECT_EQ(view.date, "12/31/2020");

    // Short of its date: not a good answer, the boxes keep their texts.
    EXPECT_FALSE(Answered(13, 0, Concat({Packed("OTHERTAG"), Packed("OTHER VALVE     "), {31, 12}})));
    EXPECT_EQ(view.tag, "TAG-0001");
}

} // namespace
