/*
 * Checks the device rules that decide what may be done from the current values in the shared
 * definition tables. Each test holds an ImageSnapshot while it writes Value, and sometimes Valid,
 * straight into DataDef::VarDefs or ParDefs. It then calls PuoCalibrare, IsFwAtLeast or
 * IsEVConfigurata, which read those words.
 */
#include "DeviceChecks.h"

#include "ImageSnapshot.h"

#include <gtest/gtest.h>

namespace {

TEST(PuoCalibrare, RefusedWhileATripIsTheActualError) {
    ImageSnapshot image;
    const struct {
        int32_t error;
        bool allowed;
    } cases[] = {{0, true}, {1, false}, {6, false}, {7, true}, {46, true}, {-1, true}, {65535, true}};
    for (const auto& c : cases) {
        // Channel 0 reads live word 4. Channel 1 reads word 278 (274 + 4), zeroed here so channel
        // 1 always allows. Errors 1 and 6 refuse; 0, 7, 46, −1 and 65535 allow.
        DataDef::VarDefs[4].Value = c.error;
        DataDef::VarDefs[278].Value = 0;
        EXPECT_EQ(DataDef::PuoCalibrare(0), c.allowed) << c.error;
        EXPECT_TRUE(DataDef::PuoCalibrare(1)) << c.error;
    }
}

TEST(PuoCalibrare, AnyChannelButTheFirstReadsChannelTwo) {
    ImageSnapshot image;
    DataDef::VarDefs[4].Value = 0;
    DataDef::VarDefs[278].Value = 3;
    // Only channel 0 reads word 4; channels 1, 5 and −1 all read word 278.
    EXPECT_TRUE(DataDef::PuoCalibrare(0));
    EXPECT_FALSE(DataDef::PuoCalibrare(1));
    EXPECT_FALSE(DataDef::PuoCalibrare(5));
    EXPECT_FALSE(DataDef::PuoCalibrare(-1));
}

TEST(IsFwAtLeast, PassesAtOrAboveTheVersionAndWhileTheVersionIsUnknown) {
    ImageSnapshot image;
    const struct {
        int32_t firmware;
        bool passes;
    } cases[] = {{214, true}, {215, true}, {99, true}, {0, true}, {213, false}, {100, false}};
    // Firmware comes from live word 572. 214 and above pass and 213 and 100 fail, while 0 and 99
    // also pass, so a value under 100 does not block.
    for (const auto& c : cases) {
        DataDef::VarDefs[572].Value = c.firmware;
        DataDef::VarDefs[572].Valid = true;
        EXPECT_EQ(DataDef::IsFwAtLeast(214), c.passes) << c.firmware;
    }
}

TEST(IsEVConfigurata, ReadsTheChannelAssignmentOfTheValveWord) {
    ImageSnapshot image;
    const struct {
        int16_t valve;
        int address;
        int32_t word;
        bool configured;
    } cases[] = {
        {6, 258, 16, true}, {6, 258, 15, false},     {7, 259, 32, true},
        {0, 271, 32, true}, {0, 271, 0xFFCF, false}, {5, 276, 48, true},
    };
    for (const auto& c : cases) {
        // Parameters 258 to 277 are zeroed for each case, so only the one word under test can
        // configure the valve. Valve 6 reads 258, 7 reads 259, 0 reads 271 and 5 reads 276.
        for (int a = 258; a <= 277; ++a)
            DataDef::ParDefs[a].Value = 0;
        DataDef::ParDefs[c.address].Value = c.word;
        EXPECT_EQ(DataDef::IsEVConfigurata(c.valve), c.configured) << c.valve << " " << c.word;
    }
}

TEST(IsEVConfigurata, ValvesOutsideOneToEightAreNotConfigured) {
    ImageSnapshot image;
    // Every parameter holds 48, a word that configures valve 5 at 276, so the false results below
    // come from the valve number alone.
    for (auto& def : DataDef::ParDefs)
        def.Value = 48;
    EXPECT_FALSE(DataDef::IsEVConfigurata(8));
    EXPECT_FALSE(DataDef::IsEVConfigurata(-1));
    EXPECT_FALSE(DataDef::IsEVConfigurata(INT16_MAX));
}

} // namespace
