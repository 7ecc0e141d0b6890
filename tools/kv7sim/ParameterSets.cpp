#include "ParameterSets.h"

#include <vector>

#include "WordMap.h"

namespace kv7sim {

namespace {

struct Range {
    int first;
    int last;
};

// The channel-1 parameters of the per-channel groups (bits 0/1 to 6/7).
const std::array<std::vector<Range>, 4> kChannelGroups{{
    {{1, 2}, {10, 34}},             // travel control: limits, input range, characteristic curve
    {{3, 9}, {61, 62}, {98, 101}},  // tuning: gains, stroke times, approach, dead band, PWM
    {{37, 37}, {39, 60}, {68, 86}}, // configuration: hardware, error modes, description, boosters, zero bleed
    {{35, 36}, {96, 97}, {102, 113}}, // calibration: actuator limits, input and analog-input converters
}};
// The device-wide group (bit 8): valves 7-8 and trips 7-8, valves, trips,
// analog outputs, log times, digital outputs, output calibration, input names.
const std::vector<Range> kInOutGroup{{258, 265}, {271, 308}, {312, 351}};

bool within(const std::vector<Range>& ranges, int p) {
    for (const Range& r : ranges)
        if (p >= r.first && p <= r.last) return true;
    return false;
}

// What a reset leaves: the command words with their arguments and the
// device's identity and polling address (the link in use stays).
bool keptByResets(int p) {
    return (p >= word::kCommand && p <= word::kCommandArgument + 1) || p >= word::kDeviceIdLow;
}

} // namespace

bool ParameterSets::inGroup(int parameter, int bit) {
    if (bit == 8) return within(kInOutGroup, parameter);
    if (bit < 0 || bit >= 8) return false;
    const int channel = bit % 2;
    return within(kChannelGroups[bit / 2], parameter - channel * word::kParChannelOffset);
}

ParameterSets::Set ParameterSets::copyOf(const Words& words) {
    Set set;
    for (int p = 0; p < kParWords; ++p)
        set[p] = words.get(Area::Par, p);
    return set;
}

void ParameterSets::powerUp(const Words& words) {
    factory_ = default_ = copyOf(words);
    uploadDeadline_.reset();
}

void ParameterSets::takeAsDefault(const Words& words) {
    default_ = copyOf(words);
}

void ParameterSets::resetToFactory(Words& words) const {
    for (int p = 0; p < kParWords; ++p)
        if (!keptByResets(p)) words.set(Area::Par, p, factory_[p]);
}

bool ParameterSets::selected(int parameter, uint16_t mask) {
    for (int bit = 0; bit < kGroupBits; ++bit)
        if ((mask >> bit & 1) && inGroup(parameter, bit)) return true;
    return false;
}

void ParameterSets::resetGroups(Words& words, uint16_t mask) const {
    for (int p = 0; p < kParWords; ++p)
        if (selected(p, mask)) words.set(Area::Par, p, default_[p]);
}

void ParameterSets::beginUpload(TimePoint now) {
    staged_ = {};
    uploadDeadline_ = now + kUploadTimeout;
}

void ParameterSets::noteWrite(int addr, TimePoint now) {
    if (!uploading()) return;
    uploadDeadline_ = now + kUploadTimeout;
    if (addr >= kUploadBase) staged_[addr - kUploadBase] = true;
}

bool ParameterSets::endUpload(Words& words, uint16_t mask) {
    if (!uploading()) return false;
    uploadDeadline_.reset();
    for (int p = 0; p < kParWords; ++p)
        if (staged_[p] && selected(p, mask)) words.set(Area::Par, p, words.get(Area::Par, kUploadBase + p));
    return true;
}

bool ParameterSets::uploadTimedOut(TimePoint now) {
    if (!uploading() || now < *uploadDeadline_) return false;
    uploadDeadline_.reset();
    return true;
}

} // namespace kv7sim
