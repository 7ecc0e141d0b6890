#include "Pty.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace kv7sim {

namespace {

[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error(what + ": " + std::strerror(errno));
}

} // namespace

Pty::Pty() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0) fail("cannot open a pseudo-terminal");
    if (::grantpt(master_) != 0 || ::unlockpt(master_) != 0) fail("cannot unlock the pseudo-terminal");
    ::fcntl(master_, F_SETFD, FD_CLOEXEC);
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    const char* name = ::ptsname(master_);
    if (!name) fail("cannot name the pseudo-terminal");
    slavePath_ = name;
    // Raw from the start, so nothing is echoed or translated before the peer
    // sets the port up; the settings stay while the peer opens and closes it.
    const int slave = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave < 0) fail("cannot open " + slavePath_);
    termios tio{};
    ::tcgetattr(slave, &tio);
    ::cfmakeraw(&tio);
    const bool ok = ::tcsetattr(slave, TCSANOW, &tio) == 0;
    ::close(slave);
    if (!ok) fail("cannot set " + slavePath_ + " to raw mode");
}

Pty::~Pty() {
    ::close(master_);
}

void Pty::discardPeerInput() {
    // Failing here (the peer is back and holds the port exclusively) costs
    // only a stale answer that the peer discards itself.
    const int slave = ::open(slavePath_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (slave < 0) return;
    ::tcflush(slave, TCIFLUSH);
    ::close(slave);
}

LinkName::LinkName(std::string path, const std::string& target) : path_(std::move(path)), target_(target) {
    struct stat st {};
    if (::lstat(path_.c_str(), &st) == 0) {
        // Only a link left by an earlier run is replaced; nothing else is touched.
        if (!S_ISLNK(st.st_mode))
            throw std::runtime_error(path_ + " exists and is not a symbolic link; not replaced");
        if (::unlink(path_.c_str()) != 0) fail("cannot remove the old link " + path_);
    }
    if (::symlink(target_.c_str(), path_.c_str()) != 0) fail("cannot create the link " + path_);
}

LinkName::~LinkName() {
    char buf[4096];
    const ssize_t n = ::readlink(path_.c_str(), buf, sizeof buf - 1);
    if (n >= 0 && std::string(buf, static_cast<size_t>(n)) == target_) ::unlink(path_.c_str());
}

} // namespace kv7sim
