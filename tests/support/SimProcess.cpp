#include "SimProcess.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// Reads one line from fd, waiting at most until the deadline.
std::string readLine(int fd, Clock::time_point deadline) {
    std::string line;
    char c;
    while (Clock::now() < deadline) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        if (::read(fd, &c, 1) != 1) break;
        if (c == '\n') return line;
        line.push_back(c);
    }
    throw std::runtime_error("no complete line from kv7sim in time (got '" + line + "')");
}

void writeLine(int fd, const std::string& text) {
    const std::string line = text + "\n";
    if (::write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
        throw std::runtime_error("cannot write to kv7sim");
}

} // namespace

SimProcess::SimProcess(const std::vector<std::string>& extraArgs, const std::string& dir) {
    char pattern[] = "/tmp/kv7simXXXXXX";
    ownDir_ = dir.empty();
    if (ownDir_ && !::mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
    dir_ = ownDir_ ? pattern : dir;
    std::vector<std::string> args{KV7SIM_EXE,        "--link", port(),       "--control",
                                  dir_ + "/control", "--log",  dir_ + "/log"};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());

    int out[2], in[2];
    if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(in, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    pid_ = ::fork();
    if (pid_ == 0) {
        ::dup2(in[0], STDIN_FILENO);
        ::dup2(out[1], STDOUT_FILENO);
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(in[0]);
    stdinFd_ = in[1];
    stdoutFd_ = out[0];
    const std::string first = readLine(stdoutFd_, Clock::now() + std::chrono::seconds(5));
    if (first != port()) throw std::runtime_error("kv7sim announced '" + first + "' instead of " + port());

    controlFd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, (dir_ + "/control").c_str(), sizeof addr.sun_path - 1);
    if (::connect(controlFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0)
        throw std::runtime_error("cannot connect to the control socket");
    openPort();
}

SimProcess::~SimProcess() {
    stop();
    closePort();
    ::close(controlFd_);
    ::close(stdinFd_);
    ::close(stdoutFd_);
    if (ownDir_) std::system(("rm -rf '" + dir_ + "'").c_str());
}

std::string SimProcess::control(const std::string& command) {
    writeLine(controlFd_, command);
    return readLine(controlFd_, Clock::now() + std::chrono::seconds(5));
}

std::string SimProcess::controlOnStdin(const std::string& command) {
    writeLine(stdinFd_, command);
    return readLine(stdoutFd_, Clock::now() + std::chrono::seconds(5));
}

void SimProcess::openPort() {
    portFd_ = ::open(port().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (portFd_ < 0) throw std::runtime_error("cannot open " + port() + ": " + std::strerror(errno));
}

void SimProcess::closePort() {
    if (portFd_ >= 0) ::close(portFd_);
    portFd_ = -1;
}

void SimProcess::send(const Bytes& bytes) {
    if (::write(portFd_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
        throw std::runtime_error("port write failed");
}

SimProcess::Bytes SimProcess::receive(size_t count, Ms deadline) {
    Bytes got;
    const auto end = Clock::now() + deadline;
    while (got.size() < count && Clock::now() < end) {
        pollfd p{portFd_, POLLIN, 0};
        if (::poll(&p, 1, 10) <= 0) continue;
        uint8_t buf[512];
        const ssize_t n = ::read(portFd_, buf, sizeof buf);
        if (n > 0) got.insert(got.end(), buf, buf + n);
    }
    return got;
}

SimProcess::Bytes SimProcess::pending() {
    Bytes got;
    uint8_t buf[512];
    ssize_t n;
    while ((n = ::read(portFd_, buf, sizeof buf)) > 0)
        got.insert(got.end(), buf, buf + n);
    return got;
}

std::vector<std::string> SimProcess::logLines(size_t count, Ms deadline) {
    const auto end = Clock::now() + deadline;
    std::vector<std::string> lines;
    do {
        lines.clear();
        std::ifstream log(dir_ + "/log");
        for (std::string line; std::getline(log, line);)
            lines.push_back(line);
        if (lines.size() >= count) break;
        std::this_thread::sleep_for(Ms(5));
    } while (Clock::now() < end);
    return lines;
}

CpuWaitWatch SimProcess::cpuWaitWatch() const {
    return CpuWaitWatch("/proc/" + std::to_string(pid_) + "/schedstat");
}

int SimProcess::stop() {
    if (pid_ > 0) ::kill(pid_, SIGTERM);
    return wait();
}

int SimProcess::wait() {
    if (pid_ <= 0) return -1;
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return status;
}

uint8_t xorOf(const SimProcess::Bytes& bytes, size_t from) {
    uint8_t x = 0;
    for (size_t i = from; i < bytes.size(); ++i)
        x ^= bytes[i];
    return x;
}
