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
    // The same port opened again (after a time-out) is the same line, and
    // the answer of the exchange that failed may still come on it.
    if (port != port_) {
        port_ = port;
        line_ = Line::Unknown;
        owed_ = false;
    }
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
// No byte that came before the request had left the line is part of its
// answer, however fast it was handed on: a frame whose first byte came
// sooner, or that came too soon after the request had left to have been sent
// since (an adapter that hands frames on whole), is a late answer to an
// earlier request or the rest of one. Such a frame is passed over and the
// answer awaited behind it. Only a pseudo-terminal without a wire answers
// sooner than its request can leave: a line whose first answers all come that
// way keeps taking them, as long as no exchange before had its answer still
// owed and no answer has shown the line's wire.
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
    auto firstByte = sent + ValvecomListening; // the latest the frame in hand can have begun to come
    for (;;) {
        if (status != 2) {
            // A device up to 3 % fast sends a frame that much sooner than its wire time.
            const auto sending = wireTime(*rxLen) * 97 / 100;
            const bool early = std::min(firstByte, Clock::now() - sending) < left;
            if (!early && line_ != Line::Instant) line_ = Line::Wire;
            if (early && line_ == Line::Unknown && !owed_) line_ = Line::Instant;
            if (!early || line_ == Line::Instant) {
                owed_ = false;
                return status;
            }
            *rxLen = 0;
        }
        if (!inputBefore(handle_, deadline)) {
            owed_ = true;
            return 2;
        }
        firstByte = Clock::now();
        status = Valvecom::SendReceiveCom(handle_, nullptr, 0, rx, rxLen, capacity);
    }
}

// valvecom's exchange without a request only listens, and ends after its
// silence window: nothing heard means the line is quiet. A device that never
// stops talking is left after a few answers' worth; the next request's purge
// takes the rest.
void ValvecomNet::EDiscardInput() {
    if (handle_ < 0) return;
    // The answer was broken: the rest of it may still come, held back by an adapter.
    owed_ = true;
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
