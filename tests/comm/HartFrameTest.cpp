// Request frames on the wire and the judging of answers, on a scripted link.
#include "HartFakes.h"

namespace {

// The unique id the device reports: manufacturer 0x26, type 0x8D and device id 01 02 03.
const Bytes Uid{0x26, 0x8D, 0x01, 0x02, 0x03};
const Bytes Preambles(5, 0xFF);

// Request layout as the engine sends it: five preambles, the body, a check byte over the body
// alone, then two zero bytes.
Bytes Framed(const Bytes& body) {
    Bytes f = Preambles;
    f.insert(f.end(), body.begin(), body.end());
    f.push_back(xorOf(body, 0));
    f.insert(f.end(), {0x00, 0x00});
    return f;
}

class HartFrame : public HartFixture {
protected:
    // Every test in this suite starts with the port open on the scripted link.
    void SetUp() override {
        HartFixture::SetUp();
        UseScriptedLink();
    }
    // Identifies the device: command 0 goes out short, then long.
    void Identify(const Bytes& identity = Identity()) {
        // Two answers are queued because command 0 goes out short and then long when command 0
        // itself is asked for.
        link.answers.push_back({0, ShortAnswer(0, 0, 0, identity)});
        link.answers.push_back({0, LongAnswer(Uid, 0, 0, identity)});
        ASSERT_TRUE(engine->HARTRunRequest(0, 0, "", 1, RequestKind::Command));
        // Leftover answers and the identification frames are dropped, so counts and indices in the
        // test start at the following request.
        link.answers.clear();
        link.sent.clear();
    }
};

TEST_F(HartFrame, IdentifiesWithAShortCommandZeroThenSendsLongFrames) {
    // Only one identification answer is needed here, because the short command 0 supplies the long
    // address for the command 131 request itself.
    link.answers.push_back({0, ShortAnswer(0, 0, 0, Identity())});
    link.answers.push_back({0, LongAnswer(Uid, 131, 0, {0x00, 0x26, 0x00, 0x05})});
    EXPECT_TRUE(engine->HARTRunRequest(131, 38, "", 5, RequestKind::Command));

    ASSERT_EQ(link.sent.size(), 2u);
    // Delimiter 0x02, address 0x80 (poll 0), command 0, byte count 0 and check byte 0x82, after
    // five preambles.
    EXPECT_EQ(link.sent[0], Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0x80, 0x00, 0x00, 0x82, 0x00, 0x00}));
    EXPECT_EQ(link.sent[1], Framed({0x82, 0x26, 0x8D, 0x01, 0x02, 0x03, 0x83, 0x02, 0x00, 0x26}));
    // Index 15 is the check byte, after five preambles and ten body bytes; it is pinned to a
    // literal so the test does not depend on xorOf alone.
    EXPECT_EQ(link.sent[1][15], 0x8E);
    EXPECT_EQ(view.longAddress, "268D010203");
    // The answer data 00 26 00 05 names parameter 0x26 = 38 and carries the value 5.
    EXPECT_EQ(DataDef::ParDefs[38].Value, 5);
    EXPECT_TRUE(DataDef::ParDefs[38].Valid);
}

TEST_F(HartFrame, CommandZeroAskedForItselfGoesOutTwiceWithoutAUniqueId) {
    link.answers.push_back({0, ShortAnswer(0, 0, 0, Identity())});
    link.answers.push_back({0, LongAnswer(Uid, 0, 0, Identity())});
    EXPECT_TRUE(engine->HARTRunRequest(0, 0, "", 5, RequestKind::Command));
    ASSERT_EQ(link.sent.size(), 2u);
    // Index 5 is the delimiter after five preambles; 0x82 marks the second frame as long.
    EXPECT_EQ(link.sent[1][5], 0x82);
}

