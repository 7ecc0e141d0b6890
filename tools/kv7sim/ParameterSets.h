#pragma once

#include <array>
#include <optional>

#include "Exchange.h"
#include "Words.h"

namespace kv7sim {

// The parameter sets the device keeps besides the working parameters: the
// factory set (what it was powered up with), the default set, and an upload
// being staged at 2000 + p. Resets and uploads act by data groups, which the
// mask in parameter 310 selects: bits 0/1 travel control of channel 1/2, 2/3
// tuning, 4/5 configuration, 6/7 calibration, 8 inputs and outputs.
class ParameterSets {
public:
    static constexpr auto kUploadTimeout = std::chrono::seconds(10);
    static constexpr int kGroupBits = 9;

    // The parameters of a group; channel groups also hold their channel-2 copies.
    static bool inGroup(int parameter, int bit);
    // A calibration group (bit 6 or 7) of a channel.
    static constexpr int calibrationBit(int channel) { return 6 + channel; }

    void powerUp(const Words& words); // factory = default = these parameters; no upload
    void takeAsDefault(const Words& words);
    void resetToFactory(Words& words) const; // all but the command words and the device's identity
    void resetGroups(Words& words, uint16_t mask) const;

    void beginUpload(TimePoint now);
    bool uploading() const { return uploadDeadline_.has_value(); }
    // A write during an upload: an upload word is staged; every write keeps it alive.
    void noteWrite(int addr, TimePoint now);
    // The staged words of the groups in the mask become parameters; false without an upload.
    bool endUpload(Words& words, uint16_t mask);
    // True once when an upload has heard nothing for kUploadTimeout; it is then abandoned.
    bool uploadTimedOut(TimePoint now);

private:
    using Set = std::array<uint16_t, kParWords>;
    static Set copyOf(const Words& words);
    static bool selected(int parameter, uint16_t mask);

    Set factory_{};
    Set default_{};
    std::array<bool, kParWords> staged_{};
    std::optional<TimePoint> uploadDeadline_;
};

} // namespace kv7sim
