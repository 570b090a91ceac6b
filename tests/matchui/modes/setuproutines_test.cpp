// The match set-up routines: the random settings drawn at match start (the
// stadium among the offered rows only), the flag word's modes, the side
// bytes, the pairing levels and the team rating bytes.
#include "matchui/modes/setuproutines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>

#include "database/database.h"
#include "match/core/match.h"
#include "match/core/setupbytes.h"
#include "match/core/sidecfg.h"
#include "match/core/stadiumbytes.h"
#include "matchui/overlay/hudstyle.h"
#include "matchui/menus/matchsettings.h"
#include "runtime/fade.h"
#include "support/reset.h"

namespace {

class SetupRoutines : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        saved = dbBlocks.block[0];
        std::memset(block0, 0, sizeof block0);
        dbBlocks.block[0] = block0;
        mtGameModeWord = 0;
        mmStadiumTableReset();
        sysRandomSeedAll(12345);
    }
    void TearDown() override {
        dbBlocks.block[0] = saved;
        mtGameModeWord = 0;
        mmStadiumTableReset();
    }
    static uint8_t block0[1024];
    uint8_t* saved = nullptr;
};
uint8_t SetupRoutines::block0[1024];

TEST_F(SetupRoutines, RandomStadiumIsDrawnAmongTheOfferedRowsOnly) {
    mtSetupRandomFlags = 1 << MM_RANDOM_STADIUM;
    // Every row but one hidden: always that row.
    for (StadiumEntry& e : mmStadiumTable) e.hidden = 1;
    mmStadiumTable[27].hidden = 0;
    for (int i = 0; i < 50; i++) {
        mtMatchSetup.stadium = MM_STADIUM_RANDOM;
        mmApplyRandomSettings();
        ASSERT_EQ(mtMatchSetup.stadium, mmStadiumTable[27].record);
    }
    // Every row hidden: the draw ends and keeps what was stored.
    mmStadiumTable[27].hidden = 1;
    mtMatchSetup.stadium = 17;
    mmApplyRandomSettings();
    EXPECT_EQ(mtMatchSetup.stadium, 17);
    // All offered: rows 1..34 come up, row 0 and the random row never.
    mmStadiumTableReset();
    std::set<uint8_t> seen;
    for (int i = 0; i < 2000; i++) {
        mmApplyRandomSettings();
        seen.insert(mtMatchSetup.stadium);
    }
    EXPECT_EQ(seen.size(), 34u);
    EXPECT_EQ(seen.count(mmStadiumTable[0].record), 0u);
    EXPECT_EQ(seen.count(MM_STADIUM_RANDOM), 0u);
    // A hidden row is never drawn.
    mmStadiumTable[18].hidden = 1;
    for (int i = 0; i < 500; i++) {
        mmApplyRandomSettings();
        ASSERT_NE(mtMatchSetup.stadium, mmStadiumTable[18].record);
    }
}

TEST_F(SetupRoutines, FlagsAndDrawsOnlyInTheSingleMatchKinds) {
    struct Case {
        uint32_t mode;
        bool draws;
    };
    const Case kCases[] = {{0, true}, {5, true}, {7, true}, {1, false}, {2, false}, {4, false}, {10, false}};
    for (const Case& c : kCases) {
        mtGameModeWord = c.mode;
        mtSetupRandomFlags = 0;
        mtSetupRandomFlagSet(MM_RANDOM_BALL, 3);  // bit 0 of the value
        EXPECT_EQ(mtSetupRandomFlags, c.draws ? 0x80 : 0) << "mode " << c.mode;
        mtSetupRandomFlagSet(MM_RANDOM_BALL, 2);
        EXPECT_EQ(mtSetupRandomFlags, 0) << "mode " << c.mode;
        mtSetupRandomFlags = 0xff;
        mtMatchSetup.stadium = MM_STADIUM_RANDOM;
        mmApplyRandomSettings();
        EXPECT_EQ(mtMatchSetup.stadium != MM_STADIUM_RANDOM, c.draws) << "mode " << c.mode;
    }
}

