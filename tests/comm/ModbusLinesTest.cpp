// The Modbus layer against kv7sim on the lines a field engineer meets: a
// port that hands each byte on as it comes, adapters that hand replies on in
// packets or whole once they are over, a device that leaves gaps between the
// bytes of its replies. Every word read holds the device's value, and a reply
// that comes too late, twice or with junk behind it never lends a word a
// value another exchange carried.
#include "ComProc.h"
#include "DeviceWords.h"
#include "ModbusLinkFixture.h"
#include "Polling.h"

#include <algorithm>
#include <map>
#include <span>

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
    bool firstSpoilt;     // the fault costs the first read its reply
    bool trailer = false; // bytes behind the first read's reply: a copy, junk
};

const SpoiltCase spoiltCases[] = {
    {"late reply during the next read of the same shape", "late", {4, 82, 1}, {4, 356, 1}, true},
    {"late reply between the operation-mode reads", "late", {3, 38, 1}, {3, 172, 1}, true},
    {"one-word reply sent twice", "twice", {4, 82, 1}, {4, 356, 1}, false, true},
    {"34-word reply sent twice", "twice", {4, 400, 34}, {4, 434, 34}, false, true},
    {"junk after a reply", "junk 4", {4, 100, 27}, {4, 374, 28}, false, true},
    {"second half of a reply during the next read", "late 4", {4, 82, 1}, {4, 356, 1}, true},
};

struct Line {
    const char* name;
    int baud;
    std::vector<std::string> options; // kv7sim's line options
    // A second copy of a reply, or junk behind it, comes before the next
    // request has left, or shows that it began before. An adapter whose
    // packets are longer than a short frame may hand it on in its next
    // packet, as late as the next request's reply could come, alone or with
    // that reply's first bytes: nothing tells them apart there, and junk may
    // read as the start of a reply. On a paced line the copy or junk must
    // leave right behind the reply, within a character: at 57600 baud that
    // is 0.19 ms, less than a loaded machine may hold the simulator off the
    // CPU, and a copy it then sends after the next request is, as the PC
    // sees it, the device answering that request with an old reply. Through
    // 2 ms packets at 19200 baud the copy is handed on a frame gap and a
    // packet behind the reply, about 4 ms: again less than a loaded machine
    // promises. The cases run paced at 9600 and through the whole-frame
    // adapter at 9600 and 57600.
    bool trailersTold = true;

    friend void PrintTo(const Line& line, std::ostream* out) { *out << line.name; }
};

const Line lines[] = {
    {"Paced9600", 9600, {}},
    {"Paced57600", 57600, {}, false},
    // A reply longer than the time-out's worth of wire is first seen after it.
    {"WholeFrames9600", 9600, {"--handon", "whole"}},
    {"WholeFrames57600", 57600, {"--handon", "whole"}},
    // Gaps near the longest RTU allows inside a frame: a reply takes 2.4 times
    // its wire, and is handed on whole once the line falls silent behind it.
    // Paced, a simulator held off the CPU for a few characters inside a reply
    // would break the frame on the wire; whole, it only hands it on later.
    {"Gaps9600", 9600, {"--gap", "1.4", "--handon", "whole"}},
    {"Packets16ms19200", 19200, {"--handon", "packets:16"}, false},
    {"Packets2ms19200", 19200, {"--handon", "packets:2"}, false},
};

class SpoiltReplies : public ModbusLink, public ::testing::WithParamInterface<Line> {
protected:
    SpoiltReplies() : ModbusLink(GetParam().baud, GetParam().options) {}

