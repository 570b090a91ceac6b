// Gaits of speeds and motions, speed bands, and the formation slots the
// celebration ids lay out around the scorer.
#include <gtest/gtest.h>

#include "support/records.h"
#include "support/clock.h"
#include "match/core/angles.h"
#include "match/core/person.h"
#include "match/scenes/framework/actors.h"
#include "match/scenes/framework/movegaits.h"

namespace {

TEST(SceneGaits, SpeedsMotionsAndBands) {
    struct Case { int32_t speed; int gait; };
    const Case kSpeeds[] = {{0, 0}, {1, 1}, {1664, 1}, {1665, 2}, {4864, 3}, {7424, 5}, {7425, 6}, {100000, 6}};
    for (const Case& c : kSpeeds) EXPECT_EQ(scrGaitOfSpeed(c.speed), c.gait) << c.speed;
    struct MotionCase { uint32_t motion; int gait; };
    const MotionCase kMotions[] = {{1090, 0}, {1168, 1}, {1033, 2}, {1036, 3}, {1160, 4}, {1158, 5}, {1028, 6}, {447, 7}};
    for (const MotionCase& c : kMotions) EXPECT_EQ(scrGaitOfMotion(c.motion), c.gait) << c.motion;
    EXPECT_EQ(scrGaitSpeed(7), 0);
    EXPECT_EQ(scrGaitSpeed(-1), 0);
    // Gait 3 (4864): 9/10 and 11/10 in whole numbers are 4377 and 5350.
    scrSceneStateReset();
    SceneContext* c = scrGetContext(4);
    const Case kBands[] = {{4376, 0}, {4377, 1}, {5350, 1}, {5351, 2}, {0, 0}};
    for (const Case& b : kBands) {
        c->person->runSpeed = b.speed;
        EXPECT_EQ(scrGaitSpeedBand(c, 3), b.gait) << b.speed;
    }
    c->person->runSpeed = 0;
}

TEST(SceneFormation, SlotsOfTheCelebrationIds) {
    struct Case { uint8_t id; uint8_t sceneKind; uint32_t joinMax; uint8_t slotCount; };
    // Ids 11 and 68 keep slot 0 at the centre and use slot 1: the count runs
    // to the highest slot with a place, so slot 1 is not lost.
    const Case kCases[] = {{0, 1, 1, 4},  {2, 1, 1, 3},  {7, 6, 2, 2},  {11, 0, 1, 2},  {39, 0, 1, 0},
                           {52, 0, 10, 0}, {68, 0, 3, 2}, {79, 0, 0, 1}, {105, 0, 1, 1}};
    for (const Case& c : kCases) {
        scrSceneStateReset();
        scrCelebrationFormationFill(c.id);
        EXPECT_EQ(CelebrationState.sceneKind, c.sceneKind) << int(c.id);
        EXPECT_EQ(CelebrationState.work.joinMax, c.joinMax) << int(c.id);
        EXPECT_EQ(CelebrationState.work.slotCount, c.slotCount) << int(c.id);
    }
    // Id 5 keeps the kind and join count it finds; an id without a row sets kind 0 only.
    for (uint8_t id : {uint8_t(5), uint8_t(40), uint8_t(200)}) {
        scrSceneStateReset();
        CelebrationState.sceneKind = 4;
        CelebrationState.work.joinMax = 7;
        scrCelebrationFormationFill(id);
        EXPECT_EQ(CelebrationState.sceneKind, id == 5 ? 4 : 0) << int(id);
        EXPECT_EQ(CelebrationState.work.joinMax, 7u) << int(id);
    }
}

TEST(SceneFormation, SlotZeroOfIdZeroLiesAtRadius401) {
    scrSceneStateReset();
    scrCelebrationFormationFill(0);
    const SceneWorkRecord& w = CelebrationState.work;
    EXPECT_FLOAT_EQ(w.slotX[0], 2.931f);
    EXPECT_FLOAT_EQ(w.slotZ[0], -2.744f);
    EXPECT_EQ(w.slotTurn[0], 60984);
    EXPECT_EQ(w.slotCue[0], 400);
    EXPECT_FLOAT_EQ(w.slotLead[0], 28.0f);
    EXPECT_EQ(w.slotRadius[0], 401u);  // |(293.1, -274.4)| = 401.5
    // The angle toward (100 z, -100 x) = (-274.4, -293.1): about 133 degrees.
    EXPECT_EQ(w.slotAngle[0], uint16_t(mtAngleTo(0, 0, -274.4f, -293.1f)));
    EXPECT_NEAR(w.slotAngle[0], 133.1 * 65536 / 360, 40);
    // Slot 3 gives no turn: it stays as cleared.
    EXPECT_EQ(w.slotTurn[3], 0);
    EXPECT_EQ(w.slotCue[3], 417);
    // Empty slots get no angle or radius.
    scrSceneStateReset();
    scrCelebrationFormationFill(11);
    EXPECT_EQ(CelebrationState.work.slotRadius[0], 0u);
    EXPECT_EQ(CelebrationState.work.slotRadius[1], 388u);  // |(-17.1, 388.3)|
    EXPECT_FLOAT_EQ(CelebrationState.work.slotLead[0], 70.0f);
}

}  // namespace