TEST_F(SetupRoutines, EachRandomBitDrawsItsOwnSettingWithinItsRange) {
    mtSetupRandomFlags = uint8_t(1 << MM_RANDOM_TIME | 1 << MM_RANDOM_SEASON | 1 << MM_RANDOM_WEATHER | 1 << MM_RANDOM_BALL);
    mtMatchSetup.stadium = 7;
    std::set<int> night, winter, ball, weather;
    for (int i = 0; i < 400; i++) {
        mmApplyRandomSettings();
        night.insert(mtMatchSetup.night);
        winter.insert(mtMatchSetup.winterMonth);
        ball.insert(mtSetupBall);
        weather.insert(mtSetupWeather);
    }
    EXPECT_EQ(night, (std::set<int>{0, 1}));
    EXPECT_EQ(winter, (std::set<int>{0, 1}));
    EXPECT_EQ(ball, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(weather, (std::set<int>{0, 1})) << "the scene's draw: fine or rain";
    // Without the bits nothing moves.
    mtSetupRandomFlags = 0;
    mtMatchSetup.night = 1;
    mtMatchSetup.winterMonth = 0;
    mtSetupWeather = 2;
    mtSetupBall = 6;
    for (int i = 0; i < 20; i++) mmApplyRandomSettings();
    EXPECT_EQ(mtMatchSetup.night, 1);
    EXPECT_EQ(mtMatchSetup.winterMonth, 0);
    EXPECT_EQ(mtSetupWeather, 2);
    EXPECT_EQ(mtSetupBall, 6);
}

TEST_F(SetupRoutines, SideBytesComeFromTheStoredSettingsAndAStoredFourPlaysAsThree) {
    uint8_t* s = dbGetMatchSettingsRecord();
    struct Case {
        uint32_t mode;
        uint8_t stadium, stored0, stored1, set0, set1, want0, want1;
    };
    const Case kCases[] = {
        {0, 7, 1, 4, 0, 0, 1, 3},  // the stored bytes, 4 played as 3
        {7, 7, 4, 2, 0, 0, 3, 2},
        {0, 0, 2, 2, 3, 3, 0, 0},  // stadium record 0: both 0
        {5, 7, 1, 2, 3, 2, 3, 2},  // mode five keeps what it set
    };
    for (const Case& c : kCases) {
        mtGameModeWord = c.mode;
        mtSetupRandomFlags = 0;
        mtMatchSetup.stadium = c.stadium;
        s[11] = c.stored0;
        s[12] = c.stored1;
        mtSetupSide0Byte = c.set0;
        mtSetupSide1Byte = c.set1;
        mmApplyRandomSettings();
        EXPECT_EQ(mtSetupSide0Byte, c.want0) << "mode " << c.mode << " stadium " << int(c.stadium);
        EXPECT_EQ(mtSetupSide1Byte, c.want1) << "mode " << c.mode << " stadium " << int(c.stadium);
    }
    // The random bits draw 0..3, never the stored random value.
    mtGameModeWord = 0;
    mtMatchSetup.stadium = 7;
    s[11] = s[12] = 4;
    mtSetupRandomFlags = 1 << MM_RANDOM_SIDE0 | 1 << MM_RANDOM_SIDE1;
    std::set<int> seen;
    for (int i = 0; i < 300; i++) {
        mmApplyRandomSettings();
        seen.insert(mtSetupSide0Byte);
        seen.insert(mtSetupSide1Byte);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
    // Mode five keeps its draws as they come: still 0..3.
    mtGameModeWord = 5;
    seen.clear();
    for (int i = 0; i < 300; i++) {
        mmApplyRandomSettings();
        seen.insert(mtSetupSide0Byte);
        seen.insert(mtSetupSide1Byte);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
}

TEST_F(SetupRoutines, PairingLevelsInEitherOrder) {
    struct Case {
        uint16_t a, b;
        int level;
    };
    const Case kCases[] = {{75, 74, 1}, {74, 75, 1}, {170, 166, 2}, {166, 170, 2}, {6, 31, 3},
                           {31, 6, 3},  {53, 55, 3}, {193, 182, 2}, {6, 7, 0},     {74, 74, 0}};
    for (const Case& c : kCases) {
        mtSetPairingLevel(3);  // a level left from before is cleared
        mmSetPairingLevel(c.a, c.b);
        EXPECT_EQ(mtCfgGetSide0Top2(), c.level) << c.a << " v " << c.b;
    }
    EXPECT_EQ(mmPairingTable[MM_PAIRINGS].team0, 65535);
}

TEST_F(SetupRoutines, HomeStadiumRowByTheTeamsHomeByte) {
    const uint8_t before = dbDefaults.byteQ[12];
    struct Case {
        uint8_t home;
        int row;
    };
    const Case kCases[] = {{2, 0}, {26, 1}, {0, 34}, {34, 33}, {23, 18}, {35, 0}, {200, 0}};
    for (const Case& c : kCases) {
        dbDefaults.byteQ[12] = c.home;
        EXPECT_EQ(mmHomeStadiumRow(12), c.row) << "home record " << int(c.home);
    }
    dbDefaults.byteQ[12] = before;
}

TEST(SetupRatings, SortsAscending) {
    struct Case {
        std::vector<int32_t> in;
    };
    const Case kCases[] = {{{5, -3, 9, 0, 9, -100, 42}}, {{1}}, {{2, 1}}, {{3, 3, 3, 1, 3}}, {{10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}}};
    for (const Case& c : kCases) {
        std::vector<int32_t> v = c.in, want = c.in;
        std::sort(want.begin(), want.end());
        mmSortInts(v.data(), 0, int(v.size()) - 1);
        EXPECT_EQ(v, want);
    }
    // Only first..last move.
    int32_t v[5] = {9, 4, 3, 2, 0};
    mmSortInts(v, 1, 3);
    EXPECT_EQ(v[0], 9);
    EXPECT_EQ(v[1], 2);
    EXPECT_EQ(v[3], 4);
    EXPECT_EQ(v[4], 0);
}

TEST(SetupRatings, SevenBestOfElevenAveragedScaledAndClamped) {
    // Each player's words: axis 0 reads word 0 bits 16..22 and word 4 bits 0..6.
    uint32_t words[11][8] = {};
    const uint32_t* rows[11];
    for (int p = 0; p < 11; p++) rows[p] = words[p];
    auto put = [&](int p, int w, int bit, uint32_t v) { words[p][w] |= v << bit; };
    // Axis 0: A fields 90 for seven players, 10 for four (ignored); B fields 80.
    for (int p = 0; p < 11; p++) {
        put(p, 0, 16, p < 7 ? 90 : 10);
        put(p, 4, 0, 80);
    }
    // Axis 2: the 3-bit field 7 counts 28 x 7 - 100 = 96; A fields 100.
    for (int p = 0; p < 11; p++) {
        put(p, 7, 0, 100);
        put(p, 7, 10, 7);
    }
    // Axis 3 all zero: 2 x 0 - 100 = -100, clamped to 0. Axis 1: a = 50 x 2 - 100 = 0, b = 127 -> 154.
    for (int p = 0; p < 11; p++) {
        put(p, 0, 23, 50);
        put(p, 1, 0, 127);
    }
    // Axis 4: A 60 (20), B 61 (22): sums 140 / 7 = 20 and 154 / 7 = 22; (20 + 22) / 2 = 21; x 1.2 = 25.
    for (int p = 0; p < 11; p++) {
        put(p, 6, 0, 60);
        put(p, 3, 0, 61);
    }
    uint8_t out[5];
    mmRatingsFromAbilities(out, rows);
    // Axis 0: a = 80, b = 60, (80 + 60) / 2 = 70, x 1.2 = 84.
    EXPECT_EQ(out[0], 84);
    // Axis 1: a = 0, b = 154, 77 x 1.2 = 92.
    EXPECT_EQ(out[1], 92);
    // Axis 2: a = 100, b = 96: 98 x 1.2 = 117 -> 100.
    EXPECT_EQ(out[2], 100);
    EXPECT_EQ(out[3], 0);
    EXPECT_EQ(out[4], 25);
    // One weak player among seven strong ones pulls the axis down.
    words[0][4] = 0;
    words[1][4] = 0;
    words[2][4] = 0;
    words[3][4] = 0;
    words[4][4] = 0;  // five of eleven B at -100: the seven best are six at 60 and one at -100
    mmRatingsFromAbilities(out, rows);
    EXPECT_EQ(out[0], uint8_t((80 + (6 * 60 - 100) / 7) / 2 * 12 / 10));
}

TEST(SetupRatings, TheBestPlayersCountWhereverTheyStandInTheRoster) {
    // Axis 3: A in word 1 bits 14..20, B in bits 21..27. The first and the
    // last players are the strong ones; the rest give 0 (field 50).
    struct Case {
        int strong;
        uint8_t want;
    };
    const Case kCases[] = {{0, 26}, {10, 26}, {5, 26}};
    for (const Case& c : kCases) {
        uint32_t words[11][8] = {};
        const uint32_t* rows[11];
        for (int p = 0; p < 11; p++) {
            rows[p] = words[p];
            const uint32_t v = p == c.strong ? 127 : 50;
            words[p][1] = v << 14 | v << 21;
        }
        uint8_t out[5];
        mmRatingsFromAbilities(out, rows);
        // a = b = 154 / 7 = 22; 22 x 1.2 = 26.
        EXPECT_EQ(out[3], c.want) << "strong player " << c.strong;
    }
}

}  // namespace

namespace {
// The game options go into the set-up bytes at match start: the ball from
// the options (a random one drawn), replaced in the second weather at the
// stadiums marked for it; mode five keeps its own ball and one logic step.
TEST_F(SetupRoutines, GameOptionsFillTheSetUpBytesAndPickTheBall) {
    struct Case {
        const char* what;
        uint32_t mode;
        uint8_t optionBall, weather, stadiumFlag, setupBall;
        int ball;  // -1: any of 0..7
        uint8_t doubleStep;
    };
    const Case cases[] = {
        {"the options' ball", 0, 3, 0, 0, 0, 3, 1},
        {"a random ball", 0, 8, 0, 0, 0, -1, 1},
        {"second weather at a marked stadium", 0, 3, 2, 1, 0, 5, 1},
        {"second weather elsewhere", 0, 3, 2, 0, 0, 3, 1},
        {"first weather at a marked stadium", 7, 3, 1, 1, 0, 3, 1},
        {"mode five keeps its ball", 5, 3, 0, 0, 6, 6, 0},
        {"mode five at a marked stadium in the second weather", 5, 3, 2, 1, 6, 5, 0},
    };
    uint8_t* options = dbGetGameOptions();
    uint8_t* settings = dbGetMatchSettingsRecord();
    ASSERT_NE(options, nullptr);
    ASSERT_NE(settings, nullptr);
    const uint32_t stadium = 7;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mtGameModeWord = c.mode;
        options[0] = 1;
        options[1] = c.optionBall;
        options[2] = 1;
        options[3] = 1;
        settings[15] = 1;
        mtMatchSetup.stadium = uint8_t(stadium);
        mtSetupWeather = c.weather;
        mtSetupBall = c.setupBall;
        mtSetupOption0 = mtSetupOption2 = mtSetupShortLoad = 0;
        sysStadiumByte3InterimSet(stadium, c.stadiumFlag);
        EXPECT_EQ(mmApplyGameOptions(), 1);
        if (c.ball < 0) {
            EXPECT_LT(mtSetupBall, 8);
        } else {
            EXPECT_EQ(mtSetupBall, c.ball);
        }
        EXPECT_EQ(hudBallKind(), mtSetupBall) << "the ball is selected";
        EXPECT_EQ(mtSetupOption0, 1);
        EXPECT_EQ(mtSetupOption2, 1);
        EXPECT_EQ(mtSetupShortLoad, 1);
        EXPECT_EQ(mtSetupDoubleStep, c.doubleStep);
    }
    sysStadiumByte3InterimSet(stadium, 0);
    // A random ball is drawn anew from the options each match.
    std::set<uint8_t> balls;
    mtGameModeWord = 0;
    mtSetupWeather = 0;
    options[1] = 8;
    for (int i = 0; i < 64; i++) {
        mmApplyGameOptions();
        balls.insert(mtSetupBall);
    }
    EXPECT_EQ(balls.size(), 8u);
}
}  // namespace

namespace {
// A pad configuration counts as the player's own only where the in-match
// settings (bytes 0..35) differ from the defaults; the menus' tail does not count.
TEST_F(SetupRoutines, PadConfigIsCustomOnlyWhenItsFirst36BytesDiffer) {
    constexpr int kPadConfigAt = 96, kRecord = 54;
    uint8_t defaults[kRecord] = {};
    mmPadConfigDefaults(defaults);
    EXPECT_EQ(defaults[0], 1) << "the defaults switch byte 0 on";
    EXPECT_EQ(defaults[15], 8) << "map A from byte 15";
    for (int n = 0; n < 8; n++) std::memcpy(block0 + kPadConfigAt + kRecord * n, defaults, kRecord);
    struct Case { int n, byte; int custom; };
    const Case cases[] = {
        {0, -1, 0}, {0, 0, 1}, {3, 8, 1}, {7, 35, 1}, {5, 36, 0}, {2, 53, 0},
    };
    for (const Case& c : cases) {
        uint8_t* rec = block0 + kPadConfigAt + kRecord * c.n;
        if (c.byte >= 0) rec[c.byte] ^= 0x5a;
        EXPECT_EQ(mmPadConfigIsCustom(c.n), c.custom) << "pad " << c.n << " byte " << c.byte;
        for (int other = 0; other < 8; other++) {
            if (other != c.n) {
                EXPECT_EQ(mmPadConfigIsCustom(other), 0) << other;
            }
        }
        if (c.byte >= 0) rec[c.byte] ^= 0x5a;
    }
    EXPECT_EQ(mmPadConfigIsCustom(8), 0) << "past the eight";
    EXPECT_EQ(mmPadConfigIsCustom(-1), 0);
    dbBlocks.block[0] = nullptr;
    EXPECT_EQ(mmPadConfigIsCustom(0), 0) << "no system data";
}
}  // namespace
