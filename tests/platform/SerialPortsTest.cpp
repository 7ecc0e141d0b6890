/*
 * Checks SerialPorts::List on the running machine, SerialPorts::IsSerialPort on a LockedPty's
 * path, a link to it and paths that name no port, and SerialPorts::IsSerialDevice against a driver
 * table passed in as text. The table lines follow the form of /proc/tty/drivers: driver name,
 * device path, major number, minor number or range, and type.
 */
#include "SerialPorts.h"

#include "LockedPty.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST(SerialPorts, ListsExistingCharacterDevicesByPathOnce) {
    // The list depends on the machine; an empty list passes the loop.
    const std::vector<std::string> ports = SerialPorts::List();
    for (const std::string& port : ports) {
        EXPECT_EQ(port.front(), '/') << port;
        struct stat st {};
        ASSERT_EQ(::stat(port.c_str(), &st), 0) << port;
        EXPECT_TRUE(S_ISCHR(st.st_mode)) << port;
    }
    // The set is as large as the list only when no path is listed twice.
    EXPECT_EQ(std::set<std::string>(ports.begin(), ports.end()).size(), ports.size());
    EXPECT_EQ(SerialPorts::List(), ports); // the same order every time
}

// What a port word of the command line may name: a serial port of the machine,
// also one that cannot be opened now; nothing else.
TEST(SerialPorts, APortIsASerialOrPseudoTerminalDeviceAndNothingElse) {
    // pty.path() must count as a port, though the message says it cannot be opened.
    const LockedPty pty;
    ASSERT_FALSE(pty.path().empty());
    QTemporaryDir dir;
    const std::string link = dir.filePath("port").toStdString();
    // A link in a temporary folder, to check that IsSerialPort goes by what a link names.
    ASSERT_EQ(::symlink(pty.path().c_str(), link.c_str()), 0);
    EXPECT_TRUE(SerialPorts::IsSerialPort(pty.path())) << "a pseudo-terminal that cannot be opened";
    EXPECT_TRUE(SerialPorts::IsSerialPort(link)) << "a link to one";
    // An empty path, a missing one, two character devices that are no terminal, the
    // pseudo-terminal multiplexer, this source file and a folder.
    for (const std::string& none :
         {std::string(), std::string("/nonexistent/ttyKV7"), std::string("/dev/null"),
          std::string("/dev/zero"), std::string("/dev/ptmx"), std::string(__FILE__),
          dir.path().toStdString()})
        EXPECT_FALSE(SerialPorts::IsSerialPort(none)) << none;
    for (const std::string& port : SerialPorts::List())
        EXPECT_TRUE(SerialPorts::IsSerialPort(port)) << port;
}

TEST(SerialPorts, TheDriverTableGivesSerialAndPseudoTerminalDevices) {
    const std::string table = "/dev/tty             /dev/tty        5       0 system:/dev/tty\n"
                              "/dev/ptmx            /dev/ptmx       5       2 system\n"
                              "usbserial            /dev/ttyUSB   188 0-511 serial\n"
                              "serial               /dev/ttyS       4      64 serial\n"
                              "pty_slave            /dev/pts      136 0-1048575 pty:slave\n"
                              "pty_master           /dev/ptm      128 0-1048575 pty:master\n"
                              "unknown              /dev/tty        4 1-63 console\n";
    // The 188 line covers minors 0 to 511, so both ends pass and 512 fails; the ttyS line names
    // the single minor 64, so 65 fails.
    EXPECT_TRUE(SerialPorts::IsSerialDevice(188, 0, table));
    EXPECT_TRUE(SerialPorts::IsSerialDevice(188, 511, table));
    EXPECT_FALSE(SerialPorts::IsSerialDevice(188, 512, table));
    EXPECT_TRUE(SerialPorts::IsSerialDevice(4, 64, table));
    EXPECT_FALSE(SerialPorts::IsSerialDevice(4, 65, table));
    // Major 4 minor 1 falls in the 1-63 range of a line typed console, which does not count.
    EXPECT_FALSE(SerialPorts::IsSerialDevice(4, 1, table)) << "a virtual console";
    // Lines typed pty:slave count and pty:master do not; the system-typed 5,0 and 1,3, which is in
    // no line, fail too.
    EXPECT_TRUE(SerialPorts::IsSerialDevice(136, 7, table));
    EXPECT_FALSE(SerialPorts::IsSerialDevice(128, 7, table)) << "the master side";
    EXPECT_FALSE(SerialPorts::IsSerialDevice(5, 0, table));
    EXPECT_FALSE(SerialPorts::IsSerialDevice(1, 3, table)) << "/dev/null";
    // A table with no line in the expected form gives false.
    EXPECT_FALSE(SerialPorts::IsSerialDevice(188, 0, "garbled line\n188 x y z\n"));
}

} // namespace
