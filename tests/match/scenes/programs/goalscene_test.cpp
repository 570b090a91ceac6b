// The goal scene: the celebration chosen from the score and the scorer, the
// point the celebration makes for, the overlay's timeline and the scene's
// steps from the goal to the hand-over to the replay.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "match/camera/scenecam.h"
#include "support/records.h"
#include "support/clock.h"
#include "match/camera/records/playerevents.h"
#include "match/camera/records/records.h"
#include "match/core/ball.h"
#include "match/core/hud.h"
#include "match/core/match.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/scenebytes.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/scenes/camera/modes.h"
#include "match/scenes/framework/actors.h"
#include "match/scenes/framework/movegaits.h"
#include "match/scenes/framework/personroutines.h"
#include "match/scenes/programs/goalscene.h"
#include "match/teamai/goalline.h"
#include "runtime/fade.h"
#include "support/reset.h"

namespace {

constexpr int kScorer = 7;  // team 1, squad slot 4

SquadParamRecord& scorerSquad() { return mtSquad[1 * MT_SQUAD_SLOTS + 4]; }

// A fresh scene: person 7 of team 1 has scored; the scores already hold the goal.
void stage(uint8_t own, uint8_t other, uint8_t period = 0, int32_t minute = 10) {
    c9Reset();
    scrSceneStateReset();
    mtFramesPerSecond = 60;
    SetPieceKicker = kScorer;
    OwnGoalFlag = 0;
    MatchNoPersonalCelebration = 0;
    GoalPriorSituation = SIT_1_OPEN_PLAY;
    MatchCrowdMode[0] = MatchCrowdMode[1] = 0;
    PersonRecord& s = mtPersons[kScorer];
    s.team = 1;
    s.squadSlot = 4;
    s.pos[0] = 9000.0f;
    s.pos[2] = 1000.0f;
    scorerSquad() = SquadParamRecord{};
    recGetTeamRecord(1)->goals = own;
    recGetTeamRecord(0)->goals = other;
    mtPeriod = period;
    setMatchMinute(minute);
    recTestSetGoals(1, 4, 0);
}

bool in(uint8_t id, std::initializer_list<int> ids) { return std::find(ids.begin(), ids.end(), int(id)) != ids.end(); }

// The category of each score situation, with the ids it may give. No
// personal fields: the personal draw finds none.
TEST(GoalSceneChoice, CategoryByScoreTimeAndScorer) {
    struct Case {
        const char* what;
        uint8_t own, other, period;
        int32_t minute;
        bool ownGoal, noPersonal, hatTrick;
        uint8_t prior;
        int category;
        std::initializer_list<int> ids;
    };
    const Case kCases[] = {
        {"own goal", 1, 0, 0, 10, true, false, false, 1, 9, {22}},
        {"one behind late: the ball back", 1, 2, 1, 76, false, false, false, 1, 6, {68}},
        {"one behind at 75: not late", 1, 2, 1, 75, false, false, false, 1, 7, {29, 14, 15, 31, 68}},
        {"one behind in the shoot-out period is not late", 1, 2, 4, 120, false, false, false, 1, 7, {29, 14, 15, 31, 68}},
        {"one ahead late", 2, 1, 1, 80, false, false, false, 1, 4, {7, 8, 9, 106, 107, 108, 109}},
        {"own celebrations off", 1, 1, 0, 10, false, true, false, 1, 4, {7, 8, 9, 106, 107, 108, 109}},
        {"behind", 0, 2, 0, 10, false, false, false, 1, 7, {29, 14, 15, 31, 68}},
        {"from situation 21", 2, 0, 0, 10, false, false, false, 21, 2, {67}},
        {"first goal, first half", 1, 0, 0, 10, false, false, false, 1, 0, {10, 43, 14, 15, 61, 41, 3, 1}},
        {"first goal, second half", 0, 1, 1, 50, false, false, false, 1, 7, {29, 14, 15, 31, 68}},
        {"first goal of the scorer's side in the second half", 1, 0, 1, 50, false, false, false, 1, 1,
         {10, 43, 61, 41, 3, 1}},
        {"one ahead", 2, 1, 0, 30, false, false, false, 1, 3, {7, 10, 43, 8, 61, 9, 106, 107, 108, 109}},
        {"level in the second half", 2, 2, 1, 60, false, false, false, 1, 3, {7, 10, 43, 8, 61, 9, 106, 107, 108, 109}},
        {"hat-trick", 4, 1, 0, 30, false, false, true, 1, 3, {7, 10, 43, 8, 61, 9, 106, 107, 108, 109}},
        {"level in the first half", 2, 2, 0, 30, false, false, false, 1, 5, {67, 11, 13, 20, 41, 77, 3}},
        {"two ahead", 3, 1, 1, 50, false, false, false, 1, 5, {67, 11, 13, 20, 41, 77, 3}},
    };
    for (const Case& c : kCases) {
        for (uint32_t seed : {1u, 7u, 99u}) {
            stage(c.own, c.other, c.period, c.minute);
            OwnGoalFlag = c.ownGoal;
            MatchNoPersonalCelebration = c.noPersonal;
            recTestSetGoals(1, 4, c.hatTrick ? 3 : 1);
            GoalPriorSituation = c.prior;
            mtSetRandomSeed(seed);
            scrGoalChooseCelebration();
            EXPECT_EQ(GoalCelebrationCategory, c.category) << c.what << " seed " << seed;
            EXPECT_TRUE(in(CelebrationState.CelebrationId, c.ids))
                << c.what << " seed " << seed << " id " << int(CelebrationState.CelebrationId);
            // The ball-back and the restart celebration never block the next goal's.
            const uint8_t last = c.category == 2 || c.category == 6 ? CELEB_ID_NONE : CelebrationState.CelebrationId;
            EXPECT_EQ(GoalLastCelebration, last) << c.what;
        }
    }
}

// Celebration 67 needs room: within 1024 of the goal line the draw ends with 31.
TEST(GoalSceneChoice, RestartCelebrationNearTheGoalLineGivesThirtyOne) {
    for (float x : {12440.0f, 12441.0f, -12600.0f}) {
        stage(2, 0);
        GoalPriorSituation = 21;
        mtPersons[kScorer].pos[0] = x;
        scrGoalChooseCelebration();
        EXPECT_EQ(CelebrationState.CelebrationId, std::fabs(x) < 12441.0f ? 67 : 31) << x;
    }
}

// After situation 8 or 15 one coin flip decides between the restart
// celebration and the ordinary choice; other situations draw no coin.
TEST(GoalSceneChoice, CoinFlipOnlyAfterSituationsEightAndFifteen) {
    for (uint8_t prior : {8, 15, 1, 2}) {
        int restart = 0;
        for (uint32_t seed = 1; seed <= 40; seed++) {
            stage(2, 2, 1, 60);  // level in the second half: category 3 otherwise
            GoalPriorSituation = prior;
            // The personal draw (and its field draw when it passes) come first.
            mtSetRandomSeed(seed);
            if (mtRandom(100) < 45) mtRandom(100);
            const int32_t coin = mtRandom(2);
            mtSetRandomSeed(seed);
            scrGoalChooseCelebration();
            const bool want = (prior == 8 || prior == 15) && coin == 0;
            EXPECT_EQ(GoalCelebrationCategory == 2, want) << int(prior) << " seed " << seed;
            restart += GoalCelebrationCategory == 2;
        }
        if (prior == 8 || prior == 15) {
            EXPECT_GT(restart, 5) << int(prior);
        }
    }
}

// The personal celebration: 45 in 100 without a hat-trick, always with one;
// the first field 65 times in 100.
TEST(GoalSceneChoice, PersonalCelebrationFromTheScorersFields) {
    for (uint32_t seed = 1; seed <= 60; seed++) {
        for (bool hatTrick : {false, true}) {
            stage(1, 0);
            recTestSetGoals(1, 4, hatTrick ? 3 : 1);
            scorerSquad().ability[8] = (1u << 1) | (4u << 8);  // field 1: 72; field 4: 32
            mtSetRandomSeed(seed);
            int32_t none = hatTrick ? 0 : mtRandom(100);
            const int32_t which = none >= 45 ? 0 : mtRandom(100);
            mtSetRandomSeed(seed);
            scrGoalChooseCelebration();
            if (none >= 45) {
                EXPECT_NE(GoalCelebrationCategory, 8) << seed;
            } else {
                EXPECT_EQ(GoalCelebrationCategory, 8) << seed;
                EXPECT_EQ(CelebrationState.CelebrationId, which < 65 ? 72 : 32) << seed;
            }
        }
    }
}

TEST(GoalSceneChoice, PersonalFieldValues) {
    struct Case { uint32_t value; std::initializer_list<int> ids; };
    const Case kCases[] = {
        {0, {110}}, {1, {72}}, {2, {62, 26, 27}}, {3, {53}}, {26, {65}}, {27, {74}}, {28, {21}}, {38, {79}},
        {43, {12}}, {44, {16}}, {45, {17, 18, 19}}, {46, {71}}, {47, {70}}, {59, {80}}, {69, {102}},
        {72, {103}}, {73, {101}}, {74, {110}}, {127, {110}},
    };
    for (const Case& c : kCases)
        for (uint32_t seed = 1; seed <= 12; seed++) {
            mtSetRandomSeed(seed);
            EXPECT_TRUE(in(scrGoalPersonalId(c.value), c.ids)) << c.value;
        }
    // The three-way values draw once each: all three come up.
    for (uint32_t value : {2u, 45u}) {
        int seen = 0;
        for (uint32_t seed = 1; seed <= 60; seed++) {
            mtSetRandomSeed(seed);
            const uint8_t id = scrGoalPersonalId(value);
            seen |= 1 << (value == 2 ? (id == 62 ? 0 : id == 26 ? 1 : 2) : id - 17);
        }
        EXPECT_EQ(seen, 7) << value;
    }
}

// Two goals by the same player: the second never plays the first's celebration.
TEST(GoalSceneChoice, SecondGoalNeverRepeatsTheFirst) {
    for (uint32_t seed = 1; seed <= 60; seed++) {
        stage(1, 1, 0, 30);  // level in the first half: category 5, seven ids, both times
        // Without personal fields both goals draw from the category; with
        // them (both: 53) the personal one is not played twice either.
        scorerSquad().ability[8] = seed % 2 ? 0 : (3u << 1) | (3u << 8);
        mtSetRandomSeed(seed);
        scrGoalChooseCelebration();
        const uint8_t first = CelebrationState.CelebrationId;
        recGetTeamRecord(1)->goals = recGetTeamRecord(0)->goals = 2;
        scrGoalChooseCelebration();
        EXPECT_NE(CelebrationState.CelebrationId, first) << "seed " << seed;
        EXPECT_LT(CelebrationState.CelebrationId, CELEB_ID_NONE);
    }
}

// Celebration 11 wants the scorer's appearance byte 9 at most 190; without a
// model the byte reads 0, so it may come. The motion sets of the chosen ids.
TEST(GoalSceneChoice, MotionSetsOfTheCelebrations) {
    struct Case { uint8_t id; uint32_t set; };
    const Case kCases[] = {
        {1, 107}, {3, 108}, {7, 123}, {10, 127}, {16, 106}, {79, 106}, {19, 116}, {21, 113}, {58, 113},
        {23, 115}, {75, 117}, {34, 118}, {40, 120}, {77, 119}, {70, 121}, {72, 122}, {78, 126}, {103, 110},
        {61, 114}, {62, 124}, {67, 128}, {68, 129}, {91, 130}, {92, 132}, {97, 133}, {94, 131}, {104, 138},
        {101, 134}, {105, 140}, {106, 135}, {107, 136}, {108, 139}, {109, 137},
        {0, 160}, {2, 160}, {22, 160}, {31, 160}, {110, 160},
    };
    for (const Case& c : kCases) EXPECT_EQ(scrGoalMotionSet(c.id), c.set) << int(c.id);
    // The choice records the set of the id it chose.
    stage(1, 0);
    GoalPriorSituation = 21;
    scrGoalChooseCelebration();
    EXPECT_EQ(CelebrationState.sceneMotionFile, 128u);
}

// The crowd display of a supporters' stage: drawn only when the side's crowd
// mode is 3, at the category's chance.
TEST(GoalSceneChoice, CrowdReactionKind) {
    int display = 0, draws = 0;
    for (uint32_t seed = 1; seed <= 200; seed++) {
        stage(2, 1, 0, 30);  // category 3: 60 in 100
        MatchCrowdMode[1] = 3;
        mtSetRandomSeed(seed);
        scrGoalChooseCelebration();
        const uint8_t id = CelebrationState.CelebrationId;
        if (id >= 106 && id <= 109) {
            EXPECT_EQ(CelebrationState.crowdPropKind, 5u) << int(id);
            continue;
        }
        draws++;
        display += CelebrationState.crowdPropKind == 3;
        EXPECT_TRUE(CelebrationState.crowdPropKind == 3 || CelebrationState.crowdPropKind == 5);
    }
    EXPECT_GT(display * 100, draws * 45);
    EXPECT_LT(display * 100, draws * 75);
    // Any other crowd mode: no display and no draw.
    stage(2, 1, 0, 30);
    MatchCrowdMode[1] = 2;
    mtSetRandomSeed(5);
    scrGoalChooseCelebration();
    EXPECT_EQ(CelebrationState.crowdPropKind, 5u);
    const uint32_t after = mtGetRandomSeed();
    stage(2, 1, 0, 30);
    MatchCrowdMode[1] = 3;
    mtSetRandomSeed(5);
    scrGoalChooseCelebration();
    if (CelebrationState.CelebrationId < 106) {
        EXPECT_NE(mtGetRandomSeed(), after);
    }
}

// The point the celebration makes for, by celebration id, from a scorer at
// (x, z); draws fixed by the seed are worked out in the case.
TEST(GoalSceneTarget, PointByCelebration) {
    struct Case { uint8_t id; float x, z; float tx, tz; };
    const Case kCases[] = {
        {1, 9000, 1000, 12697, -7449},      // the far touch line
        {61, -9000, -1000, -12697, 7449},
        {3, 9000, -1000, 9000, -8729},
        {3, 11000, -1000, 11000, 8729},     // past 10649: the line away from him
        {11, -9000, -1000, -13465, -8729},  // the corner flag
        {12, 9000, -100, 6732.5f, -8729},
        {16, 9000, 1000, 12185, 7449},      // side 0
        {30, -9000, -5, -12185, -6937},
        {51, 9000, 1000, 9000 + 1280, 1000}, // ahead along facing 0
        {78, 9000, -100, 15129, -2344},     // behind the goal line, at least 2344 out
        {78, -9000, 3000, -15129, 3256},
        {79, 9000, -5, 10098.75f, -8985},
        {23, 11000, -300, 12697, -7449},
        {0, 9000, 1000, -8192, 0},          // back to his own half
        {110, -9000, 1000, 8192, 0},
    };
    for (const Case& c : kCases) {
        stage(1, 0);
        PersonRecord& s = mtPersons[kScorer];
        s.side = 0;
        s.facing = 0;
        s.pos[0] = c.x;
        s.pos[2] = c.z;
        CelebrationState.CelebrationId = c.id;
        scrGoalTargetPoint();
        EXPECT_FLOAT_EQ(CelebrationState.meetX, c.tx) << int(c.id) << " at " << c.x;
        EXPECT_FLOAT_EQ(CelebrationState.meetZ, c.tz) << int(c.id) << " at " << c.x;
    }
    // Celebration 68: the ball's position.
    stage(1, 0);
    ballPlace(13700.0f, -300.0f);
    CelebrationState.CelebrationId = 68;
    scrGoalTargetPoint();
    EXPECT_FLOAT_EQ(CelebrationState.meetX, 13700.0f);
    EXPECT_FLOAT_EQ(CelebrationState.meetZ, -300.0f);
    // Drawn points: one draw each, in range.
    for (uint32_t seed = 1; seed <= 20; seed++) {
        stage(1, 0);
        mtPersons[kScorer].pos[2] = -1000.0f;
        CelebrationState.CelebrationId = 2;
        mtSetRandomSeed(seed);
        const int32_t r = mtRandom(5);
        mtSetRandomSeed(seed);
        scrGoalTargetPoint();
        EXPECT_FLOAT_EQ(CelebrationState.meetZ, -(6169.0f + 128.0f * float(r)));
        CelebrationState.CelebrationId = 106;
        mtSetRandomSeed(seed);
        const int32_t a = mtRandom(1280), b = mtRandom(1280);
        mtSetRandomSeed(seed);
        scrGoalTargetPoint();
        EXPECT_FLOAT_EQ(CelebrationState.meetX, 12953.0f - float(a));
        EXPECT_FLOAT_EQ(CelebrationState.meetZ, -(8217.0f - float(b)));
    }
    // 65: the foot bit sends him to the other touch line at the +x end.
    for (uint32_t foot : {0u, 1u}) {
        stage(1, 0);
        scorerSquad().ability[0] = foot;
        mtPersons[kScorer].pos[0] = 11000.0f;
        CelebrationState.CelebrationId = 65;
        scrGoalTargetPoint();
        EXPECT_FLOAT_EQ(CelebrationState.meetZ, foot ? -7449.0f : 7449.0f) << foot;
    }
}

// The overlay's timeline at 60 frames a second.
TEST(GoalSceneOverlay, CaptionsAtTheirFrames) {
    stage(1, 0);
    scrGoalSetFrameLimit();
    CameraState.subjects[0][0] = 25;
    for (uint32_t t = 0; t <= 400; t++) {
        mtHudClearAll();
        GoalSceneFrame = t;
        scrGoalOverlay();
        const uint32_t w37 = mtHudWord(37);
        if (t == 180) {
            EXPECT_TRUE(w37 & 0x4) << "goal caption starts at 3 s";
        }
        if (t == 360) {
            EXPECT_TRUE(w37 & 0x10) << "and finishes at 6 s";
        }
        if (t == 344) {
            EXPECT_TRUE(w37 & 0x80) << "flag at 6 s less 16";
        }
        const bool side = w37 & 0x20;
        if (t > 180 && t < 270) {
            EXPECT_TRUE(side) << t;
        }
        if (t == 270) {
            EXPECT_TRUE(side) << "cleared at 4.5 s";
        }
        if (t < 180 || (t > 270 && t != 344 && t != 360)) {
            EXPECT_EQ(w37, 0u) << t;
        }
    }
    EXPECT_EQ(GoalNameCountdown, 240);  // 4 s from 6 s and a third
}

TEST(GoalSceneOverlay, ScorersNameWhileTheCameraFollowsHim) {
    stage(1, 0);
    scrGoalSetFrameLimit();
    GoalSceneFrame = 380;
    scrGoalOverlay();
    ASSERT_EQ(GoalNameCountdown, 240);
    CameraState.subjects[0][0] = kScorer;
    int shown = 0, closing = 0;
    for (int n = 0; n < 240; n++) {
        mtHudClearAll();
        GoalSceneFrame++;
        scrGoalOverlay();
        shown += mtHudWord(28) != 0;
        if (mtHudWord(30)) closing = GoalNameCountdown;
    }
    EXPECT_EQ(shown, 1);  // once, then the mark holds it
    EXPECT_TRUE(scrIsPersonMarked(0));
    EXPECT_EQ(closing, 16);
    EXPECT_EQ(GoalNameCountdown, 0);
    mtHudClearAll();
    GoalSceneFrame++;
    scrGoalOverlay();
    EXPECT_NE(mtHudWord(31), 0u);
    EXPECT_FALSE(scrIsPersonMarked(0));
    // An own goal names nobody.
    stage(1, 0);
    OwnGoalFlag = 1;
    scrGoalSetFrameLimit();
    CameraState.subjects[0][0] = kScorer;
    for (uint32_t t = 380; t < 500; t++) {
        mtHudClearAll();
        GoalSceneFrame = t;
        scrGoalOverlay();
        EXPECT_EQ(mtHudWord(28), 0u);
    }
}

TEST(GoalSceneSteps, FrameLimitAndReset) {
    stage(1, 0);
    ScenePersonMask = 5;
    GoalSceneFrame = 77;
    GoalNameCountdown = 9;
    mtFramesPerSecond = 50;
    scrGoalSetFrameLimit();
    EXPECT_EQ(GoalSceneLength, 750u);  // fifteen seconds at 50
    EXPECT_EQ(ScenePersonMask, 0u);
    EXPECT_EQ(GoalSceneFrame, 0u);
    EXPECT_EQ(GoalNameCountdown, 0);
}

}  // namespace
