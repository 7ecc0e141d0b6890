// The device's end of a pseudo-terminal: the library opens the slave by its
// path, the test reads and writes the master as the device would.
#pragma once

#include "valvecom.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

class PtyPeer {
public:
    PtyPeer();
    ~PtyPeer();
    PtyPeer(const PtyPeer&) = delete;
    PtyPeer& operator=(const PtyPeer&) = delete;

    const std::string& slavePath() const { return slavePath_; }

    void send(const Bytes& bytes);
    // What arrives until count bytes came or the line stayed quiet for quiet.
    Bytes receive(std::size_t count, std::chrono::milliseconds quiet);
    Bytes receive(std::chrono::milliseconds quiet) { return receive(SIZE_MAX, quiet); }

private:
    int master_;
    std::string slavePath_;
};

// Bytes waiting to be read on a port handle.
int waitingOn(int32_t handle);
// Waits until count bytes wait on the handle (a pty delivers with a delay).
void awaitInput(int32_t handle, int count);

// A port opened on a fresh pseudo-terminal and set up as a HART modem line.
class OpenLine : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(OpenPortPath(&handle, peer.slavePath().c_str(), 1024, 1024), 1);
        ASSERT_EQ(SetupPort(handle, 1200, 8, 1, 0, 0), 1);
    }
    void TearDown() override { ClosePort(handle); }

    PtyPeer peer;
    int32_t handle = -1;
};
