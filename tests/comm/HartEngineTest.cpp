// The engine's own state: what a fresh engine reports, the texts of the
// device's response codes, and what clearing keeps.
#include "HartFakes.h"

namespace {

// The address of the scripted long answers; it matches the long address the test sets.
const Bytes Uid{0x26, 0x8D, 0x01, 0x02, 0x03};

class HartEngine : public HartFixture {};

TEST_F(HartEngine, AFreshEngineHasNoOutcome) {
    EXPECT_EQ(engine->GetError(), -1);
    EXPECT_EQ(engine->GetErrorCode(), 0);
    EXPECT_EQ(engine->GetCommand(), -1);
    EXPECT_EQ(engine->GetResponseCode(), 255);
    // 255 means no answer yet, for both the response code and the device status.
    EXPECT_EQ(engine->GetDeviceStatus(), 255);
    EXPECT_EQ(engine->GetResponseCodeMessage(), "");
    EXPECT_EQ(engine->GetPortHandle(), -1);
    EXPECT_TRUE(view.pollEnabled);
    EXPECT_FALSE(view.warningShown);
}

// A response code and the text GetResponseCodeMessage gives for it.
struct CodeCase {
    uint8_t code;
    std::string text;
};

TEST_F(HartEngine, ResponseCodesAndTheirTexts) {
    UseScriptedLink();
    view.longAddress = "268D010203";
    const CodeCase cases[] = {{1, ""},
                              {2, "Invalid Selection"},
                              {3, "Passed Parameter Too Large"},
                              {4, "Passed Parameter Too Small"},
                              {5, "Too Few Data Bytes Received"},
                              {6, "Device-Specific Command Error"},
                              {7, "In Write Protect Mode (Device In Service)"},
                              {8, "Set To Nearest Possible Value (WARNING)"},
                              {9, "Invalid Date Code Detected"},
                              {12, "Invalid Mode Selection"},
                              {29, "Device In Service"},
                              {32, "Device is Busy"},
                              {33, "Delayed Response Initiated"},
                              {64, "Command Not Implemented"},
                              {136, "Longitudinal Parity Error (CRC)"},
                              {200, ""}};
    for (const CodeCase& c : cases) {
        // Code 8 is a success: its answer carries the data.
        const Bytes data = c.code == 8 ? Bytes{0x00, 0x26, 0x00, 0x05} : Bytes{};
        link.answers.push_back({0, LongAnswer(Uid, 131, c.code, data)});
        // Only code 8 counts as success; codes 1 and 200 have an empty text.
        EXPECT_EQ(engine->HARTRunRequest(131, 38, "", 1, RequestKind::Command), c.code == 8);
        EXPECT_EQ(engine->GetResponseCode(), c.code);
        EXPECT_EQ(engine->GetResponseCodeMessage(), c.text) << int(c.code);
        // Codes 2 and 64 are both treated as not implemented.
        EXPECT_EQ(engine->IsResponseCodeEqualCmdNotImplemented(), c.code == 2 || c.code == 64) << int(c.code);
        EXPECT_EQ(engine->IsResponseCodeEqualCheckSumErr(), c.code == 136) << int(c.code);
    }
}

TEST_F(HartEngine, ClearingKeepsTheUniqueIdAndThePreambleCount) {
    UseScriptedLink();
    // The short answer to command 0 is followed by the long one; Identity(7) sets the preamble
    // count later frames use.
    link.answers.push_back({0, ShortAnswer(0, 0, 0, Identity(7))});
    link.answers.push_back({0, LongAnswer(Uid, 0, 0, Identity(7))});
    ASSERT_TRUE(engine->HARTRunRequest(0, 0, "", 1, RequestKind::Command));
    engine->ClearAll();
    EXPECT_EQ(engine->GetError(), -1);
    EXPECT_EQ(engine->GetCommand(), -1);
    EXPECT_EQ(engine->GetResponseCode(), 255);

    link.sent.clear();
    link.answers.push_back({0, LongAnswer(Uid, 131, 0, {0x00, 0x26, 0x00, 0x05})});
    EXPECT_TRUE(engine->HARTRunRequest(131, 38, "", 1, RequestKind::Command));
    ASSERT_EQ(link.sent.size(), 1u);
    // Seven preambles, delimiter 0x82, then the five Uid bytes: the long address and preamble
    // count outlive ClearAll.
    const Bytes head(link.sent[0].begin(), link.sent[0].begin() + 13);
    EXPECT_EQ(head, Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x82, 0x26, 0x8D, 0x01, 0x02, 0x03}));
}

} // namespace
