/*
 * Carries control lines in and one-line answers out. LineChannel gathers the bytes it reads into
 * complete lines and writes each answer with a newline. ControlSocket binds and listens on a Unix
 * stream socket at a path, refusing a path that is in use or is not a socket. Its accept() gives
 * each client a LineChannel that owns the client descriptor for both reading and writing.
 */
#include "ControlChannel.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace kv7sim {

LineChannel::~LineChannel() {
    // A channel that does not own its descriptors leaves them open. An owned one closes the single
    // descriptor it reads from.
    if (owned_) ::close(in_);
}

bool LineChannel::read(std::vector<std::string>& lines) {
    char buf[1024];
    const ssize_t n = ::read(in_, buf, sizeof buf);
    // An interrupted read, or one with nothing available, keeps the channel open. Any other error
    // counts as the end of input.
    if (n < 0) return errno == EINTR || errno == EAGAIN;
    if (n == 0) return false;
    for (ssize_t i = 0; i < n; ++i) {
        if (buf[i] == '\n') {
            // A partial line stays in pending_ from one read to the next. Carriage returns are
            // dropped, so CRLF lines come out the same as LF lines.
            if (!overlong_) lines.push_back(std::move(pending_));
            pending_.clear();
            overlong_ = false;
        } else if (!overlong_ && buf[i] != '\r') {
            pending_.push_back(buf[i]);
            // On the character after kMaxLine, the error is sent at once. The rest of the line is
            // then skipped, and its newline produces no line.
            if (pending_.size() > kMaxLine) {
                reply("error line longer than " + std::to_string(kMaxLine) + " characters");
                pending_.clear();
                overlong_ = true;
            }
        }
    }
    return true;
}

void LineChannel::reply(std::string_view answer) {
    std::string line(answer);
    line.push_back('\n');
    for (size_t done = 0; done < line.size();) {
        // MSG_NOSIGNAL makes a vanished peer return an error instead of raising SIGPIPE.
        const ssize_t n = ::send(out_, line.data() + done, line.size() - done, MSG_NOSIGNAL);
        // Standard output is no socket: fall back to a plain write there.
        const ssize_t m =
            n < 0 && errno == ENOTSOCK ? ::write(out_, line.data() + done, line.size() - done) : n;
        if (m < 0) {
            if (errno == EINTR) continue;
            return; // the client went away; its answer goes nowhere
        }
        // A send can take only part of the data, so the loop continues until the whole line and
        // its newline are out.
        done += static_cast<size_t>(m);
    }
}

ControlSocket::ControlSocket(std::string path) : path_(std::move(path)) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // sun_path also needs room for the terminating NUL, so the path must be shorter than the
    // field.
    if (path_.size() >= sizeof addr.sun_path)
        throw std::runtime_error("control socket path too long: " + path_);
    std::memcpy(addr.sun_path, path_.c_str(), path_.size() + 1);
    fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0)
        throw std::runtime_error(std::string("cannot create the control socket: ") + std::strerror(errno));
    struct stat st {};
    if (::lstat(path_.c_str(), &st) == 0) {
        // A socket left by an earlier run is replaced, one still answering is not.
        const bool inUse = S_ISSOCK(st.st_mode) && [&] {
            const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            const bool ok = ::connect(probe, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
            ::close(probe);
            return ok;
        }();
        if (!S_ISSOCK(st.st_mode) || inUse) {
            ::close(fd_);
            throw std::runtime_error(path_ + (inUse ? " is in use by a running simulator"
                                                    : " exists and is not a socket; not replaced"));
        }
        ::unlink(path_.c_str());
    }
    // Up to 8 connections can wait in the backlog.
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd_, 8) != 0) {
        // The error text is taken before close() can change errno.
        const std::string error = std::strerror(errno);
        ::close(fd_);
        throw std::runtime_error("cannot listen on " + path_ + ": " + error);
    }
}

// The socket file is removed so the next run finds the path free.
ControlSocket::~ControlSocket() {
    ::close(fd_);
    ::unlink(path_.c_str());
}

std::unique_ptr<LineChannel> ControlSocket::accept() {
    const int client = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) return nullptr;
    return std::make_unique<LineChannel>(client, client, true);
}

} // namespace kv7sim
