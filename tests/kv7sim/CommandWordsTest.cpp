// What the device does with the maintenance, calibration and data-group codes
// written to its command words: words given, codes written, words expected.
#include <gtest/gtest.h>

#include "Device.h"

namespace {

using namespace kv7sim;

// One word of the device's memory: the area it lies in, its address there and its value, kept as
// int so an expected value compares directly with what words().get returns; the value is cast to
// uint16_t only when the word is set.
struct Word {
    Area area;
    int address;
    int value;
};
// Builds a word in the Live area; par and diag below do the same for the Par and Diag areas, so
// each case lists its words in one short form.
Word live(int a, int v) {
    return {Area::Live, a, v};
}
Word par(int a, int v) {
    return {Area::Par, a, v};
}
Word diag(int a, int v) {
    return {Area::Diag, a, v};
}

// One scenario: a name shown when a check fails, the words preloaded before any code, the
// parameter writes in the order they are made, and the words read back afterwards.
struct Case {
    const char* what;
    std::vector<Word> given;                 // set without the device acting on them
    std::vector<std::pair<int, int>> writes; // parameter, value: as over a link
    std::vector<Word> expected;
};

// Each entry runs on its own new device, so no entry depends on another. The writes run in the
// listed order, so a case can write other parameters first (307 before code 8, or 310 before code
// 62) and then the code written to 309, 65 or 199. Expected lists name only the words a case
// checks.
const Case kCases[] = {
    {"memory test passes", {}, {{309, 22}}, {live(613, 0x009F)}},
    {"memory test reset", {live(613, 0x009F)}, {{309, 23}}, {live(613, 0)}},
    {"watchdog statistics reset", {live(610, 42), live(611, 3)}, {{309, 66}}, {live(610, 0), live(611, 0)}},
    {"SD record written", {}, {{309, 65}}, {live(602, 0x0003), live(603, 149)}},
    {"SD write error clears with a good write",
     {live(602, 0x0033)},
     {{309, 65}},
     {live(602, 0x0003), live(603, 149)}},
    {"SD card not in: write error 3", {live(602, 0x0001)}, {{309, 65}}, {live(602, 0x0031), live(603, 148)}},
    {"SD card not initialised: nothing", {live(602, 0)}, {{309, 65}}, {live(602, 0), live(603, 148)}},
    {"analog-output source taken", {}, {{307, 13}, {309, 8}}, {live(573, 0)}},
    {"analog-output source refused", {}, {{307, 14}, {309, 8}}, {live(573, 8)}},
    {"factory default keeps commands and identity",
     {par(5, 99), par(272, 0), par(310, 5), par(354, 3)},
     {{309, 21}},
     {par(5, 45), par(272, 0x0050), par(310, 5), par(354, 3)}},
    {"reset to default by group",
     {par(172, 0x0400)},
     {{5, 77}, {230, 1}, {309, 61}, {5, 88}, {1, 5}, {139, 9}, {230, 2}, {310, 0x0084}, {309, 62}},
     {par(5, 77), par(1, 5), par(139, 9), par(230, 1), live(15, 0), live(289, 0)}},
    {"reset to default refuses the calibration of a channel in service",
     {par(96, 1), par(230, 1)},
     {{310, 0x00C4}, {309, 62}},
     {par(96, 1), par(230, 1), live(15, 5), live(289, 5)}},
    {"reset to default of every group",
     {par(38, 0x0400), par(172, 0x0400), par(3, 1), par(300, 1), par(342, 1), par(96, 1), par(258, 1)},
     {{310, 0x1FF}, {309, 62}},
     {par(3, 25), par(300, 0), par(342, 0x5020), par(96, 12000), par(258, 0), par(38, 0x0400)}},
    {"diagnostics reset",
     {live(548, 300)},
     {{309, 60}},
     {diag(0, 0), diag(12, 0), diag(34, 0), diag(72, 0), diag(128, 0), diag(170, 300), diag(171, 300),
      diag(172, 300)}},
    {"output 2 calibrated at 4 mA",
     {},
     {{309, 52}, {309, 55}, {309, 55}},
     {live(601, 6560 + 32), par(320, 6560)}},
    {"its confirmation stores the point",
     {},
     {{309, 52}, {309, 55}, {309, 55}, {309, 57}},
     {live(601, 1024), par(320, 6592), live(573, 0)}},
    {"a cancel stores nothing", {}, {{309, 53}, {309, 56}, {309, 50}}, {live(600, 2048), par(319, 32767)}},
    {"a new start ends the calibration running",
     {},
     {{309, 53}, {309, 56}, {309, 54}},
     {live(600, 2048), live(601, 32770)}},
    {"a point out of range is refused",
     {par(318, 8190)},
     {{309, 51}, {309, 55}, {309, 57}},
     {par(318, 8190), live(600, 2048), live(573, 3)}},
    {"steps without a calibration do nothing", {}, {{309, 55}, {309, 57}}, {live(600, 2048), live(573, 0)}},
    {"curve table taken", {}, {{65, 7}}, {live(15, 0)}},
    {"curve table whose X falls", {par(15, 500)}, {{65, 7}}, {live(15, 8)}},
    {"curve table beyond 100 %", {par(168, 10001)}, {{199, 7}}, {live(289, 8), live(15, 0)}},
    {"converter of analog input 1 at 4 mA", {live(23, 4100), live(20, 830)}, {{65, 30}}, {par(102, 830)}},
    {"converter at 20 mA with 4.1 mA",
     {live(23, 4100), live(20, 830)},
     {{65, 31}},
     {par(103, 4095), live(15, 2)}},
    {"converter of analog input 5 at 20 mA",
     {live(298, 19500), live(295, 4000)},
     {{199, 33}},
     {par(239, 4000)}},
    {"converter at 4 mA with 12 mA", {}, {{199, 32}}, {par(238, 819), live(289, 1)}},
};

// Builds a fresh Preset::Dual device for every case, so the words that one case changes never
// reach the next.
TEST(CommandWords, DeviceActsOnEachCode) {
    for (const Case& c : kCases) {
        const TimePoint now = Clock::now();
        Device device(Preset::Dual, now);
        // Given words go straight into the word store instead of through writeParameter, so they
        // set up state without any code being run on them.
        for (const Word& w : c.given)
            device.words().set(w.area, w.address, static_cast<uint16_t>(w.value));
        // Each write goes through writeParameter, the path on which the device acts on a code, in
        // the order the case lists.
        for (const auto& [address, value] : c.writes)
            device.writeParameter(address, static_cast<uint16_t>(value));
        // Checks only the listed words; a mismatch reports the case's name and the word's address.
        for (const Word& w : c.expected)
            EXPECT_EQ(device.words().get(w.area, w.address), w.value) << c.what << ": word " << w.address;
    }
}

} // namespace
