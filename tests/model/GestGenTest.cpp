/*
 * Checks the three line-parsing helpers of GestGen. SplitWords cuts a line at blanks into a
 * bounded list of words. GetNumOption reads a rounded 16-bit number after an exact key and reports
 * whether it matched or overflowed. GetStrOption reads the trimmed rest of the line after the key.
 * Each test walks a table of cases and puts the failing input in its message.
 */
#include "GestGen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Words = std::vector<std::string>;

// A run of blanks counts as one separator, yet a leading run gives an empty first word and a
// trailing run an empty last word. A tab is not a separator. The limit 21 is above every word
// count in the table.
TEST(SplitWords, RunsOfBlanksSeparateOnce) {
    const struct {
        const char* line;
        Words words;
    } cases[] = {
        {"1 3", {"1", "3"}},
        {"1  3 ", {"1", "3", ""}},
        {"", {""}},
        {" a", {"", "a"}},
        {"   ", {"", ""}},
        {"a\tb", {"a\tb"}},
        {"0 1234   ;KpIn", {"0", "1234", ";KpIn"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GestGen::SplitWords(c.line, 21), c.words) << '"' << c.line << '"';
}

TEST(SplitWords, WordsPastTheLimitAreDropped) {
    std::string line;
    for (int i = 0; i < 40; ++i)
        line += std::to_string(i) + " ";
    // Forty numbers, each followed by a blank. With limit 11 only the words 0 through 10 remain.
    const Words words = GestGen::SplitWords(line, 11);
    ASSERT_EQ(words.size(), 11u);
    EXPECT_EQ(words.front(), "0");
    EXPECT_EQ(words.back(), "10");

    EXPECT_EQ(GestGen::SplitWords("a b c", 2), (Words{"a", "b"}));
    // A limit of 0 still yields the first word rather than an empty list.
    EXPECT_EQ(GestGen::SplitWords("a b c", 0), (Words{"a"}));
}

// The key must match exactly, case and blanks included, and an empty key never matches. Text after
// the number is ignored, an empty rest reads as 0, and a comma works as the decimal point. Halves
// round to even: 2.5 gives 2 and 3,5 gives 4. Values beyond int16_t give OutOfRange.
TEST(GetNumOption, MatchesTheExactKeyAndRoundsHalvesToEven) {
    const struct {
        const char* line;
        const char* key;
        GestGen::OptionResult result;
        int16_t value; // the value afterwards; 99 = untouched
    } cases[] = {
        {"Mono = 1", "Mono = ", GestGen::OptionResult::Found, 1},
        {"Mono = 1", "mono = ", GestGen::OptionResult::NoMatch, 99},
        {"Mono = ", "Mono = ", GestGen::OptionResult::Found, 0},
        {"Mono = 1", "", GestGen::OptionResult::NoMatch, 99},
        {"Mono", "Mono = ", GestGen::OptionResult::NoMatch, 99},
        {"Mono= 1", "Mono = ", GestGen::OptionResult::NoMatch, 99},
        {"Mono = 2.5", "Mono = ", GestGen::OptionResult::Found, 2},
        {"Mono = 3,5", "Mono = ", GestGen::OptionResult::Found, 4},
        {"HwExt = -7 extra", "HwExt = ", GestGen::OptionResult::Found, -7},
        {"Mono = 32767", "Mono = ", GestGen::OptionResult::Found, 32767},
        {"Mono = 99999", "Mono = ", GestGen::OptionResult::OutOfRange, 99},
        {"Mono = -32769", "Mono = ", GestGen::OptionResult::OutOfRange, 99},
        {"Mono = 1e400", "Mono = ", GestGen::OptionResult::OutOfRange, 99},
    };
    for (const auto& c : cases) {
        // 99 marks the output as untouched, so each NoMatch or OutOfRange row proves GetNumOption
        // leaves the value alone.
        int16_t value = 99;
        EXPECT_EQ(GestGen::GetNumOption(c.line, c.key, value), c.result) << c.line << " / " << c.key;
        EXPECT_EQ(value, c.value) << c.line << " / " << c.key;
    }
}

// Success with an empty rest gives an empty string. A failed match leaves the previous value in
// place.
TEST(GetStrOption, TrimsBlanksAroundTheRest) {
    std::string value = "untouched";
    EXPECT_TRUE(GestGen::GetStrOption("SwRc =   2.16  ", "SwRc = ", value));
    EXPECT_EQ(value, "2.16");
    EXPECT_TRUE(GestGen::GetStrOption("SwRc = ", "SwRc = ", value));
    EXPECT_EQ(value, "");
    value = "untouched";
    EXPECT_FALSE(GestGen::GetStrOption("swrc = 2.16", "SwRc = ", value));
    EXPECT_FALSE(GestGen::GetStrOption("SwRc = 2.16", "", value));
    EXPECT_FALSE(GestGen::GetStrOption("SwRc", "SwRc = ", value));
    EXPECT_EQ(value, "untouched");
}

} // namespace
