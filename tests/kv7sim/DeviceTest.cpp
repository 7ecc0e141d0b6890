// What the simulated device does on its own and on command words, with a
// clock of the test's own.
#include <gtest/gtest.h>

#include "Device.h"

namespace {

using namespace kv7sim;
using std::chrono::milliseconds;

// Time passes for the device only when a test calls advance, so each tick happens at an exact,
// known moment.
class DeviceTest : public ::testing::Test {
protected:
    uint16_t live(int a) const { return device.words().get(Area::Live, a); }
    uint16_t par(int a) const { return device.words().get(Area::Par, a); }
    uint16_t diag(int a) const { return device.words().get(Area::Diag, a); }
    // The device clock in seconds, read as one double word starting at live word 570.
    uint32_t clock() const { return device.words().getDouble(Area::Live, 570); }
    void advance(milliseconds ms) {
        now += ms;
        device.tick(now);
    }
    // Ticks in 20 ms steps until done() or the time limit.
    template <class Done> void runUntil(Done done, milliseconds limit) {
        // done() is checked before each 20 ms step, so a 10000 ms limit allows at most 500 steps.
        for (milliseconds t{0}; t < limit && !done(); t += milliseconds(20))
            advance(milliseconds(20));
    }
    // Channel parameter blocks are 134 words apart: word 38 for channel 0, 172 for channel 1. Per
    // these tests, 0x0400 sets the calibrated bit and leaves the in-service bit 0x0040 clear.
    void outOfService(int channel) { device.words().set(Area::Par, 38 + 134 * channel, 0x0400); }

