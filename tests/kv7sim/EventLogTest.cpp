// The device's event log: its list, its reading by commands 10 and 11 into
// live words 595-599, and the events the device logs by itself.
#include <gtest/gtest.h>

#include <set>

#include "Device.h"

namespace {

using namespace kv7sim;

// The time, old and new values default to 0 so cases need give only what they test.
Event ev(uint16_t header, uint32_t time = 0, uint16_t oldValue = 0, uint16_t newValue = 0) {
    return {header, time, oldValue, newValue};
}

// next returns null until begin is called and null again past the end. An event added after the
// end is the next one, and begin starts from the first again.
TEST(EventLog, ReadingGivesTheEventsInOrderThenNothing) {
    EventLog log;
    EXPECT_EQ(log.next(), nullptr); // no reading begun
    log.add(ev(1));
    log.add(ev(2));
    EXPECT_EQ(log.next(), nullptr);
    ASSERT_NE(log.begin(), nullptr);
    EXPECT_EQ(log.next()->header, 2);
    EXPECT_EQ(log.next(), nullptr);
    EXPECT_EQ(log.next(), nullptr);
    log.add(ev(3)); // an event that comes later is the next one
    EXPECT_EQ(log.next()->header, 3);
    EXPECT_EQ(log.begin()->header, 1); // a new beginning starts over
}

// With the log full, adding one drops event 0. The reading stays on the event it gave last, not on
// an index, so next still gives 2 although 2 now sits at index 1.
TEST(EventLog, AFullLogDropsItsOldestEventAndTheReadingKeepsItsPlace) {
    EventLog log;
    for (uint16_t i = 0; i < EventLog::kCapacity; ++i)
        log.add(ev(i));
    log.begin();
    log.next(); // 0 and 1 given
    log.add(ev(5000));
    EXPECT_EQ(log.size(), EventLog::kCapacity);
    EXPECT_EQ(log.at(0).header, 1);
    EXPECT_EQ(log.next()->header, 2);
}

// Resizing keeps the events already there and fills the rest with generated ones whose times rise,
// using kinds 0 to 3 in header bits 2-4 and channel codes 0 to 2 in bits 0-1. Shrinking keeps the
// oldest events, and growing stops at kCapacity.
TEST(EventLog, ResizeCutsOrFillsWithEveryKindAndChannel) {
    EventLog log;
    log.add(ev(0x04EC, 1000, 1, 2));
    log.resize(600);
    ASSERT_EQ(log.size(), 600u);
    EXPECT_EQ(log.at(0), ev(0x04EC, 1000, 1, 2));
    std::set<int> kinds, channels;
    for (size_t i = 1; i < log.size(); ++i) {
        const Event& e = log.at(i);
        kinds.insert(e.header >> 2 & 7);
        channels.insert(e.header & 3);
        EXPECT_GT(e.time, log.at(i - 1).time);
        EXPECT_NE(e.header, event::kNone);
        if ((e.header >> 2 & 7) == event::ParameterChange) {
            EXPECT_NE(e.oldValue, e.newValue);
        }
    }
    EXPECT_EQ(kinds, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(channels, (std::set<int>{0, 1, 2}));
    log.resize(2);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(log.at(0), ev(0x04EC, 1000, 1, 2));
    log.resize(EventLog::kCapacity + 1);
    EXPECT_EQ(log.size(), EventLog::kCapacity);
}

// The fixture reaches the device's event log directly and compares it with the live words the
// device shows.
class DeviceEvents : public ::testing::Test {
protected:
    // Live words 595-599: header, time low and high, old, new.
    std::vector<int> shown() const {
        std::vector<int> w;
        for (int a = 595; a <= 599; ++a)
            w.push_back(device.words().get(Area::Live, a));
        return w;
    }
    // Changes here reach the device's own log, so a test can empty or seed it.
    EventLog& log() { return device.memory().events; }
    uint32_t clock() const { return device.words().getDouble(Area::Live, 570); }

    TimePoint now = Clock::now();
    Device device{Preset::Dual, now};
};

// 0xFFFF followed by four zeros marks no event. A step before any beginning shows that marker, and
// so does a step past the end. 86400 is 0x15180, so its words are 0x5180 low and 1 high.
TEST_F(DeviceEvents, CommandsTenAndElevenPutTheEventsIntoTheLiveWords) {
    log().resize(0);
    log().add(ev(0x04EC, 0, 1, 2));
    log().add(ev(0x05C6, 86400));
    device.writeParameter(309, 11); // a step before the beginning finds nothing
    EXPECT_EQ(shown(), (std::vector<int>{0xFFFF, 0, 0, 0, 0}));
    device.writeParameter(309, 10);
    EXPECT_EQ(shown(), (std::vector<int>{0x04EC, 0, 0, 1, 2}));
    device.writeParameter(309, 11);
    EXPECT_EQ(shown(), (std::vector<int>{0x05C6, 0x5180, 1, 0, 0}));
    device.writeParameter(309, 11);
    EXPECT_EQ(shown(), (std::vector<int>{0xFFFF, 0, 0, 0, 0}));
    device.writeParameter(309, 10);
    EXPECT_EQ(shown()[0], 0x04EC);
}

// A header packs address << 5 | kind << 2 | channel code: 39 << 5 | 3 << 2 | 0 = 0x04EC, and 173
// gives 0x15AD with code 1. Only changed values of ordinary parameters are logged, never
// set-points, jog, clock arguments, upload words or command words.
TEST_F(DeviceEvents, ParameterChangesOverTheLinksAreLogged) {
    struct Case {
        int address;
        uint16_t value;
        std::optional<Event> logged; // time: the device clock
    };
    const Case cases[] = {
        {39, 2, ev(0x04EC, 0, 1, 2)},     // channel 1: Position Err Mode SSD1 -> SSD2
        {39, 2, std::nullopt},            // unchanged
        {173, 3, ev(0x15AD, 0, 1, 3)},    // channel 2: its own address, channel code 1
        {304, 15, ev(0x260E, 0, 10, 15)}, // common: channel code 2
        {66, 1234, std::nullopt},         // set-point
        {200, 1234, std::nullopt},
        {63, 7, std::nullopt}, // PWM jog
        {310, 0x100, std::nullopt},
        {311, 1, std::nullopt},
        {2039, 3, std::nullopt}, // the upload area
        {65, 14, std::nullopt},  // commands
        {199, 14, std::nullopt},
        {309, 14, std::nullopt},
    };
    // The expected event takes the device clock at the moment of the write, so the comparison
    // covers the time too.
    for (const Case& c : cases) {
        const size_t before = log().size();
        device.writeParameter(c.address, c.value);
        if (!c.logged) {
            EXPECT_EQ(log().size(), before) << c.address;
            continue;
        }
        ASSERT_EQ(log().size(), before + 1) << c.address;
        Event expected = *c.logged;
        expected.time = clock();
        EXPECT_EQ(log().at(before), expected) << c.address;
    }
}

// Diagnostics 10 and 9 count entries to out of service and to in service, and double words 32 and
// 30 hold the clock at each. Manual 0x0480 counts as no new entry. Erase and abort log one event
// each; the start itself logs none, hence two. The loop allows 500 ticks of 20 ms, 10 s, for the
// calibration to end.
TEST_F(DeviceEvents, ServiceChangesCountAndCalibrationsAreLogged) {
    const int inService = device.words().get(Area::Diag, 9),
              outOfService = device.words().get(Area::Diag, 10);
    device.writeParameter(38, 0x0400); // out of service
    EXPECT_EQ(device.words().get(Area::Diag, 10), outOfService + 1);
    EXPECT_EQ(device.words().getDouble(Area::Diag, 32), clock());
    device.writeParameter(38, 0x0480); // manual: still not in service
    EXPECT_EQ(device.words().get(Area::Diag, 10), outOfService + 1);
    device.writeParameter(38, 0x0440);
    EXPECT_EQ(device.words().get(Area::Diag, 9), inService + 1);
    EXPECT_EQ(device.words().getDouble(Area::Diag, 30), clock());

    device.writeParameter(172, 0x0400);
    const size_t before = log().size();
    device.writeParameter(199, 15); // erase
    device.writeParameter(199, 9);  // start, then abort
    device.writeParameter(199, 9);
    ASSERT_EQ(log().size(), before + 2);
    // 0x02E9 = 23 << 5 | 2 << 2 | 1.
    EXPECT_EQ(log().at(before).header, 0x02E9);     // channel 2, information 23 "Calibration Erased"
    EXPECT_EQ(log().at(before + 1).header, 0x03E1); // channel 2, warning 31 "Calibration Aborted"
    device.writeParameter(199, 1);
    for (int i = 0; i < 500 && (device.words().get(Area::Live, 274) & 4); ++i) {
        now += std::chrono::milliseconds(20);
        device.tick(now);
    }
    EXPECT_EQ(log().at(log().size() - 1).header, 0x0569); // channel 2, information 43 "Calibration completed"
}

} // namespace
