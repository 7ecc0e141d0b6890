/*
 * Checks conversion between UTF-8 text and the single-byte Windows-1252 code page. Decode turns
 * bytes into UTF-8, and Encode gives a result that tests false when any character has no byte.
 * IsRepresentable gives the same verdict without producing bytes, and EncodeReplacing puts a
 * chosen byte in place of each refused character instead of failing. The five undefined bytes
 * decode to U+FFFD, which cannot be encoded back, so a decode-then-encode round trip holds for
 * every other byte.
 */
#include "Cp1252.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The byte 0x80 + i of the code page and its character, as UTF-8 ("" = undefined).
const char* const highRow[32] = {
    "€", "",  "‚", "ƒ", "„", "…", "†", "‡", "ˆ", "‰", "Š", "‹", "Œ", "", "Ž", "",
    "",  "‘", "’", "“", "”", "•", "–", "—", "˜", "™", "š", "›", "œ", "", "ž", "Ÿ",
};

// The static_cast lets values 128 to 255 become the intended byte even where char is signed.
std::string byte(int code) {
    return std::string(1, static_cast<char>(code));
}

TEST(Cp1252, TheRow80To9FBothWays) {
    for (int i = 0; i < 32; ++i) {
        const std::string character = highRow[i];
        if (character.empty()) continue;
        // Table entries left empty are the undefined bytes, which are skipped here and tested
        // separately below.
        EXPECT_EQ(Cp1252::Encode(character), byte(0x80 + i)) << "byte " << 0x80 + i;
        EXPECT_EQ(Cp1252::Decode(byte(0x80 + i)), character) << "byte " << 0x80 + i;
    }
}

TEST(Cp1252, UndefinedBytesDecodeToTheReplacementCharacter) {
    for (int code : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
        EXPECT_EQ(Cp1252::Decode("a" + byte(code) + "b"), "a\uFFFDb") << code;
}

TEST(Cp1252, TheCodePointsOfTheUndefinedBytesAreNotRepresentable) {
    // U+FFFD itself is refused too, so decoding an undefined byte cannot be undone by encoding.
    for (const char* text : {"\u0081", "\u008D", "\u008F", "\u0090", "\u009D", "\uFFFD"}) {
        EXPECT_FALSE(Cp1252::Encode(text)) << text;
        EXPECT_FALSE(Cp1252::IsRepresentable(text)) << text;
    }
    // A C1 control of a defined byte is not that byte's character either.
    EXPECT_FALSE(Cp1252::Encode("\u0080"));
}

TEST(Cp1252, AsciiAndLatin1KeepTheirCodes) {
    EXPECT_EQ(Cp1252::Encode("PUMP A"), "PUMP A");
    EXPECT_EQ(Cp1252::Encode("°C ÿ é"), byte(0xB0) + "C " + byte(0xFF) + " " + byte(0xE9));
    EXPECT_EQ(Cp1252::Decode(byte(0xA0) + byte(0xB0) + byte(0xFF)), "\u00A0°ÿ");
    // An embedded NUL passes through, so Encode works on the whole string length and not up to the
    // first zero byte.
    EXPECT_EQ(Cp1252::Encode(std::string("a\0b", 3)), std::string("a\0b", 3));
    EXPECT_EQ(Cp1252::Encode(""), "");
    EXPECT_TRUE(Cp1252::IsRepresentable("Temp [°C] 5 €"));
}

// Each of the 256 bytes is decoded and then encoded again. Every defined byte must come back
// unchanged, while the five undefined ones end as an unencodable U+FFFD.
TEST(Cp1252, EveryByteRoundTripsExceptTheUndefinedOnes) {
    for (int code = 0; code < 256; ++code) {
        const bool undefined = code == 0x81 || code == 0x8D || code == 0x8F || code == 0x90 || code == 0x9D;
        const auto back = Cp1252::Encode(Cp1252::Decode(byte(code)));
        if (undefined)
            EXPECT_FALSE(back) << code;
        else
            EXPECT_EQ(back, byte(code)) << code;
    }
}

// Encode and IsRepresentable reject the whole string for one bad character. EncodeReplacing
// instead emits one replacement byte per character: a four-byte UTF-8 sequence becomes a single
// '?', and a cut or invalid UTF-8 byte also becomes one '?'.
TEST(Cp1252, CharactersOutsideTheCodePage) {
    const struct {
        const char* text;
        const char* replaced;
    } cases[] = {
        {"Ω", "?"}, // Greek
        {"a€b✓c", "a\x80"
                  "b?c"}, // one refused character among good ones
        {"日本", "??"},
        {"\xF0\x9F\x98\x80", "?"}, // outside the basic plane
        {"\xC3", "?"},             // cut UTF-8 sequence
        {"a\xFF"
         "b",
         "a?b"}, // not UTF-8 at all
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(Cp1252::Encode(c.text)) << c.text;
        EXPECT_FALSE(Cp1252::IsRepresentable(c.text)) << c.text;
        EXPECT_EQ(Cp1252::EncodeReplacing(c.text, '?'), c.replaced) << c.text;
    }
    // Replacement touches only refused characters, so é still becomes its own byte.
    EXPECT_EQ(Cp1252::EncodeReplacing("é", '?'), byte(0xE9));
}

} // namespace
