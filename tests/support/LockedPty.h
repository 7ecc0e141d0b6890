// A pseudo-terminal whose terminal end is never unlocked: its path names a
// serial port of the machine (a character device of the pty driver) that
// cannot be opened, as a port whose adapter is gone or taken would.
#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

class LockedPty {
public:
    LockedPty() {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ >= 0 && ::grantpt(master_) == 0) {
            if (const char* name = ::ptsname(master_)) path_ = name;
        }
    }
    ~LockedPty() {
        if (master_ >= 0) ::close(master_);
    }
    LockedPty(const LockedPty&) = delete;
    LockedPty& operator=(const LockedPty&) = delete;

    const std::string& path() const { return path_; }

private:
    int master_ = -1;
    std::string path_;
};