    // What tells the replies apart here is the line's order and pace, not the
    // time-out: a late reply is held back until the next request whatever it
    // is. A generous one keeps a simulator held off the CPU from costing a
    // sound reply, or the rest of a reply whose last packet it hands on late.
    void SetUp() override {
        ModbusLink::SetUp();
        ModBusMng::ModbusDevice->TimeOut = 250;
    }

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

INSTANTIATE_TEST_SUITE_P(Line, SpoiltReplies, ::testing::ValuesIn(lines),
                         [](const auto& info) { return std::string(info.param.name); });

// The panel's full parameter read and the live words of a polling cycle, with
// values no two words share, each as the device held it just before the read,
// or between that and what it holds after (the clock ticks, a position moves
// toward its set-point).
TEST_P(SpoiltReplies, EveryWordOfTheFullReadAndTheLiveBlocksIsTheDevices) {
    using DataDef::Ch2Var;
    namespace Live = DataDef::Live;
    const std::pair<int, int> liveBlocks[] = {
        {Live::Status, 27},
        {Ch2Var(Live::Status), 28},
        {Live::CalibrationStatus, 1},
        {Ch2Var(Live::CalibrationStatus), 1},
        {Live::Temperature, DataDef::LastVarAddr + 1 - Live::Temperature}};
    for (const auto& [start, count] : liveBlocks)
        for (int a = start; a < start + count; ++a)
            Set("live", a, 0x6000 + 5 * a);
    for (int a = 0; a <= DataDef::LastParAddr; ++a)
        Set("par", a, 0x4000 + 3 * a);
    const auto deviceWords = [&](const std::string& area, const std::vector<std::pair<int, int>>& blocks) {
        std::map<int, int> words;
        for (const auto& [start, count] : blocks)
            for (int a = start; a < start + count; ++a)
                words[a] = Word(area, a);
        return words;
    };
    const auto expectAsTheDevice = [&](const std::string& area, std::span<const VarDef> image,
                                       const std::map<int, int>& before, const std::map<int, int>& after) {
        for (const auto& [a, value] : before)
            EXPECT_TRUE(image[a].Valid && std::min(value, after.at(a)) <= image[a].Value &&
                        image[a].Value <= std::max(value, after.at(a)))
                << area << " word " << a << " holds " << image[a].Value << ", the device " << value;
    };

    const std::vector<std::pair<int, int>> parameters{{0, DataDef::LastParAddr + 1}};
    const auto parsBefore = deviceWords("par", parameters);
    ComProc::ResetDownloadModbus();
    // Every block once and the check; a failed block would be read again.
    for (int step = 0; step < 20 && DataDef::DownloadInCorso; ++step)
        ComProc::PassoDownloadModbus();
    ASSERT_FALSE(DataDef::DownloadInCorso) << Caption(LinkLabel::LbError);
    expectAsTheDevice("par", DataDef::ParDefs, parsBefore, deviceWords("par", parameters));

    const std::vector<std::pair<int, int>> live(std::begin(liveBlocks), std::end(liveBlocks));
    const auto liveBefore = deviceWords("live", live);
    DataDef::ResetPolling();
    for (int step = 0; step < 5; ++step)
        EXPECT_TRUE(DataDef::RefreshStatoCiclico()) << "step " << step << ": " << Caption(LinkLabel::LbError);
    expectAsTheDevice("live", DataDef::VarDefs, liveBefore, deviceWords("live", live));
    EXPECT_EQ(Caption(LinkLabel::LbErr), "");
}

TEST_P(SpoiltReplies, NoWordHoldsAnotherExchangesValueAndOnlyTheSpoiltReadFails) {
    // As at the panel's start, sound replies come first and show the line's pace.
    ASSERT_TRUE(ModBusMng::ReadInputRegisters(0, 27)) << Caption(LinkLabel::LbError);
    int base = 0x1000;
    for (const SpoiltCase& c : spoiltCases) {
        if (!GetParam().trailersTold && c.trailer) continue;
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
// echo does not pass for the next write's. The adapter hands frames on whole,
// so the two copies of the doubled answer come in one piece however late the
// simulator runs, as they would from a device.
class TrendAndWritesOnAWholeFrameLine : public ModbusLink {
protected:
    TrendAndWritesOnAWholeFrameLine() : ModbusLink(57600, {"--handon", "whole"}) {}
};

TEST_F(TrendAndWritesOnAWholeFrameLine, TakeOnlyTheirOwnReplies) {
    ASSERT_TRUE(ModBusMng::ReadInputRegisters(0, 27));
    const auto counters = [](const std::vector<uint8_t>& answer) {
        std::vector<int> seen;
        for (std::size_t at = 3; at + 36 <= answer.size(); at += 36)
            seen.push_back(answer[at] << 8 | answer[at + 1]);
        return seen;
    };
    // A sample every 0.5 ms: the start's answer and a poll take longer on
    // the wire, so every poll finds records. The doubled answer, whole, is
    // first seen after both copies: at most two frames' wire.
    const std::vector<uint8_t> start{1, 0x41, 1, 1}, poll{1, 0x41, 0};
    ASSERT_EQ(ModBusMng::SendRawMessage(start), (std::vector<uint8_t>{1, 0x41, 0}));
    Fault("twice fn=65");
    const auto first = counters(ModBusMng::SendRawMessage(poll));
    ASSERT_FALSE(first.empty()) << Caption(LinkLabel::LbError);
    const auto later = counters(ModBusMng::SendRawMessage(poll));
    ASSERT_FALSE(later.empty()) << Caption(LinkLabel::LbError);
    EXPECT_EQ(later.front(), first.back() + 1);
    EXPECT_EQ(Caption(LinkLabel::LbErr), "");

    Fault("late fn=6 addr=44");
    EXPECT_FALSE(ModBusMng::WriteSingleRegister(44, 1));
    EXPECT_TRUE(ModBusMng::WriteSingleRegister(45, 2)) << Caption(LinkLabel::LbError);
    EXPECT_EQ(Word("par", 44), 1);
    EXPECT_EQ(Word("par", 45), 2);
}

} // namespace
