/*
 * Checks the fault-injection rules: parseFault turns tokens into a Fault or an error text,
 * describe prints a fault back as kind and value only, Faults::take gives each Request the first
 * added fault that matches it until that fault's uses run out, and spoil alters a prepared
 * Exchange. Options fn=, addr= and count= narrow the requests a fault matches and set how often it
 * fires.
 */
#include <gtest/gtest.h>

#include "Faults.h"

namespace {

using namespace kv7sim;

// Tokenizing is assumed to succeed; a failed parse is recorded as a test failure and yields a
// default Fault so the caller can go on.
Fault parse(const std::string& text) {
    const FaultParse p = parseFault(tokenize(text).value());
    EXPECT_TRUE(p.fault) << text << ": " << p.error;
    return p.fault.value_or(Fault{});
}

// A hex value is accepted and printed back in decimal: 0xC1 shows as 193. Options never appear in
// the description.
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
    EXPECT_EQ(describe(parse("function 0xC1")), "fault function 193");
    EXPECT_EQ(describe(parse("overcount 255")), "fault overcount 255");
    EXPECT_EQ(describe(parse("empty count=20")), "fault empty");
    EXPECT_EQ(describe(parse("store 0")), "fault store 0");
    EXPECT_EQ(parse("store 65535").value, 65535);
    EXPECT_EQ(describe(parse("late")), "fault late");
    EXPECT_EQ(describe(parse("late 3 count=2")), "fault late 3");
    EXPECT_EQ(parse("late count=2").count, 2);
    EXPECT_EQ(describe(parse("twice")), "fault twice");
    EXPECT_EQ(describe(parse("junk 4 fn=4")), "fault junk 4");
}

// Refused forms include a missing or out-of-range value, a value on a kind that takes none,
// count=0, an empty fn=, an address above 65535 and an unknown option.
TEST(Faults, BadFaultsAreRefused) {
    for (const char* text : {"",
                             "lost",
                             "refuse",
                             "refuse 0",
                             "refuse 256",
                             "delay x",
                             "silence 3",
                             "short count=0",
                             "short fn=",
                             "short addr=70000",
                             "badcheck when=1",
                             "function 256",
                             "overcount 0",
                             "empty 3",
                             "store -1",
                             "store 65536",
                             "late 256",
                             "late x",
                             "twice 2",
                             "junk",
                             "junk 0",
                             "junk 256"}) {
        const FaultParse p = parseFault(tokenize(text).value());
        EXPECT_FALSE(p.fault) << text;
        EXPECT_FALSE(p.error.empty()) << text;
    }
}

// The refuse fault matches only function 3 at address 38 and fires once. Silence matches any
// request, including a trend poll with no address, and is gone after two uses.
TEST(Faults, RequestsTakeTheFirstMatchingFaultUntilItIsUsedUp) {
    Faults faults;
    faults.add(parse("refuse 2 fn=3 addr=38"));
    faults.add(parse("silence count=2"));
    // Fields in order: a text, the function, the address (none for a trend poll), a text, and an
    // operation that defaults when left out.
    Request read38{"1", 3, 38, "1"}, read172{"1", 3, 172, "1"}, trend{"1", 65, std::nullopt, "poll"};
    EXPECT_EQ(faults.take(read172)->kind, Fault::Kind::Silence);
    EXPECT_EQ(faults.take(trend)->kind, Fault::Kind::Silence);
    EXPECT_FALSE(faults.take(read172));
    EXPECT_EQ(faults.take(read38)->kind, Fault::Kind::Refuse);
    EXPECT_FALSE(faults.take(read38));
}

// Store waits for a word write and empty for a trend poll, so a plain read passes over both and
// gets function. Each fault fires once.
TEST(Faults, FaultsMadeForSomeRequestsWaitForOne) {
    Faults faults;
    faults.add(parse("store 7"));
    faults.add(parse("empty"));
    faults.add(parse("function 9"));
    Request read{"1", 3, 310, "1"};
    Request write{"1", 6, 310, "5", Request::Op::WriteWord};
    Request poll{"1", 65, std::nullopt, "poll", Request::Op::TrendPoll};
    EXPECT_EQ(faults.take(read)->kind, Fault::Kind::Function);
    EXPECT_FALSE(faults.take(read));
    EXPECT_EQ(faults.take(poll)->kind, Fault::Kind::Empty);
    EXPECT_EQ(faults.take(write)->kind, Fault::Kind::Store);
    EXPECT_FALSE(faults.take(write));
}

// badcheck XORs the last byte with 0xFF and short drops the last byte. twice repeats the whole
// answer, and junk N appends N bytes alternating 0x55 and 0xAA. late N keeps the first N bytes and
// holds back the rest; past the end it holds nothing.
TEST(Faults, SpoilChangesTheAnswerAsTold) {
    Exchange ex;
    ex.answer = {1, 3, 2, 0, 5, 0xB8, 0x44};
    spoil(parse("badcheck"), ex);
    EXPECT_EQ(ex.answer.back(), 0x44 ^ 0xFF);
    spoil(parse("short"), ex);
    EXPECT_EQ(ex.answer.size(), 6u);
    spoil(parse("delay 30"), ex);
    EXPECT_EQ(ex.turnaround, std::chrono::milliseconds(30));

    ex.answer = {1, 3, 2, 0, 5, 0xB8, 0x44};
    spoil(parse("twice"), ex);
    EXPECT_EQ(ex.answer, (Bytes{1, 3, 2, 0, 5, 0xB8, 0x44, 1, 3, 2, 0, 5, 0xB8, 0x44}));
    ex.answer = {1, 3, 2, 0, 5, 0xB8, 0x44};
    spoil(parse("junk 3"), ex);
    EXPECT_EQ(ex.answer, (Bytes{1, 3, 2, 0, 5, 0xB8, 0x44, 0x55, 0xAA, 0x55}));
    ex.answer = {1, 3, 2, 0, 5, 0xB8, 0x44};
    spoil(parse("late 4"), ex);
    EXPECT_EQ(ex.answer, (Bytes{1, 3, 2, 0}));
    EXPECT_EQ(ex.held, (Bytes{5, 0xB8, 0x44}));
    ex.answer = {1, 3, 2, 0, 5, 0xB8, 0x44};
    spoil(parse("late 200"), ex); // past the answer: nothing is held
    EXPECT_EQ(ex.answer.size(), 7u);
    EXPECT_TRUE(ex.held.empty());
}

} // namespace