// The master bit of the first long-address byte goes out as the device gave
// it; bit 6 is always cleared.
TEST_F(HartFrame, LongAddressClearsBitSixOfTheManufacturer) {
    // 0x7F becomes 0x3F, and 0xC5 becomes 0x85: only 0x40 is removed, and 0x80 stays as given.
    for (auto [manufacturer, sent] : {std::pair<uint8_t, uint8_t>{0x7F, 0x3F}, {0xC5, 0x85}}) {
        // Clearing the long address makes each round identify again with its own manufacturer.
        view.longAddress.clear();
        Bytes identity = Identity();
        identity[1] = manufacturer;
        Identify(identity);
        link.answers.push_back({0, LongAnswer(Uid, 131, 0, {0x00, 0x26, 0x00, 0x05})});
        engine->HARTRunRequest(131, 38, "", 1, RequestKind::Command);
        ASSERT_EQ(link.sent.size(), 1u);
        EXPECT_EQ(link.sent[0][6], sent);
    }
}

TEST_F(HartFrame, OnlyTheLowSixBitsOfThePollingAddressCount) {
    // Parameter 354 holds the polling address: 65 = 0x41 keeps its low six bits, 1, so the address
    // byte is 0x81.
    DataDef::ParDefs[354].Value = 65;
    link.answers.push_back({0, ShortAnswer(1, 0, 0, Identity())});
    link.answers.push_back({0, LongAnswer(Uid, 0, 0, Identity())});
    EXPECT_TRUE(engine->HARTRunRequest(0, 0, "", 1, RequestKind::Command));
    EXPECT_EQ(link.sent[0][6], 0x81);

    // Whatever the parameter holds, the frame carries a polling address.
    view.longAddress.clear();
    link.sent.clear();
    // 0x1FF masked to six bits is 0x3F, giving 0xBF. The answers come from 0x3F so that the
    // identification succeeds.
    DataDef::ParDefs[354].Value = 0x1FF;
    link.answers.push_back({0, ShortAnswer(0x3F, 0, 0, Identity())});
    link.answers.push_back({0, LongAnswer(Uid, 0, 0, Identity())});
    EXPECT_TRUE(engine->HARTRunRequest(0, 0, "", 1, RequestKind::Command));
    EXPECT_EQ(link.sent[0][6], 0xBF);
}

// A device may ask for any preamble count; the link keeps to the protocol's 5 to 20.
TEST_F(HartFrame, PreambleCountFromTheDeviceIsClamped) {
    // 0 is raised to 5, 7 is kept, and 200 is cut to 20.
    for (auto [asked, used] : {std::pair<uint8_t, size_t>{0, 5}, {7, 7}, {200, 20}}) {
        view.longAddress.clear();
        Identify(Identity(asked));
        link.answers.push_back({0, LongAnswer(Uid, 131, 0, {0x00, 0x26, 0x00, 0x05})});
        engine->HARTRunRequest(131, 38, "", 1, RequestKind::Command);
        ASSERT_EQ(link.sent.size(), 1u);
        const Bytes& frame = link.sent[0];
        // The request body starts with a delimiter that is not 0xFF, so the count of leading 0xFF
        // bytes equals the preamble count used.
        EXPECT_EQ(std::find_if(frame.begin(), frame.end(), [](uint8_t b) { return b != 0xFF; }) -
                      frame.begin(),
                  static_cast<long>(used))
            << "asked " << int(asked);
    }
}

// One answer to a read of parameter 38 (short answer from polling address 0,
// unless changed), the outcome it gives and the log line of its try.
struct AnswerCase {
    const char* name;
    ScriptedLink::Answer answer;
    int16_t outcome;
    std::string logLine; // empty: none
};

// Lets gtest print the case name instead of raw bytes in failure messages.
void PrintTo(const AnswerCase& c, std::ostream* os) {
    *os << c.name;
}

// 13 bytes: FF FF 06 80 83 06 00 00 00 26 00 05 and the check byte at index 12, which the table
// indexes into.
Bytes Good() {
    return ShortAnswer(0, 131, 0, {0x00, 0x26, 0x00, 0x05});
}
// The frame is taken by value, so Good() itself is never changed.
Bytes With(Bytes b, size_t at, uint8_t value) {
    b[at] = value;
    return b;
}
Bytes Without(Bytes b, size_t at) {
    b.erase(b.begin() + static_cast<long>(at));
    return b;
}
// A framed answer with a given byte count and data, check byte right.
Bytes Raw(uint8_t cmd, const Bytes& data) {
    Bytes f{0xFF, 0xFF, 0x06, 0x80, cmd, static_cast<uint8_t>(data.size())};
    f.insert(f.end(), data.begin(), data.end());
    f.push_back(xorOf(f, 2));
    return f;
}

