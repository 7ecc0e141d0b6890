// The event log read on the wire as the diagnostics window reads it: code 10
// or 11 written to parameter 309, then live words 594-599 read as one block,
// on both links.
#include <gtest/gtest.h>

#include <set>

#include "LinkPeer.h"

namespace {

using namespace peer;

class EventLogLink : public ::testing::TestWithParam<const char*> {
protected:
    bool modbus() const { return std::string(GetParam()) == "--modbus"; }

    void write(int address, int value) {
        Bytes data;
        put16(data, address);
        put16(data, value);
        if (modbus()) {
            Bytes request{1, 6};
            request.insert(request.end(), data.begin(), data.end());
            const Bytes echo = rtu(request);
            sim.send(echo);
            ASSERT_EQ(sim.receive(echo.size()), echo);
        } else {
            const Bytes answer = longAnswer(130, 0, data);
            sim.send(longRequest(kUniqueId, 130, data));
            ASSERT_EQ(sim.receive(answer.size()), answer);
        }
    }
    // Live words 594-599.
    std::vector<int> eventWords() {
        Bytes answer;
        size_t first; // of the words in the answer
        if (modbus()) {
            sim.send(rtu({1, 4, 0x02, 0x52, 0, 6}));
            answer = sim.receive(17);
            EXPECT_TRUE(crcOk(answer));
            first = 3;
        } else {
            sim.send(longRequest(kUniqueId, 153, {0x02, 0x52, 6}));
            answer = sim.receive(31);
            first = 5 + 1 + 5 + 1 + 1 + 2 +
                    3; // preambles, delimiter, address, command, count, status, start and count
        }
        std::vector<int> words;
        for (size_t i = 0; i < 6 && first + 2 * i + 1 < answer.size(); ++i)
            words.push_back(get16(answer, first + 2 * i));
        return words;
    }
    // Code 10 or 11, then the block read; the five words from 595 on.
    std::vector<int> step(int code) {
        write(309, code);
        const auto words = eventWords();
        return words.size() == 6 ? std::vector<int>(words.begin() + 1, words.end()) : words;
    }

    SimProcess sim{{GetParam()}};
};

INSTANTIATE_TEST_SUITE_P(Links, EventLogLink, ::testing::Values("--modbus", "--hart"),
                         [](const auto& info) { return std::string(info.param + 2); });

const std::vector<int> kNoMore{0xFFFF, 0, 0, 0, 0};

TEST_P(EventLogLink, EventsComeOneByOneThenNoFurtherEvent) {
    ASSERT_EQ(sim.control("event count 0"), "ok");
    struct Case {
        const char* added;      // as the control command takes it
        std::vector<int> shown; // 595-599
    };
    const Case cases[] = {
        {"0x04EC 0 1 2", {0x04EC, 0, 0, 1, 2}},                  // Ch1 Position Err Mode SSD1 --> SSD2
        {"0x05C6 86400 0 0", {0x05C6, 0x5180, 1, 0, 0}},         // 01/02/2000 System Turned ON
        {"0x04EC 5 3 3", {0x04EC, 5, 0, 3, 3}},                  // a change that changed nothing
        {"0xFA0C 7 0 -1", {0xFA0C, 7, 0, 0, 0xFFFF}},            // Id 2000
        {"0x001F 4102444800 0 0", {0x1F, 0x5700, 0xF486, 0, 0}}, // kind 7, channel code 3, 2130-01-01
    };
    for (const Case& c : cases)
        ASSERT_EQ(sim.control(std::string("event ") + c.added), "ok") << c.added;
    EXPECT_EQ(sim.control("event count"), "ok 5");
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(step(i == 0 ? 10 : 11), cases[i].shown) << cases[i].added;
    EXPECT_EQ(step(11), kNoMore);
    EXPECT_EQ(step(11), kNoMore);
    EXPECT_EQ(step(10), cases[0].shown); // a new reading starts over
}

TEST_P(EventLogLink, AnEmptyLogEndsAtTheFirstStep) {
    ASSERT_EQ(sim.control("event count 0"), "ok");
    EXPECT_EQ(step(10), kNoMore);
}

TEST_P(EventLogLink, SixHundredEventsAreEachReadOnce) {
    ASSERT_EQ(sim.control("event count 600"), "ok");
    std::set<std::vector<int>> seen;
    std::set<int> kinds;
    auto shown = step(10);
    for (int i = 0; i < 600 && shown != kNoMore; ++i, shown = step(11)) {
        seen.insert(shown);
        kinds.insert(shown[0] >> 2 & 7);
    }
    EXPECT_EQ(seen.size(), 600u); // the time stamps tell them apart
    EXPECT_EQ(kinds, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(shown, kNoMore);
}

TEST_P(EventLogLink, AParameterWrittenOverTheLinkIsLoggedWithOldAndNewValue) {
    write(39, 2); // Position Err Mode of channel 1: SSD1 -> SSD2
    const int size = std::stoi(sim.control("event count").substr(3));
    auto shown = step(10);
    for (int i = 1; i < size; ++i)
        shown = step(11);
    const uint32_t clock = static_cast<uint32_t>(std::stoul(sim.control("get live 571").substr(3))) << 16 |
                           static_cast<uint32_t>(std::stoul(sim.control("get live 570").substr(3)));
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown[0], 0x04EC);
    EXPECT_NEAR(static_cast<double>(shown[2] << 16 | shown[1]), clock, 2);
    EXPECT_EQ(shown[3], 1);
    EXPECT_EQ(shown[4], 2);
}

TEST_P(EventLogLink, AReadOfTheEventWordsFailsOnDemand) {
    const std::string fault = modbus() ? "fault silence fn=4 addr=594" : "fault silence fn=153 addr=594";
    ASSERT_EQ(sim.control(fault), "ok");
    write(309, 10);
    sim.send(modbus() ? rtu({1, 4, 0x02, 0x52, 0, 6}) : longRequest(kUniqueId, 153, {0x02, 0x52, 6}));
    ASSERT_EQ(fieldsOf(sim.logLines(2).at(1)),
              modbus() ? "modbus 1 4 594 6 fault silence" : "hart l268D013039 153 594 6 fault silence");
    EXPECT_TRUE(sim.pending().empty());
    EXPECT_EQ(eventWords().at(1), 0x0026); // the seeded log's first event, still there
}

} // namespace
