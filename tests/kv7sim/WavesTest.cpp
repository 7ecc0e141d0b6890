// The plant's waves on the live words, with a clock of the test's own.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "Device.h"

namespace {

using namespace kv7sim;
using std::chrono::milliseconds;

class WavesTest : public ::testing::Test {
protected:
    // Live words are read as signed 16-bit values; diagnostic words are read unsigned.
    int live(int a) const { return static_cast<int16_t>(device.words().get(Area::Live, a)); }
    int diag(int a) const { return device.words().get(Area::Diag, a); }
    // The test's clock moves in 20 ms steps, with a tick and a call of `each` after every step. A
    // span that is not a multiple of 20 gets one more step; 3000 ms is 150 ticks.
    void run(
        milliseconds span, const std::function<void()>& each = [] {}) {
        for (milliseconds t{0}; t < span; t += milliseconds(20)) {
            now += milliseconds(20);
            device.tick(now);
            each();
        }
    }
    void start(Preset preset = Preset::Dual) {
        device.reset(preset, now);
        device.setWaves(true, now);
    }

    // The device's time comes only from `now`, which only run advances.
    TimePoint now = Clock::now();
    // Members are built in declaration order, so `now` is set before the device takes it.
    Device device{Preset::Dual, now};
};

TEST_F(WavesTest, ActuatorOvershootsAStepALittleAndSettles) {
    start();
    device.words().set(Area::Par, 38, 0x0400); // out of service: the set-point rules
    device.writeParameter(66, 8000);
    device.writeParameter(65, 5);
    int highest = 0, fastest = 0;
    run(milliseconds(3000), [&] {
        highest = std::max(highest, live(3));
        fastest = std::max(fastest, live(10));
    });
    // The overshoot of the step to 8000 must lie between 50 and 300.
    EXPECT_GT(highest, 8000 + 50);
    EXPECT_LT(highest, 8000 + 300);
    EXPECT_NEAR(live(3), 8000, 2);
    EXPECT_GT(fastest, 800);      // valve 1 drives hard while the actuator runs at full rate
    EXPECT_NEAR(live(10), 40, 2); // and holds it with a small current
    // Integer division: a current of 40 gives −1.
    EXPECT_EQ(live(11), -live(10) / 25);
}

TEST_F(WavesTest, InputSignalOfAChannelInServiceStepsAndThePositionFollows) {
    start();
    struct Step {
        int ms;
        int channel;
        int input;     // µA
        int requested; // over 4-20 mA
    };
    // The times are totals from the start, so each step runs only the difference. The second 5000
    // step runs nothing and checks channel 2. The request maps 4–20 mA onto 0–10000: 12000 µA
    // gives 8000 / 16000 × 10000 = 5000, 16000 gives 7500, and 9000 gives 3125.
    const Step steps[] = {
        {4000, 0, 12000, 5000}, {5000, 0, 16000, 7500}, {5000, 1, 16000, 7500},
        {9900, 0, 16000, 7500}, {10000, 0, 9000, 3125},
    };
    milliseconds at{0};
    for (const Step& s : steps) {
        run(milliseconds(s.ms) - at);
        at = milliseconds(s.ms);
        EXPECT_EQ(live(1 + 274 * s.channel), s.input) << s.ms;
        EXPECT_EQ(live(2 + 274 * s.channel), s.requested) << s.ms;
    }
}

TEST_F(WavesTest, ErrorCodesComeAndGoAndAreCounted) {
    start();
    // The counters are read before the run; each must grow by exactly one in 30 s.
    const int positionErrors = diag(2), warnings = diag(3), lowSignals = diag(0);
    std::set<int> seen;
    run(milliseconds(30000), [&] { seen.insert(live(4)); });
    EXPECT_EQ(seen, (std::set<int>{0, 11, 10, 8, 107, -3}));
    EXPECT_EQ(diag(2), positionErrors + 1);
    EXPECT_EQ(diag(3), warnings + 1);
    EXPECT_EQ(diag(0), lowSignals + 1);
    EXPECT_EQ(device.words().getDouble(Area::Diag, 16), device.words().getDouble(Area::Live, 570) - 21);
    EXPECT_EQ(live(5), -3); // the last error stays after it went
}

TEST_F(WavesTest, EachTripPresentFallsInTurnAndIsCounted) {
    struct Case {
        Preset preset;
        std::vector<int> errorBits; // in the order they fall
        std::vector<int> counters;
    };
    const Case cases[] = {
        {Preset::Dual, {6, 7, 8, 9, 10, 11}, {128, 129, 130, 131, 132, 133}},
        {Preset::Ext8, {6, 7, 8, 9, 10, 11, 14, 15}, {128, 129, 130, 131, 132, 133, 178, 179}},
    };
    for (const Case& c : cases) {
        start(c.preset);
        // 0x303F and 0xCFC0 split the 16 bits: the first holds the inputs, the second the trips.
        const int present = live(550) & 0x303F;
        std::vector<int> before;
        for (int counter : c.counters)
            before.push_back(diag(counter));
        std::vector<int> fell;
        int last = live(550);
        // 4000 ms per trip, less 100, lets each fall once. Dual runs 23900 ms.
        run(milliseconds(4000 * static_cast<int>(c.errorBits.size()) - 100), [&] { // each falls once
            // The mask undoes live()'s sign, so bit 15 reads as a bit, not a negative value.
            const int now550 = live(550) & 0xFFFF;
            EXPECT_EQ(now550 & 0x303F, present);               // the inputs stay
            EXPECT_LE(__builtin_popcount(now550 & 0xCFC0), 1); // one trip at a time
            for (int bit = 0; bit < 16; ++bit)
                if ((now550 & ~last) & (1 << bit)) fell.push_back(bit);
            last = now550;
        });
        EXPECT_EQ(fell, c.errorBits);
        for (size_t i = 0; i < c.counters.size(); ++i)
            EXPECT_EQ(diag(c.counters[i]), before[i] + 1) << c.counters[i];
    }
}

TEST_F(WavesTest, AnalogInputsSwingThroughTheirCalibration) {
    start();
    const int middle = live(23); // µA
    int lowest = middle, highest = middle;
    run(milliseconds(14000), [&] {
        const int current = live(23);
        lowest = std::min(lowest, current);
        highest = std::max(highest, current);
        // converter and value follow the calibration words 102/103 and 108/109
        EXPECT_NEAR(live(20), 819 + (4095 - 819) * (current - 4000) / 16000.0, 1);
        EXPECT_NEAR(live(6), 2500 * (current - 4000) / 16000.0, 1);
    });
    // The swing must reach between 1400 and 1600 µA on each side of the start.
    EXPECT_LT(lowest, middle - 1400);
    EXPECT_GT(highest, middle + 1400);
    EXPECT_GT(lowest, middle - 1600);
    EXPECT_LT(highest, middle + 1600);
}

TEST_F(WavesTest, WordsHoldStillOnceTheWavesStop) {
    start();
    run(milliseconds(1500));
    // The waves stop at the test's current time.
    device.setWaves(false, now);
    run(milliseconds(100)); // the actuator's last motion ends
    std::vector<int> held;
    for (int a : {1, 3, 4, 6, 10, 23, 548, 550})
        held.push_back(live(a));
    run(milliseconds(6000));
    std::vector<int> after;
    for (int a : {1, 3, 4, 6, 10, 23, 548, 550})
        after.push_back(live(a));
    EXPECT_EQ(after, held);
}

TEST_F(WavesTest, CalibrationStillReachesBothEnds) {
    start();
    device.words().set(Area::Par, 172, 0x0400);
    device.writeParameter(199, 1);
    run(milliseconds(10000));
    // After ten seconds, bit 0x0004 of live word 274 must be clear while bit 0x0400 of parameter
    // 172 stays set.
    EXPECT_FALSE(live(274) & 0x0004);
    EXPECT_TRUE(device.words().get(Area::Par, 172) & 0x0400);
}

} // namespace
