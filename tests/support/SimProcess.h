#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

#include "CpuWait.h"

// Runs kv7sim in a fresh folder with its port link, control socket and
// request log there, and talks to it as a test peer would.
class SimProcess {
public:
    using Bytes = std::vector<uint8_t>;
    using Ms = std::chrono::milliseconds;

    // Runs in `dir` when given (it is then left in place), else in a fresh folder.
    explicit SimProcess(const std::vector<std::string>& extraArgs = {}, const std::string& dir = {});
    ~SimProcess();
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    const std::string& dir() const { return dir_; }
    std::string port() const { return dir_ + "/port"; }

    // One control command over the socket and its one-line answer.
    std::string control(const std::string& command);
    // The same over standard input and output.
    std::string controlOnStdin(const std::string& command);

    void openPort();
    void closePort();
    void send(const Bytes& bytes);
    // Reads until `count` bytes have come or the deadline has passed.
    Bytes receive(size_t count, Ms deadline = Ms(2000));
    // What is waiting on the port right now.
    Bytes pending();

    // The request log, waiting until it holds at least `count` lines.
    std::vector<std::string> logLines(size_t count, Ms deadline = Ms(2000));

    // Watches how long the simulator waits for a CPU from now on (CpuWait.h).
    CpuWaitWatch cpuWaitWatch() const;

    // SIGTERM and the exit status.
    int stop();
    // The exit status once the simulator has ended by itself.
    int wait();

private:
    std::string dir_;
    bool ownDir_ = true;
    int stdoutFd_ = -1;
    pid_t pid_ = -1;
    int controlFd_ = -1;
    int portFd_ = -1;
    int stdinFd_ = -1;
};

// The XOR check byte of a HART frame over bytes [from, end).
uint8_t xorOf(const SimProcess::Bytes& bytes, size_t from);