// The shared start of the request part of each log line. The number after CMDIN is the command
// read from the answer, or -1 when none was read.
const std::string Req = "for CMD 131 (CMDIN = ";

const AnswerCase AnswerCases[] = {
    {"good", {0, Good()}, 0, ""},
    {"long address not compared",
     {0, LongAnswer({0x11, 0x22, 0x33, 0x44, 0x55}, 131, 0, {0, 0x26, 0, 5})},
     0,
     ""},
    {"noise before the preambles",
     {0,
      [] {
          // The stray bytes include 0x06, which equals the short delimiter, ahead of the real
          // preambles.
          Bytes b{0x12, 0x06, 0x34};
          Bytes g = Good();
          b.insert(b.end(), g.begin(), g.end());
          return b;
      }()},
     0,
     ""},
    {"bytes after the check byte",
     {0,
      [] {
          // The trailing bytes include 0xFF, so they could look like the start of another frame.
          Bytes b = Good();
          b.insert(b.end(), {0x00, 0x12, 0xFF});
          return b;
      }()},
     0,
     ""},
    {"bad check byte",
     {0, With(Good(), 12, Good()[12] ^ 1)},
     7,
     "1) INVALID CRC in Rensponse " + Req + "131 IDOUT = 38)"},
    {"one preamble", {0, Without(Good(), 0)}, -1, "1) INVALID Response " + Req + "-1 IDOUT = 38) (-1)"},
    {"bad delimiter", {0, With(Good(), 2, 0x07)}, 4, "1) INVALID Response " + Req + "-1 IDOUT = 38) (4)"},
    {"other polling address",
     {0, With(Good(), 3, 0x81)},
     8,
     "1) INVALID Response " + Req + "-1 IDOUT = 38) (8)"},
    {"other command", {0, With(Good(), 4, 0x84)}, 5, "1) INVALID Response " + Req + "132 IDOUT = 38) (5)"},
    {"byte count 51", {0, With(Good(), 5, 51)}, 6, "1) INVALID Response " + Req + "131 IDOUT = 38) (6)"},
    {"ends early",
     {0, Without(Without(Without(Good(), 12), 11), 10)},
     -1,
     "1) INVALID Response " + Req + "131 IDOUT = 38) (-1)"},
    // Answers that carry less than the command needs are never good.
    {"status bytes only, success",
     {0, Raw(131, {0, 0})},
     -1,
     "1) INVALID Response " + Req + "131 IDOUT = 38) (-1)"},
    {"status bytes only, other command",
     {0, Raw(0, {0, 0})},
     5,
     "1) INVALID Response " + Req + "0 IDOUT = 38) (5)"},
    {"no status bytes", {0, Raw(131, {})}, -1, "1) INVALID Response " + Req + "131 IDOUT = 38) (-1)"},
    {"address without value",
     {0, Raw(131, {0, 0, 0x00, 0x26})},
     -1,
     "1) INVALID Response " + Req + "131 IDOUT = 38) (-1)"},
    // A refusal carries only the status bytes, under any command.
    {"refusal",
     {0, Raw(0, {64, 0})},
     1,
     "Field Device Response on CMD 131 (CMDIN = 0 IDOUT = 38)  Error 0x40 = Command Not Implemented"},
    {"nothing received", {2, {}}, 2, "1) TIMEOUT " + Req + "-1 IDOUT = 38)"},
    {"answer too long",
     {3, Bytes(100, 0xFF)},
     10,
     "1) Too many data bytes received " + Req + "-1 IDOUT = 38)"},
    {"other link failure", {7, {}}, 10, "1) DLL Error 7 " + Req + "-1 IDOUT = 38)"},
};

