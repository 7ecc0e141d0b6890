#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kv7sim {

// Control lines in from one descriptor, one-line answers out to another.
class LineChannel {
public:
    static constexpr size_t kMaxLine = 4096;

    LineChannel(int in, int out, bool owned) : in_(in), out_(out), owned_(owned) {}
    ~LineChannel();
    LineChannel(const LineChannel&) = delete;
    LineChannel& operator=(const LineChannel&) = delete;

    int fd() const { return in_; }
    // Reads what has arrived and adds the complete lines; false at the end of input.
    bool read(std::vector<std::string>& lines);
    void reply(std::string_view answer);

private:
    int in_;
    int out_;
    bool owned_;
    std::string pending_;
    bool overlong_ = false; // the rest of an over-long line is being skipped
};

// The control socket: a Unix stream socket that takes any number of clients.
class ControlSocket {
public:
    explicit ControlSocket(std::string path); // throws std::runtime_error
    ~ControlSocket();
    ControlSocket(const ControlSocket&) = delete;
    ControlSocket& operator=(const ControlSocket&) = delete;

    int fd() const { return fd_; }
    std::unique_ptr<LineChannel> accept();

private:
    std::string path_;
    int fd_ = -1;
};

} // namespace kv7sim
