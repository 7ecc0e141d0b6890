#include "PasswordDigest.h"

#include "Within.h"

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

// The record with its cost field replaced.
std::string WithCosts(const std::string& record, const std::string& costs) {
    const std::size_t start = record.find("$m=") + 1;
    return record.substr(0, start) + costs + record.substr(record.find('$', start));
}

// A record's own costs are not taken without a limit: t=4294967295 would hold
// the login window for hours, m beyond 1 GiB take that much memory. Such a
// record is malformed and matches nothing, at once.
TEST(PasswordDigest, RecordWithCostsBeyondTheSensitiveLimitsNeverMatchesAndReturnsAtOnce) {
    const std::string good = PasswordDigest::MakeRecord("secret");
    ASSERT_NE(good.find("$m=65536,t=2,p=1$"), std::string::npos) << good;
    for (const char* costs :
         {"m=65536,t=4294967295,p=1", "m=65536,t=10000000,p=1", "m=65536,t=5,p=1", "m=1048577,t=2,p=1",
          "m=4194304,t=1,p=1", "m=18446744073709551615,t=2,p=1", "m=65536,t=99999999999999999999,p=1",
          "m=65536,t=2,p=0", "m=65536,t=2,p=16777215", "m=65536,p=1", "m=65536,t=,p=1", "m=65536,t=2x,p=1",
          "t=2,m=65536,p=1"}) {
        SCOPED_TRACE(costs);
        const std::string record = WithCosts(good, costs);
        bool wellFormed = true, matches = true;
        EXPECT_TRUE(ReturnsWithin([&] {
            wellFormed = PasswordDigest::IsWellFormed(record);
            matches = Matches("secret", record);
        }));
        EXPECT_FALSE(wellFormed);
        EXPECT_FALSE(matches);
    }
}

// Up to the limits a record is still one (libsodium's own sensitive preset).
TEST(PasswordDigest, RecordAtTheSensitiveLimitsIsWellFormed) {
    const std::string good = PasswordDigest::MakeRecord("secret");
    EXPECT_TRUE(PasswordDigest::IsWellFormed(WithCosts(good, "m=1048576,t=4,p=1")));
    EXPECT_TRUE(PasswordDigest::IsWellFormed(WithCosts(good, "m=8,t=1,p=1")));
    EXPECT_TRUE(Matches("secret", WithCosts(good, "m=65536,t=2,p=1")));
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