class HartAnswers : public HartFrame, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(HartAnswers, OutcomeLogLineAndNothingWrongStored) {
    const AnswerCase& c = GetParam();
    view.longAddress = "268D010203"; // identified: the request goes out at once
    // Parameter 0 must keep 77, showing that no answer is stored under the wrong parameter.
    DataDef::ParDefs[0].Value = 77;
    // The old value 1, marked invalid, makes any store, and any wrongly set flag, visible after
    // the request.
    DataDef::ParDefs[38].Value = 1;
    DataDef::ParDefs[38].Valid = false;
    link.answers.push_back(c.answer);
    link.answers.push_back({0, Identity()}); // whatever follows a time-out is not taken for the request

    const bool result = engine->HARTRunRequest(131, 38, "", 1, RequestKind::Command);

    EXPECT_EQ(engine->GetError(), c.outcome);
    EXPECT_EQ(result, c.outcome == 0);
    EXPECT_EQ(DataDef::ParDefs[38].Value, c.outcome == 0 ? 5 : 1);
    EXPECT_EQ(DataDef::ParDefs[38].Valid, c.outcome == 0);
    EXPECT_EQ(DataDef::ParDefs[0].Value, 77);
    // No failed answer drops the identification.
    EXPECT_EQ(view.longAddress, "268D010203");
    const auto log = Log();
    if (c.logLine.empty()) {
        EXPECT_TRUE(log.empty());
    } else {
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log[0], c.logLine);
    }
    // The bytes of a failed answer stay on view; a good answer clears them.
    if (c.outcome == 0) {
        EXPECT_EQ(view.debugBuf, "");
    } else if (c.answer.status == 0) {
        EXPECT_EQ(view.debugBuf.substr(0, 6),
                  Util::Hex2(c.answer.bytes[0]) + " " + Util::Hex2(c.answer.bytes[1]) + " ");
    }
}

INSTANTIATE_TEST_SUITE_P(Hart, HartAnswers, ::testing::ValuesIn(AnswerCases), [](const auto& info) {
    std::string name = info.param.name;
    // Test names allow only letters, digits and '_', so "status bytes only, success" becomes
    // "status_bytes_only__success".
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

// A refusal that names command 0 must not give the device a unique id of zeros.
TEST_F(HartFrame, ARefusalToCommandZeroStoresNoUniqueId) {
    // The request for 131 starts with an identification, and this refusal answers that command 0
    // frame.
    link.answers.push_back({0, Raw(0, {64, 0})});
    EXPECT_FALSE(engine->HARTRunRequest(131, 38, "", 1, RequestKind::Command));
    EXPECT_EQ(view.longAddress, "");
    EXPECT_EQ(link.sent.size(), 1u); // only the identification
}

TEST_F(HartFrame, AGoodAnswerWithTheColdStartBitShowsTheWarning) {
    view.longAddress = "268D010203";
    // A false value here means set-up hid the warning, so a true value later comes from this
    // answer.
    EXPECT_FALSE(view.warningShown);
    // Status 0x20 is the cold start bit, shown in hex as "20".
    link.answers.push_back({0, ShortAnswer(0, 131, 0, {0x00, 0x26, 0x00, 0x05}, 0x20)});
    EXPECT_TRUE(engine->HARTRunRequest(131, 38, "", 1, RequestKind::Command));
    EXPECT_TRUE(view.warningShown);
    EXPECT_EQ(view.warningText, "Device has been reset !");
    EXPECT_EQ(view.deviceStatus, "20");
}

TEST_F(HartFrame, TheIndicatorShowsEachExchange) {
    view.longAddress = "268D010203";
    link.answers.push_back({0, Good()});
    // The first request consumes Good() and the second gets status 2, a time-out.
    link.answers.push_back({2, {}});
    engine->HARTRunRequest(131, 38, "", 1, RequestKind::Command);
    EXPECT_FALSE(view.pollEnabled);
    // Only the colours of the second, silent exchange are checked.
    view.leds.clear();
    engine->HARTRunRequest(131, 38, "", 1, RequestKind::Command);
    ASSERT_GE(view.leds.size(), 2u);
    EXPECT_EQ(view.leds[0], (General::Rgb{255, 255, 0}));
    EXPECT_EQ(view.leds[1], (General::Rgb{255, 0, 0}));
    EXPECT_TRUE(view.pollEnabled); // nothing received: the search may be wanted
}

} // namespace
