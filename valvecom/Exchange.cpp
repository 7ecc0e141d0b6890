// One HART master transaction: send a request, collect the answer until its
// frame ends on the check byte or the line falls silent.
//
// The caller's process priority and processor affinity are left alone: a
// library must not change how its whole host process is scheduled, and an
// ordinary user could not get a realtime class anyway.
//
// Windows kept an error state on a comm port that blocked I/O until cleared;
// a POSIX tty has none, so the exchange only asks how many bytes wait.
#include "valvecom.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <poll.h>
#include <sys/ioctl.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using namespace std::chrono_literals;

constexpr double byteTimeMs = 9.167; // 11 bits at 1200 baud
constexpr int chunkSize = 200;
constexpr uint8_t preamble = 0xFF;
constexpr uint8_t shortDelimiter = 0x06;
constexpr uint8_t longDelimiter = 0x86;

void sleepMs(int ms) {
    std::this_thread::sleep_for(milliseconds(ms));
}

int bytesWaiting(int fd) {
    int count = 0;
    return ::ioctl(fd, FIONREAD, &count) == 0 ? count : 0;
}

// Writes what the port takes within the write time-out of 1 ms a byte plus
// 10 ms. Returns the number of bytes written; 0 is a failed write.
int32_t writeSome(int fd, const uint8_t* data, int32_t count) {
    pollfd port{fd, POLLOUT, 0};
    const int timeoutMs = static_cast<int>(std::min<int64_t>(int64_t{count} + 10, INT_MAX));
    if (::poll(&port, 1, timeoutMs) <= 0 || !(port.revents & POLLOUT)) return 0;
    const ssize_t written = ::write(fd, data, static_cast<size_t>(count));
    return written > 0 ? static_cast<int32_t>(written) : 0;
}

// Recognises the end of an answer frame. Positions count received bytes from
// 1, the byte being fed included.
class FrameParser {
public:
    // True when this byte is the frame's check byte.
    bool feed(uint8_t byte, int64_t received) {
        switch (state_) {
        case State::Delimiter:
            // A delimiter before two preambles is line noise.
            if (byte == preamble) {
                ++preambles_;
            } else if ((byte == shortDelimiter || byte == longDelimiter) && preambles_ >= 2) {
                // One address byte and the command (short), or five and the command (long).
                countAt_ = received + (byte == shortDelimiter ? 3 : 7);
                state_ = State::Header;
            }
            return false;
        case State::Header:
            if (received == countAt_) {
                endAt_ = received + byte + 1;
                state_ = State::Data;
            }
            return false;
        case State::Data:
            return received == endAt_;
        }
        return false;
    }

private:
    enum class State { Delimiter, Header, Data };
    State state_ = State::Delimiter;
    int64_t preambles_ = 0;
    int64_t countAt_ = 0;
    int64_t endAt_ = 0;
};

struct ReceiveTiming {
    milliseconds silence;       // the answer is over when nothing came for this long
    milliseconds idleWait;      // between looks at an empty port
    milliseconds frameEndPause; // after a completed frame
};

// Never reads more than the buffer still holds, so rxCount stays within
// capacity and an answer that does not fit ends with status 3. The silence
// is measured up to a look at the port that found nothing, from the moment
// of that look: a caller held off the CPU past the window, before or after
// the look, must not take its own stall for the line's silence and cut the
// answer whose rest is waiting.
int16_t receive(int fd, uint8_t* rx, int32_t* rxCount, int32_t capacity, const ReceiveTiming& timing) {
    FrameParser parser;
    int32_t received = 0;
    auto last = Clock::now();
    while (received < capacity) {
        uint8_t chunk[chunkSize];
        const auto looked = Clock::now();
        const int32_t wanted = std::min({bytesWaiting(fd), chunkSize, capacity - received});
        const ssize_t got = wanted > 0 ? ::read(fd, chunk, static_cast<size_t>(wanted)) : 0;
        if (got <= 0) {
            if (looked - last >= timing.silence) break;
            std::this_thread::sleep_for(timing.idleWait);
            continue;
        }
        for (ssize_t i = 0; i < got; ++i) {
            rx[received++] = chunk[i];
            if (parser.feed(chunk[i], received)) {
                // Whatever followed the check byte in this chunk is dropped.
                *rxCount = received;
                std::this_thread::sleep_for(timing.frameEndPause);
                return 0;
            }
        }
        sleepMs(1);
        last = Clock::now();
    }
    *rxCount = received;
    if (received == 0) return 2;
    if (received < capacity) return 0;
    sleepMs(5);
    do_PurgeComm(fd);
    return 3;
}

// Gives up after 200 ms without progress; a short write is followed by a
// single-byte write before pausing.
void sendRequest(int fd, const uint8_t* tx, int32_t txLen) {
    int32_t sent = 0;
    auto last = Clock::now();
    const auto attempt = [&](int32_t count) {
        const int32_t written = writeSome(fd, tx + sent, count);
        if (written > 0) {
            sent += written;
            last = Clock::now();
        } else {
            sleepMs(2);
        }
    };
    while (Clock::now() - last < 200ms && sent < txLen) {
        attempt(txLen - sent);
        if (sent < txLen) attempt(1);
        if (sent < txLen) sleepMs(2);
    }
}

// Gives up after 75 ms without progress.
void sendRequestCom(int fd, const uint8_t* tx, int32_t txLen) {
    int32_t sent = 0;
    auto last = Clock::now();
    while (Clock::now() - last < 75ms && sent < txLen) {
        const int32_t written = writeSome(fd, tx + sent, txLen - sent);
        if (written > 0) {
            sent += written;
            if (sent < txLen) sleepMs(1);
            last = Clock::now();
        } else {
            sleepMs(1);
        }
    }
}

// The request plus one byte at 1200 baud: the modem carrier must stay on
// until the last bit has left. Mode 0 counts whole milliseconds.
Clock::duration transmitTime(int32_t txLen, int16_t mode) {
    const std::chrono::duration<double, std::milli> exact((int64_t{txLen} + 1) * byteTimeMs);
    if (mode == 0) return std::chrono::duration_cast<milliseconds>(exact);
    return std::chrono::duration_cast<Clock::duration>(exact);
}

} // namespace

extern "C" {

int16_t SendReceive(int32_t handle, const uint8_t* tx, int32_t txLen, uint8_t* rx, int32_t* rxCount,
                    int32_t capacity, int32_t mode) {
    *rxCount = 0;
    const int16_t timingMode = static_cast<int16_t>(mode);
    if (timingMode != 0 && timingMode != 1) return 7;

    do_PurgeComm(handle);
    RS232_rts_on(handle);
    const auto start = Clock::now();
    sendRequest(handle, tx, txLen);
    std::this_thread::sleep_until(start + transmitTime(txLen, timingMode));
    RS232_rts_off(handle);
    return receive(handle, rx, rxCount, capacity, {200ms, 20ms, 100ms});
}

int16_t SendReceiveCom(int32_t handle, const uint8_t* tx, int32_t txLen, uint8_t* rx, int32_t* rxCount,
                       int32_t capacity) {
    *rxCount = 0;
    if (txLen > 0) {
        do_PurgeComm(handle);
        sendRequestCom(handle, tx, txLen);
    }
    return receive(handle, rx, rxCount, capacity, {75ms, 5ms, 0ms});
}

} // extern "C"
