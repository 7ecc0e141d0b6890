// The Modbus layer against a device whose reply to one read comes too late,
// twice or with junk behind it, on a line that keeps its wire times: no word
// of the device image may ever hold a value another exchange carried.
#include "ModbusLinkFixture.h"

#include <chrono>
#include <thread>

namespace {

struct Read {
    int function; // 3 holding, 4 input registers
    int start;
    int count;
};

struct SpoiltCase {
    const char* name;
    const char* fault; // kv7sim's, for the first read only
    Read first, second;
    bool firstSpoilt; // the fault costs the first read its reply
};

const SpoiltCase spoiltCases[] = {
    {"late reply during the next read of the same shape", "late", {4, 82, 1}, {4, 356, 1}, true},
    {"late reply between the operation-mode reads", "late", {3, 38, 1}, {3, 172, 1}, true},
    {"one-word reply sent twice", "twice", {4, 82, 1}, {4, 356, 1}, false},
    {"34-word reply sent twice", "twice", {4, 400, 34}, {4, 434, 34}, false},
    {"junk after a reply", "junk 4", {4, 100, 27}, {4, 374, 28}, false},
    {"second half of a reply during the next read", "late 4", {4, 82, 1}, {4, 356, 1}, true},
};

class SpoiltReplies : public ModbusLink, public ::testing::WithParamInterface<int> {
protected:
    SpoiltReplies() : ModbusLink(GetParam()) {}

    static std::span<VarDef> table(const Read& r) {
        return r.function == 3 ? std::span<VarDef>(DataDef::ParDefs) : std::span<VarDef>(DataDef::VarDefs);
    }
    static bool run(const Read& r) {
        const auto count = static_cast<int16_t>(r.count);
        return r.function == 3 ? ModBusMng::ReadHoldingRegisters(r.start, count)
                               : ModBusMng::ReadInputRegisters(r.start, count);
    }
    // Values no other word of either read holds.
    void give(const Read& r, int base) {
        for (int i = 0; i < r.count; ++i)
            Set(r.function == 3 ? "par" : "live", r.start + i, base + i);
    }
    int counted(LinkLabel label) const {
        const std::string text = Caption(label);
        return text.empty() ? 0 : std::stoi(text);
    }
};

INSTANTIATE_TEST_SUITE_P(Baud, SpoiltReplies, ::testing::Values(9600, 57600),
                         [](const auto& info) { return std::to_string(info.param); });

TEST_P(SpoiltReplies, NoWordHoldsAnotherExchangesValueAndOnlyTheSpoiltReadFails) {
    // As at the panel's start, sound replies come first and show the line's pace.
    ASSERT_TRUE(ModBusMng::ReadInputRegisters(0, 27));
    int base = 0x1000;
    for (const SpoiltCase& c : spoiltCases) {
        SCOPED_TRACE(c.name);
        const int firstBase = base += 0x100, secondBase = base += 0x100;
        give(c.first, firstBase);
        give(c.second, secondBase);
        Fault(std::string(c.fault) + " fn=" + std::to_string(c.first.function) +
              " addr=" + std::to_string(c.first.start));
        const std::vector<VarDef> before(table(c.first).begin(), table(c.first).end());
        const int good = counted(LinkLabel::LBCounter), failed = counted(LinkLabel::LbErr);

        EXPECT_EQ(run(c.first), !c.firstSpoilt) << Caption(LinkLabel::LbError);
        EXPECT_EQ(counted(LinkLabel::LbErr), failed + (c.firstSpoilt ? 1 : 0));
        EXPECT_TRUE(run(c.second)) << Caption(LinkLabel::LbError);
        EXPECT_EQ(counted(LinkLabel::LbErr), failed + (c.firstSpoilt ? 1 : 0)) << Caption(LinkLabel::LbError);
        EXPECT_EQ(counted(LinkLabel::LBCounter), good + (c.firstSpoilt ? 1 : 2));

        for (int i = 0; i < c.first.count; ++i) {
            const VarDef& word = table(c.first)[c.first.start + i];
            if (c.firstSpoilt)
                EXPECT_TRUE(word == before[c.first.start + i]) << "first read's word " << c.first.start + i;
            else
                EXPECT_TRUE(word.Valid && word.Value == firstBase + i)
                    << "first read's word " << c.first.start + i;
        }
        for (int i = 0; i < c.second.count; ++i) {
            const VarDef& word = table(c.second)[c.second.start + i];
            EXPECT_TRUE(word.Valid && word.Value == secondBase + i)
                << "second read's word " << c.second.start + i << " holds " << word.Value;
        }
    }
}

// The live trend's polls and the single writes (uploads, commands) go through
// the same master: a doubled trend answer gives no record twice, a late write
// echo does not pass for the next write's.
TEST_P(SpoiltReplies, TrendPollsAndWritesTakeOnlyTheirOwnReplies) {
    ASSERT_TRUE(ModBusMng::ReadInputRegisters(0, 27));
    const auto counters = [](const std::vector<uint8_t>& answer) {
        std::vector<int> seen;
        for (std::size_t at = 3; at + 36 <= answer.size(); at += 36)
            seen.push_back(answer[at] << 8 | answer[at + 1]);
        return seen;
    };
    const std::vector<uint8_t> start{1, 0x41, 1, 20}, poll{1, 0x41, 0}; // 10 ms a sample
    ASSERT_EQ(ModBusMng::SendRawMessage(start), (std::vector<uint8_t>{1, 0x41, 0}));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    Fault("twice fn=65");
    const auto first = counters(ModBusMng::SendRawMessage(poll));
    ASSERT_FALSE(first.empty());
    // At once, while the second copy may still be on its way, and on until records come.
    std::vector<int> later;
    for (int i = 0; i < 10 && later.empty(); ++i) {
        later = counters(ModBusMng::SendRawMessage(poll));
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_FALSE(later.empty());
    EXPECT_EQ(later.front(), first.back() + 1);
    EXPECT_EQ(Caption(LinkLabel::LbErr), "");

    Fault("late fn=6 addr=44");
    EXPECT_FALSE(ModBusMng::WriteSingleRegister(44, 1));
    EXPECT_TRUE(ModBusMng::WriteSingleRegister(45, 2)) << Caption(LinkLabel::LbError);
    EXPECT_EQ(Word("par", 44), 1);
    EXPECT_EQ(Word("par", 45), 2);
}

} // namespace
