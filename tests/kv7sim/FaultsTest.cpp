#include <gtest/gtest.h>

#include "Faults.h"

namespace {

using namespace kv7sim;

Fault parse(const std::string& text) {
    const FaultParse p = parseFault(tokenize(text).value());
    EXPECT_TRUE(p.fault) << text << ": " << p.error;
    return p.fault.value_or(Fault{});
}

TEST(Faults, ParseKindsAndOptions) {
    const Fault f = parse("refuse 64 count=3 fn=153 addr=548");
    EXPECT_EQ(f.kind, Fault::Kind::Refuse);
    EXPECT_EQ(f.value, 64);
    EXPECT_EQ(f.count, 3);
    EXPECT_EQ(f.function, 153);
    EXPECT_EQ(f.address, 548);
    EXPECT_EQ(describe(f), "fault refuse 64");
    EXPECT_EQ(describe(parse("silence")), "fault silence");
    EXPECT_EQ(parse("delay 250").value, 250);
}

TEST(Faults, BadFaultsAreRefused) {
    for (const char* text : {"", "lost", "refuse", "refuse 0", "refuse 256", "delay x", "silence 3",
                             "short count=0", "short fn=", "short addr=70000", "badcheck when=1"}) {
        const FaultParse p = parseFault(tokenize(text).value());
        EXPECT_FALSE(p.fault) << text;
        EXPECT_FALSE(p.error.empty()) << text;
    }
}

TEST(Faults, RequestsTakeTheFirstMatchingFaultUntilItIsUsedUp) {
    Faults faults;
    faults.add(parse("refuse 2 fn=3 addr=38"));
    faults.add(parse("silence count=2"));
    Request read38{"1", 3, 38, "1"}, read172{"1", 3, 172, "1"}, trend{"1", 65, std::nullopt, "poll"};
    EXPECT_EQ(faults.take(read172)->kind, Fault::Kind::Silence);
    EXPECT_EQ(faults.take(trend)->kind, Fault::Kind::Silence);
    EXPECT_FALSE(faults.take(read172));
    EXPECT_EQ(faults.take(read38)->kind, Fault::Kind::Refuse);
    EXPECT_FALSE(faults.take(read38));
}

TEST(Faults, SpoilChangesTheAnswerAsTold) {
    Exchange ex;
    ex.answer = {1, 3, 2, 0, 5, 0xB8, 0x44};
    spoil(parse("badcheck"), ex);
    EXPECT_EQ(ex.answer.back(), 0x44 ^ 0xFF);
    spoil(parse("short"), ex);
    EXPECT_EQ(ex.answer.size(), 6u);
    spoil(parse("delay 30"), ex);
    EXPECT_EQ(ex.turnaround, std::chrono::milliseconds(30));
}

} // namespace
