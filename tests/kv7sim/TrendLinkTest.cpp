// The live trend on the wire: start and poll requests of functions 0x41 and
// 0x42 against the running simulator, and the spoilt answers a trend window
// has to survive.
#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "LinkPeer.h"

namespace {

using namespace peer;
using Ms = std::chrono::milliseconds;

constexpr uint8_t kTwoChannels = 0x41;
constexpr uint8_t kOneChannel = 0x42;

struct Record {
    int counter;
    std::vector<int> words; // the words after the counter, unsigned
};

size_t recordSize(uint8_t function) {
    return function == kTwoChannels ? 36 : 20;
}

class TrendLink : public ::testing::Test {
protected:
    // Starts sampling every halfMs / 2 ms.
    void start(uint8_t function, uint8_t halfMs) {
        // The start request is address 1, the function, 1 and the half period; the simulator
        // answers `{1, function, 0}`, five bytes with its check. With halfMs 20 it samples every
        // 10 ms, as the log's `period=10` shows.
        sim.send(rtu({1, function, 1, halfMs}));
        ASSERT_EQ(sim.receive(5), rtu({1, function, 0}));
    }
    // One poll and its whole answer, read as its header tells.
    Bytes poll(uint8_t function) {
        // The header is read first: address, function and record count. Only when all three bytes
        // came is the rest read, as count × record size + 2 check bytes. For example, two records
        // of 0x41 need 2 × 36 + 2 = 74 more bytes. A header cut short is returned as it came.
        sim.send(rtu({1, function, 0}));
        Bytes answer = sim.receive(3);
        if (answer.size() == 3) {
            const Bytes rest = sim.receive(answer[2] * recordSize(function) + 2);
            answer.insert(answer.end(), rest.begin(), rest.end());
        }
        return answer;
    }
    // The records a good answer carries.
    static std::vector<Record> records(uint8_t function, const Bytes& answer) {
        // The count, function and check are only expected, not asserted. The loop still takes just
        // the whole records that fit before the two check bytes, so a wrong length gives fewer
        // records, never a read past the end.
        EXPECT_TRUE(crcOk(answer));
        EXPECT_EQ(answer.at(1), function);
        const size_t size = recordSize(function);
        EXPECT_EQ(answer.size(), 5 + answer.at(2) * size);
        std::vector<Record> out;
        for (size_t at = 3; at + size + 2 <= answer.size(); at += size) {
            // The first word of a record is its counter. The words follow it two bytes apart, up
            // to the record's size.
            Record r{get16(answer, at), {}};
            for (size_t w = 2; w < size; w += 2)
                r.words.push_back(get16(answer, at + w));
            out.push_back(r);
        }
        return out;
    }
    // Polls until at least `count` records have come.
    std::vector<Record> collect(uint8_t function, size_t count) {
        std::vector<Record> out;
        // Collection gives up after five seconds and may return fewer than count. Each caller
        // asserts the size it needs.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (out.size() < count && std::chrono::steady_clock::now() < deadline) {
            const auto more = records(function, poll(function));
            out.insert(out.end(), more.begin(), more.end());
            // The pause between polls lets records gather, so one poll usually carries several.
            std::this_thread::sleep_for(Ms(5));
        }
        return out;
    }
    // The control answer reads "ok <value>"; substr(3) drops the "ok ".
    int live(int address) { return std::stoi(sim.control("get live " + std::to_string(address)).substr(3)); }

    // One simulator serves every case of a test. A later case therefore meets the preset, trend
    // and faults the earlier ones left.
    SimProcess sim;
};

// Each record's counter follows the one before, 65535 followed by 0.
void expectConsecutive(const std::vector<Record>& records, int first) {
    // Each expected counter comes from the record just seen, so one gap is reported once, not for
    // every record after it. The mask turns 65535 + 1 into 0.
    int expected = first;
    for (const Record& r : records) {
        EXPECT_EQ(r.counter, expected);
        expected = (r.counter + 1) & 0xFFFF;
    }
}