    // Declared before device, which is constructed from it.
    TimePoint now = Clock::now();
    Device device{Preset::Dual, now};
};

// 999 ms gives no tick; 1 ms more completes a second; 4500 ms more makes 5500 ms in all, which is
// 5 seconds with the 500 ms remainder carried.
TEST_F(DeviceTest, ClockTicksOnceASecond) {
    const uint32_t start = clock();
    advance(milliseconds(999));
    EXPECT_EQ(clock(), start);
    advance(milliseconds(1));
    EXPECT_EQ(clock(), start + 1);
    advance(milliseconds(4500));
    EXPECT_EQ(clock(), start + 5);
}

// Parameter 311 is the high word and 310 the low word: 10210 × 65536 + 9749 = 669132309. Setting
// the clock restarts the second count, since 999 ms after it there is still no tick even though
// 300 ms had passed before.
TEST_F(DeviceTest, CommandTwentySetsTheClockFromParameters310And311) {
    advance(milliseconds(300));
    device.writeParameter(310, 9749);
    device.writeParameter(311, 10210);
    EXPECT_NE(clock(), 669132309u); // the arguments alone change nothing
    device.writeParameter(309, 20);
    EXPECT_EQ(clock(), 669132309u);
    advance(milliseconds(999));
    EXPECT_EQ(clock(), 669132309u);
    advance(milliseconds(1));
    EXPECT_EQ(clock(), 669132310u);
}

// Positions are in hundredths of a percent, so 10000 is 100 %. At 50 % a second, 200 ms moves
// 1000: from 5000 to 6000. Channel 2's live words are channel 1's plus 274, so 277 is its actual
// position.
TEST_F(DeviceTest, ActualPositionMovesTowardTheSetPointAtTheSetRate) {
    outOfService(0);
    device.writeParameter(66, 8000);
    device.writeParameter(65, 5);
    EXPECT_EQ(live(2), 8000);
    EXPECT_EQ(live(3), 5000);
    advance(milliseconds(200)); // 50 % a second: 10 % in 0.2 s
    EXPECT_EQ(live(3), 6000);
    advance(milliseconds(1000));
    EXPECT_EQ(live(3), 8000);   // and no further
    EXPECT_EQ(live(277), 2500); // channel 2 holds still
}

// The requested position scales 4 to 20 mA onto 0 to 100 %: (16 − 4) / 16 = 75 %, giving 7500. At
// 2 mA, below 4 mA, it is held at 0. The written set-point and move command have no effect here.
TEST_F(DeviceTest, InServiceTheInputSignalGivesTheRequestedPosition) {
    device.words().set(Area::Live, 1, 16000); // 16 mA of 4-20 mA
    device.writeParameter(66, 1000);
    device.writeParameter(65, 5); // no move while in service
    advance(milliseconds(20));
    EXPECT_EQ(live(2), 7500);
    device.words().set(Area::Live, 1, 2000); // below the range
    advance(milliseconds(20));
    EXPECT_EQ(live(2), 0);
}

// 20 ms at 5000 hundredths a second is 100, so the motion goes on from the outside value: 1234 +
// 100 = 1334.
TEST_F(DeviceTest, MotionGoesOnFromAPositionSetFromOutside) {
    outOfService(0);
    device.words().set(Area::Live, 3, 1234);
    advance(milliseconds(20)); // toward the requested 5000 at 50 % a second
    EXPECT_EQ(live(3), 1334);
}

// Command 1 on channel 2's command word 199 sets calibrating bit 0x0004 in live 274 and clears the
// calibrated bit in parameter 172. The actual position is tracked on each step to show the run
// reaches both 0 and 10000. Afterwards the requested position returns to 2500, diagnostic 72
// counts one more calibration, and diagnostic 92 holds the clock at completion.
TEST_F(DeviceTest, CalibrationMovesDownAndUpThenMarksTheChannelCalibrated) {
    outOfService(1);
    const uint16_t calibrations = diag(64 + 8);
    device.writeParameter(199, 1);
    EXPECT_TRUE(live(274) & 0x0004);
    EXPECT_FALSE(par(172) & 0x0400);
    int lowest = live(277), highest = live(277);
    runUntil(
        [&] {
            lowest = std::min<int>(lowest, live(277));
            highest = std::max<int>(highest, live(277));
            return !(live(274) & 0x0004);
        },
        milliseconds(10000));
    EXPECT_EQ(lowest, 0);
    EXPECT_EQ(highest, 10000);
    EXPECT_FALSE(live(274) & 0x0004);
    EXPECT_TRUE(par(172) & 0x0400);
    EXPECT_EQ(live(276), 2500); // the requested position from before
    EXPECT_EQ(diag(64 + 8), calibrations + 1);
    EXPECT_EQ(device.words().getDouble(Area::Diag, 64 + 28), clock());
}

// The first command 9 starts a calibration; the second, 200 ms later, stops it, counts one abort
// in diagnostic 7 and leaves both the calibrated bit and the requested 5000.
TEST_F(DeviceTest, CalibrationCommandAgainStopsTheCalibration) {
    outOfService(0);
    const uint16_t aborted = diag(7);
    device.writeParameter(65, 9);
    advance(milliseconds(200));
    device.writeParameter(65, 9);
    EXPECT_FALSE(live(0) & 0x0004);
    EXPECT_TRUE(par(38) & 0x0400); // the calibration from before stays
    EXPECT_EQ(diag(7), aborted + 1);
    EXPECT_EQ(live(2), 5000);
}

// The default channel word 0x0440 is in service, so each command only raises a warning in live 15
// (6 for erase, 7 for the others) and changes neither parameter 38 nor live 0; code 14 clears the
// warning before the next case.
TEST_F(DeviceTest, CalibrationCommandsInServiceRaiseWarningsInstead) {
    struct Case {
        uint16_t code;
        uint16_t warning;
    };
    for (const Case& c : {Case{1, 7}, Case{9, 7}, Case{12, 7}, Case{13, 7}, Case{15, 6}}) {
        device.writeParameter(65, c.code);
        EXPECT_EQ(live(15), c.warning) << "code " << c.code;
        EXPECT_EQ(par(38), 0x0440);
        EXPECT_EQ(live(0), 0);
        device.writeParameter(65, 14); // acknowledge the channel's warning
        EXPECT_EQ(live(15), 0);
    }
}

// Code 12 stores the converter reading as the 4 mA point in parameter 96. Code 13 refuses 4.1 mA
// as the 20 mA point, raising warning 2 and leaving parameter 97 at 60000.
TEST_F(DeviceTest, InputCalibrationTakesTheConverterReadingNearItsPoint) {
    outOfService(0);
    device.words().set(Area::Live, 1, 4100);
    device.writeParameter(65, 12);
    EXPECT_EQ(par(96), 12300);
    device.writeParameter(65, 13); // 4.1 mA is no 20 mA point
    EXPECT_EQ(live(15), 2);
    EXPECT_EQ(par(97), 60000);
}

// Code 15 clears the calibrated bit and counts the erase in diagnostic 6.
TEST_F(DeviceTest, EraseCalibrationClearsTheCalibratedBit) {
    outOfService(0);
    const uint16_t erased = diag(6);
    device.writeParameter(65, 15);
    EXPECT_FALSE(par(38) & 0x0400);
    EXPECT_EQ(diag(6), erased + 1);
}

// Code 2 on channel 2 clears live 278. A channel of -1 raises a general warning in live 573, which
// code 14 on common word 309 clears.
TEST_F(DeviceTest, AcknowledgementsClearErrorAndWarnings) {
    device.words().set(Area::Live, 278, 10);
    device.writeParameter(199, 2);
    EXPECT_EQ(live(278), 0);
    device.raiseWarning(-1, 11);
    EXPECT_EQ(live(573), 11);
    device.writeParameter(309, 14);
    EXPECT_EQ(live(573), 0);
}

// With a single channel, channel 2's set-point, move and calibration commands all leave its live
// words at 0.
TEST_F(DeviceTest, SingleChannelDeviceIgnoresChannelTwoCommands) {
    device.reset(Preset::Single, now);
    device.writeParameter(200, 9000);
    device.writeParameter(199, 5);
    device.writeParameter(199, 1);
    advance(milliseconds(500));
    EXPECT_EQ(live(276), 0);
    EXPECT_EQ(live(277), 0);
    EXPECT_EQ(live(274), 0);
}

// Upload words are 2000 above their parameters. Code 63 begins an upload, parameter 310 picks
// groups by bits (0x004 for channel 1 tuning), and code 64 copies only the picked words. Code 64
// outside an upload copies nothing and raises no warning. Word 2140 was not picked, and 2353 is
// never copied.
TEST_F(DeviceTest, UploadedWordsOfTheChosenGroupsBecomeParametersAtTheEndOfTheUpload) {
    device.writeParameter(2005, 99); // outside an upload: kept in the upload area only
    device.writeParameter(309, 64);
    EXPECT_EQ(par(5), 45);
    EXPECT_EQ(live(573), 0);

    device.writeParameter(309, 63);
    device.writeParameter(2006, 98);   // channel 1 tuning
    device.writeParameter(2140, 77);   // channel 2 tuning, not chosen
    device.writeParameter(2353, 7);    // the device's identity: never taken
    device.writeParameter(310, 0x004); // channel 1 tuning
    EXPECT_EQ(par(6), 50);
    device.writeParameter(309, 64);
    EXPECT_EQ(par(5), 45); // not uploaded this time
    EXPECT_EQ(par(6), 98);
    EXPECT_EQ(par(140), 60);
    EXPECT_EQ(par(353), 1);
    EXPECT_EQ(live(573), 11); // "Upload Completed"
}

// The upload is abandoned 10 s after its last write: 9980 ms after the write at 9000 ms there is
// no warning yet; 20 ms later there is warning 10. A later code 64 then copies nothing.
TEST_F(DeviceTest, AnUploadThatFallsSilentIsAbandoned) {
    device.writeParameter(309, 63);
    advance(milliseconds(9000));
    device.writeParameter(2006, 98); // each write keeps it alive
    advance(milliseconds(9980));
    EXPECT_EQ(live(573), 0);
    advance(milliseconds(20));
    EXPECT_EQ(live(573), 10); // "Upload TimeOut"
    device.writeParameter(310, 0x1FF);
    device.writeParameter(309, 64);
    EXPECT_EQ(par(6), 50);
    EXPECT_EQ(live(573), 10);
}

// The high byte of the identifier is the low byte of parameter 353: the default 1 gives 0x01, and
// 0x1234 gives 0x34.
TEST_F(DeviceTest, PollingAddressAndDeviceIdentifierComeFromTheParameters) {
    EXPECT_EQ(device.pollingAddress(), 0);
    EXPECT_EQ(device.deviceId(), 0x013039u);
    device.writeParameter(354, 65);
    EXPECT_EQ(device.pollingAddress(), 1);
    device.writeParameter(353, 0x1234);
    EXPECT_EQ(device.deviceId(), 0x343039u);
}

// Constructing the device raises no cold start; only reset does, and taking the flag clears it.
TEST_F(DeviceTest, ColdStartIsReportedOnceAfterAResetOnly) {
    EXPECT_FALSE(device.takeColdStart());
    device.reset(Preset::Dual, now);
    EXPECT_TRUE(device.takeColdStart());
    EXPECT_FALSE(device.takeColdStart());
}

} // namespace
