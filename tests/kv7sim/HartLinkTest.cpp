// HART frames written out by hand against the running simulator.
#include <gtest/gtest.h>

#include "LinkPeer.h"

namespace {

using namespace peer;
using Clock = std::chrono::steady_clock;

// Each test gets its own simulator process started with --hart. The test talks to it through raw
// frames on the port, reads its log and queries its words through the control channel.
class HartLink : public ::testing::Test {
protected:
    // A block answer's data as the control channel reads the words.
    Bytes block(const std::string& area, int first, int count) {
        // Builds a block answer's data: the first word as two bytes with the high byte first, then
        // the count byte, then each word read with "get <area> <i>". The control reply has the
        // form "ok N", and substr(3) drops the "ok " before stoi.
        Bytes data{static_cast<uint8_t>(first >> 8), static_cast<uint8_t>(first & 0xFF),
                   static_cast<uint8_t>(count)};
        for (int i = first; i < first + count; ++i) {
            const int value = std::stoi(sim.control("get " + area + " " + std::to_string(i)).substr(3));
            data.push_back(static_cast<uint8_t>(value >> 8));
            data.push_back(static_cast<uint8_t>(value & 0xFF));
        }
        return data;
    }
    // The expected answer size tells receive how many bytes to wait for.
    Bytes exchange(const Bytes& request, size_t answerSize) {
        sim.send(request);
        return sim.receive(answerSize);
    }
    // Sends a request that must get no answer: once the log shows it the
    // simulator is done with it, so nothing may be waiting then.
    void expectNoAnswer(const Bytes& request, const std::string& logFields) {
        // Counts the log lines before sending, then asks for one line more. This ties the check to
        // this request's own log line and not to an older one.
        const size_t before = sim.logLines(0).size();
        sim.send(request);
        const auto lines = sim.logLines(before + 1);
        ASSERT_EQ(lines.size(), before + 1);
        EXPECT_EQ(fieldsOf(lines.back()), logFields);
        EXPECT_TRUE(sim.pending().empty());
    }