TEST_F(TrendLink, RecordsCarryTheLiveWordsInTheirOrderAndCountOnFromZero) {
    struct Case {
        const char* preset;
        uint8_t function;
        std::vector<int> addresses; // after the counter
    };
    const Case cases[] = {
        {"dual", kTwoChannels, {3, 2, 6, 7, 8, 10, 11, 4, 277, 276, 280, 281, 282, 284, 285, 278, 550}},
        {"single", kOneChannel, {3, 2, 6, 7, 8, 10, 11, 4, 550}},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(sim.control(std::string("preset ") + c.preset), "ok");
        // The expected words are read back through the control link. The comparison holds only if
        // record and control give the same 16-bit form of the value.
        ASSERT_EQ(sim.control("set live 278 -10"), "ok"); // a signed word travels as its 16 bits
        ASSERT_EQ(sim.control("set live 550 0x8001"), "ok");
        start(c.function, 20);
        const auto got = collect(c.function, 8);
        ASSERT_GE(got.size(), 8u) << c.preset;
        // Each case starts again, so its counters begin at 0 even after the first case ran.
        expectConsecutive(got, 0);
        std::vector<int> expected;
        for (int a : c.addresses)
            expected.push_back(live(a)); // the device holds still: no waves
        for (const Record& r : got)
            EXPECT_EQ(r.words, expected) << c.preset << " record " << r.counter;
    }
    const auto lines = sim.logLines(2);
    // The expected lines are of function 65 (0x41), the dual case, with period 20 / 2 = 10 ms.
    EXPECT_EQ(fieldsOf(lines.at(0)), "modbus 1 65 - start ok period=10");
    // rfind at 0 tests a prefix, since the record count of a poll depends on timing.
    EXPECT_EQ(fieldsOf(lines.at(1)).rfind("modbus 1 65 - poll ok records=", 0), 0u) << lines.at(1);
}

TEST_F(TrendLink, WavesShowInTheRecords) {
    ASSERT_EQ(sim.control("wave on"), "ok");
    start(kTwoChannels, 20);
    // 200 records at one every 10 ms span about two seconds.
    const auto got = collect(kTwoChannels, 200); // two seconds
    ASSERT_GE(got.size(), 200u);
    expectConsecutive(got, 0);
    std::set<int> analogInput1, tripWords;
    for (const Record& r : got) {
        // In the dual order, word 2 is address 6 and word 16 is address 550.
        analogInput1.insert(r.words[2]);
        tripWords.insert(r.words[16]);
    }
    // At least 20 distinct values show the input moving, not just jittering.
    EXPECT_GE(analogInput1.size(), 20u);
    EXPECT_EQ(tripWords, (std::set<int>{0x003F | 0x0040, 0x003F})); // trip 1 falls and recovers
}

TEST_F(TrendLink, CounterWrapsFrom65535To0OnDemandAndAStartRestartsIt) {
    // A half period of 2 samples every millisecond, so the wrap comes quickly.
    start(kTwoChannels, 2); // every millisecond
    ASSERT_EQ(sim.control("trend counter 65533"), "ok");
    // Records taken before the command keep their counters; from 65533 on
    // they count on across the wrap.
    std::vector<Record> got;
    // This is true once at least three records, from the 65535 one on, have come: 65535, 0 and 1.
    const auto wrapped = [&] {
        const auto last =
            std::find_if(got.begin(), got.end(), [](const Record& r) { return r.counter == 65535; });
        return last != got.end() && got.end() - last > 2;
    };
    // Each round collects at least one record and may take several. After 50 rounds the asserts
    // below report what came.
    for (int i = 0; i < 50 && !wrapped(); ++i) {
        const auto more = collect(kTwoChannels, 1);
        got.insert(got.end(), more.begin(), more.end());
    }
    const auto wrapAt =
        std::find_if(got.begin(), got.end(), [](const Record& r) { return r.counter == 65533; });
    ASSERT_NE(wrapAt, got.end());
    expectConsecutive(std::vector<Record>(got.begin(), wrapAt), 0);
    const std::vector<Record> after(wrapAt, got.end());
    // Four records from 65533 on reach 0, so the wrap itself is checked.
    ASSERT_GE(after.size(), 4u);
    expectConsecutive(after, 65533);

    // A new start resets the counter to 0.
    start(kTwoChannels, 2);
    EXPECT_EQ(collect(kTwoChannels, 1).at(0).counter, 0);
}

