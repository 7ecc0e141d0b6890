#pragma once

#include <chrono>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

// Waits until the serial port at `path` holds exactly `count` bytes that no
// one has read yet (0: until its reader has taken everything); false when
// that does not come within a generous 5 s. Lets a link test make sure of
// what waits at the port instead of sleeping for it.
inline bool InputWaitsAt(const std::string& path, int count) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
    int waiting = -1;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (fd >= 0 && ::ioctl(fd, FIONREAD, &waiting) == 0 && waiting != count &&
           std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (fd >= 0) ::close(fd);
    return waiting == count;
}
