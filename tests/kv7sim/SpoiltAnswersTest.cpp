// Answers that come late, twice or with junk behind them, on both links: what
// a master must never take for the answer to the request after.
#include <gtest/gtest.h>

#include "LinkPeer.h"

namespace {

using namespace peer;

struct Link {
    const char* option;
    // Reads of parameter 44, and its answer for a value.
    Bytes read44;
    Bytes (*answer44)(int value);
};

// Both links read parameter 44: Modbus with function 3, and HART with long-frame command 131 and
// data 0, 44. Every test runs once per link.
const Link links[] = {
    {"--modbus", rtu({1, 3, 0, 44, 0, 1}),
     [](int value) {
         return rtu({1, 3, 2, uint8_t(value >> 8), uint8_t(value & 0xFF)});
     }},
    {"--hart", longRequest(kUniqueId, 131, {0, 44}),
     [](int value) {
         return longAnswer(131, 0, {0, 44, uint8_t(value >> 8), uint8_t(value & 0xFF)});
     }},
};

Bytes joined(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(SpoiltAnswers, TwiceAndJunkFollowTheAnswerAtOnce) {
    for (const Link& link : links) {
        SimProcess sim({link.option});
        ASSERT_EQ(sim.control("set par 44 0x1234"), "ok");
        const Bytes answer = link.answer44(0x1234);
        const struct {
            const char* fault;
            Bytes sent;
        } cases[] = {
            {"twice", joined(answer, answer)},
            {"junk 5", joined(answer, {0x55, 0xAA, 0x55, 0xAA, 0x55})},
        };
        for (const auto& c : cases) {
            ASSERT_EQ(sim.control(std::string("fault ") + c.fault), "ok");
            sim.send(link.read44);
            // One byte more than expected is asked for, so any surplus byte would show up as a
            // mismatch.
            EXPECT_EQ(sim.receive(c.sent.size() + 1, SimProcess::Ms(300)), c.sent)
                << link.option << " " << c.fault;
        }
        const auto log = sim.logLines(2);
        ASSERT_EQ(log.size(), 2u);
        // Each faulted request is logged with its fault, in order.
        EXPECT_NE(log[0].find(" fault twice"), std::string::npos) << log[0];
        EXPECT_NE(log[1].find(" fault junk 5"), std::string::npos) << log[1];
    }
}

// With late FROM, only the first FROM bytes of the answer leave; the next request releases the
// rest ahead of its own answer. With FROM 0, nothing leaves at first.
TEST(SpoiltAnswers, ALateAnswerLeavesWhenTheNextRequestArrivesAheadOfItsOwn) {
    for (const Link& link : links) {
        SimProcess sim({link.option});
        const Bytes old = link.answer44(0x1111), now = link.answer44(0x2222);
        for (const int from : {0, 4}) {
            SCOPED_TRACE(std::string(link.option) + " late " + std::to_string(from));
            ASSERT_EQ(sim.control("set par 44 0x1111"), "ok");
            ASSERT_EQ(sim.control("fault late " + std::to_string(from)), "ok");
            sim.send(link.read44);
            // Only the bytes before FROM leave; the rest waits past any time-out.
            EXPECT_EQ(sim.receive(old.size(), SimProcess::Ms(300)), Bytes(old.begin(), old.begin() + from));
            ASSERT_EQ(sim.control("set par 44 0x2222"), "ok");
            sim.send(link.read44);
            EXPECT_EQ(sim.receive(old.size() - from + now.size() + 1, SimProcess::Ms(300)),
                      joined(Bytes(old.begin() + from, old.end()), now));
        }
        // Each round logs two requests, so index 2 is the first request sent under late 4.
        EXPECT_NE(sim.logLines(4).at(2).find(" fault late 4"), std::string::npos);
    }
}

} // namespace
