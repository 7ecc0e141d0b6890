/*
 * Checks General::ShowWarMsg, which turns a warning code and a command word into text and passes
 * it to the installed shower. SetUp loads the device message texts. TearDown uninstalls the
 * shower, whose lambda captures a local of the test.
 */
#include "WarningMessage.h"

#include "CodeTexts.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

namespace {

class WarningMessage : public ::testing::Test {
protected:
    void SetUp() override { DataDef::InitDeviceMsgTexts(); }
    void TearDown() override { General::InstallWarMsgShower({}); }
};

TEST_F(WarningMessage, ACodeOfOneOrMoreShowsItsTextWithTheCommandWord) {
    std::vector<std::pair<std::string, int32_t>> shown;
    General::InstallWarMsgShower(
        [&](const std::string& text, int32_t word) { shown.emplace_back(text, word); });
    // Codes 0 and below show nothing. Code 1 with command word 199 has its own text, and code 12
    // with 309 reads "Warning 12".
    General::ShowWarMsg(0, 65);
    General::ShowWarMsg(-3, 65);
    General::ShowWarMsg(1, 199);
    General::ShowWarMsg(12, 309);
    const std::vector<std::pair<std::string, int32_t>> expected = {{"Calibration 4mA out of Range", 199},
                                                                   {"Warning 12", 309}};
    EXPECT_EQ(shown, expected);
}

TEST_F(WarningMessage, WithoutAWindowOrWhenTheWindowFailsNothingStops) {
    // The call returns normally both with no shower installed and with a shower that throws.
    General::ShowWarMsg(3, 65);
    General::InstallWarMsgShower([](const std::string&, int32_t) { throw std::runtime_error("no window"); });
    EXPECT_NO_THROW(General::ShowWarMsg(3, 65));
}

} // namespace
