// A write that leaves another value than the one sent, on both links: what a
// read-back check (the data-group mask of parameter 310) has to catch.
#include <gtest/gtest.h>

#include "LinkPeer.h"

namespace {

using namespace peer;

TEST(StoreFault, WriteLeavesTheFaultsValueAndReadsPassItBy) {
    struct Case {
        const char* link;
        Bytes read310, readAnswer;   // the seeded 0 read before the write
        Bytes write310, writeAnswer; // 0x0100 sent, 0x0101 left
        const char* logged;
    };
    const Case cases[] = {
        {"--modbus", rtu({1, 3, 0x01, 0x36, 0, 1}), rtu({1, 3, 2, 0, 0}), rtu({1, 6, 0x01, 0x36, 0x01, 0x00}),
         rtu({1, 6, 0x01, 0x36, 0x01, 0x00}), "modbus 1 6 310 256 fault store 257"},
        {"--hart", longRequest(kUniqueId, 131, {0x01, 0x36}), longAnswer(131, 0, {0x01, 0x36, 0, 0}),
         longRequest(kUniqueId, 130, {0x01, 0x36, 0x01, 0x00}), longAnswer(130, 0, {0x01, 0x36, 0x01, 0x01}),
         "hart l268D013039 130 310 256 fault store 257"},
    };
    for (const Case& c : cases) {
        SimProcess sim({c.link});
        ASSERT_EQ(sim.control("fault store 0x0101 addr=310"), "ok");
        sim.send(c.read310);
        EXPECT_EQ(sim.receive(c.readAnswer.size()), c.readAnswer) << c.link;
        sim.send(c.write310);
        EXPECT_EQ(sim.receive(c.writeAnswer.size()), c.writeAnswer) << c.link;
        EXPECT_EQ(sim.control("get par 310"), "ok 257") << c.link;
        EXPECT_EQ(fieldsOf(sim.logLines(2).at(1)), c.logged);
    }
}

} // namespace
