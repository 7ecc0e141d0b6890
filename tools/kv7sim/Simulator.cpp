/*
 * Runs the simulated device on a pseudo-terminal. One loop ticks the device, feeds bytes from the
 * port to the Modbus or HART slave, and hands finished answers to the pacer that plays out line
 * timing. The same loop serves control lines from standard input, a control socket and the
 * socket's clients. Each pass waits in ppoll until the earliest of the device's next tick, the
 * slave's deadline, the pacer's next due time and the peer check, or until input comes. Stop
 * signals are blocked outside ppoll, so one arriving mid-pass stays pending and ends the loop at
 * the next wait.
 */
#include "Simulator.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <poll.h>
#include <unistd.h>
#include <utility>

#include "HartSlave.h"
#include "ModbusSlave.h"

namespace kv7sim {

namespace {

// Set by the handler and read by the loop condition.
volatile std::sig_atomic_t stopRequested = 0;
void onStopSignal(int) {
    stopRequested = 1;
}

// Nobody has the port open: look again this often (a pseudo-terminal gives
// no event when its slave side is opened).
constexpr auto kPeerCheck = std::chrono::milliseconds(5);

// Stop signals are held back except while waiting, so none is missed.
sigset_t holdStopSignals() {
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    sigset_t stops;
    sigemptyset(&stops);
    for (const int sig : {SIGINT, SIGTERM, SIGHUP}) {
        ::sigaction(sig, &action, nullptr);
        sigaddset(&stops, sig);
    }
    // A write to a control client that has gone away then fails with an error instead of ending
    // the process.
    std::signal(SIGPIPE, SIG_IGN);
    sigset_t original;
    ::sigprocmask(SIG_BLOCK, &stops, &original);
    return original;
}

timespec until(TimePoint wake) {
    // A wake time already past gives a zero timeout, so ppoll only checks for input. For example,
    // 1.25 s left becomes 1 s and 250000000 ns.
    const auto left = std::max(wake - Clock::now(), Clock::duration::zero());
    const auto s = std::chrono::duration_cast<std::chrono::seconds>(left);
    return {static_cast<time_t>(s.count()),
            static_cast<long>(std::chrono::duration_cast<std::chrono::nanoseconds>(left - s).count())};
}

} // namespace

Simulator::Simulator(const Options& options)
    : start_(Clock::now()), device_(options.preset, start_), timing_(options.baud),
      control_(device_, faults_, line_, options.baud > 0), pacer_(timing_, line_, start_) {
    const bool hart = options.mode == Options::LinkMode::Hart;
    // A Modbus slave keeps the frame gap before it answers; a HART device
    // answers as soon as the request's check byte is through.
    line_.turnaround = hart ? Clock::duration::zero() : timing_.frameGap;
    // Applied after the default turnaround is set, so a turnaround given on the command line is
    // the one that stands.
    options.line.applyTo(line_);
    if (hart)
        slave_ = std::make_unique<HartSlave>(device_, faults_, timing_, line_);
    else
        slave_ = std::make_unique<ModbusSlave>(device_, faults_, timing_, line_);
    if (!options.link.empty()) linkName_.emplace(options.link, pty_.slavePath());
    if (!options.control.empty()) socket_ = std::make_unique<ControlSocket>(options.control);
    if (!options.log.empty()) log_ = std::make_unique<RequestLog>(options.log);
    stdin_ = std::make_unique<LineChannel>(STDIN_FILENO, STDOUT_FILENO, false);
    // The first line reported names the stable link when one was asked for, otherwise the
    // terminal's own path.
    portName_ = options.link.empty() ? pty_.slavePath() : options.link;
}

void Simulator::run() {
    const sigset_t waitMask = holdStopSignals();
    stdin_->reply(portName_); // the first line tells the port, once everything is ready

    while (!stopRequested && !control_.quitRequested()) {
        const TimePoint now = Clock::now();
        device_.tick(now);
        serviceLine(now);

        TimePoint wake = device_.nextTick();
        if (const auto due = slave_->deadline()) wake = std::min(wake, *due);
        // Pacer output wakes the loop only while a peer holds the port and the port is not full. A
        // full port is waited for through POLLOUT instead.
        if (const auto due = pacer_.nextDue(); due && peerPresent_ && !portFull_) wake = std::min(wake, *due);
        if (!peerPresent_) wake = std::min(wake, now + kPeerCheck);

        std::vector<pollfd> fds;
        // The port is polled only with a peer present, so controlFrom is 0 or 1. Control
        // descriptors follow in the order stdin, socket, clients, and revents are read back below
        // in that same order.
        if (peerPresent_)
            fds.push_back({pty_.master(), static_cast<short>(POLLIN | (portFull_ ? POLLOUT : 0)), 0});
        const size_t controlFrom = fds.size();
        if (stdin_) fds.push_back({stdin_->fd(), POLLIN, 0});
        if (socket_) fds.push_back({socket_->fd(), POLLIN, 0});
        for (const auto& client : clients_)
            fds.push_back({client->fd(), POLLIN, 0});
        const timespec timeout = until(wake);
        // EINTR comes from a stop signal; the loop condition then decides.
        if (::ppoll(fds.data(), fds.size(), &timeout, &waitMask) < 0 && errno != EINTR)
            throw std::runtime_error("waiting for input failed");

        size_t i = controlFrom;
        // Any event, hang-up included, is serviced. When the read reports stdin closed, it is
        // dropped and no longer polled.
        if (stdin_ && fds[i++].revents) {
            bool open = true;
            serviceControl(*stdin_, open);
            if (!open) stdin_.reset();
        }
        if (socket_ && (fds[i++].revents & POLLIN))
            if (auto client = socket_->accept()) clients_.push_back(std::move(client));
        // Clients accepted in this pass have no entry in fds; the bound on i stops before them.
        for (auto it = clients_.begin(); it != clients_.end() && i < fds.size(); ++i) {
            bool open = true;
            if (fds[i].revents) serviceControl(**it, open);
            // erase returns the next client, so the iterator and the index stay in step after a
            // removal.
            it = open ? std::next(it) : clients_.erase(it);
        }
    }
}

void Simulator::serviceLine(TimePoint now) {
    std::vector<Exchange> done;
    pollfd line{pty_.master(), POLLIN, 0};
    ::poll(&line, 1, 0);
    if (line.revents & POLLIN) {
        uint8_t buf[4096];
        ssize_t n;
        // The master is non-blocking, so reading stops once the port is drained.
        while ((n = ::read(pty_.master(), buf, sizeof buf)) > 0) {
            const TimePoint readTime = Clock::now();
            for (ssize_t k = 0; k < n; ++k) {
                // Each byte gets its own arrival time from the pacer, rather than one time for the
                // whole read.
                const TimePoint arrival = pacer_.arrival(readTime);
                // A held answer goes out while the next request comes in.
                if (!held_.empty()) pacer_.send(std::exchange(held_, {}), arrival);
                slave_->receive(buf[k], arrival, done);
            }
        }
    }
    // POLLHUP: nobody has the port open. Like a closed serial port it loses
    // what was still to be sent or read.
    const bool present = !(line.revents & POLLHUP);
    // Only on the change from present to absent: paced output and a held answer are dropped, and
    // bytes the peer had not read are discarded.
    if (peerPresent_ && !present) {
        pacer_.drop();
        held_.clear();
        pty_.discardPeerInput();
    }
    peerPresent_ = present;
    // Called on every pass, so the slave can close out exchanges whose time has run out even when
    // no byte came.
    slave_->expire(now, done);
    finish(done);
    // false means the port did not take all pending output; the next wait then asks for POLLOUT.
    if (peerPresent_) portFull_ = !pacer_.flush(pty_.master(), Clock::now());
}

void Simulator::finish(std::vector<Exchange>& done) {
    for (Exchange& ex : done) {
        // Logging comes before the peer check, so requests are logged even when no answer can be
        // sent.
        if (log_) log_->write(formatLogLine(slave_->name(), ex, start_));
        if (!peerPresent_) continue;
        // Each answer is scheduled its turnaround after the request's end.
        pacer_.send(std::move(ex.answer), ex.end + ex.turnaround);
        // A held answer is sent only when the next request byte arrives, in serviceLine.
        if (!ex.held.empty()) held_ = std::move(ex.held);
    }
}

void Simulator::serviceControl(LineChannel& channel, bool& open) {
    std::vector<std::string> lines;
    // Lines read before the channel reports closed are still run.
    open = channel.read(lines);
    for (const std::string& line : lines)
        if (const auto answer = control_.run(line, Clock::now())) channel.reply(*answer);
}

} // namespace kv7sim
