/*
 * Checks USBDrv::SetFtdiLatency. It follows the port path, links included, to the device's name,
 * then writes 2 into that tty's latency_timer below the sysfs root set by SetSysfsRoot. The
 * fixture builds a fake /dev and sysfs in a temporary folder: ttyUSB1 with its timer at 16 and a
 * by-id link to it, and ttyACM0 with no timer. A port without a timer, an unknown port, an empty
 * name and a timer that cannot be written are all passed over without an error.
 */
#include "FtdiLatency.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Reads only the first line, so the trailing newline that ends the fixture's "16" does not matter.
// Gives an empty string if the file cannot be opened.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path);
    std::string text;
    std::getline(in, text);
    return text;
}

// A device folder with two adapters, an FTDI one with its timer at 16 ms and
// one without a timer, and a sysfs of their own.
class FtdiLatency : public ::testing::Test {
protected:
    void SetUp() override {
        root = dir.path().toStdString();
        fs::create_directories(root / "dev");
        fs::create_directories(root / "sys/class/tty/ttyUSB1/device");
        fs::create_directories(root / "sys/class/tty/ttyACM0/device");
        std::ofstream(root / "dev/ttyUSB1").put('\n');
        std::ofstream(root / "dev/ttyACM0").put('\n');
        std::ofstream(timer("ttyUSB1")) << "16\n";
        fs::create_directories(root / "dev/serial/by-id");
        fs::create_symlink(root / "dev/ttyUSB1", root / "dev/serial/by-id/usb-FTDI_FT232R-if00-port0");
        USBDrv::SetSysfsRoot((root / "sys").string());
    }
    // An empty root restores the default sysfs location for later tests.
    void TearDown() override { USBDrv::SetSysfsRoot(""); }
    fs::path timer(const std::string& name) const {
        return root / "sys/class/tty" / name / "device/latency_timer";
    }

    QTemporaryDir dir;
    fs::path root;
};

TEST_F(FtdiLatency, TimerOfTheChosenPortBecomes2) {
    USBDrv::SetFtdiLatency((root / "dev/ttyUSB1").string());
    EXPECT_EQ(ReadText(timer("ttyUSB1")), "2");
}

TEST_F(FtdiLatency, PortNamedThroughALinkIsFollowedToItsDevice) {
    USBDrv::SetFtdiLatency((root / "dev/serial/by-id/usb-FTDI_FT232R-if00-port0").string());
    EXPECT_EQ(ReadText(timer("ttyUSB1")), "2");
}

TEST_F(FtdiLatency, PortsWithoutATimerAreLeftAloneSilently) {
    USBDrv::SetFtdiLatency((root / "dev/ttyACM0").string());
    USBDrv::SetFtdiLatency((root / "dev/ttyUSB9").string());
    USBDrv::SetFtdiLatency("");
    // No timer file is created where none existed, and the FTDI port keeps its 16.
    EXPECT_FALSE(fs::exists(timer("ttyACM0")));
    EXPECT_EQ(ReadText(timer("ttyUSB1")), "16");
}

TEST_F(FtdiLatency, TimerThatCannotBeWrittenIsSilent) {
    fs::permissions(timer("ttyUSB1"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_NO_THROW(USBDrv::SetFtdiLatency((root / "dev/ttyUSB1").string()));
    // Root may write to a read-only file, so the check runs only for other users.
    if (::geteuid() != 0) { // root may write it all the same
        EXPECT_EQ(ReadText(timer("ttyUSB1")), "16");
    }
}

} // namespace
