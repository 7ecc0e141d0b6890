// The statements of the data files and of set/get, and the presets built from them.
#include <gtest/gtest.h>

#include "Presets.h"
#include "Statements.h"

namespace {

using namespace kv7sim;

std::vector<Token> tokens(const std::string& line) {
    return tokenize(line).value();
}

TEST(Statements, SetWordsAndTexts) {
    struct Case {
        const char* statement;
        Area area;
        int addr;
        std::vector<uint16_t> words;
    };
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

TEST(Statements, ReadGivesUnsignedWordsOrAnError) {
    Memory memory;
    memory.words.set(Area::Par, 61, 0xFF06);
    EXPECT_EQ(readStatement(memory, tokens("par 61")).text, "65286");
    EXPECT_FALSE(readStatement(memory, tokens("live 616")).ok);
    EXPECT_FALSE(readStatement(memory, tokens("live")).ok);
}

// The seed a tester relies on without reading the data files.
TEST(Presets, DualDeviceRunsBothChannelsInService) {
    const Words w = presetMemory(Preset::Dual).words;
    EXPECT_EQ(w.get(Area::Live, 0) & 1, 0);
    EXPECT_EQ(w.get(Area::Par, 38), 0x0440); // in service, calibrated
    EXPECT_EQ(w.get(Area::Par, 172), 0x0440);
    EXPECT_EQ(w.get(Area::Live, 572), 216);
    EXPECT_EQ(w.get(Area::Par, 354), 0);
    EXPECT_EQ(w.getDouble(Area::Par, 352), 0x013039u);
    EXPECT_EQ(w.get(Area::Live, 614), 0);
    EXPECT_EQ(w.get(Area::Par, 68), 0x494E); // "IN"
    for (int a = 580; a <= 583; ++a)
        EXPECT_NE(w.get(Area::Live, a), 0) << "unique identifier word " << a;
}

TEST(Presets, SingleAndExtendedHardwareDiffer) {
    const Words single = presetMemory(Preset::Single).words;
    EXPECT_EQ(single.get(Area::Live, 0) & 1, 1);
    EXPECT_EQ(single.get(Area::Live, 277), 0);
    const Words ext8 = presetMemory(Preset::Ext8).words;
    EXPECT_EQ(ext8.get(Area::Live, 614), 1);
    EXPECT_NE(ext8.get(Area::Par, 258), 0);
    EXPECT_NE(ext8.get(Area::Par, 259), 0);
    EXPECT_EQ(ext8.get(Area::Live, 0) & 1, 0);
}

} // namespace
