#include "ValvecomNet.h"

#include "ValvecomLoader.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <poll.h>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// valvecom's serial line coding: parity 1 odd, stop bits 0 one.
constexpr int32_t hartBaud = 1200;
constexpr int32_t hartByteSize = 8;
constexpr int32_t parityOdd = 1;
constexpr int32_t oneStopBit = 0;
constexpr int32_t noHandshake = 0;

// The two zero bytes a HART master sends after its frame's check byte.
constexpr int32_t FramePadding = 2;
// valvecom's listening hears a first byte at the latest its silence window
// (75 ms) and one look at the port (5 ms) after it began.
constexpr auto ValvecomListening = milliseconds(81);

// 11 bits a character at 1200 baud.
Clock::duration wireTime(int32_t bytes) {
    return std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double, std::milli>(bytes * 11 * 1000.0 / hartBaud));
}

// True when input arrives at the port before the deadline.
bool inputBefore(int fd, Clock::time_point deadline) {
    for (;;) {
        const auto left = std::chrono::ceil<milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        pollfd port{fd, POLLIN, 0};
        const int ready = ::poll(&port, 1, static_cast<int>(left));
        if (ready > 0) return (port.revents & POLLIN) != 0;
        if (ready == 0 || errno != EINTR) return false;
    }
}

} // namespace

ValvecomNet::~ValvecomNet() {
    // Closing must never throw out of a destructor; a library that cannot be
    // reached has no port open either.
    try {
        EClosePort();
    } catch (const Valvecom::Missing&) {
    }
}

int32_t ValvecomNet::ESetupPortHart2(const std::string& port, int32_t queueSize) {
    EClosePort();
    int32_t handle = -1;
    if (!Valvecom::OpenPortPath(&handle, port.c_str(), queueSize, queueSize) || handle < 0) return OpenFailed;
    if (!Valvecom::SetupPort(handle, hartBaud, hartByteSize, parityOdd, oneStopBit, noHandshake)) {
        Valvecom::ClosePort(handle);
        return SetupFailed;
    }
    handle_ = handle;
    return 0;
}

// valvecom's exchange gives up after 75 ms without an answer byte, counted
// from the moment the request was handed to the port; at 1200 baud the request
// is then still on the wire, and a modem takes up to FirstByteMs more before it
// answers. So when valvecom heard nothing, wait for the first byte up to that
// deadline and let valvecom collect the answer without sending again. Its
// purge before sending throws stale input away.
//
// What valvecom hears while the request is still going out is no answer to
// it: a late answer to an earlier request, or the rest of one. Such a frame
// is passed over and the answer awaited behind it. Only a line that hands its
// bytes on at its own pace tells when a frame began: a frame passed on much
// faster than its wire time (a pseudo-terminal without a wire) is taken.
int32_t ValvecomNet::ESendReceiveCom(const uint8_t* tx, int32_t txLen, uint8_t* rx, int32_t* rxLen,
                                     int32_t capacity) {
    *rxLen = 0;
    if (handle_ < 0) return NotOpen;
    const auto sent = Clock::now();
    // A device may answer once the frame's check byte is in: the two zero
    // bytes a master sends after it are padding.
    const auto left = sent + wireTime(std::max(0, txLen - FramePadding));
    const auto deadline = sent + wireTime(txLen) + milliseconds(FirstByteMs);
    int32_t status = Valvecom::SendReceiveCom(handle_, tx, txLen, rx, rxLen, capacity);
    auto listening = sent;                     // since when the frame in hand was listened for
    auto firstByte = sent + ValvecomListening; // the latest its first byte can have come
    for (;;) {
        if (status != 2) {
            const auto now = Clock::now();
            const bool paced = now - listening >= wireTime(*rxLen) / 2;
            if (!paced || std::min(firstByte, now) >= left) return status;
            *rxLen = 0;
        }
        if (!inputBefore(handle_, deadline)) return 2;
        listening = firstByte = Clock::now();
        status = Valvecom::SendReceiveCom(handle_, nullptr, 0, rx, rxLen, capacity);
    }
}

// valvecom's exchange without a request only listens, and ends after its
// silence window: nothing heard means the line is quiet. A device that never
// stops talking is left after a few answers' worth; the next request's purge
// takes the rest.
void ValvecomNet::EDiscardInput() {
    if (handle_ < 0) return;
    constexpr int MaxAnswers = 8;
    uint8_t scrap[256];
    int32_t count = 0;
    for (int i = 0; i < MaxAnswers; ++i)
        if (Valvecom::SendReceiveCom(handle_, nullptr, 0, scrap, &count, sizeof scrap) == 2) return;
}

int32_t ValvecomNet::EClosePort() {
    if (handle_ >= 0) {
        const int32_t handle = handle_;
        handle_ = -1;
        Valvecom::ClosePort(handle);
    }
    return 0;
}
