// The statements of the data files and of set/get, and the presets built from them.
#include <gtest/gtest.h>

#include <set>

#include "Presets.h"
#include "Statements.h"

namespace {

using namespace kv7sim;

std::vector<Token> tokens(const std::string& line) {
    // value() assumes tokenizing succeeded, so every test line must tokenize.
    return tokenize(line).value();
}

TEST(Statements, SetWordsAndTexts) {
    struct Case {
        const char* statement;
        Area area;
        int addr;
        std::vector<uint16_t> words;
    };
    // -250 is stored as two's complement 0xFF06. Texts fill words two characters each, high byte
    // first, with a zero byte after an odd length, and text after # is ignored.
    const Case cases[] = {
        {"live 3 5000", Area::Live, 3, {5000}},
        {"live 615 65535", Area::Live, 615, {65535}},
        {"par 61 -250", Area::Par, 61, {0xFF06}},
        {"par 2354 0x8000", Area::Par, 2354, {0x8000}},
        {"diag 191 0xffff", Area::Diag, 191, {0xFFFF}},
        {"par 68 \"AB\"", Area::Par, 68, {0x4142}},
        {"par 68 \"A B\"  # a comment", Area::Par, 68, {0x4120, 0x4200}},
    };
    for (const Case& c : cases) {
        Memory memory;
        ASSERT_EQ(applyStatement(memory, tokens(c.statement)), "") << c.statement;
        for (size_t i = 0; i < c.words.size(); ++i)
            EXPECT_EQ(memory.words.get(c.area, c.addr + static_cast<int>(i)), c.words[i]) << c.statement;
    }
}

TEST(Statements, SetHartIdentity) {
    Memory memory;
    for (const char* s : {"hart tag \"KV7\"", "hart devicetype 0x8D", "hart date 2020-02-29"})
        ASSERT_EQ(applyStatement(memory, tokens(s)), "") << s;
    // The tag is padded with blanks to eight characters, and the year counts from 1900, so 2020
    // becomes 120.
    EXPECT_EQ(memory.hart.tag, "KV7     ");
    EXPECT_EQ(memory.hart.deviceType, 0x8D);
    EXPECT_EQ(memory.hart.day, 29);
    EXPECT_EQ(memory.hart.month, 2);
    EXPECT_EQ(memory.hart.year, 120);
    EXPECT_EQ(readStatement(memory, tokens("hart tag")).text, "\"KV7     \"");
    EXPECT_EQ(readStatement(memory, tokens("hart date")).text, "2020-02-29");
}

TEST(Statements, BadStatementsAreRefusedAndChangeNothing) {
    struct Case {
        const char* statement;
        const char* error;
    };
    // Words 355 and 2355 are refused, so a four-character text starting at 354 or 2354 does not
    // fit.
    const Case cases[] = {
        {"live 616 1", "no word 616"},
        {"par 355 1", "no word 355"},
        {"par 1999 1", "no word 1999"},
        {"diag -1 0", "no word -1"},
        {"live 0 65536", "from -32768 to 65535"},
        {"live 0 -32769", "from -32768 to 65535"},
        {"live 0 five", "from -32768 to 65535"},
        {"par 354 \"ABCD\"", "does not fit"},
        {"par 2354 \"ABCD\"", "does not fit"},
        {"hart tag \"kv7\"", "upper case"},
        {"hart tag \"TOO LONG A TAG\"", "at most 8"},
        {"hart date 2021-02-29", "not a date"},
        {"hart date 1899-12-31", "not a date"},
        {"hart date 31/12/2020", "YYYY-MM-DD"},
        {"hart flags 256", "0 to 255"},
        {"hart colour 1", "unknown hart key"},
        {"ram 1 2", "unknown area"},
        {"live 1", "expected"},
    };
    for (const Case& c : cases) {
        // Each case starts with par 354 set to 7 and a blank tag, and both must survive the
        // refused statement.
        Memory memory;
        memory.words.set(Area::Par, 354, 7);
        const std::string error = applyStatement(memory, tokens(c.statement));
        EXPECT_NE(error.find(c.error), std::string::npos) << c.statement << " gave '" << error << "'";
        EXPECT_EQ(memory.words.get(Area::Par, 354), 7) << c.statement;
        EXPECT_EQ(memory.hart.tag, std::string(8, ' ')) << c.statement;
    }
}

TEST(Statements, DataStopsAtTheFirstBadLineAndKeepsTheMemory) {
    Memory memory;
    EXPECT_EQ(applyData(memory, "# comment\n\nlive 1 2\nlive 3 \"open\npar 5 6\n"),
              "line 4: unterminated quote");
    EXPECT_EQ(memory.words.get(Area::Live, 1), 0);
    EXPECT_EQ(applyData(memory, "live 1 2\n  par 5 6 # six\n"), "");
    EXPECT_EQ(memory.words.get(Area::Live, 1), 2);
    EXPECT_EQ(memory.words.get(Area::Par, 5), 6);
}

TEST(Statements, EventsAreAddedOrCountedAndBadOnesChangeNothing) {
    struct Case {
        const char* statement;
        const char* error; // empty: taken
        size_t size;       // of the log afterwards, from one event
        Event last;
    };
    // Each case starts from a log holding only this seed, which any refused statement must leave
    // alone. count N resizes the log to N.
    const Event seed{0x0026, 100, 0, 0};
    const Case cases[] = {
        {"0x04EC 0 1 2", "", 2, {0x04EC, 0, 1, 2}},
        {"65534 4294967295 -32768 65535", "", 2, {0xFFFE, 0xFFFFFFFF, 0x8000, 0xFFFF}},
        {"count 3", "", 3, {}},
        {"count 0", "", 0, {}},
        {"65535 0 0 0", "65535 says no further event", 1, seed},
        {"0x04EC -1 0 0", "time must be", 1, seed},
        {"0x04EC 4294967296 0 0", "time must be", 1, seed},
        {"1 0 0 65536", "old and new values", 1, seed},
        {"1 0 \"0\" 0", "old and new values", 1, seed},
        {"1 2 3", "expected: event HEADER TIME OLD NEW, or event count N", 1, seed},
        {"count 1001", "event count takes 0 to 1000", 1, seed},
        {"count", "expected", 1, seed},
    };
    for (const Case& c : cases) {
        EventLog log;
        log.add(seed);
        const std::string error = applyEvent(log, tokens(c.statement));
        if (c.error[0])
            EXPECT_NE(error.find(c.error), std::string::npos) << c.statement << " gave '" << error << "'";
        else
            EXPECT_EQ(error, "") << c.statement;
        ASSERT_EQ(log.size(), c.size) << c.statement;
        // The last event is checked only for logs of one or two events; the count cases leave no
        // known event to compare.
        if (c.size == 1 || c.size == 2) {
            EXPECT_EQ(log.at(c.size - 1), c.last) << c.statement;
        }
    }
}

TEST(Statements, DataFilesCarryEventsOldestFirst) {
    Memory memory;
    EXPECT_EQ(applyData(memory, "event 0x26 10 0 0\nevent 0x04EC 20 1 2 # a change\n"), "");
    ASSERT_EQ(memory.events.size(), 2u);
    EXPECT_EQ(memory.events.at(1), (Event{0x04EC, 20, 1, 2}));
    EXPECT_EQ(applyData(memory, "event count 0\nevent 1 2\n"),
              "line 2: expected: event HEADER TIME OLD NEW, or event count N");
    EXPECT_EQ(memory.events.size(), 2u);
}

TEST(Statements, ReadGivesUnsignedWordsOrAnError) {
    Memory memory;
    memory.words.set(Area::Par, 61, 0xFF06);
    // 0xFF06 reads as 65286, not as -250.
    EXPECT_EQ(readStatement(memory, tokens("par 61")).text, "65286");
    EXPECT_FALSE(readStatement(memory, tokens("live 616")).ok);
    EXPECT_FALSE(readStatement(memory, tokens("live")).ok);
}

// The seed a tester relies on without reading the data files.
TEST(Presets, DualDeviceRunsBothChannelsInService) {
    const Words w = presetMemory(Preset::Dual).words;
    // Bit 0 of live word 0 is clear here and set for the single preset.
    EXPECT_EQ(w.get(Area::Live, 0) & 1, 0);
    EXPECT_EQ(w.get(Area::Par, 38), 0x0440); // in service, calibrated
    EXPECT_EQ(w.get(Area::Par, 172), 0x0440);
    // Live 572 is 0x023C, the firmware word that the Modbus tests read as 216.
    EXPECT_EQ(w.get(Area::Live, 572), 216);
    EXPECT_EQ(w.get(Area::Par, 354), 0);
    // The double word at par 352 matches the device id in LinkPeer's unique identifier.
    EXPECT_EQ(w.getDouble(Area::Par, 352), 0x013039u);
    EXPECT_EQ(w.get(Area::Live, 614), 0);
    EXPECT_EQ(w.get(Area::Par, 68), 0x494E); // "IN"
    for (int a = 580; a <= 583; ++a)
        EXPECT_NE(w.get(Area::Live, a), 0) << "unique identifier word " << a;
}

TEST(Presets, EventLogsRunOldestFirstAndFitTheHardware) {
    struct Case {
        Preset preset;
        std::set<int> channels; // channel codes in the log
        uint16_t last;
    };
    for (const Case& c : {Case{Preset::Dual, {0, 1, 2}, 0x15CD}, Case{Preset::Single, {0, 2}, 0x04CC},
                          Case{Preset::Ext8, {0, 1, 2}, 0x0006}}) {
        const EventLog log = presetMemory(c.preset).events;
        ASSERT_GE(log.size(), 10u);
        std::set<int> channels;
        // The channel code is the header's low two bits, and event times must never decrease along
        // the log.
        for (size_t i = 0; i < log.size(); ++i) {
            channels.insert(log.at(i).header & 3);
            if (i > 0) {
                EXPECT_GE(log.at(i).time, log.at(i - 1).time);
            }
        }
        EXPECT_EQ(channels, c.channels);
        EXPECT_EQ(log.at(log.size() - 1).header, c.last);
    }
}

TEST(Presets, SingleAndExtendedHardwareDiffer) {
    const Words single = presetMemory(Preset::Single).words;
    EXPECT_EQ(single.get(Area::Live, 0) & 1, 1);
    // The single preset leaves live 277 and diag 64 to 127 at zero.
    EXPECT_EQ(single.get(Area::Live, 277), 0);
    for (int a = 64; a < 128; ++a)
        EXPECT_EQ(single.get(Area::Diag, a), 0) << "channel 2 diagnostic word " << a;
    const Words ext8 = presetMemory(Preset::Ext8).words;
    // Live 614 is 1 for ext8 and 0 for dual.
    EXPECT_EQ(ext8.get(Area::Live, 614), 1);
    EXPECT_NE(ext8.get(Area::Par, 258), 0);
    EXPECT_NE(ext8.get(Area::Par, 259), 0);
    EXPECT_EQ(ext8.get(Area::Live, 0) & 1, 0);
}

} // namespace