TEST_F(TrendLink, SpoiltAnswersKeepAValidCheck) {
    struct Case {
        const char* fault;
        int claimed;      // records the count claims beyond those sent
        uint8_t function; // in the answer
    };
    // 193 is 0xC1, function 0x41 with its top bit set. The overcount cases add to the count byte,
    // capped at 255.
    for (const Case& c : {Case{"function 67", 0, 0x43}, Case{"function 193", 0, 0xC1},
                          Case{"overcount 3", 3, kTwoChannels}, Case{"overcount 255", 255, kTwoChannels}}) {
        start(kTwoChannels, 20);
        // Waiting 30 ms at one record per 10 ms leaves some records to send.
        std::this_thread::sleep_for(Ms(30));
        ASSERT_EQ(sim.control(std::string("fault ") + c.fault + " fn=65"), "ok");
        // Read by time: the count cannot be trusted.
        sim.send(rtu({1, kTwoChannels, 0}));
        const Bytes answer = sim.receive(10000, Ms(200));
        ASSERT_GE(answer.size(), 5u) << c.fault;
        EXPECT_TRUE(crcOk(answer)) << c.fault;
        EXPECT_EQ(answer[1], c.function) << c.fault;
        // The records sent come from the length. For example, 113 bytes are (113 − 5) / 36 = 3
        // records; with "overcount 255" the count byte is min(3 + 255, 255) = 255.
        const size_t sent = (answer.size() - 5) / 36;
        EXPECT_EQ(answer.size(), 5 + sent * 36) << c.fault;
        EXPECT_EQ(answer[2], std::min<size_t>(sent + c.claimed, 255)) << c.fault;
        EXPECT_EQ(fieldsOf(sim.logLines(0).back()), std::string("modbus 1 65 - poll fault ") + c.fault);
    }
}

TEST_F(TrendLink, EmptyAndSilentPollsLoseNoRecord) {
    struct Case {
        const char* fault;
        bool answered;
    };
    // "empty" answers three polls with no records, and "silence" leaves three polls unanswered.
    for (const Case& c : {Case{"empty count=3 fn=65", true}, Case{"silence count=3 fn=65", false}}) {
        start(kTwoChannels, 20);
        const auto before = collect(kTwoChannels, 2);
        ASSERT_FALSE(before.empty());
        ASSERT_EQ(sim.control(std::string("fault ") + c.fault), "ok");
        for (int i = 0; i < 3; ++i) {
            std::this_thread::sleep_for(Ms(15));
            // The silent case waits for one more log line. This proves the poll was handled before
            // it checks that no byte came.
            const size_t logged = sim.logLines(0).size();
            if (c.answered) {
                EXPECT_EQ(poll(kTwoChannels), rtu({1, kTwoChannels, 0})) << c.fault;
            } else {
                sim.send(rtu({1, kTwoChannels, 0}));
                ASSERT_EQ(sim.logLines(logged + 1).size(), logged + 1);
                EXPECT_TRUE(sim.pending().empty()) << c.fault;
            }
        }
        const auto after = collect(kTwoChannels, 4);
        ASSERT_GE(after.size(), 4u);
        // The counters go on from the last one before the faults, so the faulty polls lost no
        // record and skipped none.
        expectConsecutive(after, before.back().counter + 1);
    }
}

} // namespace
