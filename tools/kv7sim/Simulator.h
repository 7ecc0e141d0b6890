#pragma once

#include <list>
#include <memory>
#include <optional>

#include "Control.h"
#include "ControlChannel.h"
#include "Device.h"
#include "Faults.h"
#include "LinePacer.h"
#include "LinkSlave.h"
#include "Options.h"
#include "Pty.h"
#include "RequestLog.h"

namespace kv7sim {

// Runs the device on its pseudo-terminal until it is told to stop.
class Simulator {
public:
    explicit Simulator(const Options& options); // throws std::runtime_error
    void run();

private:
    void serviceLine(TimePoint now);
    void finish(std::vector<Exchange>& done);
    void serviceControl(LineChannel& channel, bool& open);

    TimePoint start_;
    Device device_;
    Faults faults_;
    LineTiming timing_;
    LineModel line_;
    Control control_;
    LinePacer pacer_;
    Bytes held_; // an answer held back until the next request starts to arrive
    std::unique_ptr<LinkSlave> slave_;
    Pty pty_;
    std::optional<LinkName> linkName_;
    std::unique_ptr<ControlSocket> socket_;
    std::unique_ptr<RequestLog> log_;
    std::unique_ptr<LineChannel> stdin_;
    std::list<std::unique_ptr<LineChannel>> clients_;
    std::string portName_; // what the first line of standard output tells
    bool peerPresent_ = false;
    bool portFull_ = false; // the peer has stopped taking bytes for now
};

} // namespace kv7sim
