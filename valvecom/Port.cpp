// Serial port functions on a POSIX tty. The handle is the file descriptor.
#include "valvecom.h"

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr int32_t dsrDtrHandshake = 1 << 0;
constexpr int32_t ctsRtsHandshake = 1 << 1;
constexpr int32_t xonXoff = 1 << 2;

constexpr cc_t xonChar = 0x11;
constexpr cc_t xoffChar = 0x13;

// The line-control results are not looked at: a port without modem lines
// (a pseudo-terminal) still carries data.
int16_t setModemLine(int32_t handle, int line, bool on) {
    ::ioctl(handle, on ? TIOCMBIS : TIOCMBIC, &line);
    return 1;
}

bool speedOf(int32_t baud, speed_t& speed) {
    static constexpr struct {
        int32_t baud;
        speed_t speed;
    } speeds[] = {{50, B50},           {75, B75},           {110, B110},         {134, B134},
                  {150, B150},         {200, B200},         {300, B300},         {600, B600},
                  {1200, B1200},       {1800, B1800},       {2400, B2400},       {4800, B4800},
                  {9600, B9600},       {19200, B19200},     {38400, B38400},     {57600, B57600},
                  {115200, B115200},   {230400, B230400},   {460800, B460800},   {500000, B500000},
                  {576000, B576000},   {921600, B921600},   {1000000, B1000000}, {1152000, B1152000},
                  {1500000, B1500000}, {2000000, B2000000}, {2500000, B2500000}, {3000000, B3000000},
                  {3500000, B3500000}, {4000000, B4000000}};
    for (const auto& entry : speeds)
        if (entry.baud == baud) {
            speed = entry.speed;
            return true;
        }
    return false;
}

bool sizeOf(uint8_t byteSize, tcflag_t& size) {
    switch (byteSize) {
    case 5:
        size = CS5;
        return true;
    case 6:
        size = CS6;
        return true;
    case 7:
        size = CS7;
        return true;
    case 8:
        size = CS8;
        return true;
    default:
        return false;
    }
}

// Parity in the Windows coding: 0 none, 1 odd, 2 even, 3 mark, 4 space.
bool parityOf(uint8_t parity, tcflag_t& bits) {
    switch (parity) {
    case 0:
        bits = 0;
        return true;
    case 1:
        bits = PARENB | PARODD;
        return true;
    case 2:
        bits = PARENB;
        return true;
    case 3:
        bits = PARENB | CMSPAR | PARODD;
        return true;
    case 4:
        bits = PARENB | CMSPAR;
        return true;
    default:
        return false;
    }
}

// Stop bits in the Windows coding: 0 one, 2 two; 1 (one and a half) has no
// POSIX counterpart.
bool stopBitsOf(uint8_t stopBits, tcflag_t& bits) {
    switch (stopBits) {
    case 0:
        bits = 0;
        return true;
    case 2:
        bits = CSTOPB;
        return true;
    default:
        return false;
    }
}

// A pseudo-terminal has no wire: it takes the settings but keeps 8 bits
// without parity.
bool isPseudoTerminal(int32_t handle) {
    char name[64];
    return ::ttyname_r(handle, name, sizeof name) == 0 && std::strncmp(name, "/dev/pts/", 9) == 0;
}

constexpr tcflag_t lineBits = CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS;

// A driver applies what it can and tcsetattr still reports success (a UART
// keeps its old speed for one it cannot make), so the line is read back.
bool lineTaken(int32_t handle, const termios& wanted) {
    termios now;
    if (::tcgetattr(handle, &now) != 0) return false;
    const tcflag_t compared = isPseudoTerminal(handle) ? lineBits & ~(CSIZE | PARENB) : lineBits;
    return ::cfgetospeed(&now) == ::cfgetospeed(&wanted) && ::cfgetispeed(&now) == ::cfgetispeed(&wanted) &&
           (now.c_cflag & compared) == (wanted.c_cflag & compared) &&
           (now.c_iflag & (IXON | IXOFF)) == (wanted.c_iflag & (IXON | IXOFF));
}

} // namespace

extern "C" {

int16_t OpenPort(int32_t* handleOut, int32_t port, int32_t inQueue, int32_t outQueue) {
    const int16_t number = static_cast<int16_t>(port);
    if (number < 1 || number > 99) return 0;
    char path[16];
    std::snprintf(path, sizeof path, "/dev/ttyS%d", number - 1);
    return OpenPortPath(handleOut, path, inQueue, outQueue);
}

int16_t OpenPortPath(int32_t* handleOut, const char* path, int32_t, int32_t) {
    // Non-blocking, so that neither the open nor a read ever waits on the
    // line; the exchange waits by itself. TIOCEXCL refuses a second opener
    // and fails on anything that is not a tty.
    int fd = path ? ::open(path, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC) : -1;
    if (fd >= 0 && ::ioctl(fd, TIOCEXCL) != 0) {
        ::close(fd);
        fd = -1;
    }
    *handleOut = fd;
    if (fd < 0) return 0;
    do_PurgeComm(fd);
    return 1;
}

int16_t SetupPort(int32_t handle, int32_t baud, int32_t byteSize, int32_t parity, int32_t stopBits,
                  int32_t flags) {
    speed_t speed;
    tcflag_t size, parityBits, stopBit;
    if (!speedOf(baud, speed) || !sizeOf(static_cast<uint8_t>(byteSize), size) ||
        !parityOf(static_cast<uint8_t>(parity), parityBits) ||
        !stopBitsOf(static_cast<uint8_t>(stopBits), stopBit) || (flags & dsrDtrHandshake))
        return 0;
    termios tio;
    if (::tcgetattr(handle, &tio) != 0) return 0;
    const termios before = tio;

    ::cfmakeraw(&tio);
    tio.c_iflag |= INPCK;
    tio.c_iflag &= ~(IXON | IXOFF);
    if (flags & xonXoff) tio.c_iflag |= IXON | IXOFF;
    tio.c_cflag &= ~lineBits;
    tio.c_cflag |= size | parityBits | stopBit | CLOCAL | CREAD;
    if (flags & ctsRtsHandshake) tio.c_cflag |= CRTSCTS;
    tio.c_cc[VSTART] = xonChar;
    tio.c_cc[VSTOP] = xoffChar;
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    ::cfsetispeed(&tio, speed);
    ::cfsetospeed(&tio, speed);

    ::tcsetattr(handle, TCSANOW, &tio);
    if (!lineTaken(handle, tio)) {
        ::tcsetattr(handle, TCSANOW, &before);
        return 0;
    }
    RS232_dtr_on(handle);
    if (!(flags & ctsRtsHandshake)) RS232_rts_on(handle);
    return 1;
}

int16_t ClosePort(int32_t handle) {
    RS232_dtr_off(handle);
    do_PurgeComm(handle);
    ::ioctl(handle, TIOCNXCL);
    ::close(handle);
    return 1;
}

int16_t RS232_dtr_on(int32_t handle) {
    return setModemLine(handle, TIOCM_DTR, true);
}

int16_t RS232_dtr_off(int32_t handle) {
    return setModemLine(handle, TIOCM_DTR, false);
}

int16_t RS232_rts_on(int32_t handle) {
    return setModemLine(handle, TIOCM_RTS, true);
}

int16_t RS232_rts_off(int32_t handle) {
    return setModemLine(handle, TIOCM_RTS, false);
}

int16_t do_PurgeComm(int32_t handle) {
    ::tcflush(handle, TCIOFLUSH);
    return 1;
}

} // extern "C"
