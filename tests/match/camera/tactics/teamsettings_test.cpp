// The per-team settings block: its defaults, the setters' refusals and caps,
// and the low-level-or-global test the line-up chooser reads.
#include <gtest/gtest.h>

#include "match/camera/camera.h"
#include "match/camera/tactics/teamsettings.h"
#include "support/scenesettings.h"
#include "support/reset.h"

namespace {

// Exercises the two teams' settings bytes, and the pitch-weather word, through their setters and
// getters, reading the raw bytes only where the packing matters. The settings are globals, so the
// fixture resets them before each test, while table-driven tests reset again for each row because
// one test runs many cases. Most checks first store something other than the default, then look
// for either the new value or the untouched default, on the other team as well. Values meant to be
// refused are told apart from capped ones by what reads back.
class TeamSettings : public ::testing::Test {
protected:
    void SetUp() override { c9Reset(); }
};

TEST_F(TeamSettings, ResetGivesTheDefaultsAndClearsTheGlobalValue) {
    for (int t = 0; t < 2; t++) {
        // Each value here differs from its default, so a setting the reset skipped would fail
        // below. Level 0 would also make the low-level test answer 1.
        recSetTeamLevel(t, 0);
        recSetTeamOption1(t, 2);
        recSetTeamOption2(t, 0);
        recSetTeamOption3(t, 2);
        recSetTeamAmount(t, 4);
        recSetTeamSlotA(t, 7);
        recSetTeamSlotB(t, 9);
    }
    // Stored in team 0's byte beside the level, so the reset has to clear bits 6..7 as well as
    // restore the level.
    recSetGlobalSetting(3);
    recResetTeamSettings();
    for (int t = 0; t < 2; t++) {
        // Compares the whole byte: level 3 with any other bit still set would not equal 3.
        EXPECT_EQ(TeamSettingsBlock[t][0], 3) << "team " << t << ": level 3, no global bits";
        EXPECT_EQ(recGetTeamOption1(t), 1);
        EXPECT_EQ(recGetTeamOption2(t), 1);
        EXPECT_EQ(recGetTeamOption3(t), 1);
        EXPECT_EQ(recGetTeamAmount(t), 0);
        EXPECT_EQ(recGetTeamSlotA(t), 255);
        EXPECT_EQ(recGetTeamSlotB(t), 255);
        EXPECT_EQ(recIsLowLevelOrGlobal(t), 0);
    }
}

// Each setter's refusals and caps, read back through its getter (team 1, so
// a setter writing team 0's byte shows too).
TEST_F(TeamSettings, SettersRefuseOrCapValuesOutOfRange) {
    using Set = void (*)(int, int);
    using Get = int (*)(int);
    // One row drives one setter and its matching getter. For a refused value, want is the default
    // left by the reset; for a capped one it is the limit, so option 3 reads back 1 but amount 12
    // reads back 10.
    struct Case {
        const char* what;
        Set set;
        Get get;
        int value, want;
    } cases[] = {
        {"option 1 of 2", recSetTeamOption1, recGetTeamOption1, 2, 2},
        {"option 1 of 3 refused", recSetTeamOption1, recGetTeamOption1, 3, 1},
        {"option 2 of 0", recSetTeamOption2, recGetTeamOption2, 0, 0},
        {"option 2 of 3 refused", recSetTeamOption2, recGetTeamOption2, 3, 1},
        {"option 3 of -1 refused", recSetTeamOption3, recGetTeamOption3, -1, 1},
        {"option 3 of 2", recSetTeamOption3, recGetTeamOption3, 2, 2},
        {"amount 10", recSetTeamAmount, recGetTeamAmount, 10, 10},
        {"amount 12 capped", recSetTeamAmount, recGetTeamAmount, 12, 10},
        {"amount 3", recSetTeamAmount, recGetTeamAmount, 3, 3},
        {"slot A 31", recSetTeamSlotA, recGetTeamSlotA, 31, 31},
        {"slot A 32, just past the roster, to the last slot", recSetTeamSlotA, recGetTeamSlotA, 32, 31},
        {"slot A 33 to the last slot", recSetTeamSlotA, recGetTeamSlotA, 33, 31},
        {"slot B 40 to the last slot", recSetTeamSlotB, recGetTeamSlotB, 40, 31},
        {"slot B 254 to the last slot", recSetTeamSlotB, recGetTeamSlotB, 254, 31},
        {"slot B 255 none", recSetTeamSlotB, recGetTeamSlotB, 255, 255},
        {"slot B 0", recSetTeamSlotB, recGetTeamSlotB, 0, 0},
    };
    for (const Case& c : cases) {
        // Without a reset per row, a refused value would read back whatever the previous row
        // stored instead of the default.
        recResetTeamSettings();
        c.set(1, c.value);
        EXPECT_EQ(c.get(1), c.want) << c.what;
        // Team 0 must still hold the default of the setting under test, picked by comparing the
        // getter: 0 for the amount, 255 for either slot, 1 for the three options.
        EXPECT_EQ(c.get(0), c.get == recGetTeamAmount ? 0 : c.get == recGetTeamSlotA || c.get == recGetTeamSlotB ? 255 : 1)
            << c.what << ": team 0 untouched";
    }
    // The amount goes back to none; a negative one is refused.
    recResetTeamSettings();
    // Starting from 5 separates refusing from capping: a -1 capped to 0 would read back 0, not 5.
    recSetTeamAmount(1, 5);
    recSetTeamAmount(1, -1);
    EXPECT_EQ(recGetTeamAmount(1), 5);
    recSetTeamAmount(1, 0);
    EXPECT_EQ(recGetTeamAmount(1), 0);
}

TEST_F(TeamSettings, InvalidTeamReadsTheDefaultsAndWritesNothing) {
    // The values differ from the defaults, so a write that landed on either real team would show
    // in the loop below.
    recSetTeamOption1(2, 0);
    recSetTeamAmount(-1, 5);
    recSetTeamSlotA(2, 4);
    recSetTeamLevel(2, 0);
    for (int t = 0; t < 2; t++) {
        EXPECT_EQ(recGetTeamOption1(t), 1);
        EXPECT_EQ(recGetTeamAmount(t), 0);
        EXPECT_EQ(recGetTeamSlotA(t), 255);
        EXPECT_EQ(recIsLowLevelOrGlobal(t), 0);
    }
    // Getters given a team outside 0..1 answer with the same defaults a reset gives.
    EXPECT_EQ(recGetTeamOption2(2), 1);
    EXPECT_EQ(recGetTeamAmount(2), 0);
    EXPECT_EQ(recGetTeamSlotB(-1), 255);
    EXPECT_EQ(recIsLowLevelOrGlobal(2), 0);
}

// The level sits in bits 0..2 of byte 0 and the global value in team 0's bits
// 6..7: each setter keeps the other's bits.
TEST_F(TeamSettings, LowLevelOrGlobal) {
    // Levels 0 and 1 count as low and 2 upward do not, each team judged by its own level. A
    // nonzero global value answers 1 for both teams: in 5/4 with global 1 neither level is low,
    // yet both want 1.
    struct Case {
        int level0, level1, global;
        int want0, want1;
    } cases[] = {
        {3, 3, 0, 0, 0}, {1, 3, 0, 1, 0}, {0, 2, 0, 1, 0}, {2, 1, 0, 0, 1},
        {5, 4, 1, 1, 1}, {3, 3, 3, 1, 1}, {3, 6, 0, 0, 0},  // level 6 refused: team 1 stays on 3
        {3, 3, 4, 0, 0},                                    // global 4 refused
    };
    for (const Case& c : cases) {
        recResetTeamSettings();
        // Set before the levels on purpose: if storing team 0's level wiped bits 6..7, the rows
        // with global 1 and 3 would read 0.
        recSetGlobalSetting(c.global);
        recSetTeamLevel(0, c.level0);
        recSetTeamLevel(1, c.level1);
        EXPECT_EQ(recIsLowLevelOrGlobal(0), c.want0) << c.level0 << "/" << c.level1 << " global " << c.global;
        EXPECT_EQ(recIsLowLevelOrGlobal(1), c.want1) << c.level0 << "/" << c.level1 << " global " << c.global;
    }
    recResetTeamSettings();
    recSetGlobalSetting(2);
    recSetTeamLevel(0, 5);
    // Global 2 shifted up by 6 is 0x80, so the byte is 0x85.
    EXPECT_EQ(TeamSettingsBlock[0][0], 0x80 | 5);
    recSetGlobalSetting(1);
    // The new value replaces the old bits: merging 1 into 2 would leave 0xC5 instead of 0x45.
    EXPECT_EQ(TeamSettingsBlock[0][0], 0x40 | 5);
    EXPECT_EQ(TeamSettingsBlock[1][0], 3) << "the global value lives in team 0's byte only";
}

// The pitch-weather word: each match start sets it afresh from the scene's
// falling weather (nothing kept from the last match), and only its bit 0
// makes a wet pitch.
TEST_F(TeamSettings, PitchWeatherWordFromTheScene) {
    struct Case {
        uint32_t before;
        uint8_t sceneWeather;
        uint32_t want;
    };
    // The rows starting from 7 and 6 show that old bits are dropped: 6 with weather 1 ends at 1,
    // not 7. Scene byte 9 also ends at 1, so the byte is not copied as it stands.
    const Case cases[] = {{0, 0, 0}, {0, 1, 1}, {7, 0, 0}, {6, 1, 1}, {0, 9, 1}};
    for (const Case& c : cases) {
        recPitchWeatherWord = c.before;
        // The scene byte has to be in place before recInitPitchWeather derives the word from it.
        fxTestSettings({{2, c.sceneWeather}});
        recInitPitchWeather();
        EXPECT_EQ(recPitchWeatherWord, c.want) << "was " << c.before << ", scene byte " << int(c.sceneWeather);
        EXPECT_EQ(recIsWeatherPitch(), int(c.want));
    }
    // Written directly, since the rows above only ever leave 0 or 1 in the word and could not show
    // that bit 1 is ignored.
    recPitchWeatherWord = 2;
    EXPECT_EQ(recIsWeatherPitch(), 0) << "bit 1 is no wet pitch";
    recPitchWeatherWord = 3;
    EXPECT_EQ(recIsWeatherPitch(), 1);
    // Leaves no scene setting and a dry pitch behind, as the word was last set to 3.
    fxTestSettings({});
    recPitchWeatherWord = 0;
}

}  // namespace
