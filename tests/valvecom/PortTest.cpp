/*
 * Tests the library's port calls: opening by number or by path, setting up the line, purging and
 * the modem-line calls. Most tests run on OpenLine, a pseudo-terminal opened by path and set to
 * 1200 baud, 8 bits and parity 1, and read the line back through tcgetattr. expectLine compares
 * every line setting with an Expected record, asking keepsSizeAndParity first whether the terminal
 * can hold byte size and parity enable at all. One test uses the machine's first UART through
 * OpenPort(1) and skips when there is none.
 */
#include "PtyLine.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <termios.h>
#include <unistd.h>

namespace {

// The handle is set to this before each refused open, so any write by OpenPort shows as a changed
// value.
constexpr int32_t untouched = 12345;

TEST(OpenPort, NumbersOutsideOneToNinetyNineLeaveTheHandleAlone) {
    // 65536 reads as 0 and 32768 as -32768: the port number is 16 bits.
    for (const int32_t port : {0, 100, -1, 65536, 32768}) {
        int32_t handle = untouched;
        // Out-of-range numbers give 0 and leave the handle at 12345, unlike a refused path, which
        // sets -1.
        EXPECT_EQ(OpenPort(&handle, port, 1024, 1024), 0) << port;
        EXPECT_EQ(handle, untouched) << port;
    }
}

TEST(OpenPort, NinetyNineIsTtyS98) {
    if (std::filesystem::exists("/dev/ttyS98")) GTEST_SKIP() << "this machine has a /dev/ttyS98";
    int32_t handle = untouched;
    // The number is in range, so the failed open writes -1 to the handle instead of leaving it
    // alone.
    EXPECT_EQ(OpenPort(&handle, 99, 1024, 1024), 0);
    EXPECT_EQ(handle, -1);
}

TEST(OpenPortPath, RefusesWhatIsNotAnExistingTty) {
    // The process id in the name keeps parallel runs from sharing the regular file.
    const auto file = std::filesystem::temp_directory_path() / ("valvecom-port-" + std::to_string(getpid()));
    std::ofstream(file) << "x";
    const auto missing = file.string() + "-missing";
    // A missing path, a device that is not a terminal, a regular file and a null pointer each give
    // 0 and write -1.
    for (const char* path : {missing.c_str(), "/dev/null", file.c_str(), static_cast<const char*>(nullptr)}) {
        int32_t handle = untouched;
        EXPECT_EQ(OpenPortPath(&handle, path, 1024, 1024), 0) << (path ? path : "null");
        EXPECT_EQ(handle, -1);
    }
    // The refused open must not have created the missing path.
    EXPECT_FALSE(std::filesystem::exists(missing));
    std::filesystem::remove(file);
}

TEST(OpenPortPath, OpensAPseudoTerminalAndCloseReleasesIt) {
    PtyPeer peer;
    int32_t handle = -1;
    ASSERT_EQ(OpenPortPath(&handle, peer.slavePath().c_str(), 1024, 1024), 1);
    EXPECT_TRUE(isatty(handle));
    // The descriptor is close-on-exec, so a child process started by the caller does not inherit
    // the port.
    EXPECT_TRUE(fcntl(handle, F_GETFD) & FD_CLOEXEC);
    EXPECT_EQ(ClosePort(handle), 1);
    // After ClosePort the descriptor number is no longer open, so F_GETFD fails with -1.
    EXPECT_EQ(fcntl(handle, F_GETFD), -1);
    // Opening the same path again shows the close released the lock that keeps a second opener
    // out.
    ASSERT_EQ(OpenPortPath(&handle, peer.slavePath().c_str(), 1024, 1024), 1);
    ClosePort(handle);
}

TEST(OpenPortPath, SecondOpenerIsRefused) {
    // A process running as root is not held back by the exclusive lock, so the refusal can only be
    // seen without root.
    if (geteuid() == 0) GTEST_SKIP() << "root passes the exclusive lock";
    PtyPeer peer;
    int32_t first = -1, second = untouched;
    ASSERT_EQ(OpenPortPath(&first, peer.slavePath().c_str(), 1024, 1024), 1);
    EXPECT_EQ(OpenPortPath(&second, peer.slavePath().c_str(), 1024, 1024), 0);
    EXPECT_EQ(second, -1);
    ClosePort(first);
}

// The five SetupPort arguments that follow the handle, in call order.
struct Settings {
    int32_t baud, byteSize, parity, stopBits, flags;
};

struct Expected {
    speed_t speed;
    tcflag_t size, parity; // parity: PARENB, PARODD and CMSPAR
    bool twoStopBits, ctsRts, xonXoff;
};

// Linux pseudo-terminals force 8 bits without parity enable, having no wire;
// the other line bits stay as set. Byte size and parity enable are checked
// where the terminal keeps them.
bool keepsSizeAndParity(int32_t handle) {
    // Tries CS7 with PARENB, reads the result back and restores the saved settings before
    // returning, so the probe leaves the line as it found it.
    termios tio{};
    tcgetattr(handle, &tio);
    const termios saved = tio;
    tio.c_cflag = (tio.c_cflag & ~CSIZE) | CS7 | PARENB;
    tcsetattr(handle, TCSANOW, &tio);
    tcgetattr(handle, &tio);
    tcsetattr(handle, TCSANOW, &saved);
    return (tio.c_cflag & (CSIZE | PARENB)) == (CS7 | PARENB);
}

void expectLine(int32_t handle, const Expected& e) {
    termios tio{};
    ASSERT_EQ(tcgetattr(handle, &tio), 0);
    EXPECT_EQ(cfgetospeed(&tio), e.speed);
    EXPECT_EQ(cfgetispeed(&tio), e.speed);
    // PARODD and CMSPAR are checked on every terminal; only byte size and PARENB depend on the
    // probe.
    EXPECT_EQ(tio.c_cflag & (PARODD | CMSPAR), e.parity & (PARODD | CMSPAR));
    if (keepsSizeAndParity(handle)) {
        EXPECT_EQ(tio.c_cflag & CSIZE, e.size);
        EXPECT_EQ(tio.c_cflag & PARENB, e.parity & PARENB);
    }
    EXPECT_EQ((tio.c_cflag & CSTOPB) != 0, e.twoStopBits);
    EXPECT_EQ((tio.c_cflag & CRTSCTS) != 0, e.ctsRts);
    EXPECT_EQ((tio.c_iflag & IXON) != 0, e.xonXoff);
    EXPECT_EQ((tio.c_iflag & IXOFF) != 0, e.xonXoff);
    // Raw binary bytes, parity checked.
    EXPECT_EQ(tio.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
    EXPECT_EQ(tio.c_oflag & OPOST, 0u);
    EXPECT_EQ(tio.c_iflag & (ICRNL | INLCR | IGNCR | ISTRIP), 0u);
    // Parity checking stays on while CR and NL translation and bit stripping stay off, so each
    // byte arrives as sent.
    EXPECT_NE(tio.c_iflag & INPCK, 0u);
    EXPECT_NE(tio.c_cflag & CREAD, 0u);
    // DC1 and DC3 are the start and stop characters that IXON and IXOFF use when flags ask for
    // XON/XOFF.
    EXPECT_EQ(tio.c_cc[VSTART], 0x11);
    EXPECT_EQ(tio.c_cc[VSTOP], 0x13);
}

// Parity 0 is none, 1 odd, 2 even, 3 mark (PARENB, PARODD and CMSPAR), 4 space (PARENB and
// CMSPAR); stop bits 0 is one and 2 is two; flags value 2 sets CRTSCTS, 4 sets IXON and IXOFF, and
// 6 sets both.
TEST_F(OpenLine, SetupPortSetsTheRequestedLine) {
    const std::pair<Settings, Expected> cases[] = {
        {{1200, 8, 1, 0, 0}, {B1200, CS8, PARENB | PARODD, false, false, false}},
        {{9600, 7, 2, 2, 0}, {B9600, CS7, PARENB, true, false, false}},
        {{57600, 8, 0, 0, 2}, {B57600, CS8, 0, false, true, false}},
        {{115200, 6, 3, 0, 4}, {B115200, CS6, PARENB | PARODD | CMSPAR, false, false, true}},
        {{19200, 5, 4, 2, 6}, {B19200, CS5, PARENB | CMSPAR, true, true, true}},
        // 8-bit arguments use their low byte only.
        {{38400, 256 + 8, 256 + 1, 256 + 0, 0}, {B38400, CS8, PARENB | PARODD, false, false, false}},
    };
    for (const auto& [s, e] : cases) {
        SCOPED_TRACE(s.baud);
        // Each case is applied on top of the one before, and expectLine checks every field, so
        // each call must set the whole line rather than change only what differs.
        EXPECT_EQ(SetupPort(handle, s.baud, s.byteSize, s.parity, s.stopBits, s.flags), 1);
        expectLine(handle, e);
    }
}

TEST_F(OpenLine, SetupPortRefusesWhatTheLineCannotDoAndChangesNothing) {
    const Settings refused[] = {
        {1200, 8, 1, 0, 1},  // DSR/DTR handshake
        {1200, 8, 1, 0, 3},  // DSR/DTR with CTS/RTS
        {1200, 8, 1, 1, 0},  // one and a half stop bits
        {1200, 8, 1, 3, 0},  // no such stop bits
        {1200, 8, 5, 0, 0},  // no such parity
        {1200, 9, 1, 0, 0},  // no such byte size
        {1200, 4, 1, 0, 0},  // no such byte size
        {12345, 8, 1, 0, 0}, // no such baud rate
        {0, 8, 1, 0, 0},     // no baud rate
    };
    for (const auto& s : refused) {
        EXPECT_EQ(SetupPort(handle, s.baud, s.byteSize, s.parity, s.stopBits, s.flags), 0)
            << s.baud << " " << s.byteSize << " " << s.parity << " " << s.stopBits << " " << s.flags;
        // After each refusal the line must still be the fixture's 1200 baud, 8 bits, odd parity,
        // so a refused call changes no field at all, including fields it could have set.
        expectLine(handle, {B1200, CS8, PARENB | PARODD, false, false, false});
    }
    // A handle of -1 also gives 0.
    EXPECT_EQ(SetupPort(-1, 1200, 8, 1, 0, 0), 0);
}

// A UART makes only the speeds its clock allows; for another the kernel keeps
// the old speed and still reports success. COM1 is the machine's first UART.
TEST(SetupPort, GivesOneOnlyWhenTheUartKeepsTheSettings) {
    int32_t handle = -1;
    if (OpenPort(&handle, 1, 1024, 1024) != 1) GTEST_SKIP() << "no /dev/ttyS0 to open";
    termios saved{};
    if (tcgetattr(handle, &saved) != 0) {
        ClosePort(handle);
        GTEST_SKIP() << "/dev/ttyS0 has no UART behind it";
    }
    // Whichever speed the UART takes, the result must be 1 exactly when the speed read back is the
    // one asked for.
    for (const auto& [baud, speed] : {std::pair<int32_t, speed_t>{1200, B1200}, {4000000, B4000000}}) {
        SCOPED_TRACE(baud);
        termios before{}, after{};
        ASSERT_EQ(tcgetattr(handle, &before), 0);
        const int16_t result = SetupPort(handle, baud, 8, 1, 0, 0);
        ASSERT_EQ(tcgetattr(handle, &after), 0);
        EXPECT_EQ(result == 1, cfgetospeed(&after) == speed);
        // On 0, speed, control flags and input flags must all be as they were before the call.
        if (result == 0) {
            EXPECT_EQ(cfgetospeed(&after), cfgetospeed(&before));
            EXPECT_EQ(after.c_cflag, before.c_cflag);
            EXPECT_EQ(after.c_iflag, before.c_iflag);
        }
    }
    // Puts back the UART settings read before the loop.
    tcsetattr(handle, TCSANOW, &saved);
    ClosePort(handle);
}

TEST_F(OpenLine, PurgeDiscardsWaitingInput) {
    peer.send({1, 2, 3, 4, 5});
    awaitInput(handle, 5);
    EXPECT_EQ(do_PurgeComm(handle), 1);
    // waitingOn asks FIONREAD, so 0 means the five bytes were discarded, not merely left unread.
    EXPECT_EQ(waitingOn(handle), 0);
}

TEST_F(OpenLine, LineControlAlwaysReportsOne) {
    // A pseudo-terminal has no modem lines; the data still flows.
    for (const auto lineControl : {RS232_dtr_on, RS232_dtr_off, RS232_rts_on, RS232_rts_off, do_PurgeComm}) {
        EXPECT_EQ(lineControl(handle), 1);
        EXPECT_EQ(lineControl(-1), 1);
    }
    // ClosePort on -1 gives 1 as well.
    EXPECT_EQ(ClosePort(-1), 1);
    // One byte still arrives after all these calls, so none of them stopped the line from carrying
    // data.
    peer.send({7});
    awaitInput(handle, 1);
}

} // namespace
