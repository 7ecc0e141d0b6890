#include "PasswordDigest.h"

#include <sodium.h>

#include <gtest/gtest.h>

namespace {

using PasswordDigest::Matches;

TEST(PasswordDigest, RecordIsArgon2idWithItsOwnSaltAndHoldsNoPassword) {
    const std::string a = PasswordDigest::MakeRecord("Valve-7");
    const std::string b = PasswordDigest::MakeRecord("Valve-7");
    EXPECT_TRUE(a.starts_with("$argon2id$v=19$")) << a;
    EXPECT_NE(a, b); // a fresh random salt each time
    EXPECT_EQ(a.find("Valve-7"), std::string::npos);
    // Any libsodium user can check it: the record is the library's own text form.
    EXPECT_EQ(crypto_pwhash_str_verify(a.c_str(), "Valve-7", 7), 0);
}

TEST(PasswordDigest, MatchingIsExact) {
    const std::string rec = PasswordDigest::MakeRecord("Valve-7");
    EXPECT_TRUE(Matches("Valve-7", rec));
    for (const char* wrong : {"valve-7", "VALVE-7", "Valve-7 ", " Valve-7", "Valve-", "Valve-77", ""})
        EXPECT_FALSE(Matches(wrong, rec)) << wrong;
}

TEST(PasswordDigest, EmptyPasswordHasARecordLikeAnyOther) {
    const std::string rec = PasswordDigest::MakeRecord("");
    EXPECT_TRUE(Matches("", rec));
    EXPECT_FALSE(Matches(" ", rec));
}

TEST(PasswordDigest, TextsThatAreNotWellFormedRecordsMatchNothing) {
    const std::string good = PasswordDigest::MakeRecord("secret");
    const std::string cases[] = {
        "",                              // missing
        "secret",                        // clear text
        "$argon2id$",                    // prefix only
        good.substr(0, good.size() - 5), // cut short
        good + "$extra",                 // trailing junk
        "$argon2i" + good.substr(9),     // another algorithm's name
        std::string(good).replace(good.find("m="), 2, "x="),
        std::string(good) + std::string(200, 'A'), // longer than any record
    };
    for (const std::string& bad : cases) {
        EXPECT_FALSE(PasswordDigest::IsWellFormed(bad)) << bad;
        EXPECT_FALSE(Matches("secret", bad)) << bad;
        EXPECT_FALSE(Matches("", bad)) << bad;
        EXPECT_FALSE(Matches(bad, bad)) << bad;
    }
    EXPECT_TRUE(PasswordDigest::IsWellFormed(good));
}

// Some lengths of a cut tag still decode as base64, depending on the random
// salt and digest; none of them may pass for a record.
TEST(PasswordDigest, RecordCutShortByAnyAmountIsNotWellFormed) {
    for (int attempt = 0; attempt < 4; ++attempt) {
        const std::string good = PasswordDigest::MakeRecord("secret");
        for (size_t cut = 1; cut <= 8; ++cut)
            EXPECT_FALSE(PasswordDigest::IsWellFormed(good.substr(0, good.size() - cut))) << cut;
    }
}

TEST(PasswordDigest, EmbeddedZeroByteIsNotCutOff) {
    const std::string rec = PasswordDigest::MakeRecord(std::string("ab\0cd", 5));
    EXPECT_TRUE(Matches(std::string("ab\0cd", 5), rec));
    EXPECT_FALSE(Matches("ab", rec));
    EXPECT_FALSE(PasswordDigest::IsWellFormed(rec + std::string(1, '\0')));
}

TEST(PasswordDigest, RecordLikeTextsAreToldFromClearText) {
    EXPECT_TRUE(PasswordDigest::LooksLikeRecord("$argon2id$garbage"));
    EXPECT_FALSE(PasswordDigest::LooksLikeRecord("argon2id"));
    EXPECT_FALSE(PasswordDigest::LooksLikeRecord(""));
}

TEST(PasswordDigest, WipeClearsTheBuffer) {
    char buf[] = "secret";
    PasswordDigest::Wipe(buf, sizeof buf);
    for (const char c : buf)
        EXPECT_EQ(c, '\0');
}

} // namespace
