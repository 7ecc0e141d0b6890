#pragma once

#include "Device.h"
#include "Faults.h"
#include "LinePacer.h"
#include "LinkSlave.h"

namespace kv7sim {

// Modbus RTU slave 1. Holding registers: parameters 0-354 and diagnostic
// words at 1000 + n (function 3), parameters and upload area 2000 + p
// (function 6); input registers: live words 0-615 (function 4); user
// functions 0x41/0x42: live trend of two channels / one channel.
class ModbusSlave : public LinkSlave {
public:
    static constexpr uint8_t kSlave = 1;
    static constexpr int kDiagBase = 1000;

    // line: its turnaround holds for each answer as the request comes in
    ModbusSlave(Device& device, Faults& faults, const LineTiming& timing, const LineModel& line);

    std::string_view name() const override { return "modbus"; }
    void receive(uint8_t byte, TimePoint arrival, std::vector<Exchange>& done) override;
    std::optional<TimePoint> deadline() const override;
    void expire(TimePoint now, std::vector<Exchange>& done) override;

private:
    Exchange handle(const Bytes& frame, TimePoint end, Clock::duration turnaround);
    // fault: the one taken for this request, for the kinds that act while the answer is built
    Bytes execute(const Bytes& frame, TimePoint end, const Fault* fault, std::string& outcome);
    Bytes readRegisters(const Bytes& frame, std::string& outcome);
    Bytes trend(const Bytes& frame, TimePoint end, const Fault* fault, std::string& outcome);

    Device& device_;
    Faults& faults_;
    const LineModel& line_;
    Clock::duration silence_; // ends a frame whose length cannot be told
    Bytes buffer_;
    TimePoint lastArrival_{};
};

} // namespace kv7sim
