#pragma once

#include <array>

#include "Exchange.h"
#include "Memory.h"
#include "OutputCalibration.h"
#include "ParameterSets.h"
#include "Presets.h"
#include "Trend.h"
#include "Waves.h"

namespace kv7sim {

// The simulated KV7: its memory and what it does on its own (clock, actuator
// motion, calibration, event log) and on the command words written to it
// (CommandWords.cpp).
class Device {
public:
    static constexpr int kChannels = 2;
    static constexpr int kRate = 5000; // hundredths of a percent a second
    static constexpr auto kTickInterval = std::chrono::milliseconds(20);

    Device(Preset preset, TimePoint now);
    // A power-up with the preset's data: the next HART answer reports a cold start.
    void reset(Preset preset, TimePoint now);

    Memory& memory() { return memory_; }
    const Memory& memory() const { return memory_; }
    Words& words() { return memory_.words; }
    const Words& words() const { return memory_.words; }
    TrendSampler& trend() { return trend_; }
    // The plant's waves on the live words (off at start and after a reset).
    void setWaves(bool on, TimePoint now);

    bool singleChannel() const;
    int pollingAddress() const;
    uint32_t deviceId() const; // 24 bits, from parameters 352/353
    // True once after a reset (HART device status bit 0x20).
    bool takeColdStart();

    // A parameter or upload word written over a link: stored, then acted on.
    void writeParameter(int addr, uint16_t value);
    // channel 0 or 1 sets its warning word, -1 the general one.
    void raiseWarning(int channel, uint16_t code);

    void tick(TimePoint now);
    TimePoint nextTick() const;

private:
    enum class Calibration { Idle, Closing, Opening };
    struct Channel {
        Calibration calibration = Calibration::Idle;
        uint16_t modeBefore = 0;      // operation mode when the calibration started
        uint16_t requestedBefore = 0; // requested position then
        double actual = 0;            // actual position with its fraction
        double velocity = 0;          // hundredths of a percent a second, while the waves run
    };

    uint16_t live(int channel, int addr) const;
    void setLive(int channel, int addr, uint16_t value);
    uint16_t par(int channel, int addr) const;
    void setPar(int channel, int addr, uint16_t value);
    int serviceState(int channel) const;
    void count(int channel, int counter);
    void logEvent(int channel, int kind, int id, uint16_t oldValue = 0, uint16_t newValue = 0);
    void noteParameterChange(int addr, uint16_t oldValue, uint16_t newValue);
    void showEvent(const Event* e);
    void countWaves(const Waves::Happened& happened);

    // CommandWords.cpp
    void runCommand(uint16_t code);
    void runChannelCommand(int channel, uint16_t code);
    void calibrateInput(int channel, bool at20mA);
    void calibrateConverter(int channel, int point);
    void eraseCalibration(int channel);
    void checkCurveTable(int channel);
    void resetGroups(uint16_t mask);
    void clearDiagnostics();
    void writeSdRecord();

    // Actuators.cpp
    void startOrStopCalibration(int channel);
    void finishCalibration(int channel, bool completed);

    void advanceClock(TimePoint now);
    // Actuators.cpp
    void moveActuator(int channel, double seconds);
    void settle(Channel& ch, double target, double seconds);

    Memory memory_;
    TrendSampler trend_;
    Waves waves_;
    std::array<Channel, 2> channels_{};
    TimePoint lastTick_{};
    TimePoint nextSecond_{};
    bool coldStart_ = false;
    ParameterSets sets_;
    OutputCalibration outputs_;
};

} // namespace kv7sim
