/*
 * Checks packed ASCII both ways: each text must pack to its bytes, and those bytes must unpack to
 * the same text, four characters per three bytes. Only characters from blank to underscore are
 * packable.
 */
#include <gtest/gtest.h>

#include "PackedAscii.h"

namespace {

using namespace kv7sim;

TEST(PackedAscii, PacksFourCharactersIntoThreeBytesAndBack) {
    struct Case {
        std::string text;
        Bytes packed;
    };
    const Case cases[] = {
        {"ABCD", {0x04, 0x20, 0xC4}},
        {"    ", {0x82, 0x08, 0x20}},
        {"KV7-", {0x2D, 0x6D, 0xED}},
        {"@@@@_?_?", {0x00, 0x00, 0x00, 0x7F, 0xF7, 0xFF}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(packAscii(c.text), c.packed) << c.text;
        EXPECT_EQ(unpackAscii(c.packed.data(), c.packed.size()), c.text) << c.text;
    }
}

TEST(PackedAscii, OnlyBlankToUnderscoreArePackable) {
    EXPECT_TRUE(isPackable(' '));
    EXPECT_TRUE(isPackable('_'));
    EXPECT_FALSE(isPackable('a'));
    EXPECT_FALSE(isPackable('\t'));
}

} // namespace
