#pragma once

#include <string>

namespace kv7sim {

// The pseudo-terminal whose slave side plays the device's serial port.
class Pty {
public:
    Pty(); // throws std::runtime_error
    ~Pty();
    Pty(const Pty&) = delete;
    Pty& operator=(const Pty&) = delete;

    int master() const { return master_; }
    const std::string& slavePath() const { return slavePath_; }
    // Throws away what was written for the peer and not read, as a serial
    // port does when it is closed.
    void discardPeerInput();

private:
    int master_ = -1;
    std::string slavePath_;
};

// A symbolic link to the port at a stable path, removed again at exit.
class LinkName {
public:
    LinkName(std::string path, const std::string& target); // throws std::runtime_error
    ~LinkName();
    LinkName(const LinkName&) = delete;
    LinkName& operator=(const LinkName&) = delete;

private:
    std::string path_;
    std::string target_;
};

} // namespace kv7sim