// The join limit by score, lateness and the scorer's goals.
#include "match/camera/records/playerevents.h"
#include "match/camera/records/records.h"
#include "match/core/match.h"
#include "match/core/openplay.h"
#include "match/core/random.h"

namespace {

TEST(SceneFormation, JoinLimitByScoreAndTime) {
    struct Case { const char* what; uint8_t own, other; uint8_t period; int32_t minute; uint8_t goals; uint8_t noPersonal; int lo, hi; };
    // Scores already hold the goal. Late second half: minute 76 on (31 whole minutes after 45).
    const Case kCases[] = {
        {"own celebrations off", 1, 0, 1, 80, 0, 1, 9, 9},
        {"one behind late", 1, 2, 1, 76, 0, 0, 1, 1},
        {"one behind at 75: not late", 1, 2, 1, 75, 0, 0, 2, 4},
        {"one behind in extra time", 2, 3, 2, 100, 0, 0, 1, 1},
        {"one behind in the shoot-out period: not late", 2, 3, 4, 120, 0, 0, 2, 4},
        {"three behind", 0, 3, 0, 10, 0, 0, 1, 1},
        {"one ahead late", 2, 1, 1, 76, 0, 0, 5, 7},
        {"one ahead in the shoot-out period", 2, 1, 4, 120, 0, 0, 5, 7},
        {"one ahead early", 1, 0, 0, 10, 0, 0, 3, 5},
        {"level", 1, 1, 1, 80, 0, 0, 3, 5},
        {"two ahead", 2, 0, 0, 20, 0, 0, 2, 4},
        {"two ahead, hat-trick", 3, 1, 1, 60, 3, 0, 3, 5},
        {"two behind", 0, 2, 1, 80, 0, 0, 2, 4},
    };
    for (const Case& k : kCases) {
        scrSceneStateReset();
        SetPieceKicker = 7;
        mtPersons[7].team = 1;
        mtPersons[7].squadSlot = 4;
        recGetTeamRecord(1)->goals = k.own;
        recGetTeamRecord(0)->goals = k.other;
        mtPeriod = k.period;
        setMatchMinute(k.minute);
        recTestSetGoals(1, 4, k.goals);
        MatchNoPersonalCelebration = k.noPersonal;
        for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
            mtSetRandomSeed(seed);
            const int n = scrCelebrationJoinLimit();
            EXPECT_GE(n, k.lo) << k.what;
            EXPECT_LE(n, k.hi) << k.what;
        }
    }
    // The draw: mtRandom(3) once, on top of the band's floor.
    mtSetRandomSeed(9);
    const int32_t r = mtRandom(3);
    mtSetRandomSeed(9);
    recGetTeamRecord(1)->goals = recGetTeamRecord(0)->goals = 1;
    mtPeriod = 0;
    EXPECT_EQ(scrCelebrationJoinLimit(), r + 3);
    mtSetRandomSeed(9);
    mtRandom(3);
    const uint32_t after = mtGetRandomSeed();
    mtSetRandomSeed(9);
    CelebrationState.CelebrationId = 2;
    scrCelebrationFormation();
    EXPECT_EQ(mtGetRandomSeed(), after);
    EXPECT_EQ(CelebrationState.focusPerson, 7);
    EXPECT_EQ(CelebrationState.work.joinRankLimit, r + 3);
    EXPECT_EQ(CelebrationState.work.slotCount, 3);
    recGetTeamRecord(0)->goals = recGetTeamRecord(1)->goals = 0;
    setMatchMinute(0);
    recTestSetGoals(1, 4, 0);
    mtPeriod = 0;
    SetPieceKicker = 255;
    mtPersons[7].team = 0;
}

}  // namespace
