/*
 * Tests LinkChoice's conversions between user text, stored settings and the global link state.
 * Port text is turned into a device path, and a port index is preselected from a list. The stored
 * mode and port are read back from a settings file, and command-line words set General::ModCom,
 * PortCom and SerialSpeed. The settings tests point Settings at a file in a fresh temporary
 * directory and unset it afterwards, so no test sees another's settings.
 */
#include "LinkChoice.h"
#include "General.h"
#include "Settings.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Strings = std::vector<std::string>;

TEST(LinkChoice, PortNamesAndOldPortNumbers) {
    // A path is kept as given. A number n of 1 or more, after leading blanks and rounding, becomes
    // /dev/ttyS(n-1): " 12" gives ttyS11 and "3.6" rounds to 4, giving ttyS3. Zero, negatives,
    // empty text and other text give no port.
    const std::pair<const char*, const char*> cases[] = {
        {"/dev/ttyUSB0", "/dev/ttyUSB0"},
        {"/dev/serial/by-id/usb-FTDI_FT232R-if00-port0", "/dev/serial/by-id/usb-FTDI_FT232R-if00-port0"},
        {"./port", "./port"},
        {"1", "/dev/ttyS0"}, // COM1
        {"4", "/dev/ttyS3"},
        {" 12", "/dev/ttyS11"},
        {"3.6", "/dev/ttyS3"}, // rounded, as the old number was
        {"0", ""},
        {"-2", ""},
        {"", ""},
        {"COM3", ""},
    };
    for (const auto& [text, port] : cases)
        EXPECT_EQ(LinkChoice::PortFromText(text), port) << text;
}

TEST(LinkChoice, PreselectionTakesTheWantedPortElseTheFirst) {
    const Strings ports{"/dev/ttyS0", "/dev/ttyUSB0", "/dev/ttyUSB1"};
    EXPECT_EQ(LinkChoice::PreselectedPort(ports, "/dev/ttyUSB1"), 2);
    EXPECT_EQ(LinkChoice::PreselectedPort(ports, "/dev/ttyUSB4"), 0);
    EXPECT_EQ(LinkChoice::PreselectedPort(ports, ""), 0);
    // With the wanted port listed twice, the later match, index 1, is taken; an empty list gives
    // -1.
    EXPECT_EQ(LinkChoice::PreselectedPort({"/dev/a", "/dev/a"}, "/dev/a"), 1);
    EXPECT_EQ(LinkChoice::PreselectedPort({}, "/dev/ttyS0"), -1);
}

class LinkChoiceSettings : public ::testing::Test {
protected:
    void SetUp() override { Settings::SetFilePath(dir.filePath("valvepanel.conf")); }
    void TearDown() override { Settings::SetFilePath(QString()); }
    QTemporaryDir dir;
};

TEST_F(LinkChoiceSettings, StoredLinkModeFallsBackToRS232) {
    EXPECT_EQ(LinkChoice::StoredLinkMode(), General::LinkRS232); // nothing stored
    // Only modes 0 and 1 survive, and every other number or text reads as 0. "0.6" gives 1, so the
    // text is rounded before the check.
    const std::pair<const char*, int16_t> cases[] = {{"1", 1},   {"0", 0},   {"7", 0},   {"-1", 0},
                                                     {"abc", 0}, {"1,4", 1}, {"0.6", 1}, {"99999", 0}};
    for (const auto& [text, mode] : cases) {
        Settings::SaveSetting("Config", "ModCom", text);
        EXPECT_EQ(LinkChoice::StoredLinkMode(), mode) << text;
    }
}

TEST_F(LinkChoiceSettings, ChoiceIsStoredAsModeNumberAndPortPath) {
    EXPECT_EQ(LinkChoice::StoredPort(), ""); // default "0": no port
    LinkChoice::StoreChoice(General::LinkHart, "/dev/ttyUSB0");
    EXPECT_EQ(Settings::GetSetting("Config", "ModCom"), "1");
    EXPECT_EQ(Settings::GetSetting("Config", "PortCom"), "/dev/ttyUSB0");
    EXPECT_EQ(LinkChoice::StoredLinkMode(), General::LinkHart);
    EXPECT_EQ(LinkChoice::StoredPort(), "/dev/ttyUSB0");
    Settings::SaveSetting("Config", "PortCom", "3"); // an old setting
    // A bare number is still read as a serial port number, so 3 gives /dev/ttyS2.
    EXPECT_EQ(LinkChoice::StoredPort(), "/dev/ttyS2");
}

// The first word is the link mode and the second the port. The line is complete only with both
// words and a mode that converts: "70000" leaves the link not chosen, yet its port is still set.
// No words at all leave everything unset.
TEST(LinkChoice, CommandLineGivesLinkPortAndDefaultSpeed) {
    struct Case {
        Strings words;
        bool complete;
        int16_t mode;
        const char* port;
    } cases[] = {
        {{""}, false, 0, ""},
        {{"1"}, false, 1, ""},
        {{"1", "3"}, true, 1, "/dev/ttyS2"},
        {{"0", "4"}, true, 0, "/dev/ttyS3"},
        {{"0", "/tmp/kv7/port"}, true, 0, "/tmp/kv7/port"},
        {{"2", "1"}, true, 2, "/dev/ttyS0"},
        {{"70000", "1"}, false, General::LinkNotChosen, "/dev/ttyS0"},
        {{}, false, General::LinkNotChosen, ""},
    };
    for (const auto& c : cases) {
        // Reset before each case, since the speed is set to 57600 only on a complete line.
        General::SerialSpeed = 0;
        const std::string name = ::testing::PrintToString(c.words);
        EXPECT_EQ(LinkChoice::FromCommandLine(c.words), c.complete) << name;
        EXPECT_EQ(General::ModCom, c.mode) << name;
        EXPECT_EQ(General::PortCom, c.port) << name;
        // Without the dialog no speed is chosen: the default, never 0.
        EXPECT_EQ(General::SerialSpeed, c.complete ? 57600 : 0) << name;
    }
    // Restores the globals so that later tests start with no link chosen.
    General::ModCom = General::LinkNotChosen;
    General::PortCom.clear();
    General::SerialSpeed = 0;
}

} // namespace
