#pragma once

#include <cstdint>
#include <string>

// The HART link library of the panel (valvecomNet): one HART port at a time,
// set up for a HART modem, and one request-answer exchange on it, built on
// valvecom's serial HART exchange. Its operations are virtual so that tests
// can play a link that answers what they script.
class ValvecomNet {
public:
    // Results of ESetupPortHart2 besides 0 (ready).
    static constexpr int32_t OpenFailed = 1;  // no such port, or it is in use
    static constexpr int32_t SetupFailed = 2; // the port refused the line settings
    // Status of ESendReceiveCom besides valvecom's 0, 2 and 3.
    static constexpr int32_t NotOpen = 4;
    // A HART modem's answer may start this long after the request has left the wire.
    static constexpr int FirstByteMs = 300;

    ValvecomNet() = default;
    virtual ~ValvecomNet();
    ValvecomNet(const ValvecomNet&) = delete;
    ValvecomNet& operator=(const ValvecomNet&) = delete;

    // Opens the port at the device path (closing one still open) and sets the
    // HART line: 1200 baud, 8 data bits, odd parity, 1 stop bit, no handshake.
    // queueSize is handed to the port's opening as its queue size. 0 ready.
    virtual int32_t ESetupPortHart2(const std::string& port, int32_t queueSize);

    // Sends txLen bytes of tx and collects the answer into rx (at most
    // capacity bytes), *rxLen bytes. Input still waiting from an earlier
    // answer is thrown away before the request goes out, and a frame that
    // began before the request had left the line, as its arrival and its
    // length tell, is passed over. The answer must start within FirstByteMs after the
    // request's last character has left (11 bits a character at 1200 baud);
    // it ends on its check byte or after 75 ms of silence. Status: 0 answer
    // (complete or not: the caller checks the frame), 2 nothing received, 3
    // the answer did not fit, NotOpen.
    // Throws Valvecom::Missing when valvecom lacks the exchange.
    virtual int32_t ESendReceiveCom(const uint8_t* tx, int32_t txLen, uint8_t* rx, int32_t* rxLen,
                                    int32_t capacity);

    // Listens until the line has been quiet for 75 ms and throws away what
    // came: the rest of a broken answer, or an answer that came too late.
    virtual void EDiscardInput();

    // Closes the port when one is open. Result 0.
    virtual int32_t EClosePort();

private:
    // What the answers taken so far show of the line: answers that come after
    // their request has left it (a wire), or sooner than any request can
    // leave (a pseudo-terminal without a wire).
    enum class Line { Unknown, Wire, Instant };

    int32_t handle_ = -1;
    std::string port_;
    Line line_ = Line::Unknown;
    bool owed_ = false; // the last exchange failed: its answer may still come
};
