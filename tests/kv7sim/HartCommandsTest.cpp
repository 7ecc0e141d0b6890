// The answers of the HART commands, one table for the word commands.
#include <gtest/gtest.h>

#include "HartCommands.h"

namespace {

using namespace kv7sim;

// The fixture builds a fresh Device from Preset::Dual at the fixture's own time for each test, so
// the word writes made by one test are not seen by another.
class HartCommandsTest : public ::testing::Test {
protected:
    TimePoint now = Clock::now();
    Device device{Preset::Dual, now};
};

TEST_F(HartCommandsTest, WordCommands) {
    // Puts a known double word at live 570. The command 143 case asks for word 0x023A, which is
    // 570, and expects 2C 9E 12 34, so the high word comes first.
    device.words().setDouble(Area::Live, 570, 0x2C9E1234);
    struct Case {
        uint8_t command;
        Bytes request;
        uint8_t code;
        Bytes answer;
    };
    // Each case gives a command, its request data, the response code expected and the answer data
    // expected. Word numbers travel as two bytes with the high byte first: 0x0162 is 354, 0x0163
    // is 355 and 0x0267 is 615. All cases run against one device, so the writes made by commands
    // 130 and 140 are checked after the loop.
    const Case cases[] = {
        {130, {0x00, 0x2C, 0x01, 0x2C}, 0, {0x00, 0x2C, 0x01, 0x2C}}, // parameter 44 = 300
        {130, {0x07, 0xD5, 0xFF, 0xFF}, 0, {0x07, 0xD5, 0xFF, 0xFF}}, // upload word 2005
        {130, {0x01, 0x63, 0x00, 0x01}, 2, {}},                       // 355 does not exist
        {131, {0x01, 0x62}, 0, {0x01, 0x62, 0x00, 0x00}},             // polling address
        {133, {0x02, 0x67}, 0, {0x02, 0x67, 0x00, 0x00}},             // 615
        {133, {0x02, 0x68}, 2, {}},                                   // 616
        {140, {0x01, 0x36, 0x00, 0x01, 0x11, 0x70}, 0, {0x01, 0x36, 0x00, 0x01, 0x11, 0x70}}, // 70000
        {140, {0x01, 0x62, 0, 0, 0, 1}, 2, {}},                       // 354 has no high word
        {141, {0x01, 0x60}, 0, {0x01, 0x60, 0x00, 0x01, 0x30, 0x39}}, // device identifier
        {143, {0x02, 0x3A}, 0, {0x02, 0x3A, 0x2C, 0x9E, 0x12, 0x34}}, // the clock
        {143, {0x02, 0x67}, 2, {}},                                   // 615 has no high word
        {151, {0x01, 0x62, 1}, 0, {0x01, 0x62, 1, 0x00, 0x00}},
        {151, {0x01, 0x63, 1}, 2, {}},
        {153, {0x02, 0x66, 5}, 0, {0x02, 0x66, 2, 0x00, 0x00, 0x00, 0x00}}, // shortened at 615
        {155, {0x00, 0xC0, 1}, 2, {}},                                      // 192
        {140, {0x01, 0x36, 0x00}, 5, {}},
        {99, {}, 64, {}},
    };
    // A refusal must come with empty data, as the code-2, code-5 and code-64 cases expect.
    for (const Case& c : cases) {
        const HartReply reply = runHartCommand(device, c.command, c.request);
        EXPECT_EQ(reply.code, c.code) << "command " << int(c.command);
        EXPECT_EQ(reply.data, c.answer) << "command " << int(c.command);
    }
    EXPECT_EQ(device.words().get(Area::Par, 44), 300);
    EXPECT_EQ(device.words().get(Area::Par, 2005), 0xFFFF);
    // The command 140 case wrote 00 01 11 70 to word 0x0136 (310), which is 0x11170, or 70000.
    EXPECT_EQ(device.words().getDouble(Area::Par, 310), 70000u);
}

// The command 18 request holds 18 bytes of packed text, six groups of three, for the tag and
// descriptor. Day, month and year follow, with the year counted from 1900 (120 stands for 2020).
TEST_F(HartCommandsTest, TagDescriptorAndDateAreWrittenTogether) {
    Bytes request;
    for (int i = 0; i < 6; ++i) // tag and descriptor all blanks
        for (uint8_t b : {0x82, 0x08, 0x20})
            request.push_back(b);
    for (uint8_t b : {31, 12, 120}) // 12/31/2020
        request.push_back(b);
    ASSERT_EQ(runHartCommand(device, 18, request).code, 0);
    EXPECT_EQ(device.memory().hart.tag, std::string(8, ' '));
    EXPECT_EQ(device.memory().hart.day, 31);
    EXPECT_EQ(device.memory().hart.year, 120);

    // Index 18 is the day byte, the first after the text. Day 0 is refused with code 9, and the
    // day already stored stays 31.
    request[18] = 0; // day 0
    EXPECT_EQ(runHartCommand(device, 18, request).code, 9);
    EXPECT_EQ(device.memory().hart.day, 31);
}

} // namespace
