/*
 * Plays the device end of a pseudo-terminal: the constructor opens and unlocks a master and keeps
 * the slave's path for the library to open. send and receive move bytes through the master, while
 * waitingOn and awaitInput look at the library's own handle through FIONREAD.
 */
#include "PtyLine.h"

#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <thread>
#include <unistd.h>

PtyPeer::PtyPeer() : master_(posix_openpt(O_RDWR | O_NOCTTY)) {
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0)
        throw std::runtime_error("no pseudo-terminal");
    slavePath_ = ptsname(master_);
}

PtyPeer::~PtyPeer() {
    close(master_);
}

void PtyPeer::send(const Bytes& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(master_, bytes.data() + done, bytes.size() - done);
        ASSERT_GT(n, 0);
        done += static_cast<std::size_t>(n);
    }
}

// Each poll waits up to quiet for more input, and each read asks only for what is still missing,
// so the call stops at count bytes, a quiet gap or a failed read, and bytes beyond count stay in
// the terminal.
Bytes PtyPeer::receive(std::size_t count, std::chrono::milliseconds quiet) {
    Bytes got;
    uint8_t chunk[256];
    pollfd port{master_, POLLIN, 0};
    while (got.size() < count && poll(&port, 1, static_cast<int>(quiet.count())) > 0 &&
           (port.revents & POLLIN)) {
        const ssize_t n = read(master_, chunk, std::min(sizeof chunk, count - got.size()));
        if (n <= 0) break;
        got.insert(got.end(), chunk, chunk + n);
    }
    return got;
}

int waitingOn(int32_t handle) {
    int count = -1;
    ioctl(handle, FIONREAD, &count);
    return count;
}

// Checks every 5 ms for up to 200 rounds, about one second, then asserts the exact count, so extra
// bytes fail too.
void awaitInput(int32_t handle, int count) {
    for (int i = 0; i < 200 && waitingOn(handle) < count; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(waitingOn(handle), count);
}