    SimProcess sim{{"--hart"}};
};

TEST_F(HartLink, IdentityAnswersAShortFrameToPollingAddressZero) {
    const Bytes expected = shortAnswer(0, 0, 0, kIdentity);
    EXPECT_EQ(exchange(shortRequest(0, 0), expected.size()), expected);
    EXPECT_EQ(fieldsOf(sim.logLines(1).at(0)), "hart s0 0 - - ok");
}

TEST_F(HartLink, LongFrameReachesTheDeviceByItsUniqueIdentifierWhateverTheMasterBit) {
    // 0x26 and 0xA6 differ only in the top bit, which is the master bit. The answer uses the
    // address as sent. Word 0x0026 (38) reads 0x0440, and the log names the word in decimal.
    for (const uint8_t first : {0x26, 0xA6}) {
        Bytes address = kUniqueId;
        address[0] = first;
        const Bytes expected = hartFrame(0x86, address, 131, {0, 0, 0x00, 0x26, 0x04, 0x40});
        EXPECT_EQ(exchange(longRequest(address, 131, {0x00, 0x26}), expected.size()), expected);
    }
    EXPECT_EQ(fieldsOf(sim.logLines(2).at(0)), "hart l268D013039 131 38 - ok");
}

TEST_F(HartLink, TrailingZeroBytesDoNotSpoilTheNextRequest) {
    // Both requests go in one write, so the first one's trailing zero bytes come just before the
    // second frame's preamble. The second request reads live 572, which holds 216.
    Bytes two = shortRequest(0, 0);
    const Bytes second = longRequest(kUniqueId, 133, {0x02, 0x3C}); // live 572: firmware
    two.insert(two.end(), second.begin(), second.end());
    Bytes expected = shortAnswer(0, 0, 0, kIdentity);
    const Bytes secondAnswer = longAnswer(133, 0, {0x02, 0x3C, 0x00, 216});
    expected.insert(expected.end(), secondAnswer.begin(), secondAnswer.end());
    EXPECT_EQ(exchange(two, expected.size()), expected);
}

// Each request differs from the device's own address: by polling address, by the last
// unique-identifier byte, or by a first-byte bit other than the master bit. Each is logged as
// ignored.
TEST_F(HartLink, RequestsForOtherAddressesGetNoAnswer) {
    expectNoAnswer(shortRequest(1, 0), "hart s1 0 - - ignored");
    expectNoAnswer(longRequest({0x26, 0x8D, 0x01, 0x30, 0x3A}, 0), "hart l268D01303A 0 - - ignored");
    expectNoAnswer(longRequest({0x27, 0x8D, 0x01, 0x30, 0x39}, 0), "hart l278D013039 0 - - ignored");
}

// Command 130 writes 5 to parameter 354 and echoes the request. From the very next request on,
// address 0 is ignored and address 5 is answered.
TEST_F(HartLink, WritingParameter354MovesTheDeviceToTheNewPollingAddressAtOnce) {
    const Bytes echo = shortAnswer(0, 130, 0, {0x01, 0x62, 0x00, 0x05});
    EXPECT_EQ(exchange(shortRequest(0, 130, {0x01, 0x62, 0x00, 0x05}), echo.size()), echo);
    expectNoAnswer(shortRequest(0, 0), "hart s0 0 - - ignored");
    const Bytes identity = shortAnswer(5, 0, 0, kIdentity);
    EXPECT_EQ(exchange(shortRequest(5, 0), identity.size()), identity);
    EXPECT_EQ(sim.control("get par 354"), "ok 5");
}

// Packed ASCII carries four characters in three bytes. The 32-character message is therefore 8
// groups, "ABCD" followed by 7 groups of blanks. Command 13 sends the 8-character tag and the
// 16-character descriptor as 6 groups, followed by day, month and year since 1900.
TEST_F(HartLink, TextsTravelAsPackedAscii) {
    // ABCD packs as 04 20 C4 and four blanks as 82 08 20.
    const Bytes abcd{0x04, 0x20, 0xC4}, blanks{0x82, 0x08, 0x20};
    ASSERT_EQ(sim.control("set hart message \"ABCD\""), "ok");
    Bytes message = abcd;
    for (int i = 0; i < 7; ++i)
        message.insert(message.end(), blanks.begin(), blanks.end());
    const Bytes answer12 = longAnswer(12, 0, message);
    EXPECT_EQ(exchange(longRequest(kUniqueId, 12), answer12.size()), answer12);

    ASSERT_EQ(sim.control("set hart tag \"ABCD\""), "ok");
    ASSERT_EQ(sim.control("set hart descriptor \"\""), "ok");
    Bytes tagDescDate = abcd;
    for (int i = 0; i < 5; ++i)
        tagDescDate.insert(tagDescDate.end(), blanks.begin(), blanks.end());
    tagDescDate.insert(tagDescDate.end(), {9, 4, 124}); // 2024-04-09
    const Bytes answer13 = longAnswer(13, 0, tagDescDate);
    EXPECT_EQ(exchange(longRequest(kUniqueId, 13), answer13.size()), answer13);

    // Command 17 writes the message: blanks first, ABCD last.
    Bytes written;
    for (int i = 0; i < 7; ++i)
        written.insert(written.end(), blanks.begin(), blanks.end());
    written.insert(written.end(), abcd.begin(), abcd.end());
    const Bytes answer17 = longAnswer(17, 0, written);
    EXPECT_EQ(exchange(longRequest(kUniqueId, 17, written), answer17.size()), answer17);
    // The message reads back left to right: 28 blanks and then "ABCD".
    EXPECT_EQ(sim.control("get hart message"), "ok \"" + std::string(28, ' ') + "ABCD\"");
}

// Each expected answer is built from the words the control channel reports. 0x015C is 348.
TEST_F(HartLink, BlockReadsCarryTheWordsOfTheirArea) {
    const Bytes live = longAnswer(153, 0, block("live", 0, 10));
    EXPECT_EQ(exchange(longRequest(kUniqueId, 153, {0, 0, 10}), live.size()), live);
    const Bytes par = longAnswer(151, 0, block("par", 348, 7));
    EXPECT_EQ(exchange(longRequest(kUniqueId, 151, {0x01, 0x5C, 7}), par.size()), par);
    // Diagnostic words end at 191: a block from 188 is shortened to 4 words.
    const Bytes diag = longAnswer(155, 0, block("diag", 188, 4));
    // 10 words are asked for from 188, but the answer holds only the 4 words up to 191.
    EXPECT_EQ(exchange(longRequest(kUniqueId, 155, {0, 188, 10}), diag.size()), diag);
}

// Each refusal must be a long answer with the given code and no data. 23 words are too many for
// one answer. Command 18 without its 3 date bytes is too short.
TEST_F(HartLink, RefusalsCarryTheirResponseCodes) {
    struct Case {
        uint8_t command;
        Bytes data;
        uint8_t code;
    };
    for (const Case& c : {Case{131, {0x01}, 5},         // too few data bytes
                          Case{131, {0x01, 0x63}, 2},   // parameter 355: invalid selection
                          Case{151, {0, 0, 23}, 3},     // a block too large for one answer
                          Case{18, Bytes(18, 0x82), 5}, // tag and descriptor without the date
                          Case{200, {}, 64}}) {         // not implemented
        const Bytes expected = longAnswer(c.command, c.code, {});
        EXPECT_EQ(exchange(longRequest(kUniqueId, c.command, c.data), expected.size()), expected)
            << "command " << int(c.command);
    }
}

TEST_F(HartLink, RequestWithABadCheckByteGetsResponseCode136) {
    // A short request ends with its check byte followed by two zero bytes, so size - 3 is the
    // check byte. The answer carries code 0x88, which is 136.
    Bytes request = shortRequest(0, 0);
    request[request.size() - 3] ^= 0x01;
    const Bytes expected = shortAnswer(0, 0, 0x88, {});
    EXPECT_EQ(exchange(request, expected.size()), expected);
    EXPECT_EQ(fieldsOf(sim.logLines(1).at(0)), "hart s0 0 - - badcheck rc 136");
}

// Each fault is armed by the control channel and spent on the next request. The six log lines show
// the silence, then each spoilt answer, and finally the normal one.
TEST_F(HartLink, InjectedFaultsShowOnTheWire) {
    const Bytes good = shortAnswer(0, 0, 0, kIdentity);

    ASSERT_EQ(sim.control("fault silence"), "ok");
    expectNoAnswer(shortRequest(0, 0), "hart s0 0 - - fault silence");

    ASSERT_EQ(sim.control("fault badcheck"), "ok");
    Bytes bad = exchange(shortRequest(0, 0), good.size());
    ASSERT_EQ(bad.size(), good.size());
    // Only the last byte, the check byte, differs from the good answer.
    EXPECT_EQ(Bytes(bad.begin(), bad.end() - 1), Bytes(good.begin(), good.end() - 1));
    EXPECT_NE(bad.back(), good.back());

    // A short answer is followed by nothing: the next answer comes whole.
    ASSERT_EQ(sim.control("fault short"), "ok");
    // The answer arrives one byte short. Since nothing follows it, the next exchange reads a whole
    // answer of its own.
    EXPECT_EQ(exchange(shortRequest(0, 0), good.size() - 1), Bytes(good.begin(), good.end() - 1));

    ASSERT_EQ(sim.control("fault refuse 64"), "ok");
    const Bytes refused = shortAnswer(0, 0, 64, {});
    EXPECT_EQ(exchange(shortRequest(0, 0), refused.size()), refused);

    ASSERT_EQ(sim.control("fault delay 150"), "ok");
    const auto sent = Clock::now();
    EXPECT_EQ(exchange(shortRequest(0, 0), good.size()), good);
    EXPECT_GE(Clock::now() - sent, std::chrono::milliseconds(150));

    // Nothing may be left pending afterwards, not even a byte held back by the short fault.
    EXPECT_EQ(exchange(shortRequest(0, 0), good.size()), good); // every fault is used up
    EXPECT_TRUE(sim.pending().empty());
    const auto lines = sim.logLines(6);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(fieldsOf(lines[1]), "hart s0 0 - - fault badcheck");
    EXPECT_EQ(fieldsOf(lines[2]), "hart s0 0 - - fault short");
    EXPECT_EQ(fieldsOf(lines[3]), "hart s0 0 - - fault refuse 64");
    EXPECT_EQ(fieldsOf(lines[4]), "hart s0 0 - - fault delay 150");
    EXPECT_EQ(fieldsOf(lines[5]), "hart s0 0 - - ok");
}

TEST_F(HartLink, AnswerNamingAnotherCommandKeepsAValidCheckByte) {
    // fn=0 limits the fault to command 0. The answer names command 12, and shortAnswer works out
    // the check byte for that command, so matching it shows the check byte was computed anew.
    ASSERT_EQ(sim.control("fault function 12 fn=0"), "ok");
    const Bytes renamed = shortAnswer(0, 12, 0, kIdentity);
    EXPECT_EQ(exchange(shortRequest(0, 0), renamed.size()), renamed);
    EXPECT_EQ(fieldsOf(sim.logLines(1).at(0)), "hart s0 0 - - fault function 12");
}

// The filter matches only command 153 on word 274 (0x0112). Requests for word 0 pass untouched and
// do not use up the count of 2. The third request for 274 is answered normally.
TEST_F(HartLink, FaultWithAFilterWaitsForTheRequestItNames) {
    const Bytes channel1 = longAnswer(153, 0, block("live", 0, 1));
    const Bytes channel2 = longAnswer(153, 0, block("live", 274, 1));
    const Bytes refused = longAnswer(153, 2, {});
    ASSERT_EQ(sim.control("fault refuse 2 count=2 fn=153 addr=274"), "ok");
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(exchange(longRequest(kUniqueId, 153, {0, 0, 1}), channel1.size()), channel1);
        EXPECT_EQ(exchange(longRequest(kUniqueId, 153, {0x01, 0x12, 1}), refused.size()), refused);
    }
    EXPECT_EQ(exchange(longRequest(kUniqueId, 153, {0x01, 0x12, 1}), channel2.size()), channel2);
}

// The first answer after the process starts is normal. After "preset dual", one answer carries
// 0x20 as shortAnswer's last argument, and the next one is normal again.
TEST_F(HartLink, ColdStartIsReportedOnceAfterAPowerUp) {
    const Bytes normal = shortAnswer(0, 0, 0, kIdentity);
    EXPECT_EQ(exchange(shortRequest(0, 0), normal.size()), normal);
    ASSERT_EQ(sim.control("preset dual"), "ok");
    const Bytes cold = shortAnswer(0, 0, 0, kIdentity, 0x20);
    EXPECT_EQ(exchange(shortRequest(0, 0), cold.size()), cold);
    EXPECT_EQ(exchange(shortRequest(0, 0), normal.size()), normal);
}

} // namespace
