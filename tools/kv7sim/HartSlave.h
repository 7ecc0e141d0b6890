#pragma once

#include "Device.h"
#include "Faults.h"
#include "LinePacer.h"
#include "LinkSlave.h"

namespace kv7sim {

// The HART field device: answers short frames to its polling address
// (parameter 354) and long frames to its unique identifier.
class HartSlave : public LinkSlave {
public:
    static constexpr int kAnswerPreambles = 5;

    // line: its turnaround holds for each answer as the request comes in
    HartSlave(Device& device, Faults& faults, const LineTiming& timing, const LineModel& line);

    std::string_view name() const override { return "hart"; }
    void receive(uint8_t byte, TimePoint arrival, std::vector<Exchange>& done) override;
    std::optional<TimePoint> deadline() const override;
    void expire(TimePoint now, std::vector<Exchange>& done) override;

private:
    enum class State { Hunt, Address, Command, ByteCount, Data, Check };
    struct Frame {
        bool isLong = false;
        Bytes address;
        uint8_t command = 0;
        uint8_t byteCount = 0;
        Bytes data;
        uint8_t check = 0; // running XOR from the delimiter on
    };

    Exchange handle(bool checkOk, TimePoint end);
    bool addressedToMe() const;
    Bytes answerFrame(uint8_t command, uint8_t code, const Bytes& data);
    Request describeFrame() const;
    void reset();

    Device& device_;
    Faults& faults_;
    const LineModel& line_;
    Clock::duration gap_; // silence that abandons a frame half received
    State state_ = State::Hunt;
    int preambles_ = 0;
    Frame frame_;
    TimePoint lastArrival_{};
};

} // namespace kv7sim
